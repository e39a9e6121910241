#pragma once
#include "platform/contexte.h"

class QAction;
class QMenu;
class Lien_Saisie;

// Puts "Cluster" at the end of `menu`; the window it opens hands its spots
// to `lien` (the main window's entry area), or shows them only without one.
QAction* Ajoute_Menu_Cluster(Contexte& ctx, QMenu* menu, Lien_Saisie* lien = nullptr);
void Ouvre_Cluster(Contexte& ctx, Lien_Saisie* lien);
