// A log exported then imported into an empty station comes back byte for
// byte, but for the accents that ASCII cannot carry.
#include "commun/registre.h"
#include "import/plan_import.h"
#include "log/fichier_log.h"
#include "monde_import.h"
#include "reports/ouverture_rapports.h"

#include <QTest>

namespace {
// Every band of the list, years 99 and 00, confirmed and not, accents in a
// first name, in a town hall of the list and in one typed by hand.
const QList<QByteArray> Varie{
    "I1ABC|TO|GIANNI|0012|01/01/99|08:15|CW|1.8 Mhz|599|579|TORINO|*|PM",
    "IK2XYZ|MI||4783|31/12/99|23:59|SSB|3.5 Mhz|59|57|MILANO||LB",
    "IZ4AAA|FC|NICOL\xD2|2001|01/01/00|00:00|SSB|7.0 Mhz|59|59|FORL\xCC|*|EM",
    "IW3BBB|VE|MARCO|6000|15/06/00|12:00|TTY|10 Mhz|599|599|VENEZIA||VA",
    "I5CCC|FI|ANDREA|3100|12/05/07|12:48|PSK|14 Mhz|599|599|FIRENZE|*|TC",
    "IK6DDD|AN|PAOLO|3200|13/05/07|07:30|FM|18 Mhz|59|59|ANCONA||MH",
    "IZ7EEE|BA|NICOLA|4100|14/05/07|18:05|SSB|21 Mhz|59|55|BARI|*|PL",
    "IT9FFF|PA|SALVATORE|4500|20/07/10|10:10|CW|24 Mhz|579|599|PALERMO||SC",
    "IS0GGG|CA|ANTONELLO|4600|21/07/10|11:11|SSB|28 Mhz|59|59|CAGLIARI|*|SD",
    "IV3HHH|TS|STEFANO|1500|05/03/11|06:45|SSB|50 Mhz|59|59|TRIESTE||FL",
    "IX1III|AO|ROBERTO|0100|06/03/11|20:20|FM|144 Mhz|59|59|AOSTA|*|AO",
    "IK8JJJ|NA|CIRO|7000|15/03/11|09:00|SSB|432 Mhz|59|59|NAPOLI||CP",
    "IK0ZZZ|AP|\xC9LODIE|9001|01/02/12|10:00|SSB|14 Mhz|59|59|SANT'ELPIDIO \xC0 MARE|*|MH",
    "IK1AM|TO|LUIGI|9002|02/02/12|10:00|AM|21 Mhz|59|59|BORGO NUOVO||PM",
    "IK3FTA|CO|LUCA|3044|03/02/12|10:00|FT4|28 Mhz|-10|+05|COMO||LB",
};
} // namespace

class Test_Aller_Retour : public QObject {
    Q_OBJECT

private slots:
    void export_puis_import() {
        Monde m;
        QList<QByteArray> log{QByteArray()}; // the blank first-run line
        for (const QByteArray& l : Varie)
            log.append(Ligne_De(l));
        Prepare_Monde(m, log);
        Exporte_ADIF(m.ctx);
        QCOMPARE(m.messages.Dernier(),
                 QString::fromUtf8("Le fichier a été enregistré sous le nom : F4ABC_VKR.adi") +
                     QStringLiteral("\r\nDossier : ") + m.ctx.Dossier_Programme);
        // ADIF 3.1 files FT4 under MFSK.
        QVERIFY(m.Lit_Fichier("F4ABC_VKR.adi").contains("<mode:4>MFSK <submode:3>FT4 <qso_date"));

        m.Station(QStringLiteral("F4NEW"));
        QVERIFY(Creer_Fichier_Log(m.fichiers, m.ctx.Dossier_Programme, "F4NEW").ok);
        const Plan_Import p = Prepare_Import(m.fichiers, m.ctx.Dossier_Programme,
                                             m.ctx.Chemin_Log(), m.Chemin("F4ABC_VKR.adi"));
        QCOMPARE(p.faute, QString());
        QCOMPARE(p.lus, Varie.size());
        QCOMPARE(p.Coches(), Varie.size());
        QVERIFY(Execute_Import(m.fichiers, m.ctx.Dossier_Programme, m.ctx.Chemin_Log(), "F4NEW",
                               "F4ABC_VKR.adi", p)
                    .ecrit);

        QByteArray attendu;
        for (const QByteArray& l : Varie) {
            QByteArray sans = l;
            // ASCII keeps the letter of an accented first name, and of a town
            // hall that the list cannot give back.
            sans.replace("NICOL\xD2", "NICOLO").replace("\xC9LODIE", "ELODIE");
            sans.replace("SANT'ELPIDIO \xC0 MARE", "SANT'ELPIDIO A MARE");
            attendu += Ligne_De(sans) + "\r\n";
        }
        QCOMPARE(m.Lit_Log(), attendu);
        QVERIFY(!m.Fichiers_Presents().contains("F4NEW_VKR_refus.adi"));
    }

    // The export of the import is the export of the log: nothing drifts.
    void second_tour_identique() {
        Monde m;
        QList<QByteArray> log;
        for (const QByteArray& l : Varie)
            log.append(Ligne_De(l));
        Prepare_Monde(m, log);
        Exporte_ADIF(m.ctx);
        m.Station(QStringLiteral("F4NEW"));
        m.Ecrit_Log({});
        const auto importe = [&m](const QString& fichier) {
            const Plan_Import p = Prepare_Import(m.fichiers, m.ctx.Dossier_Programme,
                                                 m.ctx.Chemin_Log(), m.Chemin(fichier));
            QVERIFY(Execute_Import(m.fichiers, m.ctx.Dossier_Programme, m.ctx.Chemin_Log(),
                                   m.ctx.Indicatif_Station, fichier, p)
                        .ecrit);
        };
        importe("F4ABC_VKR.adi");
        const QByteArray premier = m.Lit_Log();
        Exporte_ADIF(m.ctx);
        m.Station(QStringLiteral("F4TRO"));
        m.Ecrit_Log({});
        importe("F4NEW_VKR.adi");
        QCOMPARE(m.Lit_Log(), premier);
    }
};

QEL_TEST(Test_Aller_Retour)
#include "test_aller_retour.moc"
