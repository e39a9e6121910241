// The search of a town hall by part of its name: case and accents ignored,
// one entry per reference as its look-up finds it, the names that start
// with the text first.
#include "commun/registre.h"
#include "reference/index_mairies.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
QByteArray Ligne(const QByteArray& ref, const QByteArray& nom, const QByteArray& prov) {
    return "    " + ref + " 000000" + nom.leftJustified(33, ' ') + " " + prov + " " + prov +
           QByteArray(7, ' ') + "XX ";
}

// Two Castro, three names around Forlì (one of them with the accent inside
// a longer name), a reference given twice, a short one, the revision line.
QList<QByteArray> Liste() {
    return {Ligne("1475", "Forl\xEC", "FC"),
            Ligne("1476", "Forlimpopoli", "FC"),
            Ligne("4383", "Forl\xEC del Sannio", "IS"),
            Ligne("0500", "Castro", "LE"),
            Ligne("0100", "Castro", "BG"),
            Ligne("2000", "San Forl\xEC", "XX"),
            Ligne("3000", "Ceresole d'Alba", "CN"),
            Ligne("0100", "Doublon", "ZZ"),
            Ligne("  12", "Court", "ZZ"),
            "      1       21/12/2026"};
}

QStringList Noms(const Index_Mairies& index, const QList<int>& trouvees) {
    QStringList r;
    for (int i : trouvees)
        r.append(index.Entrees()[i].reference + QLatin1Char(' ') + index.Entrees()[i].nom +
                 QLatin1Char(' ') + index.Entrees()[i].province);
    return r;
}
} // namespace

class Test_Index_Mairies : public QObject {
    Q_OBJECT
private slots:
    void nom_plie_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("plie");
        QTest::newRow("accent grave") << QString::fromUtf8("FORLÌ") << "FORLI";
        QTest::newRow("minuscules") << "forli"
                                    << "FORLI";
        QTest::newRow("aigu et circonflexe")
            << QString::fromUtf8("Saint-Rhémy-en-Bôsses") << "SAINT-RHEMY-EN-BOSSES";
        QTest::newRow("apostrophe gardee") << "Ceresole d'Alba"
                                           << "CERESOLE D'ALBA";
        QTest::newRow("lettres doubles") << QString::fromUtf8("Œuvre Straße") << "OEUVRE STRASSE";
    }
    void nom_plie() {
        QFETCH(QString, nom);
        QFETCH(QString, plie);
        QCOMPARE(Nom_Plie(nom), plie);
    }

    void cherche_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("trouvees");
        QTest::newRow("sans accent")
            << "forli"
            << QStringList{QString::fromUtf8("1475 FORLÌ FC"),
                           QString::fromUtf8("4383 FORLÌ DEL SANNIO IS"), "1476 FORLIMPOPOLI FC",
                           QString::fromUtf8("2000 SAN FORLÌ XX")};
        QTest::newRow("avec accent, au milieu du nom")
            << QString::fromUtf8("rlì d")
            << QStringList{QString::fromUtf8("4383 FORLÌ DEL SANNIO IS")};
        QTest::newRow("un nom pour deux mairies")
            << "CASTRO" << QStringList{"0100 CASTRO BG", "0500 CASTRO LE"};
        QTest::newRow("apostrophe") << "d'alba" << QStringList{"3000 CERESOLE D'ALBA CN"};
        QTest::newRow("aucune") << "roma" << QStringList{};
        // The second 0100, the short reference and the revision line are never offered.
        QTest::newRow("ni doublon ni ligne de revision")
            << "o"
            << QStringList{"0100 CASTRO BG",
                           "0500 CASTRO LE",
                           "3000 CERESOLE D'ALBA CN",
                           QString::fromUtf8("1475 FORLÌ FC"),
                           QString::fromUtf8("4383 FORLÌ DEL SANNIO IS"),
                           "1476 FORLIMPOPOLI FC",
                           QString::fromUtf8("2000 SAN FORLÌ XX")};
    }
    void cherche() {
        QFETCH(QString, texte);
        QFETCH(QStringList, trouvees);
        const Index_Mairies index(Liste().join("\r\n"));
        QCOMPARE(Noms(index, index.Cherche(texte)), trouvees);
    }

    // One fold for the picker and the import: accents, case, the letters
    // that are two and the spaces of a name written by hand.
    void un_seul_pli() {
        QCOMPARE(Nom_Plie(QString::fromUtf8("  Città   di Castello ")),
                 QStringLiteral("CITTA DI CASTELLO"));
        QCOMPARE(Nom_Plie(QString::fromUtf8("forlì")), QStringLiteral("FORLI"));
        QCOMPARE(Nom_Plie(QString::fromUtf8("Œuvre")), QStringLiteral("OEUVRE"));
        const Index_Mairies index(Liste().join("\r\n"));
        QCOMPARE(index.Par_Nom(QStringLiteral(" forli ")), QList<QByteArray>{"1475"});
        QCOMPARE(index.Par_Nom(QStringLiteral("castro")), (QList<QByteArray>{"0500", "0100"}));
        // The second 0100 is never what its reference finds.
        QVERIFY(index.Par_Nom(QStringLiteral("Doublon")).isEmpty());
        QCOMPARE(index.Fiche(12), nullptr);
        QCOMPARE(index.Fiche("12")->nom, QByteArray("COURT"));
        QCOMPARE(index.Nom(1475), QString::fromUtf8("FORLÌ"));
    }

    void texte_vide_offre_toutes_les_mairies() {
        const Index_Mairies index(Liste().join("\r\n"));
        QCOMPARE(index.Entrees().size(), 7);
        QCOMPARE(index.Cherche(QString()).size(), 7);
    }

    void liste_livree() {
        QFile f(
            QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../assets/Liste_Mairie.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const Index_Mairies index(f.readAll());
        QCOMPARE(index.Entrees().size(), 7904);
        const QStringList forli = Noms(index, index.Cherche(QStringLiteral("forli")));
        QCOMPARE(forli.first(), QString::fromUtf8("1475 FORLÌ FC"));
        QVERIFY(forli.contains(QString::fromUtf8("4383 FORLÌ DEL SANNIO IS")));
    }
};
QEL_TEST(Test_Index_Mairies)
#include "test_index_mairies.moc"
