#pragma once
#include "platform/contexte.h"

class QAction;
class QMenu;

// Opens "Importer un fichier ADIF" and asks for the file.
void Ouvre_Import_ADIF(Contexte& ctx);

// Puts the item "Importer un fichier ADIF" in `menu`, just after `apres`.
QAction* Ajoute_Menu_Import(QMenu* menu, QAction* apres, Contexte& ctx);
