/*
 * Checks the region list and the region map as a linked pair: a tally made in either window
 * rewrites the lines of one and the green labels of the other, and creates the partner hidden when
 * it does not exist yet. A test fills a bench with a log, may set the saved band and mode, then
 * opens windows, presses the display button and compares. Paire_Regions gives the current window
 * of each kind, or null, so hidden ones can be watched too. The filter boxes and the map's count
 * belong to their own window and do not follow a tally made in the other.
 */
#include "banc_stats.h"
#include "commun/registre.h"
#include "stats/carte_region.h"
#include "stats/ouverture_stats.h"
#include "stats/paire_regions.h"
#include "stats/regions_contacte.h"

#include <QPointer>

namespace {
// Lombardie and Sicile in SSB, Latium and Sardaigne in CW only.
QList<QByteArray> Log_Melange() {
    return {QSO_Stats("MI"), QSO_Stats("RM", "14 Mhz", "CW"), QSO_Stats("PA", "7.0 Mhz"),
            QSO_Stats("CA", "14 Mhz", "CW")};
}
const QStringList Lignes_SSB{"    Region Lombardie", "    Region Sicile"};
const QStringList Lignes_CW{"    Region Latium", "    Region Sardaigne"};
const QStringList Vertes_SSB{"Lombardie", "Sicile"};
const QStringList Vertes_CW{"Latium", "Sardaigne"};

QWidget* Liste(Banc_Stats& b) {
    return Ouvre(b, Fenetre_Stats::Liste_Regions);
}
QWidget* Carte(Banc_Stats& b) {
    return Ouvre(b, Fenetre_Stats::Carte_Regions);
}
} // namespace

class Test_Regions : public QObject {
    Q_OBJECT
private slots:
    void afficher_remplace_la_liste() {
        Banc_Stats b(Log_Melange());
        QWidget* w = Liste(b);
        Clic_Afficher(w);
        QCOMPARE(Lignes(w, "Regions"), Lignes_SSB);
        // A second press with the same filters must give the same two lines, not four: the new
        // result replaces the old one.
        Clic_Afficher(w);
        QCOMPARE(Lignes(w, "Regions"), Lignes_SSB);
        Boite(w, "Mode_AX")->setCurrentIndex(1);
        Clic_Afficher(w);
        QCOMPARE(Lignes(w, "Regions"), Lignes_CW);
        // Typed by hand: the text of the box is the filter, case and all.
        Boite(w, "Bande_A")->setEditText(QString());
        // The box is emptied first because keyClicks adds to the text already there. Both CW
        // contacts are on 14 Mhz, so this band leaves the result unchanged.
        QTest::keyClicks(Boite(w, "Bande_A"), QStringLiteral("14 Mhz"));
        Clic_Afficher(w);
        QCOMPARE(Lignes(w, "Regions"), Lignes_CW);
        Boite(w, "Bande_A")->setEditText(QStringLiteral("14 MHZ"));
        Clic_Afficher(w);
        QVERIFY(Lignes(w, "Regions").isEmpty());
        // Unlike the province map, the region list takes Toutes only when exact: with the trailing
        // space no QSO matches.
        Boite(w, "Bande_A")->setEditText(QStringLiteral("Toutes "));
        Clic_Afficher(w);
        QVERIFY(Lignes(w, "Regions").isEmpty());
        QVERIFY(b.m.messages.textes.isEmpty());
        // Only read: the program folder is as it was.
        QCOMPARE(b.m.Lit_Log(), Joint_Lignes(Log_Melange()));
    }

    void mode_vide() {
        Banc_Stats b({QSO_Stats("MI"), QSO_Stats("NA", "14 Mhz", "")});
        QWidget* w = Liste(b);
        // An empty mode is a filter like any other: it selects NA, logged without a mode, and
        // leaves out MI in SSB. An empty band is refused instead, as the next test shows.
        Boite(w, "Mode_AX")->setEditText(QString());
        Clic_Afficher(w);
        QCOMPARE(Lignes(w, "Regions"), QStringList{"    Region Campanie"});
    }

    void bande_vide_refusee_data() {
        QTest::addColumn<bool>("depuis_la_carte");
        QTest::newRow("liste") << false;
        QTest::newRow("carte") << true;
    }
    void bande_vide_refusee() {
        QFETCH(bool, depuis_la_carte);
        Banc_Stats b(Log_Melange());
        // Saved band -1 opens the map on all bands and saved mode 0 on SSB, so its first tally
        // finds both Sicile on 7.0 Mhz and Lombardie on 14 Mhz.
        b.Reglages(QStringLiteral("-1"), QStringLiteral("0"));
        QWidget* liste = Liste(b);
        QWidget* carte = Carte(b);
        QCOMPARE(Lignes(liste, "Regions"), Lignes_SSB);
        // The log is swapped after the first tally: had the refused press read it, Latium would
        // replace the two regions. Unchanged lines, labels and count show that the refusal touches
        // neither window.
        b.m.Ecrit_Log({QSO_Stats("RM")});
        QWidget* w = depuis_la_carte ? carte : liste;
        Boite(w, "Bande_A")->setEditText(QString());
        Clic_Afficher(w);
        QCOMPARE(b.m.messages.textes, QStringList{"Selectionnez une bande"});
        QCOMPARE(Lignes(liste, "Regions"), Lignes_SSB);
        QCOMPARE(Vertes(carte, "Dep", 20), Vertes_SSB);
        QCOMPARE(Texte(carte, "NbReg"), QStringLiteral("2"));
    }

