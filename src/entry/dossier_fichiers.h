#pragma once
#include "platform/contexte.h"

#include <functional>
#include <QUrl>

class QObject;

class QMenu;

// Hands an address to the desktop (its file manager for a folder); false
// when nothing could take it.
using Ouvre_Adresse = std::function<bool(const QUrl&)>;

// Opens the folder of the user's files, where the messages say the exports
// and saved listings are; tells the user the path when it cannot.
void Ouvre_Dossier_Fichiers(Contexte& ctx, const Ouvre_Adresse& ouvre);

// Starts the desktop's opener (xdg-open, found on the PATH) on `adresse`;
// false when it cannot start. When it ends in failure (no file manager to
// take the folder) `echec` runs: the opener says so only by its exit code.
bool Ouvre_Par_Le_Bureau(const QUrl& adresse, QObject* parent, const std::function<void()>& echec);

// "Ouvrir le dossier des fichiers" at the end of the "Fichier" menu.
void Ajoute_Ouvrir_Dossier(QMenu* fichier, Contexte& ctx);
