// The one band table: a frequency as ADIF writes it (MHz), as the cluster
// gives it (kHz) and as the radio gives it (Hz) lands in the same band.
#include "log/bandes_modes.h"
#include "commun/registre.h"

#include <cmath>
#include <limits>
#include <QTest>

class Test_Bandes_ADIF : public QObject {
    Q_OBJECT

private slots:
    void bords_data() {
        QTest::addColumn<QString>("mhz"); // as a FREQ field holds it
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("libelle");
        const auto bande = [](const char* bas, const char* haut, const char* nom,
                              const char* libelle) {
            QTest::addRow("%s bas", nom) << bas << nom << libelle;
            QTest::addRow("%s haut", nom) << haut << nom << libelle;
        };
        // The edges of ADIF 3.1's Band enumeration.
        bande("0.1357", "0.1378", "2190m", "");
        bande("0.472", "0.479", "630m", "");
        bande("0.501", "0.504", "560m", "");
        bande("1.8", "2.0", "160m", "1.8 Mhz");
        bande("3.5", "4.0", "80m", "3.5 Mhz");
        bande("5.06", "5.45", "60m", "");
        bande("7.0", "7.3", "40m", "7.0 Mhz");
        bande("10.1", "10.15", "30m", "10 Mhz");
        bande("14.0", "14.35", "20m", "14 Mhz");
        bande("18.068", "18.168", "17m", "18 Mhz");
        bande("21.0", "21.45", "15m", "21 Mhz");
        bande("24.890", "24.99", "12m", "24 Mhz");
        bande("28.0", "29.7", "10m", "28 Mhz");
        bande("40", "45", "8m", "");
        bande("50", "54", "6m", "50 Mhz");
        bande("54.000001", "69.9", "5m", "");
        bande("70", "71", "4m", "");
        bande("144", "148", "2m", "144 Mhz");
        bande("222", "225", "1.25m", "");
        bande("420", "450", "70cm", "432 Mhz");
        bande("902", "928", "33cm", "");
        bande("1240", "1300", "23cm", "");
        bande("2300", "2450", "13cm", "");
        bande("3300", "3500", "9cm", "");
        bande("5650", "5925", "6cm", "");
        bande("10000", "10500", "3cm", "");
        bande("24000", "24250", "1.25cm", "");
        bande("47000", "47200", "6mm", "");
        bande("75500", "81000", "4mm", "");
        bande("119980", "123000", "2.5mm", "");
        bande("134000", "149000", "2mm", "");
        bande("241000", "250000", "1mm", "");
        bande("300000", "7500000", "submm", "");
        // One Hz outside the bands of the band box, and between bands.
        const auto hors = [](const char* mhz) {
            QTest::addRow("hors %s", mhz) << mhz << ""
                                          << "";
        };
        for (const char* f : {"1.799999",   "2.000001",   "3.499999",   "4.000001",  "6.999999",
                              "7.300001",   "10.099999",  "10.150001",  "13.999999", "14.350001",
                              "18.067999",  "18.168001",  "20.999999",  "21.450001", "24.889999",
                              "24.990001",  "27.999999",  "29.700001",  "49.999999", "143.999999",
                              "148.000001", "419.999999", "450.000001", "0",         "0.1356"})
            hors(f);
        // Half a Hz goes to the nearest Hz, as every edge is a whole Hz.
        QTest::newRow("6m haut et un demi-Hz") << "54.0000004"
                                               << "6m"
                                               << "50 Mhz";
        QTest::newRow("5m bas moins un demi-Hz") << "54.0000006"
                                                 << "5m"
                                                 << "";
    }
    void bords() {
        QFETCH(QString, mhz);
        QFETCH(QString, nom);
        QFETCH(QString, libelle);
        const double f = mhz.toDouble();
        const Bande_Enumeration* b = Bande_De_Frequence(f * 1e6);
        QCOMPARE(b ? QString::fromLatin1(b->nom) : QString(), nom);
        QCOMPARE(Libelle_Bande(f * 1e6), libelle);
        // The same frequency in kHz, as a spot gives it.
        const double khz = QString::number(f * 1000, 'f', 4).toDouble();
        QCOMPARE(Libelle_Bande(khz * 1000), libelle);
        if (b) {
            QCOMPARE(Bande_De_Nom(b->nom), b);
            if (b->libelle)
                QCOMPARE(Bande_De_Libelle(b->libelle), b);
        }
    }

    // The labelled bands, in table order, are the band box's list: the
    // positions the rig link proposes are the positions of that list.
    void libelles_dans_l_ordre_de_la_liste() {
        QStringList libelles;
        std::int64_t precedent = -1;
        for (const Bande_Enumeration& b : Bandes_ADIF()) {
            QVERIFY2(b.bas_hz > precedent && b.haut_hz >= b.bas_hz, b.nom);
            precedent = b.haut_hz;
            if (b.libelle)
                libelles.append(QString::fromLatin1(b.libelle));
        }
        QCOMPARE(libelles, Liste_Bandes());
    }

    void noms_et_libelles() {
        QVERIFY(Bande_De_Nom("70CM") && QByteArrayView(Bande_De_Nom("70CM")->nom) == "70cm");
        QCOMPARE(Bande_De_Nom("20"), nullptr);
        QCOMPARE(Bande_De_Nom(""), nullptr);
        QCOMPARE(Bande_De_Nom("20m "), nullptr);
        // A label is the box's own text: another case is text typed by hand.
        QCOMPARE(Bande_De_Libelle("14 MHZ"), nullptr);
        QCOMPARE(Bande_De_Libelle("60m"), nullptr);
        QCOMPARE(Bande_De_Libelle(""), nullptr);
    }

    void pas_une_frequence() {
        for (const double hz : {std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(), -14'074'000.0, 1e300})
            QCOMPARE(Bande_De_Frequence(hz), nullptr);
        QCOMPARE(Libelle_Bande(std::nan("")), QString());
    }
};

QEL_TEST(Test_Bandes_ADIF)
#include "test_bandes_adif.moc"
