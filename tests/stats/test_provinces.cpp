/*
 * Drives the province list and the province map through their widgets, on a bench filled with a
 * made-up log, and checks what they show. Each test builds its own bench, opens a window with
 * Liste or Carte, sets the filter boxes, presses the display button and reads back lines, green
 * labels or a count. The map already shows a tally once opened. Box names are swapped between the
 * two windows: Bande_A and Mode_AX in the list, Bande_AX and Mode_A in the map.
 */
#include "banc_stats.h"
#include "commun/registre.h"
#include "stats/paire_regions.h"

namespace {
QWidget* Liste(Banc_Stats& b) {
    return Ouvre(b, Fenetre_Stats::Liste_Provinces);
}
QWidget* Carte(Banc_Stats& b) {
    return Ouvre(b, Fenetre_Stats::Carte_Provinces);
}

QStringList Apres_Afficher(QWidget* liste) {
    Clic_Afficher(liste);
    return Lignes(liste, "Provinces");
}
} // namespace

class Test_Provinces : public QObject {
    Q_OBJECT
private slots:
    // The list takes the code as it stands: "mi" is no code here.
    void liste_des_provinces() {
        Banc_Stats b({QSO_Stats("MI"), QSO_Stats("mi"), QSO_Stats("MI"), QSO_Stats("BG"),
                      QSO_Stats("RM", "7.0 Mhz", "CW")});
        QWidget* w = Liste(b);
        // Two QSOs with MI give one line, and BG comes first though logged later. RM is in CW, so
        // it waits for the mode change below. The extra parentheses keep the commas in the braces
        // from splitting the macro's arguments.
        QCOMPARE(Apres_Afficher(w),
                 (QStringList{"    Province BG  Bergame", "    Province MI  Milan"}));
        Boite(w, "Mode_AX")->setCurrentIndex(1);
        QCOMPARE(Apres_Afficher(w), QStringList{"    Province RM  Rome"});
        QVERIFY(b.m.messages.textes.isEmpty());
        // Its tally is its own: neither region window is created.
        QVERIFY(!Paire_Regions::Liste(b.m.ctx) && !Paire_Regions::Carte(b.m.ctx));
    }

    void filtres_de_la_liste_data() {
        QTest::addColumn<QString>("bande");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("lignes");
        const QStringList milan{"    Province MI  Milan"};
        QTest::newRow("bande suivie d'un espace") << "14 Mhz "
                                                  << "SSB" << milan;
        QTest::newRow("bande en capitales") << "14 MHZ"
                                            << "SSB" << QStringList{};
        // Spaces around a real band are forgiven, but Toutes means all bands only when it matches
        // exactly; with a trailing space it selects nothing.
        QTest::newRow("Toutes suivi d'un espace") << "Toutes "
                                                  << "SSB" << QStringList{};
        QTest::newRow("mode entoure d'espaces") << "14 Mhz"
                                                << " SSB " << milan;
        QTest::newRow("bande vide acceptee : QSO sans bande")
            << ""
            << "SSB" << QStringList{"    Province NA  Naples"};
        QTest::newRow("mode vide : QSO sans mode") << "Toutes"
                                                   << "" << QStringList{"    Province PA  Palerme"};
    }
    void filtres_de_la_liste() {
        QFETCH(QString, bande);
        QFETCH(QString, mode);
        QFETCH(QStringList, lignes);
        // One QSO per case: MI has the default 14 Mhz and SSB, NA has no band, PA has no mode. A
        // row therefore picks one of them or none.
        Banc_Stats b({QSO_Stats("MI"), QSO_Stats("NA", ""), QSO_Stats("PA", "14 Mhz", "")});
        QWidget* w = Liste(b);
        Boite(w, "Bande_A")->setEditText(bande);
        Boite(w, "Mode_AX")->setEditText(mode);
        QCOMPARE(Apres_Afficher(w), lignes);
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    void mb_et_fm_dans_la_liste() {
        Banc_Stats b({QSO_Stats("FM"), QSO_Stats("MB"), QSO_Stats("AN")});
        QCOMPARE(Apres_Afficher(Liste(b)),
                 (QStringList{"    Province AN  Ancone", "    Province FM  Fermo",
                              "    Province MB  Monza et Brianza"}));
    }

    void carte_des_provinces() {
        Banc_Stats b({QSO_Stats("MI", "1.8 Mhz"), QSO_Stats("mi", "1.8 Mhz"),
                      QSO_Stats("BG", "1.8 Mhz"), QSO_Stats("MB", "1.8 Mhz"),
                      QSO_Stats("FM", "1.8 Mhz"), QSO_Stats("RM", "1.8 Mhz", "CW"),
                      QSO_Stats("NA", "14 Mhz")});
        QWidget* w = Carte(b);
        // Opening has already tallied 1.8 Mhz in SSB: MI counts once, RM is left out by its mode
        // and NA by its band, hence 4. The comparison is sensitive to order, and this order is not
        // alphabetical.
        QCOMPARE(Vertes(w, "Pro", 110), (QStringList{"BG", "MI", "MB", "FM"}));
        QCOMPARE(Texte(w, "NbPro"), QStringLiteral("4"));
        // Another mode recolours every label.
        Boite(w, "Mode_A")->setCurrentIndex(1);
        Clic_Afficher(w);
        QCOMPARE(Vertes(w, "Pro", 110), QStringList{"RM"});
        QCOMPARE(Texte(w, "NbPro"), QStringLiteral("1"));
        // "Toutes" with a space still lets every band through, here.
        Boite(w, "Bande_AX")->setEditText(QStringLiteral("Toutes "));
        Boite(w, "Mode_A")->setCurrentIndex(0);
        Clic_Afficher(w);
        // Back in SSB, NA on 14 Mhz joins the four provinces on 1.8 Mhz, which makes 5; RM stays
        // out, being CW.
        QCOMPARE(Vertes(w, "Pro", 110), (QStringList{"NA", "BG", "MI", "MB", "FM"}));
        QCOMPARE(Texte(w, "NbPro"), QStringLiteral("5"));
        // An empty band is no error: only QSOs without a band would count.
        Boite(w, "Bande_AX")->setEditText(QString());
        Clic_Afficher(w);
        QCOMPARE(Texte(w, "NbPro"), QStringLiteral("0"));
        QVERIFY(b.m.messages.textes.isEmpty());
        QVERIFY(!Paire_Regions::Liste(b.m.ctx) && !Paire_Regions::Carte(b.m.ctx));
    }

    void cent_dix_provinces() {
        // One QSO for each table entry, on the band the map opens with, so the first tally reaches
        // every label without a press.
        QList<QByteArray> log;
        for (const Province& p : Table_Provinces)
            log.append(QSO_Stats(p.code, "1.8 Mhz"));
        Banc_Stats b(log);
        QWidget* w = Carte(b);
        QCOMPARE(Texte(w, "NbPro"), QStringLiteral("110"));
        QCOMPARE(Vertes(w, "Pro", 110).size(), 110);
        const QStringList l = Apres_Afficher(Liste(b));
        QCOMPARE(l.size(), 110);
        QCOMPARE(l.first(), QStringLiteral("    Province AG  Agrigente"));
        QCOMPARE(l.last(), QStringLiteral("    Province VV  Vibo Valentia"));
    }
};
QEL_TEST(Test_Provinces)
#include "test_provinces.moc"
