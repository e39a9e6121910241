#pragma once
#include "platform/fichiers_texte.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// Copies of a station's log and of the first-name list, kept in the folder
// "Sauvegardes" of the program folder: the station's log as
// "F4ABC_VKR_2026-12-21_1405.log", the list as "Liste_Prenom_2026-12-21_1405.txt"
// (UTC date and time; "-2", "-3" follow when a minute already has one).
inline const QString Dossier_Sauvegardes = QStringLiteral("Sauvegardes");
inline const QString Temporaire_Sauvegarde = QStringLiteral("Temporaire.txt");
inline constexpr int Sauvegardes_Gardees = 30;

// The files of one kind of backup: a name is prefix, date and time, suffix.
struct Famille_Sauvegarde {
    QString prefixe;
    QString suffixe;
    QString source; // name of the copied file in the program folder
};
Famille_Sauvegarde Famille_Log(const QString& indicatif);
Famille_Sauvegarde Famille_Prenoms();

struct Sauvegarde {
    QString chemin;
    QDateTime moment; // UTC, to the minute, read from the name
    int rang = 1;     // several in one minute: 1, 2, ...
};

QString Chemin_Sauvegardes(const QString& dossier);
QString Nom_Sauvegarde(const Famille_Sauvegarde& famille, const QDateTime& utc, int rang = 1);

// The backups of a kind, newest first. Only plain files whose whole name is
// one the program gives count: nothing else is listed, or ever removed.
QList<Sauvegarde> Liste_Sauvegardes(const QString& dossier, const Famille_Sauvegarde& famille);

struct Issue_Sauvegarde {
    Resultat resultat;
    QString chemin; // the backup written, empty when none was needed
};

// Copies the family's file, byte for byte and through the atomic rewrite,
// then removes the oldest backups beyond the 30 newest. Nothing is written
// when the file is missing or when the newest backup already holds the
// same bytes.
Issue_Sauvegarde Sauvegarde_Fichier(Fichiers_Texte& f, const QString& dossier,
                                    const Famille_Sauvegarde& famille, const QDateTime& utc);

// What the restore window shows of a backup.
struct Apercu_Sauvegarde {
    bool lisible = false;
    int contacts = 0;
    QByteArray dernier_indicatif; // trimmed; empty for an empty log
    QByteArray derniere_date;     // "JJ/MM/AA" of the last line
};
Apercu_Sauvegarde Apercu(const Fichiers_Texte& f, const QString& chemin);

// Puts a backup of the station's log in place of the log, in one rename,
// after a backup of the log as it stands. Only a backup of that station is
// accepted, so two logs are never mixed.
Resultat Restaure_Sauvegarde(Fichiers_Texte& f, const QString& dossier, const QString& indicatif,
                             const QString& chemin_sauvegarde, const QDateTime& utc);
