// The contacts behind a line of the region and province lists and of the
// scores: the rows each list counts, the window that shows them, and the
// main list following a choice.
#include "award/fenetre_scores.h"
#include "award/ouverture_scores.h"
#include "commun/registre.h"
#include "entry/banc_main.h"
#include "reference/provinces.h"
#include "stats/comptes.h"
#include "stats/contacts_zone.h"
#include "stats/ouverture_stats.h"

#include <QListWidget>

namespace {
QByteArray QSO(const QByteArray& indicatif, const QByteArray& province,
               const QByteArray& bande = "14 Mhz", const QByteArray& mode = "SSB") {
    return Ligne_Test(indicatif, "4783", "12/05/07", "12:48", false, province, bande, mode);
}

// Rows 0 to 6: Lombardie four times (one in lower case, one on 7 MHz, one
// in CW), Latium once, Milan's code in lower case, a line without code.
QList<QByteArray> Log_Zones() {
    return {QSO("IK2AAA", "MI"), QSO("IK2BBB", "BG"),
            QSO("IK0AAA", "RM"), QSO("IK2CCC", "MI", "7 Mhz"),
            QSO("IK2DDD", "mi"), QSO("IK2EEE", "MI", "14 Mhz", "CW"),
            QSO("IK9ZZZ", "")};
}

int Milan() {
    return Cherche_Province("MI")->numero;
}
} // namespace

class Test_Contacts_Zone : public QObject {
    Q_OBJECT
private slots:
    void rangs_comptes_par_chaque_liste_data() {
        QTest::addColumn<int>("liste");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QByteArray>("bande");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QList<int>>("rangs");
        // The region list upper-cases the code; the filters as typed.
        QTest::newRow("regions, 14 Mhz SSB")
            << int(Liste_Zone::Regions) << 9 << QByteArray("14 Mhz") << QByteArray("SSB")
            << QList<int>{0, 1, 4};
        QTest::newRow("regions, toutes les bandes")
            << int(Liste_Zone::Regions) << 9 << QByteArray("Toutes") << QByteArray("SSB")
            << QList<int>{0, 1, 3, 4};
        QTest::newRow("regions, Latium") << int(Liste_Zone::Regions) << 7 << QByteArray("Toutes")
                                         << QByteArray("SSB") << QList<int>{2};
        // The province list takes the code as it stands: "mi" is none.
        QTest::newRow("provinces, Milan")
            << int(Liste_Zone::Provinces) << Milan() << QByteArray("Toutes") << QByteArray("SSB")
            << QList<int>{0, 3};
        // The scores count every band and mode.
        QTest::newRow("scores, Lombardie") << int(Liste_Zone::Scores) << 9 << QByteArray()
                                           << QByteArray() << QList<int>{0, 1, 3, 4, 5};
    }
    void rangs_comptes_par_chaque_liste() {
        QFETCH(int, liste);
        QFETCH(int, numero);
        QFETCH(QByteArray, bande);
        QFETCH(QByteArray, mode);
        QFETCH(QList<int>, rangs);
        QCOMPARE(Rangs_Zone(En_Place(Log_Zones()), Liste_Zone(liste), numero, bande, mode), rangs);
    }

    void lignes_des_listes_reconnues() {
        Marques_Regions r{};
        r[5] = r[8] = r[19] = true;
        QList<int> regions;
        for (const QString& l : Lignes_Regions_Contactees(r))
            regions.append(Region_De_Ligne(l));
        QCOMPARE(regions, (QList<int>{6, 9, 20}));
        Marques_Provinces p{};
        p[size_t(Milan() - 1)] = p[46] = true; // MI and MB, which has a name of its own
        QList<int> provinces;
        for (const QString& l : Lignes_Provinces_Contactees(p))
            provinces.append(Province_De_Ligne(l));
        // In the list's order: "MB" before "MI".
        QCOMPARE(provinces, (QList<int>{47, Milan()}));
        QCOMPARE(Region_De_Ligne(QString()), 0);
        QCOMPARE(Province_De_Ligne(QStringLiteral("    Province ZZ  Nulle")), 0);
    }
};
QEL_TEST(Test_Contacts_Zone)

