// A band typed by hand named by its label of the band box.
#include "log/bandes_modes.h"
#include "commun/registre.h"

#include <QTest>

// Checks which band label a typed text is matched to. Qt Test runs bande_tapee once for each row
// that bande_tapee_data builds, pairing the two by name.
class Test_Bande_Tapee : public QObject {
    Q_OBJECT
private slots:
    void bande_tapee_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("libelle"); // empty: no band of the list
        // A bare number is a frequency and an "m" makes it a wavelength: "10" gives "10 Mhz" but
        // "10m" gives "28 Mhz". Near misses such as "14.200" or "15" must give an empty label, not
        // the closest band.
        const char* lignes[][2] = {
            {"14", "14 Mhz"},
            {"14 mhz", "14 Mhz"},
            {"14MHz", "14 Mhz"},
            {"14 MHZ", "14 Mhz"},
            {" 14 Mhz ", "14 Mhz"},
            {"20m", "14 Mhz"},
            {"20M", "14 Mhz"},
            {"20 m", "14 Mhz"},
            {"1.8", "1.8 Mhz"},
            {"1,8 Mhz", "1.8 Mhz"},
            {"160m", "1.8 Mhz"},
            {"7", "7.0 Mhz"},
            {"7.0", "7.0 Mhz"},
            {"40M", "7.0 Mhz"},
            {"10", "10 Mhz"},
            {"10m", "28 Mhz"},
            {"30m", "10 Mhz"},
            {"6m", "50 Mhz"},
            {"2m", "144 Mhz"},
            {"70cm", "432 Mhz"},
            {"432", "432 Mhz"},
            {"15", ""},
            {"60m", ""},
            {"14.200", ""},
            {"", ""},
            {"MHZ", ""},
            {"14 khz", ""},
            {"nan", ""},
            {"-14", ""},
        };
        for (const auto& l : lignes)
            QTest::newRow(l[0][0] ? l[0] : "vide")
                << QString::fromLatin1(l[0]) << QString::fromLatin1(l[1]);
        // Each label names itself.
        for (const QString& b : Liste_Bandes())
            QTest::newRow(qPrintable(QStringLiteral("libelle ") + b)) << b << b;
    }
    void bande_tapee() {
        QFETCH(QString, texte);
        QFETCH(QString, libelle);
        QCOMPARE(Bande_De_Liste(texte), libelle);
    }
};
// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QEL_TEST(Test_Bande_Tapee)
#include "test_bande_tapee.moc"
