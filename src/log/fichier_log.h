#pragma once
#include "platform/fichiers_texte.h"

#include <QByteArray>
#include <QString>
#include <tuple>

// File-level changes of a log; the main window reloads its list after each.
// All paths are in the program folder.
QString Nom_Fichier_Log(const QString& indicatif);

inline const QString Temporaire_Log = QStringLiteral("Temporaire.txt");
inline const QString Temporaire_Insertion = QStringLiteral("Temporaire6.txt");

Resultat Creer_Fichier_Log(Fichiers_Texte& f, const QString& dossier, const QString& indicatif);
Resultat Ajoute_Ligne_Log(Fichiers_Texte& f, const QString& chemin_log, const QByteArray& ligne);
// Replaces the first line equal to `ancienne`; appends when none is.
Resultat Modifie_Ligne_Log(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                           const QByteArray& nouvelle, const QByteArray& ancienne);
// Removes every line equal to `ligne`.
Resultat Supprime_Ligne_Log(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                            const QByteArray& ligne);
// Puts the line before the first one whose instant is not earlier.
Resultat Insere_Ligne_Log(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                          const QByteArray& nouvelle);

// Place in time of a log line: year (50-99 are 19xx, 00-49 20xx), month,
// day, hour, minute. Compared field by field, so a date that is no calendar
// date (31/02/07) still has a place; a field that is not a number counts 0.
using Instant_QSO = std::tuple<int, int, int, int, int>;
Instant_QSO Instant_Ligne(const QByteArray& ligne_log);
