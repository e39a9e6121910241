#pragma once
// A log that covers every band of the list, years 99 and 00, confirmed and
// unconfirmed QSOs, an empty first name, an accented town hall and two QSOs
// with the same town hall; and the expected pieces built from its fields.
#include "log/fiche_qso.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcessEnvironment>

struct QSO_Test {
    QByteArray indicatif, province, prenom, ref, date, heure, mode, bande, rstr, rste, nom;
    bool qsl;
    QByteArray region;

    Fiche_QSO Fiche() const {
        return {indicatif, province, prenom, ref, date, heure, mode,
                bande,     rstr,     rste,   nom, qsl,  region};
    }
    QByteArray Ligne() const { return Formate_Ligne_Log(Fiche()); }
};

inline const QList<QSO_Test>& QSO_Douze() {
    static const QList<QSO_Test> q{
        {"I1ABC", "TO", "GIANNI", "0012", "01/01/99", "08:15", "CW", "1.8 Mhz", "599", "579",
         "TORINO", true, "PI"},
        {"IK2XYZ", "MI", "", "4783", "31/12/99", "23:59", "SSB", "3.5 Mhz", "59", "57", "MILANO",
         false, "LO"},
        {"IZ4AAA", "FC", "LUCA", "2001", "01/01/00", "00:00", "SSB", "7.0 Mhz", "59", "59",
         "FORL\xCC", true, "ER"},
        {"IW3BBB", "VE", "MARCO", "6543", "15/06/00", "12:00", "TTY", "10 Mhz", "599", "599",
         "VENEZIA", false, "VE"},
        {"I5CCC", "FI", "ANDREA", "3100", "12/05/07", "12:48", "PSK", "14 Mhz", "599", "599",
         "FIRENZE", true, "TO"},
        {"IK6DDD", "AN", "PAOLO", "3200", "13/05/07", "07:30", "FM", "18 Mhz", "59", "59", "ANCONA",
         false, "MA"},
        {"IZ7EEE", "BA", "NICOLA", "4100", "14/05/07", "18:05", "SSB", "21 Mhz", "59", "55", "BARI",
         true, "PU"},
        {"IT9FFF", "PA", "SALVATORE", "4500", "20/07/10", "10:10", "CW", "24 Mhz", "579", "599",
         "PALERMO", false, "SI"},
        {"IS0GGG", "CA", "ANTONELLO", "4600", "21/07/10", "11:11", "SSB", "28 Mhz", "59", "59",
         "CAGLIARI", true, "SA"},
        {"IV3HHH", "TS", "STEFANO", "1500", "05/03/11", "06:45", "SSB", "50 Mhz", "59", "59",
         "TRIESTE", false, "FV"},
        {"IX1III", "AO", "ROBERTO", "0100", "06/03/11", "20:20", "FM", "144 Mhz", "59", "59",
         "AOSTA", true, "VA"},
        {"IK8JJJ", "NA", "CIRO", "4783", "15/03/11", "09:00", "SSB", "432 Mhz", "59", "59",
         "NAPOLI", false, "CA"},
    };
    return q;
}

inline QList<QByteArray> Journal_Douze() {
    QList<QByteArray> l;
    for (const QSO_Test& q : QSO_Douze())
        l.append(q.Ligne());
    return l;
}

inline QByteArray Cadre(const QByteArray& v, int largeur) {
    return v.leftJustified(largeur, ' ');
}

// When QEL_GARDE_SORTIES names a folder, a test leaves a copy of an output
// file there, to be opened by other programs.
inline void Garde_Sortie(const QString& chemin) {
    const QString dossier = QProcessEnvironment::systemEnvironment().value("QEL_GARDE_SORTIES");
    if (dossier.isEmpty())
        return;
    QDir().mkpath(dossier);
    const QString copie = QDir(dossier).filePath(QFileInfo(chemin).fileName());
    QFile::remove(copie);
    QFile::copy(chemin, copie);
}
