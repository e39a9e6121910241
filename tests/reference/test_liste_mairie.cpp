// The town-hall list shipped in assets/ must keep the columns that the
// look-ups cut, or every reference typed would fill wrong fields.
#include "commun/registre.h"
#include "reference/mairies.h"
#include "reference/provinces.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QTest>

#include <array>
#include <utility>

namespace {

// Columns counted from 1, both ends included, as the list is described.
QByteArray Colonnes(const QByteArray& ligne, int debut, int fin) {
    return ligne.mid(debut - 1, fin - debut + 1);
}

// From the tests' source folder: __FILE__ may be relative when ccache rewrites paths.
QString Chemin_Liste() {
    return QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../assets/Liste_Mairie.txt"));
}

// Where a check failed, for the message: line number and the line itself.
QByteArray Lieu(qsizetype index, const QByteArray& ligne) {
    return "ligne " + QByteArray::number(index + 1) + " : [" + ligne + "]";
}

} // namespace

class Test_Liste_Mairie : public QObject {
    Q_OBJECT

    QByteArray contenu;
    QList<QByteArray> lignes; // without their CR LF; the revision line is last

    QList<QByteArray> Mairies() const { return lignes.first(lignes.size() - 1); }

private slots:
    void initTestCase() {
        QFile fichier(Chemin_Liste());
        QVERIFY2(fichier.open(QIODevice::ReadOnly), qPrintable(fichier.fileName()));
        contenu = fichier.readAll();
        QVERIFY(contenu.endsWith("\r\n"));
        lignes = contenu.chopped(2).split('\n');
        for (auto& ligne : lignes)
            ligne.chop(ligne.endsWith('\r') ? 1 : 0);
        // A list this short would not be the one built from the comuni.
        QVERIFY(lignes.size() > 7000);
    }

    void fins_de_ligne() {
        QCOMPARE(contenu.count("\r\n"), lignes.size());
        QCOMPARE(contenu.count('\n'), lignes.size());
        QCOMPARE(contenu.count('\r'), lignes.size());
    }

    // Ref_A holds four characters in capitals: a key of another length or with
    // lower-case letters could never be looked up, and a second line with the
    // same key would never be reached.
    void references_uniques() {
        QHash<QByteArray, qsizetype> vues;
        const auto mairies = Mairies();
        for (qsizetype i = 0; i < mairies.size(); ++i) {
            const QByteArray cle = Colonnes(mairies[i], 5, 8);
            QVERIFY2(cle.size() == 4 && cle.trimmed() == cle && cle.toUpper() == cle,
                     Lieu(i, mairies[i]).constData());
            QVERIFY2(!vues.contains(cle),
                     (Lieu(i, mairies[i]) + " déjà en " + QByteArray::number(vues.value(cle) + 1))
                         .constData());
            vues.insert(cle, i);
        }
    }

    void province_et_region() {
        QHash<QByteArray, QByteArray> region_de;
        for (const Province& p : Table_Provinces)
            region_de.insert(p.code, Table_Regions[p.region - 1].code_score);
        const auto mairies = Mairies();
        for (qsizetype i = 0; i < mairies.size(); ++i) {
            const QByteArray province = Colonnes(mairies[i], 50, 51);
            QVERIFY2(region_de.contains(province), Lieu(i, mairies[i]).constData());
            QVERIFY2(Colonnes(mairies[i], 62, 64).trimmed() == region_de.value(province),
                     Lieu(i, mairies[i]).constData());
        }
    }

    // The name must start at column 16 and stop before 49, with no byte that
    // Windows-1252 leaves undefined, or the province column would shift.
    void noms() {
        static const QByteArray indefinis("\x81\x8D\x8F\x90\x9D");
        const auto mairies = Mairies();
        for (qsizetype i = 0; i < mairies.size(); ++i) {
            const QByteArray& ligne = mairies[i];
            const QByteArray nom = Colonnes(ligne, 16, 48);
            QVERIFY2(ligne.size() > 48 && nom.front() != ' ' && ligne.at(48) == ' ',
                     Lieu(i, ligne).constData());
            for (const char octet : nom)
                QVERIFY2(static_cast<unsigned char>(octet) >= 0x20 && !indefinis.contains(octet),
                         Lieu(i, ligne).constData());
        }
    }

    void mairies_connues_data() {
        QTest::addColumn<QByteArray>("nom");
        QTest::addColumn<QByteArray>("province");
        QTest::addColumn<QByteArray>("region");
        // The accent stays one Windows-1252 byte.
        QTest::newRow("accent") << QByteArray("Forl\xEC") << QByteArray("FC") << QByteArray("EM");
        // Sud Sardegna has no code of its own in the program.
        QTest::newRow("Sud Sardegna")
            << QByteArray("Carbonia") << QByteArray("CA") << QByteArray("SD");
        // Province VA is Lombardy; region code VA is Veneto.
        QTest::newRow("Varese") << QByteArray("Varese") << QByteArray("VA") << QByteArray("LB");
        QTest::newRow("Venezia") << QByteArray("Venezia") << QByteArray("VE") << QByteArray("VA");
        QTest::newRow("une seule province")
            << QByteArray("Aosta") << QByteArray("AO") << QByteArray("AO");
        QTest::newRow("nom coupé") << QByteArray("San Valentino in Abruzzo Citerior")
                                   << QByteArray("PE") << QByteArray("AZ");
    }

    void mairies_connues() {
        QFETCH(QByteArray, nom);
        QFETCH(QByteArray, province);
        QFETCH(QByteArray, region);
        QList<QByteArray> trouvees;
        for (const auto& ligne : Mairies())
            if (Colonnes(ligne, 16, 48).trimmed() == nom)
                trouvees.append(ligne);
        QCOMPARE(trouvees.size(), 1);
        QCOMPARE(Colonnes(trouvees.front(), 50, 51), province);
        QCOMPARE(Colonnes(trouvees.front(), 62, 64).trimmed(), region);
    }

    // Every entry of the shipped list is a line the start-up check counts as
    // a town hall, and the revision line is not one.
    void lignes_de_mairie() {
        const auto mairies = Mairies();
        for (qsizetype i = 0; i < mairies.size(); ++i)
            QVERIFY2(Est_Ligne_Mairie(mairies[i]), Lieu(i, mairies[i]).constData());
        QVERIFY(!Est_Ligne_Mairie(lignes.back()));
    }

    // Columns 5-8 of the revision line are compared like any key: they must
    // hold fewer than four characters so that no typed reference matches.
    void ligne_revision() {
        const QByteArray& revision = lignes.back();
        QVERIFY2(Colonnes(revision, 5, 8).trimmed().size() < 4, revision.constData());
        QVERIFY2(!Colonnes(revision, 7, 12).trimmed().isEmpty(), revision.constData());
        const QDate date = QDate::fromString(QString::fromLatin1(Colonnes(revision, 15, 24)),
                                             QStringLiteral("dd/MM/yyyy"));
        QVERIFY2(date.isValid(), revision.constData());
    }
};

QEL_TEST(Test_Liste_Mairie)
#include "test_liste_mairie.moc"
