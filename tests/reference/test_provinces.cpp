/*
 * Checks the province and region tables for internal consistency, then against the picture of the
 * map. Numbers in both tables start at 1 while array positions start at 0, so number n is read at
 * n - 1; the first tests prove that this holds. The filter entries are checked alongside. The map
 * tests load the picture once, identify regions from pixel colours and verify the label boxes
 * taken from the same tables.
 */
#include "commun/registre.h"

#include "log/bandes_modes.h"
#include "reference/provinces.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTest>

#include <array>

namespace {

// Tests on the tables and on the lists derived from them; none of these needs the map picture.
class Test_Tables_Provinces : public QObject {
    Q_OBJECT

private slots:
    void codes_uniques_de_deux_majuscules() {
        QSet<QByteArray> vus;
        for (std::size_t i = 0; i < Table_Provinces.size(); ++i) {
            const Province& p = Table_Provinces[i];
            // This equality is what allows the other tests, and Table_Provinces[n - 1] in
            // particular, to use a number as a position.
            QCOMPARE(p.numero, int(i) + 1);
            const QByteArray code(p.code);
            QCOMPARE(code.size(), 2);
            for (const char c : code)
                QVERIFY2(c >= 'A' && c <= 'Z', p.code);
            QVERIFY2(!vus.contains(code), p.code);
            vus.insert(code);
        }
        // Repeats already fail inside the loop, so 110 distinct codes also means exactly 110 rows.
        QCOMPARE(vus.size(), 110);
    }

    // A tally over the provinces in number order must meet the regions in number order.
    void regions_contigues_de_1_a_110() {
        // Holds the first province number the next region must have. A gap or an overlap between
        // two regions breaks the comparison with premiere.
        int suivante = 1;
        for (std::size_t k = 0; k < Table_Regions.size(); ++k) {
            const Region& r = Table_Regions[k];
            QCOMPARE(r.numero, int(k) + 1);
            QCOMPARE(r.premiere, suivante);
            QVERIFY(r.derniere >= r.premiere);
            // The link is stored on both sides, as a range in the region and as a number in the
            // province, and the two must agree.
            for (int n = r.premiere; n <= r.derniere; ++n)
                QCOMPARE(Table_Provinces[n - 1].region, r.numero);
            suivante = r.derniere + 1;
        }
        // The last region covers province 110 alone, so the running number ends at 111 and no
        // province is left outside a region.
        QCOMPARE(suivante, 111);
    }

    // Region 9 is skipped here; its own count of 12 is checked in provinces_par_region.
    void lombardie_la_plus_grande() {
        for (const Region& r : Table_Regions) {
            if (r.numero != 9)
                QVERIFY(r.derniere - r.premiere + 1 < 12);
        }
    }

    void provinces_par_region_data() {
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("nombre");
        QTest::newRow("Basilicate") << 2 << 2;
        QTest::newRow("Lombardie") << 9 << 12;
        QTest::newRow("Molise") << 11 << 2;
        QTest::newRow("Ombrie") << 12 << 2;
        QTest::newRow("Trentin") << 18 << 2;
        QTest::newRow("Val d'Aoste") << 20 << 1;
    }
    void provinces_par_region() {
        QFETCH(int, region);
        QFETCH(int, nombre);
        const Region& r = Table_Regions[region - 1];
        // Both ends of the range are included, hence the + 1: a region whose first and last
        // numbers are equal has one province.
        QCOMPARE(r.derniere - r.premiere + 1, nombre);
        if (region == 20)
            QCOMPARE(Table_Provinces[r.premiere - 1].code, "AO");
    }

    void seules_MB_et_FM_sans_nom_de_liste() {
        QList<QByteArray> sans_nom;
        for (const Province& p : Table_Provinces) {
            if (!p.nom_liste)
                sans_nom << QByteArray(p.code);
        }
        // The comparison also fixes the order, MB before FM, which is that of their numbers 47 and
        // 52.
        QCOMPARE(sans_nom, (QList<QByteArray>{"MB", "FM"}));
        QCOMPARE(Table_Provinces[46].code, "MB");
        QCOMPARE(Table_Provinces[51].code, "FM");
    }

