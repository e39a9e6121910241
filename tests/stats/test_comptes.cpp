/*
 * Runs the three tallies of a contact log (regions, province list, province map) over one table of
 * logs and filters and compares the marks each one sets. Small helpers build the log lines and
 * turn marks back into names or codes, so a failed comparison can be read. Each row is checked on
 * separate lines first, then on the same lines laid out as a file with different line endings. The
 * remaining tests cover filters that have no value, and the text lines made from the marks for a
 * log that touches each province of the table.
 */
#include "commun/monde.h"
#include "commun/registre.h"
#include "reference/provinces.h"
#include "stats/comptes.h"

#include <QTest>

namespace {
// Province, band and mode are the fields the tallies are tested on; the rest of the line is fixed.
// With the defaults a contact passes the filters "Toutes" and "SSB".
QByteArray QSO(const QByteArray& province, const QByteArray& bande = "14 Mhz",
               const QByteArray& mode = "SSB") {
    return Ligne_Test("IK2AAA", "4783", "12/05/07", "12:48", false, province, bande, mode);
}

// Marks named as a reader checks them: regions by list name, provinces by code.
QStringList Regions(const Marques_Regions& m) {
    // The table is walked, not the log, so the names come out in table order whatever the order of
    // the contacts. The marks start at 0 and the numbers at 1, hence the "- 1".
    QStringList r;
    for (const Region& reg : Table_Regions)
        if (m[reg.numero - 1])
            r.append(QString::fromUtf8(reg.nom_liste));
    return r;
}
// Table order is not alphabetical: RM comes before MI, and MB before FM. The expected lists of the
// rows below must be written in that order.
QStringList Provinces(const Marques_Provinces& m) {
    QStringList r;
    for (const Province& p : Table_Provinces)
        if (m[p.numero - 1])
            r.append(QString::fromLatin1(p.code));
    return r;
}

// One contact for each province of the table, in SSB on 14 Mhz, so the filters "Toutes" and "SSB"
// keep them all.
QList<QByteArray> Une_Par_Province() {
    QList<QByteArray> log;
    for (const Province& p : Table_Provinces)
        log.append(QSO(p.code));
    return log;
}
} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in "_data" supplies the rows
// for the slot of the same name without that ending.
class Test_Comptes : public QObject {
    Q_OBJECT
private slots:
    // The same log read by the three tallies, which prepare the code and the
    // filters each in its own way.
    void trois_lectures_data() {
        // Each row holds a log, two filters and three expected results, because the tallies do not
        // agree on letter case or on spaces around a filter.
        QTest::addColumn<QList<QByteArray>>("log");
        QTest::addColumn<QByteArray>("bande");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QStringList>("regions");
        QTest::addColumn<QStringList>("liste_provinces");
        QTest::addColumn<QStringList>("carte_provinces");
        const QStringList rien;
        const QStringList mi{"MI"};
        const QStringList lombardie{"Lombardie"};

        QTest::newRow("log vide") << QList<QByteArray>{} << QByteArray("Toutes")
                                  << QByteArray("SSB") << rien << rien << rien;
        // RM is dropped for its CW mode alone. MI on 14 Mhz and PA on 50 Mhz both stay, since
        // "Toutes" accepts any band.
        QTest::newRow("Toutes et SSB : une region en CW seulement ne compte pas")
            << QList<QByteArray>{QSO("MI"), QSO("RM", "7.0 Mhz", "CW"), QSO("PA", "50 Mhz")}
            << QByteArray("Toutes") << QByteArray("SSB") << QStringList{"Lombardie", "Sicile"}
            << QStringList{"MI", "PA"} << QStringList{"MI", "PA"};
        QTest::newRow("une bande choisie")
            << QList<QByteArray>{QSO("MI"), QSO("RM", "7.0 Mhz"), QSO("PA", "144 Mhz")}
            << QByteArray("7.0 Mhz") << QByteArray("SSB") << QStringList{"Latium"}
            << QStringList{"RM"} << QStringList{"RM"};
        // Three provinces of one region mark it once: the region count is 1 while both province
        // tallies give three.
        QTest::newRow("trois QSO en Lombardie, VA compris")
            << QList<QByteArray>{QSO("MI"), QSO("BG"), QSO("VA")} << QByteArray("Toutes")
            << QByteArray("SSB") << lombardie << QStringList{"BG", "MI", "VA"}
            << QStringList{"BG", "MI", "VA"};
        QTest::newRow("AO est le Val d'Aoste")
            << QList<QByteArray>{QSO("AO")} << QByteArray("Toutes") << QByteArray("SSB")
            << QStringList{"Vallee d aoste"} << QStringList{"AO"} << QStringList{"AO"};
        QTest::newRow("MB et FM comptent comme les autres")
            << QList<QByteArray>{QSO("MB"), QSO("FM")} << QByteArray("Toutes") << QByteArray("SSB")
            << QStringList{"Lombardie", "Marches"} << QStringList{"MB", "FM"}
            << QStringList{"MB", "FM"};
        // Both contacts have FM as their mode, so the SSB filter keeps neither, although the first
        // also has FM as its province code.
        QTest::newRow("FM mode et FM province, chacun dans sa colonne")
            << QList<QByteArray>{QSO("FM", "14 Mhz", "FM"), QSO("MI", "14 Mhz", "FM")}
            << QByteArray("Toutes") << QByteArray("SSB") << rien << rien << rien;
        // The band field is padded: "14 Mhz" and a space.
        QTest::newRow("champ bande suivi d'un espace")
            << QList<QByteArray>{QSO("MI", "14 Mhz")} << QByteArray("14 Mhz") << QByteArray("SSB")
            << lombardie << mi << mi;
        // The band in the log is compared with its case: "14 MHZ" does not equal the filter "14
        // Mhz" in any of the three tallies.
        QTest::newRow("bande du QSO en capitales")
            << QList<QByteArray>{QSO("MI", "14 MHZ")} << QByteArray("14 Mhz") << QByteArray("SSB")
            << rien << rien << rien;
        QTest::newRow("mode du filtre en minuscules")
            << QList<QByteArray>{QSO("MI")} << QByteArray("Toutes") << QByteArray("ssb") << rien
            << rien << rien;
        // Here the tallies differ: regions and map accept "mi" as MI, while the province list
        // takes the code as written and finds nothing.
        QTest::newRow("code en minuscules") << QList<QByteArray>{QSO("mi")} << QByteArray("Toutes")
                                            << QByteArray("SSB") << lombardie << rien << mi;
        QTest::newRow("code en casse mêlée") << QList<QByteArray>{QSO("Mi")} << QByteArray("Toutes")
                                             << QByteArray("SSB") << lombardie << rien << mi;
        QTest::newRow("code de trois lettres : les deux premieres comptent")
            << QList<QByteArray>{QSO("MIX")} << QByteArray("Toutes") << QByteArray("SSB")
            << lombardie << mi << mi;
        // A leading space is not skipped: since the first two letters decide, " MI" does not count
        // as MI.
        QTest::newRow("code inconnu, vide ou precede d'un espace")
            << QList<QByteArray>{QSO("XX"), QSO(""), QSO(" MI")} << QByteArray("Toutes")
            << QByteArray("SSB") << rien << rien << rien;
        // With a trailing space "Toutes" still means every band for the map, but the regions and
        // the province list then take it for a band name that no contact has.
        QTest::newRow("Toutes suivi d'un espace")
            << QList<QByteArray>{QSO("MI"), QSO("RM", "7.0 Mhz")} << QByteArray("Toutes ")
            << QByteArray("SSB") << rien << rien << QStringList{"RM", "MI"};
        // The province list does accept spaces around a real band name, unlike around "Toutes".
        // The region tally compares the filter as typed and finds nothing.
        QTest::newRow("filtre bande entoure d'espaces")
            << QList<QByteArray>{QSO("MI")} << QByteArray(" 14 Mhz ") << QByteArray("SSB") << rien
            << mi << mi;
        QTest::newRow("filtre mode suivi d'un espace")
            << QList<QByteArray>{QSO("MI")} << QByteArray("Toutes") << QByteArray("SSB ") << rien
            << mi << mi;
        // An empty mode filter does not mean every mode: MI in SSB is left out, and RM, whose mode
        // is empty, is kept.
        QTest::newRow("mode vide : seuls les QSO sans mode")
            << QList<QByteArray>{QSO("MI"), QSO("RM", "14 Mhz", "")} << QByteArray("Toutes")
            << QByteArray("") << QStringList{"Latium"} << QStringList{"RM"} << QStringList{"RM"};
        QTest::newRow("bande vide : seuls les QSO sans bande")
            << QList<QByteArray>{QSO("MI"), QSO("RM", "")} << QByteArray("") << QByteArray("SSB")
            << QStringList{"Latium"} << QStringList{"RM"} << QStringList{"RM"};
        // These lines stop at the province code, so band and mode read as empty and pass the
        // filters. "MI" is complete and counts; the lone "R" is no code and marks nothing.
        QTest::newRow("ligne courte : bande et mode vides")
            << QList<QByteArray>{QByteArray("IK2AAA       MI"), QByteArray("IK2AAA       R")}
            << QByteArray("Toutes") << QByteArray("") << lombardie << mi << mi;
        // An empty line would satisfy both filters, yet it has no province code and so must mark
        // nothing.
        QTest::newRow("ligne vide") << QList<QByteArray>{QByteArray()} << QByteArray("Toutes")
                                    << QByteArray("") << rien << rien << rien;
    }
    void trois_lectures() {
        QFETCH(QList<QByteArray>, log);
        QFETCH(QByteArray, bande);
        QFETCH(QByteArray, mode);
        QFETCH(QStringList, regions);
        QFETCH(QStringList, liste_provinces);
        QFETCH(QStringList, carte_provinces);

        // The count is checked against the number of marked regions, so it must not grow when a
        // second contact falls in a region already marked.
        const Bilan_Regions b = Compte_Regions(log, bande, mode);
        QCOMPARE(Regions(b.marques), regions);
        QCOMPARE(b.nombre, regions.size());
        QCOMPARE(Provinces(Compte_Provinces_Liste(log, bande, mode)), liste_provinces);
        QCOMPARE(Provinces(Compte_Provinces_Carte(log, bande, mode)), carte_provinces);
        // The windows read the file's bytes in place: the same marks whatever
        // ends its lines.
        for (const Fins_De_Ligne& fins : Toutes_Les_Fins) {
            const Lignes_Log fichier = En_Place(log, fins);
            // The name of the line ending goes into the failure message, as the row name alone
            // would not tell which pass of the loop failed.
            QVERIFY2(Regions(Compte_Regions(fichier, bande, mode).marques) == regions, fins.nom);
            QVERIFY2(Provinces(Compte_Provinces_Liste(fichier, bande, mode)) == liste_provinces,
                     fins.nom);
            QVERIFY2(Provinces(Compte_Provinces_Carte(fichier, bande, mode)) == carte_provinces,
                     fins.nom);
        }
    }

