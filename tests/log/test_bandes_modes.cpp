// A mode typed by hand named by its label of the list.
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
            {"ssb", "SSB"},  {"USB", "SSB"}, {"lsb", "SSB"},   {"cw", "CW"},    {"Fm", "FM"},
            {"rtty", "TTY"}, {"TTY", "TTY"}, {"psk31", "PSK"}, {"BPSK", "PSK"}, {" cw ", "CW"},
            {"AM", ""},      {"ft8", "FT8"}, {"JT65", ""},     {"", ""},        {"SSB CW", ""},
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
};
QEL_TEST(Test_Bandes_Modes)
#include "test_bandes_modes.moc"
