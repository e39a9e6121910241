#pragma once
// Electronic confirmations: read from a service's ADIF answer, matched to
// the contacts of the log, and the record of those received.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <vector>

class Lignes_Log;

enum class Source_Confirmation { LoTW, eQSL };
QString Nom_Source(Source_Confirmation source);

struct Confirmation {
    Source_Confirmation source = Source_Confirmation::LoTW;
    QByteArray indicatif; // capitals
    QByteArray bande;     // the log's label ("14 Mhz")
    QByteArray mode;      // the log's mode family
    QDate date;           // of the contact, UTC
    int minute = 0;       // of the day, UTC
    QDate date_qsl;       // when the service confirmed it; null when it does not say
    QByteArray brut;      // the ADIF record as received
};

struct Lecture_Confirmations {
    QList<Confirmation> confirmations;
    // Records that name no contact the log could hold (no date, unknown band...).
    QList<QByteArray> illisibles;
    // Header fields kept for the next download (LoTW's APP_LoTW_LASTQSL).
    QByteArray derniere_qsl;
};
Lecture_Confirmations Lit_Confirmations(const QByteArray& adif, Source_Confirmation source);

// A contact and a confirmation of it are at most this far apart.
inline constexpr int Ecart_Maximal_Minutes = 30;

struct Rapprochement {
    enum Etat {
        A_Marquer,    // one contact, not marked yet
        Deja_Marquee, // one contact, already marked
        Non_Appariee, // no contact
        Ambigue,      // several contacts within the window
    };
    Etat etat = Non_Appariee;
    std::vector<int> rangs; // the log's rows that fit, in log order
};

// Each confirmation matched to the log's records: same callsign, band and
// mode family, date and time within Ecart_Maximal_Minutes.
std::vector<Rapprochement> Rapproche(const Lignes_Log& log,
                                     const QList<Confirmation>& confirmations);

// The minutes since an origin of a log line's date and time; false when
// the line holds no readable date and time.
bool Instant_Minutes(QByteArrayView ligne_log, qint64& minutes);

// ---- The record of the confirmations received, one line each:
// source;date of the confirmation (YYYYMMDD);callsign;date;time;band;mode
// with the contact's columns as the log holds them.
QString Nom_Fichier_Confirmations(const QString& indicatif_station);
inline const QString Temporaire_Confirmations = QStringLiteral("Temporaire_Confirmations.txt");

struct Confirmation_Enregistree {
    QString source;
    QByteArray date_qsl;
    QByteArray cle; // the contact, as Identite_Contact gives it
};
// The contact's identity in the records of this folder: callsign, date,
// time, band and mode, as the log holds them.
QByteArray Identite_Contact(QByteArrayView ligne_log);
QByteArray Ligne_Confirmation(const QString& source, const QDate& date_qsl,
                              QByteArrayView ligne_log);
// Lines that are not of this form (mended by hand) are skipped.
QList<Confirmation_Enregistree> Lit_Confirmations_Enregistrees(const QByteArray& contenu);
