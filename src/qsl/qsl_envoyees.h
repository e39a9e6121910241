#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Lignes_Log;

// The QSL cards sent, kept beside the log (whose QSL mark is a card
// received): one line per contact, "indicatif;date;heure;reference;date
// d'envoi;voie", Windows-1252.

struct QSL_Envoyee {
    QByteArray indicatif, date, heure, reference; // the contact, fields trimmed
    QByteArray date_envoi;                        // JJ/MM/AAAA
    QByteArray voie;                              // "bureau", "direct" or "manager"
    bool operator==(const QSL_Envoyee&) const = default;
};

inline const QStringList Voies_QSL{QStringLiteral("bureau"), QStringLiteral("direct"),
                                   QStringLiteral("manager")};

QString Nom_Fichier_QSL_Envoyees(const QString& indicatif_station);

// Read tolerantly: blank lines and lines of another shape are passed over.
QList<QSL_Envoyee> Lit_QSL_Envoyees(const QList<QByteArray>& lignes);
QList<QByteArray> Lignes_QSL_Envoyees(const QList<QSL_Envoyee>& envois);

// The card sent for a log line, built from its fields.
QSL_Envoyee Envoi_De(QByteArrayView ligne_log, const QByteArray& date_envoi,
                     const QByteArray& voie);
// The cards sent, found by contact (callsign, date, time and reference) in
// one look-up each: the windows ask for every contact of the log, or at
// each move in the main list.
class Envois_Par_Contact {
public:
    Envois_Par_Contact() = default;
    explicit Envois_Par_Contact(QList<QSL_Envoyee> envois);
    // The latest card sent for this contact, when it went twice; null when none.
    const QSL_Envoyee* Du_Contact(QByteArrayView ligne_log) const;

private:
    QList<QSL_Envoyee> envois_;
    QHash<QByteArray, qsizetype> derniers_;
};

// The rows of the log whose card is not sent, in log order; lines without a
// callsign are none.
QList<int> Rangs_A_Envoyer(const Lignes_Log& log, const QList<QSL_Envoyee>& envois);
