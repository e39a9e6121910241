#pragma once
// A small town-hall list and a log, shared by the cluster tests.
#include "commun/monde.h"

#include <QByteArray>
#include <QFile>
#include <QList>

// One line of the town-hall list, in its columns.
inline QByteArray Ligne_Mairie(const QByteArray& ref, const QByteArray& nom, const QByteArray& prov,
                               const QByteArray& reg) {
    return "    " + ref + " 000000" + nom.leftJustified(33, ' ') + " " + prov + " " + prov +
           QByteArray(7, ' ') + reg + " \r\n";
}

// 4783 twice (the first counts), 0042 whose name has an accent, the
// revision line last.
inline QByteArray Liste_Mairies_Cluster() {
    return Ligne_Mairie("0001", "Acciano", "AQ", "AZ") +
           Ligne_Mairie("0042", "Forl\xEC", "FC", "EM") +
           Ligne_Mairie("1234", "Torino", "TO", "PM") + Ligne_Mairie("4783", "Milano", "MI", "LB") +
           Ligne_Mairie("4783", "Doublon", "XX", "XX") + Ligne_Mairie("7025", "Vinci", "FI", "TC") +
           "      1       21/12/2026\r\n";
}

// 4783 worked twice (the first date counts), 1234 once; lines the
// duplicate check never matches: too short, a reference of letters.
inline QList<QByteArray> Log_Cluster() {
    return {Ligne_Test("IK2AAA", "4783", "10/05/07", "10:00"),
            Ligne_Test("IK2BBB", "1234", "11/05/07", "11:00"),
            Ligne_Test("IK2CCC", "4783", "12/05/07", "12:00"),
            QByteArray("IK2DDD       MI   MARIO           00"),
            Ligne_Test("IK2EEE", "ABCD", "12/05/07", "12:10")};
}

// A node's session as a client receives it: telnet options, a banner, the
// "login: " prompt with no line end, the node's welcome and its prompt with
// no line end, then live spots (skimmers, SSIDs, a field after the time),
// announces, WWV and WCY, and a sh/dx listing. Award spots stand among
// spots whose numbers are frequencies, reports and other programmes'.
inline QByteArray Trafic_Enregistre() {
    QFile f(QStringLiteral(QEL_SOURCES "/tests/cluster/fixtures/trafic_enregistre.txt"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("trafic enregistre absent");
    return f.readAll();
}

// What the node sends before the login, and after it.
inline QList<QByteArray> Trafic_En_Deux() {
    const QByteArray t = Trafic_Enregistre();
    const qsizetype i = t.indexOf("login: ") + 7;
    return {t.first(i), t.sliced(i)};
}