    // The map opens hidden, for its saved band and mode, then takes the
    // list's marks; shown later, it is as that tally left it.
    void la_liste_cree_la_carte_cachee() {
        Banc_Stats b(Log_Melange());
        // In the map's boxes band 4 is 14 Mhz and mode 1 is CW, while the list stands on all bands
        // in SSB, so their tallies pick different regions.
        b.Reglages(QStringLiteral("4"), QStringLiteral("1"));
        QWidget* liste = Liste(b);
        Clic_Afficher(liste);
        QPointer<Carte_Region> carte = Paire_Regions::Carte(b.m.ctx);
        QVERIFY(carte);
        QVERIFY(!carte->isVisible());
        QVERIFY(!b.Ouverte("Carte_Region"));
        QCOMPARE(Boite(carte, "Bande_A")->currentText(), QStringLiteral("14 Mhz"));
        QCOMPARE(Boite(carte, "Mode_AX")->currentText(), QStringLiteral("CW"));
        QCOMPARE(Texte(carte, "NbReg"), QStringLiteral("2"));
        // Both tallies count two regions, so the labels tell them apart: the map's own would be
        // Latium and Sardaigne.
        QCOMPARE(Vertes(carte, "Dep", 20), Vertes_SSB);
        QCOMPARE(Lignes(liste, "Regions"), Lignes_SSB);

        // With only this contact in the log, a fresh tally would count 1; the old 2 shows that
        // opening an existing hidden map just reveals it.
        b.m.Ecrit_Log({QSO_Stats("AO", "14 Mhz", "CW")});
        QCOMPARE(Carte(b), carte.data());
        QVERIFY(carte->isVisible());
        QCOMPARE(Texte(carte, "NbReg"), QStringLiteral("2"));
        QCOMPARE(Vertes(carte, "Dep", 20), Vertes_SSB);
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    void la_carte_cree_la_liste_cachee() {
        Banc_Stats b({QSO_Stats("MI", "1.8 Mhz"), QSO_Stats("NA", "14 Mhz")});
        QWidget* carte = Carte(b);
        QCOMPARE(Texte(carte, "NbReg"), QStringLiteral("1"));
        QCOMPARE(Vertes(carte, "Dep", 20), QStringList{"Lombardie"});
        QPointer<Regions_Contacte> liste = Paire_Regions::Liste(b.m.ctx);
        QVERIFY(liste);
        QVERIFY(!liste->isVisible());
        QCOMPARE(Boite(liste, "Bande_A")->currentText(), QStringLiteral("Toutes"));
        QCOMPARE(Boite(liste, "Mode_AX")->currentText(), QStringLiteral("SSB"));
        QCOMPARE(Lignes(liste, "Regions"), QStringList{"    Region Lombardie"});

        QCOMPARE(Liste(b), liste.data());
        QVERIFY(liste->isVisible());
        // The list's own boxes, Toutes and SSB, would also let Campanie in; it keeps the map's
        // result because showing it does not tally.
        QCOMPARE(Lignes(liste, "Regions"), QStringList{"    Region Lombardie"});
    }

    // A display in either window rewrites both; the other keeps its boxes and count.
    void un_affichage_met_a_jour_les_deux() {
        Banc_Stats b(Log_Melange());
        b.Reglages(QStringLiteral("-1"), QStringLiteral("0"));
        QWidget* liste = Liste(b);
        QWidget* carte = Carte(b);
        QCOMPARE(Texte(carte, "NbReg"), QStringLiteral("2"));
        Boite(carte, "Bande_A")->setEditText(QStringLiteral("14 Mhz"));
        Boite(carte, "Mode_AX")->setCurrentIndex(1);
        Boite(liste, "Bande_A")->setEditText(QStringLiteral("7.0 Mhz"));

        Clic_Afficher(carte);
        QCOMPARE(Vertes(carte, "Dep", 20), Vertes_CW);
        QCOMPARE(Lignes(liste, "Regions"), Lignes_CW);
        QCOMPARE(Boite(liste, "Bande_A")->currentText(), QStringLiteral("7.0 Mhz"));
        QCOMPARE(Boite(liste, "Mode_AX")->currentText(), QStringLiteral("SSB"));

        Clic_Afficher(liste);
        // 7.0 Mhz in SSB leaves only PA, so both windows show Sicile, while the map's count stays
        // at 2 from its own last press.
        QCOMPARE(Lignes(liste, "Regions"), QStringList{"    Region Sicile"});
        QCOMPARE(Vertes(carte, "Dep", 20), QStringList{"Sicile"});
        QCOMPARE(Texte(carte, "NbReg"), QStringLiteral("2"));
        QCOMPARE(Boite(carte, "Bande_A")->currentText(), QStringLiteral("14 Mhz"));
        QCOMPARE(Boite(carte, "Mode_AX")->currentText(), QStringLiteral("CW"));
    }

    void cw_recolore_chaque_region() {
        Banc_Stats b(Log_Melange());
        b.Reglages(QStringLiteral("-1"), QStringLiteral("0"));
        QWidget* carte = Carte(b);
        QCOMPARE(Vertes(carte, "Dep", 20), Vertes_SSB);
        Boite(carte, "Mode_AX")->setCurrentIndex(1);
        Clic_Afficher(carte);
        QCOMPARE(Vertes(carte, "Dep", 20), Vertes_CW);
        QCOMPARE(Texte(carte, "NbReg"), QStringLiteral("2"));
    }

    void vingt_regions() {
        QList<QByteArray> log;
        for (const Province& p : Table_Provinces)
            log.append(QSO_Stats(p.code, "1.8 Mhz"));
        Banc_Stats b(log);
        QWidget* carte = Carte(b);
        // The log covers every province in the table, yet the count is of regions: provinces of
        // one region share a single mark.
        QCOMPARE(Texte(carte, "NbReg"), QStringLiteral("20"));
        QCOMPARE(Vertes(carte, "Dep", 20).size(), 20);
        const QStringList l = Lignes(Liste(b), "Regions");
        QCOMPARE(l.size(), 20);
        QCOMPARE(l.first(), QStringLiteral("    Region Abruzzes"));
        QCOMPARE(l.mid(18), (QStringList{"    Region Vallee d aoste", "    Region Venetie"}));
    }

    void log_vide() {
        Banc_Stats b;
        QWidget* carte = Carte(b);
        QCOMPARE(Texte(carte, "NbReg"), QStringLiteral("0"));
        QVERIFY(Vertes(carte, "Dep", 20).isEmpty());
        QVERIFY(Lignes(Liste(b), "Regions").isEmpty());
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    // A window closed is destroyed; the next display creates it hidden again.
    void fermetures() {
        Banc_Stats b(Log_Melange());
        b.Reglages(QStringLiteral("-1"), QStringLiteral("0"));
        QPointer<QWidget> carte = Carte(b);
        QPointer<Regions_Contacte> liste_cachee = Paire_Regions::Liste(b.m.ctx);
        QVERIFY(liste_cachee);
        carte->close();
        // QTRY_VERIFY keeps the event loop running until the QPointer turns null, as the deletion
        // need not be finished when close returns.
        QTRY_VERIFY(carte.isNull());
        QVERIFY(!Paire_Regions::Carte(b.m.ctx));
        QVERIFY(liste_cachee);

        QWidget* liste = Liste(b);
        QCOMPARE(liste, liste_cachee.data());
        Boite(liste, "Mode_AX")->setCurrentIndex(1);
        Clic_Afficher(liste);
        Carte_Region* nouvelle = Paire_Regions::Carte(b.m.ctx);
        QVERIFY(nouvelle && !nouvelle->isVisible());
        // The new map first tallies for its own saved filters, all bands in SSB, which gives the
        // count of 2; the list's CW marks then replace the labels, but not the count or the boxes.
        QCOMPARE(Texte(nouvelle, "NbReg"), QStringLiteral("2"));
        QCOMPARE(Boite(nouvelle, "Mode_AX")->currentText(), QStringLiteral("SSB"));
        QCOMPARE(Vertes(nouvelle, "Dep", 20), Vertes_CW);

        liste->close();
        QTRY_VERIFY(liste_cachee.isNull());
        QVERIFY(!Paire_Regions::Liste(b.m.ctx));
        QCOMPARE(Paire_Regions::Carte(b.m.ctx), nouvelle);
    }

    // A map created hidden says nothing of its picture until it is shown.
    void image_absente_dite_quand_la_carte_se_montre() {
        Banc_Stats b(Log_Melange(), true, false);
        Clic_Afficher(Liste(b));
        QVERIFY(Paire_Regions::Carte(b.m.ctx));
        QVERIFY(b.m.messages.textes.isEmpty());
        // This shows the map that the press left hidden, and exactly one message then names the
        // missing picture.
        Carte(b);
        QCOMPARE(b.m.messages.textes.size(), 1);
        QVERIFY(b.m.messages.textes.first().contains(QStringLiteral("carte_italie.png")));
    }
};
QEL_TEST(Test_Regions)
#include "test_regions.moc"
