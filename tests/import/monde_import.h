/*
 * Builds the data that the import tests share: a short town-hall list in the fixed columns of the
 * real file, log lines written from readable text, and a world already filled with them. Expected
 * lines pass through the same Formate_Ligne_Log as the results, so tests compare whole lines byte
 * for byte.
 */
#pragma once
// A world for the import: a short town-hall list and helpers to write ADIF.
#include "commun/monde.h"
#include "log/fiche_qso.h"
#include "reference/mairies.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>

// One line of Liste_Mairie.txt, in its columns; the name in Windows-1252.
inline QByteArray Ligne_Mairie(const QByteArray& ref, const QByteArray& nom,
                               const QByteArray& province, const QByteArray& region) {
    // The columns depend on the widths: ref must be 4 characters, hence "78  " for a short one,
    // and the name is padded or cut to 33.
    return "    " + ref + " 000000" + nom.leftJustified(33, ' ', true) + " " + province + " " +
           province + "       " + region + " ";
}

// Some entries serve one case: San Giorgio appears twice, under 5000 and 5001, and the last line
// is no town hall at all.
inline QList<QByteArray> Liste_Test() {
    return {
        Ligne_Mairie("0012", "Torino", "TO", "PM"),
        Ligne_Mairie("4783", "Milano", "MI", "LB"),
        Ligne_Mairie("2001", "Forl\xEC", "FC", "EM"),
        Ligne_Mairie("3100", "Firenze", "FI", "TC"),
        Ligne_Mairie("4100", "Bari", "BA", "PL"),
        Ligne_Mairie("4500", "Palermo", "PA", "SC"),
        Ligne_Mairie("4600", "Cagliari", "CA", "SD"),
        Ligne_Mairie("1500", "Trieste", "TS", "FL"),
        Ligne_Mairie("0100", "Aosta", "AO", "AO"),
        Ligne_Mairie("3200", "Ancona", "AN", "MH"),
        Ligne_Mairie("5000", "San Giorgio", "TO", "PM"),
        Ligne_Mairie("5001", "San Giorgio", "PD", "VA"),
        Ligne_Mairie("5100", "Citt\xE0 di Castello", "PG", "UM"),
        Ligne_Mairie("6000", "Venezia", "VE", "VA"),
        Ligne_Mairie("7000", "Napoli", "NA", "CP"),
        Ligne_Mairie("3044", "Como", "CO", "LB"),
        Ligne_Mairie("3045", "Assisi", "PG", "UM"),
        Ligne_Mairie("0240", "Sesto San Giovanni", "MI", "LB"),
        Ligne_Mairie("0241", "Castiglione Olona", "VA", "LB"),
        Ligne_Mairie("5800", "Roma", "RM", "LZ"),
        Ligne_Mairie("5801", "Lecce nei Marsi", "AQ", "AZ"),
        Ligne_Mairie("1900", "San Giovanni al Natisone", "UD", "FL"),
        Ligne_Mairie("6100", "Urbana", "PD", "VA"),
        Ligne_Mairie("6200", "Milo", "CT", "SC"),
        Ligne_Mairie("78  ", "Borgo Corto", "TO", "PM"),
        "      1       21/12/2026",
    };
}

// A log line from "CALL|PROV|PRENOM|REF|DATE|HEURE|MODE|BANDE|RSTR|RSTE|NOM|*|REGION".
inline QByteArray Ligne_De(const QByteArray& champs) {
    // Empty fields count, so "MI||4783" keeps its place for the first name. A wrong count stops
    // the program at once instead of shifting the columns.
    const QList<QByteArray> c = champs.split('|');
    if (c.size() != 13)
        qFatal("13 champs attendus : %s", champs.constData());
    return Formate_Ligne_Log(
        {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11] == "*", c[12]});
}

inline QByteArray Fixture_ADIF(const char* nom) {
    QFile f(QStringLiteral(QEL_SOURCES "/tests/adif/fixtures/") + QLatin1String(nom));
    // A missing file stops the run; an empty result could pass for an empty log.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture absente : %s", nom);
    return f.readAll();
}

// A station F4ABC with the short list, an empty first-name list and `log`.
inline void Prepare_Monde(Monde& m, const QList<QByteArray>& log) {
    m.Station(QStringLiteral("F4ABC"));
    m.Ecrit_Fichier(Nom_Liste_Mairies, Joint_Lignes(Liste_Test()));
    m.Ecrit_Fichier(QStringLiteral("Liste_Prenom.txt"), {});
    m.Ecrit_Log(log);
}
