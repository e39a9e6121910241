#pragma once
// What an import will do, worked out before anything is written, and the write.
#include "adif/lecture_adif.h"
#include "correspondance_adif.h"
#include "platform/fichiers_texte.h"

#include <array>
#include <memory>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

enum class Etat_Import : quint8 {
    A_Importer,     // explicit reference: ticked
    Propose,        // reference deduced from a name or a word: the user ticks it
    A_Choisir,      // several town halls, or a conflict: the user picks one
    QSL_A_Reporter, // the same contact as a log line, confirmed here and not there
    A_Remplacer,    // another contact of that town hall, confirmed here and not in the log
    Doublon,        // left out, copied to the file of duplicates
    A_Corriger,     // refused, copied to the file of refusals
};
QString Texte_Etat(Etat_Import etat);

// What few records need beyond their line: choices, reasons, notes.
struct Detail_Import {
    QList<QByteArray> candidats;
    QByteArray choix; // the candidate the user picked
    QString raison;   // refusal, conflict, or what was mended
};

// One record with a reference. Small: a file of many thousand duplicates is
// held in a few times less than its own size.
struct Element_Import {
    int numero = 0;                             // of the record in the file
    Etat_Import base = Etat_Import::A_Corriger; // before duplicates are looked for
    Etat_Import etat = Etat_Import::A_Corriger;
    Origine_Reference origine = Origine_Reference::Aucune;
    Champ_Reference champ = Champ_Reference::Aucun;
    bool coche = false;
    bool confirme = false;
    int ligne_log = -1;  // the log's line it meets, for a duplicate
    int doublon_de = -1; // the element of this file it repeats
    QByteArrayView brut; // the record as read, in the Lecture
    // The columns of its log line the preview shows and duplicates compare:
    // callsign, reference, date, time, mode, band, one after the other.
    std::array<char, 39> resume;
    std::shared_ptr<Detail_Import> detail;

    // One of those columns of the log line, trimmed; empty for any other.
    QByteArrayView Colonnes(int debut, int fin) const;
    QByteArray Reference() const;
};

struct Plan_Import {
    Lecture_ADIF lecture; // the file's bytes; its records are not kept
    Index_Mairies mairies;
    QString faute;         // nothing can be imported, and why
    QString avertissement; // the end of the file is unreadable; the records before it count
    int lus = 0;
    int sans_mairie = 0;            // records with no reference of any kind
    QList<Element_Import> elements; // in file order
    QByteArray log;                 // the log as it was planned against
    QList<QByteArrayView> lignes_log;
    QHash<QByteArray, QList<int>> par_reference; // log lines of each town hall
    bool interrompu = false;

    int Compte(Etat_Import etat) const;
    int Coches() const;
    int Doublons() const; // duplicates, with a confirmation to carry or not
    int Refuses() const;  // to mend: refused, or a choice left
    // Why an element stands as it does, for the preview.
    QString Raison(int i) const;
    QString Nom_Mairie(int i) const;
    QString Texte_Reference(int i) const;
    bool Cochable(int i) const;
    void Coche(int i, bool oui);
    // Picks a town hall for a record left to choose, and looks for duplicates again.
    void Choisit(int i, const QByteArray& reference);
    // The fiche of an element, read again from its record.
    std::optional<Fiche_QSO> Fiche(int i) const;
};

// Sets each element's state against the log and the other records.
void Classe_Doublons(Plan_Import& plan);

// Reads the ADIF file, the log and the town-hall list, and plans the
// records one by one as they are read; progress runs from 0 to 1000.
// `octets_log`, when given, is the log as the journal holds it: the file is
// then not read again.
Plan_Import Prepare_Import(const Fichiers_Texte& f, const QString& dossier,
                           const QString& chemin_log, const QString& chemin_adif,
                           const Suivi_Lecture& suivi = {},
                           const std::optional<QByteArray>& octets_log = std::nullopt);

QString Nom_Fichier_Refus(const QString& indicatif_station, bool adx = false);
QString Nom_Fichier_Doublons(const QString& indicatif_station, bool adx = false);
inline const QString Temporaire_Import = QStringLiteral("Temporaire_Import.txt");

// The refused records (and the choices left) as read, each after its reason:
// text outside tags in .adi, an XML comment in .adx.
QList<QByteArray> Fichier_Refus(const QString& nom_source, const Plan_Import& plan);
// The duplicates left out as read, and the log lines a confirmed contact replaced.
QList<QByteArray> Fichier_Doublons(const QString& nom_source, const Plan_Import& plan,
                                   const QString& indicatif_station);

struct Bilan_Import {
    bool ecrit = false;
    bool log_change = false; // the log changed since the plan: plan again
    QString message;         // for the user
};
// The ticked records in one rewrite of the log, then the first names, the
// file of refusals and the file of duplicates. Nothing is written when the
// log changed since the plan. With the station's journal, the log is seen
// and rewritten through it, and every window follows.
class Journal;
Bilan_Import Execute_Import(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                            const QString& indicatif_station, const QString& nom_source,
                            const Plan_Import& plan, Journal* journal = nullptr);
