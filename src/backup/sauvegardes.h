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
    QDateTime moment;   // UTC, to the minute, read from the name
    int rang = 1;       // several in one minute: 1, 2, ...
    QDateTime modifiee; // when it was written: the name says nothing once the clock went back
};

QString Chemin_Sauvegardes(const QString& dossier);
QString Nom_Sauvegarde(const Famille_Sauvegarde& famille, const QDateTime& utc, int rang = 1);

// The backups of a kind, newest first. Only plain files whose whole name is
// one the program gives count: nothing else is listed, or ever removed.
QList<Sauvegarde> Liste_Sauvegardes(const QString& dossier, const Famille_Sauvegarde& famille);

struct Issue_Sauvegarde {
    Resultat resultat;
    QString chemin;  // the backup written, empty when none was needed
    QString elagage; // why older backups could not be removed; empty when they were
};

// Copies the family's file, byte for byte and through the atomic rewrite,
// with the file's permission bits, then removes the oldest backups beyond
// the 30 newest. Age is the time a backup was written, and the copy just
// made is never removed. Nothing is written when the file is missing or
// when the newest backup already holds the same bytes.
Issue_Sauvegarde Sauvegarde_Fichier(Fichiers_Texte& f, const QString& dossier,
                                    const Famille_Sauvegarde& famille, const QDateTime& utc);
// The same with the bytes and permission bits read earlier, before a change
// that has been made since.
Issue_Sauvegarde Sauvegarde_Contenu(Fichiers_Texte& f, const QString& dossier,
                                    const Famille_Sauvegarde& famille, const QByteArray& contenu,
                                    unsigned droits, const QDateTime& utc);
// "La sauvegarde de … n'a pas pu être faite", with the reason.
Resultat Echec_Sauvegarde(const Famille_Sauvegarde& famille, const QString& raison);
// The permission bits a copy of the file takes (read and write, for all).
unsigned Droits_De(const QString& chemin);

// What the restore window shows of a backup. A contact is a line of the
// log's width; any other line (short, long, mended by hand) is told apart.
struct Apercu_Sauvegarde {
    bool lisible = false;
    bool vide = true;
    bool binaire = false; // a NUL byte, or control bytes and no contact
    int contacts = 0;
    int autres_lignes = 0;
    QByteArray dernier_indicatif; // trimmed, of the last contact; empty when none
    QByteArray derniere_date;     // "JJ/MM/AA" of the last contact
};
Apercu_Sauvegarde Apercu(const Fichiers_Texte& f, const QString& chemin);
Apercu_Sauvegarde Apercu_Contenu(const QByteArray& contenu);
// "5 QSO", or "5 QSO et 2 lignes qui ne sont pas des QSO".
QString Description(const Apercu_Sauvegarde& a);
// Why a backup cannot be put in place of the log (empty, binary); empty when it can.
QString Refus_Restauration(const Apercu_Sauvegarde& a, const QString& nom_sauvegarde);

// Puts a backup of the station's log in place of the log, in one rename,
// after a backup of the log as it stands. Only a backup of that station is
// accepted, so two logs are never mixed, and never an empty or binary one.
Resultat Restaure_Sauvegarde(Fichiers_Texte& f, const QString& dossier, const QString& indicatif,
                             const QString& chemin_sauvegarde, const QDateTime& utc);
