#pragma once
#include "platform/fichiers_texte.h"

#include <QByteArray>
#include <QString>
#include <tuple>

// The log file's name and creation; its changes go through the Journal.
QString Nom_Fichier_Log(const QString& indicatif);

inline const QString Temporaire_Log = QStringLiteral("Temporaire.txt");
inline const QString Temporaire_Insertion = QStringLiteral("Temporaire6.txt");

Resultat Creer_Fichier_Log(Fichiers_Texte& f, const QString& dossier, const QString& indicatif);

// Place in time of a log line: year (50-99 are 19xx, 00-49 20xx), month,
// day, hour, minute. Compared field by field, so a date that is no calendar
// date (31/02/07) still has a place; a field that is not a number counts 0.
using Instant_QSO = std::tuple<int, int, int, int, int>;
Instant_QSO Instant_Ligne(const QByteArray& ligne_log);
