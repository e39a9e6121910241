#pragma once
#include "calcul_scores.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

class Lignes_Log;
struct Province;

// The award application: the contacts that make a level, one per town hall,
// with the applicant's details, and the record of the applications sent.

// "Base", "Bronze", "Argent", "Or", "Platine"; empty for none.
QString Nom_Niveau(Niveau_Diplome niveau);
// "le Diplome de Bronze", "le Diplome d'Argent", ...
QString Titre_Niveau(Niveau_Diplome niveau);

enum class Tri_Demande { Region, Reference };

struct Contact_Demande {
    QByteArray ligne;     // the log line as it stands
    QByteArray reference; // trimmed
    const Province* province = nullptr;
    bool nouvelle = false; // named by no earlier application
};

// The applications already sent: the references each named, in file order.
struct Demande_Envoyee {
    QString date; // JJ/MM/AAAA
    QString niveau;
    QStringList references;
    QString accordee; // JJ/MM/AAAA, empty while not granted
};

struct Demande {
    QList<Contact_Demande> contacts; // in the order asked for
    // Town halls per region (index = its number - 1), and with no known province.
    std::array<int, 20> par_region{};
    int sans_region = 0;
    Niveau_Diplome niveau_atteint = Niveau_Diplome::Aucun;
    QString date_precedente; // of the latest application sent, JJ/MM/AAAA
    int nouvelles = 0;
};

// One contact per town hall: with "QSL reçues seulement" the first confirmed
// one in log order; otherwise the first confirmed one too, or the first of
// all when none is. A line without a reference counts for none.
Demande Calcule_Demande(const Lignes_Log& log, bool qsl_seulement, Tri_Demande tri,
                        const QList<Demande_Envoyee>& envoyees);

// The table's columns, as the PDF, the CSV and the window head them; "Nouvelle"
// is added only when an application was sent before.
QStringList Entetes_Demande(const Demande& d);
// One row of cells per contact shown (only the new ones when asked), numbered from 1.
QList<QStringList> Cellules_Demande(const Demande& d, bool seulement_nouvelles);

// The applicant and what the header says.
struct Demandeur {
    QString nom, prenom, adresse, email;
};
struct Entete_Demande {
    QString indicatif; // as the main window shows it
    QString date;      // JJ/MM/AAAA
    Niveau_Diplome niveau = Niveau_Diplome::Aucun;
    bool qsl_seulement = false;
    bool seulement_nouvelles = false;
    Demandeur demandeur;
};

inline const QString Declaration_Demande = QString::fromUtf8(
    "Je certifie que les contacts ci-dessus ont été réalisés conformément au règlement du "
    "diplôme.");

// The header's lines: title, applicant, date, totals.
QStringList Lignes_Entete_Demande(const Entete_Demande& e, const Demande& d,
                                  bool seulement_nouvelles);
// The count per region, region order, regions without any left out.
QStringList Lignes_Regions_Demande(const Demande& d);
// The statement, then the place of the signature.
QStringList Lignes_Fin_Demande(const Entete_Demande& e);

// The printed application in fixed-pitch lines, Windows-1252 bytes.
QList<QByteArray> Impression_Demande(const Entete_Demande& e, const Demande& d);

// The CSV file: UTF-8 with a byte-order mark, ";" between fields, CR LF.
QByteArray CSV_Demande(const Demande& d, bool seulement_nouvelles);

// The log lines of the contacts shown, in their order.
QList<QByteArray> Lignes_Log_Demande(const Demande& d, bool seulement_nouvelles);

// <CALLSIGN>_VKR_Demande_<Niveau>_<AAAAMMJJ> and the extension given.
QString Nom_Fichier_Demande(const QString& indicatif_station, Niveau_Diplome niveau,
                            const QString& date_du_jour, const QString& extension);

// The applications file, one "date;level;reference" line per reference; the
// grant is a line "date;level;Accordée le JJ/MM/AAAA".
QString Nom_Fichier_Demandes(const QString& indicatif_station);
// Read tolerantly: blank lines, lines of another shape and spaces around
// the fields are passed over; lines of one date and level make one application.
QList<Demande_Envoyee> Lit_Demandes(const QList<QByteArray>& lignes);
QList<QByteArray> Lignes_Demandes(const QList<Demande_Envoyee>& demandes);
// The applications with this one added (its references joined to an
// application of the same date and level).
QList<Demande_Envoyee> Ajoute_Demande(QList<Demande_Envoyee> demandes, const QString& date,
                                      Niveau_Diplome niveau, const QStringList& references);
// "JJ/MM/AA" of a date "JJ/MM/AAAA".
QString Date_Courte(const QString& date);