namespace {
struct Banc_Zone : Banc_Main {
    Banc_Zone() : Banc_Main("F4ABC", Log_Zones()) { Demarre(); }
    Fenetre_Contacts_Zone* Zone() const {
        return qobject_cast<Fenetre_Contacts_Zone*>(m.ctx.fenetres.Ouverte("Contacts_Zone"));
    }
    QStringList Indicatifs() const {
        QStringList r;
        auto* l = Zone()->findChild<QListWidget*>("QSO_Zone");
        for (int i = 0; i < l->count(); ++i)
            r.append(l->item(i)->text().simplified().section(QLatin1Char(' '), 1, 1));
        return r;
    }
};
} // namespace

class Test_Fenetre_Contacts_Zone : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
    }

    // Enter on a region of the list: its contacts with the filters of the
    // window; Enter on one shows it in the main list.
    void liste_des_regions() {
        Banc_Zone b;
        Ouvre_Regions_Contacte(b.m.ctx);
        QWidget* w = b.m.ctx.fenetres.Ouverte("Regions_Contacte");
        QVERIFY(w);
        QTest::mouseClick(w->findChild<QPushButton*>("Afficher"), Qt::LeftButton);
        auto* liste = w->findChild<QListWidget*>("Regions");
        QCOMPARE(liste->count(), 2);
        QCOMPARE(liste->item(1)->text(), QStringLiteral("    Region Lombardie"));
        liste->setFocus();
        liste->setCurrentRow(1);
        QTest::keyClick(liste, Qt::Key_Return);
        QVERIFY(b.Zone());
        QCOMPARE(b.Zone()->windowTitle(), QStringLiteral("Contacts : Region Lombardie"));
        QCOMPARE(b.Indicatifs(), (QStringList{"IK2AAA", "IK2BBB", "IK2CCC", "IK2DDD"}));
        auto* qso = b.Zone()->findChild<QListWidget*>("QSO_Zone");
        qso->setCurrentRow(2);
        QTest::keyClick(qso, Qt::Key_Return);
        QCOMPARE(b.Courante(), 3);
        QCOMPARE(b.Mode_Aff(), QStringLiteral("Affichage QSO"));
        QCOMPARE(b.E("Ind_A")->text(), QStringLiteral("IK2CCC"));

        // Another region replaces the list shown.
        liste->setCurrentRow(0);
        QTest::keyClick(liste, Qt::Key_Return);
        QCOMPARE(b.Indicatifs(), QStringList{"IK0AAA"});
    }

    void liste_des_provinces() {
        Banc_Zone b;
        Ouvre_Province_Contacte(b.m.ctx);
        QWidget* w = b.m.ctx.fenetres.Ouverte("Province_Contacte");
        QTest::mouseClick(w->findChild<QPushButton*>("Afficher"), Qt::LeftButton);
        auto* liste = w->findChild<QListWidget*>("Provinces");
        const auto trouve = liste->findItems(QStringLiteral("MI"), Qt::MatchContains);
        QCOMPARE(trouve.size(), 1);
        emit liste->itemActivated(trouve.first());
        QCOMPARE(b.Indicatifs(), (QStringList{"IK2AAA", "IK2CCC"}));
    }

    void fenetre_des_scores() {
        Banc_Zone b;
        Ouvre_Scores(b.m.ctx);
        auto* s = qobject_cast<Fenetre_Scores*>(b.m.ctx.fenetres.Ouverte("Scores"));
        QVERIFY(s);
        auto* liste = s->findChild<QListWidget*>("Liste_Regions");
        const auto lombardie = liste->findItems(QStringLiteral("Lombardie"), Qt::MatchContains);
        QCOMPARE(lombardie.size(), 1);
        liste->setFocus();
        liste->setCurrentItem(lombardie.first());
        QTest::keyClick(liste, Qt::Key_Return);
        QVERIFY(b.Zone());
        QCOMPARE(b.Indicatifs(), (QStringList{"IK2AAA", "IK2BBB", "IK2CCC", "IK2DDD", "IK2EEE"}));
        // The empty first item names no region.
        b.Zone()->close();
        QTRY_VERIFY(!b.Zone());
        liste->setCurrentRow(0);
        QTest::keyClick(liste, Qt::Key_Return);
        QVERIFY(!b.Zone());
    }
};
QEL_TEST(Test_Fenetre_Contacts_Zone)

#include "test_contacts_zone.moc"