    // Texts whose spaces or accent are easily lost on the way to the screen.
    void textes_exacts_data() {
        // The leading space of " Lombardie", the trailing one of "Ascoli Piceno " and the two
        // spellings of Vallee d'Aoste are part of the data. Tidying them up in the tables makes
        // these rows fail.
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("libelle Lombardie")
            << QString::fromUtf8(Table_Regions[8].libelle_carte) << QStringLiteral(" Lombardie");
        QTest::newRow("libelle Frioul") << QString::fromUtf8(Table_Regions[5].libelle_carte)
                                        << QStringLiteral(" Frioul Venetie Julienne");
        QTest::newRow("libelle Venetie") << QString::fromUtf8(Table_Regions[18].libelle_carte)
                                         << QStringLiteral(u"V\u00e9n\u00e9tie");
        QTest::newRow("liste Vallee")
            << QString::fromUtf8(Table_Regions[19].nom_liste) << QStringLiteral("Vallee d aoste");
        QTest::newRow("score Vallee")
            << QString::fromUtf8(Table_Regions[19].nom_score) << QStringLiteral("Vallee d'Aoste");
        QTest::newRow("libelle Ligurie")
            << QString::fromUtf8(Table_Regions[7].libelle_carte) << QStringLiteral("Liguria");
        QTest::newRow("Ascoli, espace final")
            << QString::fromUtf8(Table_Provinces[52].nom_liste) << QStringLiteral("Ascoli Piceno ");
    }
    void textes_exacts() {
        QFETCH(QString, texte);
        QFETCH(QString, attendu);
        QCOMPARE(texte, attendu);
    }

    // The lookup is exact: lower case, a leading space, or a length other than two finds nothing.
    // Codes with a second meaning, such as VA or FM, must still give the province.
    void cherche_province_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<int>("numero"); // 0: none
        QTest::addColumn<int>("region");
        QTest::newRow("MI") << QByteArray("MI") << 46 << 9;
        QTest::newRow("mi en minuscules") << QByteArray("mi") << 0 << 0;
        QTest::newRow("Mi") << QByteArray("Mi") << 0 << 0;
        QTest::newRow("VA est Varese, en Lombardie") << QByteArray("VA") << 50 << 9;
        QTest::newRow("AO") << QByteArray("AO") << 110 << 20;
        QTest::newRow("FM, aussi un mode") << QByteArray("FM") << 52 << 10;
        QTest::newRow("MB") << QByteArray("MB") << 47 << 9;
        QTest::newRow("premiere") << QByteArray("AQ") << 1 << 1;
        QTest::newRow("code de score AZ") << QByteArray("AZ") << 0 << 0;
        QTest::newRow("vide") << QByteArray() << 0 << 0;
        QTest::newRow("une lettre") << QByteArray("M") << 0 << 0;
        QTest::newRow("trois lettres") << QByteArray("MIL") << 0 << 0;
        QTest::newRow("espace devant") << QByteArray(" MI") << 0 << 0;
        QTest::newRow("inconnu") << QByteArray("XX") << 0 << 0;
    }
    void cherche_province() {
        QFETCH(QByteArray, code);
        QFETCH(int, numero);
        QFETCH(int, region);
        const Province* p = Cherche_Province(code);
        // Zero in the data row stands for "no such province", for which the lookup returns a null
        // pointer. Returning here keeps the checks below from dereferencing it.
        if (numero == 0) {
            QVERIFY(!p);
            return;
        }
        QVERIFY(p);
        QCOMPARE(p->numero, numero);
        QCOMPARE(QByteArray(p->code), code);
        QCOMPARE(p->region, region);
    }

    void varese_en_lombardie() {
        const Province* va = Cherche_Province("VA");
        QVERIFY(va);
        QCOMPARE(va->nom_liste, "Varese");
        QCOMPARE(Table_Regions[va->region - 1].nom_score, "Lombardie");
        // VA is also the score code of Venetie, which is shown only.
        QCOMPARE(Table_Regions[18].code_score, "VA");
    }

    void entrees_des_filtres() {
        const QStringList bandes = Entrees_Filtre_Bandes();
        QCOMPARE(bandes.size(), 13);
        QCOMPARE(bandes.first(), QStringLiteral("Toutes"));
        // "Toutes" takes position 0, so band p is found at p + 1: "14 Mhz" at position 5 is band 4
        // of Liste_Bandes. Code that turns a filter position into a band must subtract one.
        for (int p = 0; p < Liste_Bandes().size(); ++p)
            QCOMPARE(bandes.at(p + 1), Liste_Bandes().at(p));
        QCOMPARE(bandes.at(5), QStringLiteral("14 Mhz"));

        const QStringList modes = Entrees_Filtre_Modes();
        // The mode filter has no such extra entry, so its positions are those of Liste_Modes
        // without any shift.
        QCOMPARE(modes, Liste_Modes());
        QVERIFY(!modes.contains(QStringLiteral("Toutes")));
    }
};

