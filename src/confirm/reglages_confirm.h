#pragma once
#include "platform/reglages.h"

#include <QString>

// The online confirmations' settings, in the station's section ("Setup " +
// callsign). Passwords are never among them.
struct Reglages_Confirmations {
    QString compte_lotw;
    QString compte_eqsl;
    QString adresse_lotw = QStringLiteral("https://lotw.arrl.org/lotwuser/lotwreport.adi");
    QString adresse_eqsl_reception =
        QStringLiteral("https://www.eqsl.cc/qslcard/DownloadInBox.cfm");
    QString adresse_eqsl_envoi = QStringLiteral("https://www.eqsl.cc/qslcard/ImportADIF.cfm");
    QString chemin_tqsl = QStringLiteral("tqsl");
    QString lieu_tqsl; // TQSL's station location
    // Which sources count for the award: paper cards, LoTW, eQSL.
    bool cartes_papier = true;
    bool lotw = false;
    bool eqsl = false;
    // What the next download asks for: LoTW's date of its last QSL
    // ("YYYY-MM-DD" or with the time), eQSL's moment ("YYYYMMDDHHMM").
    QString depuis_lotw;
    QString depuis_eqsl;

    bool operator==(const Reglages_Confirmations&) const = default;
};

Reglages_Confirmations Lit_Reglages_Confirmations(const Reglages& r, const QString& indicatif);
void Ecrit_Reglages_Confirmations(Reglages& r, const QString& indicatif,
                                  const Reglages_Confirmations& c);
