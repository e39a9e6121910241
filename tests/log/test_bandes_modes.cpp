// The band and mode table: a mode typed by hand named by its label of the
// list, and rows that all lead somewhere.
#include "commun/registre.h"
#include "log/bandes_modes.h"

#include <QTest>

class Test_Bandes_Modes : public QObject {
    Q_OBJECT
private slots:
    void mode_tape_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("libelle");
        const char* lignes[][2] = {
            {"ssb", "SSB"},    {"USB", "SSB"}, {"lsb", "SSB"},   {"cw", "CW"},    {"Fm", "FM"},
            {"rtty", "TTY"},   {"TTY", "TTY"}, {"psk31", "PSK"}, {"BPSK", "PSK"}, {" cw ", "CW"},
            {"AM", ""},        {"ft8", "FT8"}, {"JT65", ""},     {"", ""},        {"SSB CW", ""},
            {"psk125", "PSK"}, {"PKTUSB", ""}, {"CWR", ""},      {"JT9", ""},
        };
        for (const auto& l : lignes)
            QTest::newRow(l[0][0] ? l[0] : "vide")
                << QString::fromLatin1(l[0]) << QString::fromLatin1(l[1]);
        for (const QString& m : Liste_Modes())
            QTest::newRow(qPrintable(QStringLiteral("libelle ") + m)) << m << m;
    }
    void mode_tape() {
        QFETCH(QString, texte);
        QFETCH(QString, libelle);
        QCOMPARE(Mode_De_Liste(texte), libelle);
    }

    // Each name leads to a label the export can write and an item the box
    // holds: a slip in one row would log a mode no file or box knows.
    void noms_coherents() {
        for (const Nom_Mode& n : Noms_Modes()) {
            QVERIFY2(n.sources != 0, n.nom);
            QVERIFY2(QByteArrayView(n.nom) == QByteArray(n.nom).toUpper(), n.nom);
            QVERIFY2(Nom_De_Mode(n.nom, Source_Mode(n.sources & -n.sources)) == &n, n.nom);
            if (n.libelle)
                QVERIFY2(Mode_De_Libelle(n.libelle), n.nom);
            if (n.boite)
                QVERIFY2(Liste_Modes().contains(QLatin1String(n.boite)), n.nom);
        }
        for (const QString& m : Liste_Modes())
            QVERIFY2(Mode_De_Libelle(m.toLatin1()), qPrintable(m));
        QCOMPARE(Liste_Bandes().size(), 12);
        QCOMPARE(Liste_Bandes().first(), QStringLiteral("1.8 Mhz"));
        QCOMPARE(Liste_Bandes().last(), QStringLiteral("432 Mhz"));
    }
};
QEL_TEST(Test_Bandes_Modes)
#include "test_bandes_modes.moc"