// Each region of the map is painted in its own pale yellow, a few steps of green and blue
// apart, between dark border lines: the region under a pixel is read from its colour.
int Region_Du_Pixel(QRgb c) {
    // Four steps of green times five of blue give the numbers 1 to 20. For example green 249 and
    // blue 191 give dg = 1 and db = 3, so 1 * 5 + 3 + 1 = region 9.
    const int dg = qGreen(c) - 248;
    const int db = qBlue(c) - 188;
    // The bounds keep the numbering unambiguous: dg = 0 with db = 5 would otherwise come out as 6,
    // the number of dg = 1 with db = 0. Zero means that the pixel belongs to no region.
    if (qRed(c) != 255 || dg < 0 || dg > 3 || db < 0 || db > 4)
        return 0;
    return dg * 5 + db + 1;
}

// From the tests' source folder: __FILE__ may be relative when ccache rewrites paths.
QString Chemin_Carte() {
    return QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../assets/") +
                           QLatin1String(Nom_Carte_Italie));
}

// Holds the picture for the whole run; the tests only read it.
class Test_Carte_Italie : public QObject {
    Q_OBJECT

    QImage carte;

    static void Ajoute_Etiquette(const char* nom, int region, QRect boite) {
        QTest::newRow(nom) << region << boite;
    }

private slots:
    void initTestCase() {
        // A file that cannot be loaded gives a null image, which stays null through the
        // conversion. The check below then fails, and Qt Test runs no other function of this
        // class.
        carte = QImage(Chemin_Carte()).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!carte.isNull(), qPrintable(Chemin_Carte()));
    }

    void taille() { QCOMPARE(carte.size(), QSize(Largeur_Carte, Hauteur_Carte)); }

    void etiquette_sur_sa_region_data() {
        QTest::addColumn<int>("region");
        QTest::addColumn<QRect>("boite");
        // The rows come straight from the tables, so a moved or added label is tested without
        // editing this function. Province labels share one size, while each region has its own.
        for (const Province& p : Table_Provinces) {
            Ajoute_Etiquette(
                p.code, p.region,
                QRect(p.x, p.y, Largeur_Etiquette_Province, Hauteur_Etiquette_Province));
        }
        for (const Region& r : Table_Regions)
            Ajoute_Etiquette(r.nom_score, r.numero, QRect(r.x, r.y, r.largeur, r.hauteur));
    }
    // The centre of the label lies on its region, and no other region fills more of the box.
    void etiquette_sur_sa_region() {
        QFETCH(int, region);
        QFETCH(QRect, boite);
        // Must come before the pixel reads, which would otherwise go outside the picture for a box
        // that crosses its edge.
        QVERIFY(carte.rect().contains(boite));
        const QPoint centre(boite.x() + boite.width() / 2, boite.y() + boite.height() / 2);
        QCOMPARE(Region_Du_Pixel(carte.pixel(centre)), region);

        // Slot 0 collects the pixels of no region, such as border lines, and slots 1 to 20 the
        // regions.
        std::array<int, 21> pixels{};
        // QRect's bottom and right are the last row and column inside the box, so the loops
        // include them.
        for (int y = boite.top(); y <= boite.bottom(); ++y) {
            for (int x = boite.left(); x <= boite.right(); ++x)
                ++pixels[Region_Du_Pixel(carte.pixel(x, y))];
        }
        // Slot 0 is left out, so border lines may fill any share of the box. A tie with another
        // region fails, since the comparison is strict.
        for (int k = 1; k <= 20; ++k) {
            if (k != region)
                QVERIFY2(pixels[k] < pixels[region],
                         qPrintable(QStringLiteral("region %1 : %2 pixels, la sienne %3")
                                        .arg(k)
                                        .arg(pixels[k])
                                        .arg(pixels[region])));
        }
    }
};

} // namespace

QEL_TEST(Test_Tables_Provinces)
QEL_TEST(Test_Carte_Italie)

#include "test_provinces.moc"
