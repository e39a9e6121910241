#pragma once
#include "platform/contexte.h"
#include "platform/fichiers_texte.h"

#include <functional>
#include <QByteArray>
#include <QList>
#include <QString>

// Writes an output of the award windows into the data folder through a
// flushed temporary file renamed in place, and tells the user the file's
// whole path after `message`, or why it failed (the former file then stays).
bool Ecrit_Sortie_Diplome(Contexte& ctx, const QString& nom_fichier,
                          const std::function<bool(const Fichiers_Texte::Ecrivain&)>& produit,
                          const QString& message);
bool Ecrit_Sortie_Diplome(Contexte& ctx, const QString& nom_fichier, const QByteArray& contenu,
                          const QString& message);
