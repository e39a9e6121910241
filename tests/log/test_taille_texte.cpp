// The text size kept in the settings and turned into the scale factor the
// program starts with.
#include "commun/doubles.h"
#include "commun/registre.h"
#include "log/taille_texte.h"

#include <QTest>

// Follows the text size from the stored setting to the scale factor, then to the environment
// variable Qt reads when the application is created.
class Test_Taille_Texte : public QObject {
    Q_OBJECT
private slots:
    void taille_lue_data() {
        QTest::addColumn<QString>("stockee"); // empty: no key
        QTest::addColumn<int>("taille");
        QTest::newRow("aucune") << "" << 100;
        QTest::newRow("150") << "150" << 150;
        QTest::newRow("espaces") << " 125 " << 125;
        // 175 is a valid number but not one of the sizes accepted, so it falls back to 100 just as
        // unreadable text does.
        QTest::newRow("hors de la liste") << "175" << 100;
        QTest::newRow("pas un nombre") << "grand" << 100;
    }
    void taille_lue() {
        QFETCH(QString, stockee);
        QFETCH(int, taille);
        Reglages_Memoire r;
        // The empty row writes nothing, so it exercises a missing key and not an empty value.
        if (!stockee.isEmpty())
            r.Ecrit("Setup ", "Taille du texte", stockee);
        QCOMPARE(Lit_Taille_Texte(r), taille);
    }

    void ecrite_sous_setup() {
        Reglages_Memoire r;
        Ecrit_Taille_Texte(r, 200);
        QCOMPARE(r.Lit("Setup ", "Taille du texte", "?"), QStringLiteral("200"));
    }

    // The factor is the size over 100 times the user's own factor: 150 with "2" gives "3". An
    // unreadable user factor counts as 1, and 100 with no user factor gives an empty result.
    void facteur_data() {
        QTest::addColumn<int>("taille");
        QTest::addColumn<QByteArray>("utilisateur");
        QTest::addColumn<QByteArray>("facteur");
        QTest::newRow("100 %, rien a changer") << 100 << QByteArray() << QByteArray();
        QTest::newRow("125 %") << 125 << QByteArray() << QByteArray("1.25");
        QTest::newRow("150 %") << 150 << QByteArray() << QByteArray("1.5");
        QTest::newRow("200 %") << 200 << QByteArray() << QByteArray("2");
        QTest::newRow("150 % d'un ecran deja a 2") << 150 << QByteArray("2") << QByteArray("3");
        QTest::newRow("100 % garde celui de l'utilisateur")
            << 100 << QByteArray("1.5") << QByteArray("1.5");
        QTest::newRow("facteur illisible") << 150 << QByteArray("x") << QByteArray("1.5");
    }
    void facteur() {
        QFETCH(int, taille);
        QFETCH(QByteArray, utilisateur);
        QFETCH(QByteArray, facteur);
        QCOMPARE(Facteur_Echelle(taille, utilisateur), facteur);
    }

    // Set for the application's creation only: a program started later
    // (the file manager) gets the environment as it was.
    void environnement_rendu_apres_creation() {
        const QByteArray avant = qgetenv("QT_SCALE_FACTOR");
        // qgetenv returns an empty array both for an unset variable and for an empty one, so this
        // flag decides how the variable is put back at the end.
        const bool avait = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
        qunsetenv("QT_SCALE_FACTOR");
        Reglages_Memoire r;
        Ecrit_Taille_Texte(r, 150);
        Echelle_Demarrage e(r);
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("1.5"));
        e.Retablit();
        // The variable was absent before, so it must be removed again, not left empty.
        QVERIFY(!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));

        // Second case: a factor of 2 already set is multiplied to 3, then must come back as 2.
        qputenv("QT_SCALE_FACTOR", "2");
        Echelle_Demarrage deux(r);
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("3"));
        deux.Retablit();
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
        if (avait)
            qputenv("QT_SCALE_FACTOR", avant);
        else
            qunsetenv("QT_SCALE_FACTOR");
    }
};
QEL_TEST(Test_Taille_Texte)
#include "test_taille_texte.moc"