    // A filter that Windows-1252 cannot write equals no field.
    void filtre_non_representable() {
        // A missing filter is neither "everything" nor empty text. Read as "Toutes", a missing
        // band would let MI count; read as empty, a missing mode would let RM count.
        const QList<QByteArray> log{QSO("MI"), QSO("RM", "", "")};
        QCOMPARE(Compte_Regions(log, std::nullopt, QByteArray("SSB")).nombre, 0);
        QCOMPARE(Compte_Regions(log, QByteArray("Toutes"), std::nullopt).nombre, 0);
        QCOMPARE(Nombre_Marques(Compte_Provinces_Liste(log, std::nullopt, QByteArray("SSB"))), 0);
        QCOMPARE(Nombre_Marques(Compte_Provinces_Carte(log, QByteArray("Toutes"), std::nullopt)),
                 0);
    }

    void vingt_regions_dans_l_ordre_de_la_liste() {
        const Bilan_Regions b = Compte_Regions(Une_Par_Province(), "Toutes", "SSB");
        QCOMPARE(b.nombre, 20);
        const QStringList attendu{
            "    Region Abruzzes",       "    Region Basilicate", "    Region Calabre",
            "    Region Campanie",       "    Region Emilie",     "    Region Frioul Venetie",
            "    Region Latium",         "    Region Ligurie",    "    Region Lombardie",
            "    Region Marches",        "    Region Molise",     "    Region Ombrie",
            "    Region Piemont",        "    Region Pouilles",   "    Region Sardaigne",
            "    Region Sicile",         "    Region Toscane",    "    Region Trentin Haut Adige",
            "    Region Vallee d aoste", "    Region Venetie"};
        QCOMPARE(Lignes_Regions_Contactees(b.marques), attendu);
    }

