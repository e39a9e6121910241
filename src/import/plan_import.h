#pragma once
// What an import will do, worked out before anything is written, and the write.
#include "adif/lecture_adif.h"
#include "correspondance_adif.h"
#include "platform/fichiers_texte.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct Ecart_Import {
    int numero = 0;       // of the record in the file
    QString indicatif;    // CALL as read, for the list shown
    QString raison;       // French, for the user
    bool doublon = false; // else refused
    QByteArrayView brut;  // the record as read (refused ones), in the Lecture
};

struct Plan_Import {
    Lecture_ADIF lecture;
    QString faute;         // nothing can be imported, and why
    QString avertissement; // the end of the file is unreadable; the records before it count
    int lus = 0;
    QList<QByteArray> lignes;   // log lines, in file order
    QList<QByteArray> prenoms;  // first-name lines, in file order
    QList<Ecart_Import> ecarts; // duplicates and refusals, in file order
    QByteArray log;             // the log as it was planned against
    bool interrompu = false;

    int Doublons() const;
    int Refuses() const;
};

// Plans a read file against the log's lines and the town-hall list.
// `suivi` (records done, records in all) may stop it by returning false.
Plan_Import Planifie_Import(Lecture_ADIF lecture, const QByteArray& log,
                            const Mairies_Import& mairies, const Suivi_Lecture& suivi = {});

// Reads the ADIF file, the log and the town-hall list, then plans; progress
// runs from 0 to 1000.
Plan_Import Prepare_Import(const Fichiers_Texte& f, const QString& dossier,
                           const QString& chemin_log, const QString& chemin_adif,
                           const Suivi_Lecture& suivi = {});

QString Nom_Fichier_Refus(const QString& indicatif_station);
inline const QString Temporaire_Import = QStringLiteral("Temporaire_Import.txt");

// The refused records as read, each after its reason as text outside tags.
QList<QByteArray> Fichier_Refus(const QString& nom_source, const Plan_Import& plan);

struct Bilan_Import {
    bool ecrit = false;
    bool log_change = false; // the log changed since the plan: plan again
    QString message;         // for the user
};
// All accepted lines in one rewrite of the log, then the first names and the
// file of refusals. Nothing is written when the log changed since the plan.
Bilan_Import Execute_Import(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                            const QString& indicatif_station, const QString& nom_source,
                            const Plan_Import& plan);
