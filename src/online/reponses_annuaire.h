#pragma once
#include <QByteArray>
#include <QString>

// The two callbooks the look-up knows.
enum class Service_Annuaire { QRZ, HamQTH };
// Their names as the user reads them, and as the Coffre files their passwords.
QString Nom_Service(Service_Annuaire s);
QString Cle_Coffre(Service_Annuaire s);

// What a callbook says of a callsign.
struct Fiche_Annuaire {
    QString indicatif; // the callsign the record belongs to
    QString prenom;
    QString nom; // the whole name, first name included
    QString qth;
    QString locator;
    QString pays;
    bool operator==(const Fiche_Annuaire&) const = default;
};

// One answer of a callbook's XML interface, whatever was asked.
struct Reponse_Annuaire {
    enum class Nature {
        Session,     // a login's answer: the session key
        Trouve,      // the record of the callsign asked for
        Alias,       // the record of another callsign the one asked for leads to
        Absent,      // no such callsign
        Refus,       // login or password refused
        Cle_Expiree, // the session key is no longer valid: log in again
        Erreur,      // the service said something else went wrong (`message`)
        Illisible,   // not the service's XML
    };
    Nature nature = Nature::Illisible;
    QString cle;     // a session key, when the answer holds one
    QString message; // the service's own words for an error
    Fiche_Annuaire fiche;
};

// `demande` is the callsign looked up (empty for a login).
Reponse_Annuaire Lit_Reponse_QRZ(const QByteArray& xml, const QString& demande = {});
Reponse_Annuaire Lit_Reponse_HamQTH(const QByteArray& xml, const QString& demande = {});
Reponse_Annuaire Lit_Reponse(Service_Annuaire s, const QByteArray& xml,
                             const QString& demande = {});

// The callsign a callbook knows for what was typed: a prefix or suffix
// ("F/IK2ABC", "IK2ABC/P") dropped, the longest part kept.
QString Indicatif_De_Base(const QString& indicatif);

// One line for under the entry area: name, QTH, locator, country.
QString Ligne_Fiche(const Fiche_Annuaire& f);
