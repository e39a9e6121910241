#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The contacted (or confirmed) town halls, one line per QSO, in order of reference.

enum class Choix_Contacte { Contactes = 1, Confirmes = 2 };

inline const QString Entete_Contacte = QStringLiteral(
    "    REF                  nom de la Mairie                                       "
    "                         Date      Indicatif            Bande  Mode QSL");

QString Titre_Contacte(Choix_Contacte choix);

// The 110-character list line of one log line, its fields at full width.
QByteArray Ligne_Contacte(const QByteArray& ligne_log);

// The list lines of a log for the option, sorted by their text without
// regard to case; equal lines keep the log's order.
QList<QByteArray> Lignes_Contacte(const QList<QByteArray>& log, Choix_Contacte choix);

// Case-insensitive order of Windows-1252 texts.
bool Avant_Sans_Casse(const QByteArray& a, const QByteArray& b);

QString Nom_Fichier_Contacte(const QString& indicatif_station, Choix_Contacte choix,
                             const QString& date_du_jour);

// The saved file and the printed page, from the lines shown in the window.
QList<QByteArray> Fichier_Contacte(const QString& indicatif_station, Choix_Contacte choix,
                                   const QString& date_du_jour, const QList<QByteArray>& lignes);
QList<QByteArray> Impression_Contacte(const QString& indicatif_station, Choix_Contacte choix,
                                      const QString& date_du_jour, const QList<QByteArray>& lignes);