    void lignes_des_provinces() {
        // MI comes twice and first in the log, yet gives one line, and that line stands after BG:
        // the lines follow the order of the codes, not of the contacts.
        const QList<QByteArray> log{QSO("MI"), QSO("MI"), QSO("BG")};
        QCOMPARE(Lignes_Provinces_Contactees(Compte_Provinces_Liste(log, "Toutes", "SSB")),
                 (QStringList{"    Province BG  Bergame", "    Province MI  Milan"}));
    }

    void cent_dix_provinces() {
        const QStringList l = Lignes_Provinces_Contactees(
            Compte_Provinces_Liste(Une_Par_Province(), "Toutes", "SSB"));
        QCOMPARE(l.size(), 110);
        QCOMPARE(l.first(), QStringLiteral("    Province AG  Agrigente"));
        QCOMPARE(l.last(), QStringLiteral("    Province VV  Vibo Valentia"));
        // The two provinces without a name in the table get theirs.
        QVERIFY(l.contains(QStringLiteral("    Province MB  Monza et Brianza")));
        QVERIFY(l.contains(QStringLiteral("    Province FM  Fermo")));
        // The table's texts stand as they are, trailing space included.
        QVERIFY(l.contains(QStringLiteral("    Province AP  Ascoli Piceno ")));
        QVERIFY(l.contains(QStringLiteral("    Province RE  Reggio d'Emilie")));
        // The lines share the same beginning, so sorting them whole sorts them by province code.
        // The list must already be equal to its sorted copy.
        QStringList triees = l;
        std::sort(triees.begin(), triees.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(l, triees);
    }
};
// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it; without it the meta-object would be undefined at link time.
QEL_TEST(Test_Comptes)
#include "test_comptes.moc"
