#pragma once
#include "platform/contexte.h"

#include <functional>
#include <QUrl>

class QMenu;

// Hands an address to the desktop (its file manager for a folder); false
// when nothing could take it.
using Ouvre_Adresse = std::function<bool(const QUrl&)>;

// Opens the folder of the user's files, where the messages say the exports
// and saved listings are; tells the user the path when it cannot.
void Ouvre_Dossier_Fichiers(Contexte& ctx, const Ouvre_Adresse& ouvre);

// "Ouvrir le dossier des fichiers" at the end of the "Fichier" menu.
void Ajoute_Ouvrir_Dossier(QMenu* fichier, Contexte& ctx);
