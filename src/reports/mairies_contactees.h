#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

// The contacted (or confirmed) town halls, one line per QSO, in order of reference.

enum class Choix_Contacte { Contactes = 1, Confirmes = 2 };

inline const QString Entete_Contacte = QStringLiteral(
    "    REF                  nom de la Mairie                                       "
    "                         Date      Indicatif            Bande  Mode QSL");

QString Titre_Contacte(Choix_Contacte choix);

// The 110-character list line of one log line, its fields at full width.
QByteArray Ligne_Contacte(QByteArrayView ligne_log);

// The log lines listed for the option, in the list's order: by the text of
// their list lines without regard to case (accented Windows-1252 letters
// too); equal lines keep the log's order. The views point into `log`.
std::vector<QByteArrayView> Tri_Contacte(const QByteArray& log, Choix_Contacte choix);

QString Nom_Fichier_Contacte(const QString& indicatif_station, Choix_Contacte choix,
                             const QString& date_du_jour);

// The saved file's bytes, line ends included, from the log lines listed (as
// Tri_Contacte gives them), made in one buffer.
QByteArray Contenu_Fichier_Contacte(const QString& indicatif_station, Choix_Contacte choix,
                                    const QString& date_du_jour,
                                    const std::vector<QByteArrayView>& lignes_log);

// The printed page, from the lines shown in the window.
QList<QByteArray> Impression_Contacte(const QString& indicatif_station, Choix_Contacte choix,
                                      const QString& date_du_jour, const QList<QByteArray>& lignes);
