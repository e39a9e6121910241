/*
 * Checks the score calculation on logs built in memory, then the window that shows the same
 * figures. Log lines come from one builder and pass through Calcule_Scores, whose result is turned
 * into 21 list items and compared with a table of expected items that starts at zero and has
 * chosen regions replaced. The window tests write such a log into a simulated environment, open
 * the window through its public entry point and read labels and list items back by object name.
 * Both halves share the expected table and the line builder, so the calculation and the display
 * are held to the same text.
 */
#include "award/calcul_scores.h"
#include "award/fenetre_scores.h"
#include "award/ouverture_scores.h"
#include "commun/monde.h"
#include "commun/registre.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>

namespace {
// The region labels in display order, as the user reads them.
const char* const Libelles[20] = {
    "    AO Vallee d'Aoste          ", "    AZ Abruzzes                ",
    "    BC Basilicate              ", "    CP Campanie                ",
    "    EM Emilie Romagne          ", "    FL Frioul Venetie Julienne ",
    "    KL Calabre                 ", "    LZ Latium                  ",
    "    LG Ligurie                 ", "    LB Lombardie               ",
    "    MH Marches                 ", "    ML Molise                  ",
    "    PM Piemont                 ", "    PL Pouilles                ",
    "    SD Sardaigne               ", "    SC Sicile                  ",
    "    TC Toscane                 ", "    TT Trentin Haut Adige      ",
    "    UM Ombrie                  ", "    VA Venetie                 "};

// Matches the two letters that follow the four leading spaces of a label, case included, so "LZ"
// gives 7. A mistyped code in a test aborts the run instead of returning an index that would
// compare the wrong row.
int Position(const char* code_score) {
    for (int i = 0; i < 20; ++i)
        if (QByteArray(Libelles[i]).mid(4, 2) == code_score)
            return i;
    qFatal("code inconnu");
}

// The 21 items of a log whose only QSOs are the given counts per score code.
QList<QByteArray> Attendu(const QList<std::tuple<const char*, const char*, bool>>& regions = {}) {
    // The list starts with an empty item, so the region at index i of Libelles is item i + 1
    // everywhere in these tests.
    QList<QByteArray> r{QByteArray()};
    for (const char* l : Libelles)
        r.append(QByteArray("   0") + l);
    // The whole row is replaced, so the caller passes the count already padded to its
    // four-character field. {"LB", "   3", true} rewrites item 10 as the count, the unchanged
    // label and a final star.
    for (const auto& [code, compte, qsl] : regions)
        r[1 + Position(code)] = QByteArray(compte) + Libelles[Position(code)] + (qsl ? "*" : "");
    return r;
}

// Items are compared as UTF-8 bytes, the type in which Attendu builds its rows, so spacing and
// padding must match exactly.
QList<QByteArray> En_Octets(const QStringList& l) {
    QList<QByteArray> r;
    for (const QString& s : l)
        r.append(s.toUtf8());
    return r;
}

// Only the province, the QSL mark and the reference vary. Two calls with the same arguments
// describe the same contact, which lets a test repeat a line on purpose.
QByteArray QSO(const QByteArray& province, bool qsl = false, const QByteArray& ref = "4783") {
    return Ligne_Test("IK2AAA", ref, "12/05/07", "12:48", qsl, province);
}
} // namespace

class Test_Calcul_Scores : public QObject {
    Q_OBJECT
private slots:
    // An empty log still yields the full list, with the blank first item and twenty regions at
    // zero, not an empty one.
    void log_vide() {
        const Bilan_Scores b = Calcule_Scores(QList<QByteArray>{});
        QCOMPARE(En_Octets(Lignes_Regions(b)), Attendu());
        QCOMPARE(b.Nb_Chx, 0);
        QCOMPARE(b.Nb_Conf, 0);
        QCOMPARE(b.Nb_Reg, 0);
        QCOMPARE(b.niveau, Niveau_Diplome::Aucun);
    }

    // Thirteen lines cover the ways a line can count. Nine fall in a region: 3 in LB, 2 in LZ, 3
    // in PM and 1 in AO. Identical lines count separately, so the repeated "RM" gives 2.
    void log_varie() {
        const QList<QByteArray> log{
            QSO("mi"),                // lower case: Lombardie
            QSO("MI", true),          // Lombardie, confirmed
            QSO("VA"),                // Varese, Lombardie: not the score code VA
            QSO("RM", false, "4000"), // the same town hall twice
            QSO("RM", false, "4000"),
            QSO("TO"),
            QSO("TO"),
            QSO("TO"),            // three, none confirmed
            QSO("AO", true),      // the only province of its region
            QSO("XX", true),      // unknown code, confirmed: counts once only
            QSO("", true),        // no code
            QSO("M", true),       // one letter
            QByteArray("IK2AAA"), // a line cut short
        };
        const Bilan_Scores b = Calcule_Scores(log);
        QCOMPARE(En_Octets(Lignes_Regions(b)), Attendu({{"LB", "   3", true},
                                                        {"LZ", "   2", false},
                                                        {"PM", "   3", false},
                                                        {"AO", "   1", true}}));
        // The total includes the four lines that belong to no region, even the one cut short.
        QCOMPARE(b.Nb_Chx, 13);
        // Five lines carry a QSL, but those with "XX", an empty code and "M" have no region and
        // are left out. Lombardie and Aosta remain, one confirmation each, hence 2 here and 2
        // regions.
        QCOMPARE(b.Nb_Conf, 2);
        QCOMPARE(b.Nb_Reg, 2);
        // The level follows the 13 lines, not the 9 placed in a region, which would stay under the
        // threshold of 10.
        QCOMPARE(b.niveau, Niveau_Diplome::Base);
        // The window counts the file's bytes in place, whatever ends its lines.
        for (const Fins_De_Ligne& fins : Toutes_Les_Fins) {
            const Bilan_Scores f = Calcule_Scores(En_Place(log, fins));
            QVERIFY2(Lignes_Regions(f) == Lignes_Regions(b), fins.nom);
            QVERIFY2(f.Nb_Chx == 13 && f.Nb_Conf == 2 && f.Nb_Reg == 2, fins.nom);
        }
    }

    // Three contacts in Piemont start unconfirmed beside one confirmed in Lombardie. Confirming
    // "NO" moves the confirmed totals from 1 and 1 to 2 and 2; confirming "AT" then gives 3 and 2.
    // The Piemont count stays at 3 after the first change, and only the star appears.
    void premiere_qsl_d_une_region() {
        QList<QByteArray> log{QSO("TO"), QSO("NO"), QSO("AT"), QSO("MI", true)};
        const Bilan_Scores avant = Calcule_Scores(log);
        log[1] = QSO("NO", true);
        const Bilan_Scores apres = Calcule_Scores(log);
        QCOMPARE(apres.Nb_Conf, avant.Nb_Conf + 1);
        QCOMPARE(apres.Nb_Reg, avant.Nb_Reg + 1);
        // Item index, one more than the label index because of the blank first item; hence the
        // piemont - 1 when reading Libelles below.
        const int piemont = 1 + Position("PM");
        QCOMPARE(Lignes_Regions(avant)[piemont].toUtf8(),
                 QByteArray("   3") + Libelles[piemont - 1]);
        QCOMPARE(Lignes_Regions(apres)[piemont].toUtf8(),
                 QByteArray("   3") + Libelles[piemont - 1] + "*");
        // A second QSL in the same region adds a town hall, not a region.
        log[2] = QSO("AT", true);
        QCOMPARE(Calcule_Scores(log).Nb_Conf, apres.Nb_Conf + 1);
        QCOMPARE(Calcule_Scores(log).Nb_Reg, apres.Nb_Reg);
    }

    void niveaux_data() {
        QTest::addColumn<int>("lignes");
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QString>("premiere");
        QTest::addColumn<QString>("seconde");
        const QString pas_encore = QStringLiteral(" Vous ne pouvez pas encore obtenir");
        const QString bravo = QStringLiteral("Bravo vous pouvez obtenir");
        // Each threshold is tried on both sides, for example 249 for Base and 250 for Bronze, so
        // an off-by-one comparison fails. 0 and 1500 cover the two ends.
        const struct {
            int n;
            Niveau_Diplome niveau;
            const char* seconde;
        } cas[] = {
            {0, Niveau_Diplome::Aucun, "le Diplome des Mairies Italiennes"},
            {9, Niveau_Diplome::Aucun, "le Diplome des Mairies Italiennes"},
            {10, Niveau_Diplome::Base, "le Diplome de base des Mairies Italiennes"},
            {249, Niveau_Diplome::Base, "le Diplome de base des Mairies Italiennes"},
            {250, Niveau_Diplome::Bronze, "le Diplome de Bronze des Mairies Italiennes"},
            {499, Niveau_Diplome::Bronze, "le Diplome de Bronze des Mairies Italiennes"},
            {500, Niveau_Diplome::Argent, "le Diplome d'Argent des Mairies Italiennes"},
            {749, Niveau_Diplome::Argent, "le Diplome d'Argent des Mairies Italiennes"},
            {750, Niveau_Diplome::Or, "le Diplome d'Or des Mairies Italiennes"},
            {999, Niveau_Diplome::Or, "le Diplome d'Or des Mairies Italiennes"},
            {1000, Niveau_Diplome::Platine, "le Diplome de Platine des Mairies Italiennes"},
            {1500, Niveau_Diplome::Platine, "le Diplome de Platine des Mairies Italiennes"},
        };
        // Only the first sentence depends on having reached 10 lines; the leading space of the
        // refusal is part of the expected text.
        for (const auto& c : cas)
            QTest::addRow("%d lignes", c.n)
                << c.n << int(c.niveau) << (c.n < 10 ? pas_encore : bravo)
                << QString::fromLatin1(c.seconde);
    }
    void niveaux() {
        QFETCH(int, lignes);
        QFETCH(int, niveau);
        QFETCH(QString, premiere);
        QFETCH(QString, seconde);
        // Lines of no region and no QSL: the level counts lines alone.
        const Bilan_Scores b = Calcule_Scores(QList<QByteArray>(lignes, QSO("XX")));
        QCOMPARE(b.Nb_Chx, lignes);
        QCOMPARE(b.Nb_Conf, 0);
        QCOMPARE(int(b.niveau), niveau);
        const Textes_Niveau t = Textes_Du_Niveau(b.niveau);
        QCOMPARE(t.premiere, premiere);
        QCOMPARE(t.seconde, seconde);
    }

    // The count is right-aligned in four characters. 12345 widens the row by one character instead
    // of being truncated.
    void champ_du_compte_data() {
        QTest::addColumn<int>("compte");
        QTest::addColumn<QByteArray>("champ");
        QTest::newRow("9") << 9 << QByteArray("   9");
        QTest::newRow("10") << 10 << QByteArray("  10");
        QTest::newRow("999") << 999 << QByteArray(" 999");
        QTest::newRow("1000") << 1000 << QByteArray("1000");
        QTest::newRow("12345") << 12345 << QByteArray("12345");
    }
    // Fills the result by hand, without a log, so that only the formatting is under test.
    void champ_du_compte() {
        QFETCH(int, compte);
        QFETCH(QByteArray, champ);
        Bilan_Scores b;
        // The arrays of the result do not follow the display order: index 6 here is shown at item
        // 8, since Position("LZ") is 7. Using Position as the array index would fill another
        // region.
        const int latium = 7 - 1;
        b.comptes[latium] = compte;
        b.confirmees[latium] = true;
        // The count grows to the left of the label, which follows unchanged.
        QCOMPARE(Lignes_Regions(b)[1 + Position("LZ")].toUtf8(),
                 champ + "    LZ Latium                  *");
    }
};
QEL_TEST(Test_Calcul_Scores)

namespace {
// Holds the simulated environment and the window opened in it. The guarded pointer becomes null
// when the window is destroyed on its own, so the destructor's delete then does nothing. That
// delete runs before m is destroyed, so the window never outlives the environment it was opened
// with.
struct Banc_Scores {
    Monde m;
    QPointer<Fenetre_Scores> w;
    // A null log means that no log file is written, which differs from an empty list.
    explicit Banc_Scores(const QList<QByteArray>* log) {
        m.Station(QStringLiteral("F4ABC"));
        if (log)
            m.Ecrit_Log(*log);
    }
    ~Banc_Scores() { delete w.data(); }
    // Fetches the window from the register after each opening, so the pointer is right whether a
    // window was created or an existing one was brought back. Without a window of the expected
    // type the run aborts, since T and Items use w unchecked.
    void Ouvre() {
        Ouvre_Scores(m.ctx);
        w = qobject_cast<Fenetre_Scores*>(m.ctx.fenetres.Ouverte(QStringLiteral("Scores")));
        if (!w)
            qFatal("fenetre des scores absente");
    }
    // The name must be that of an existing label; the result of the search is used without a test.
    QString T(const char* nom) const { return w->findChild<QLabel*>(nom)->text(); }
    QStringList Items() const {
        auto* l = w->findChild<QListWidget*>("Liste_Regions");
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r.append(l->item(i)->text());
        return r;
    }
};
} // namespace

class Test_Fenetre_Scores : public QObject {
    Q_OBJECT
private slots:
    // Twelve unconfirmed contacts and one confirmed in the same region give 13 contacts, 1
    // confirmation and 1 region, enough for the Base level.
    void fenetre() {
        QList<QByteArray> log(12, QSO("RM"));
        log.append(QSO("RM", true));
        Banc_Scores s(&log);
        s.Ouvre();
        QCOMPARE(s.w->windowTitle(), QStringLiteral("Scores VKR"));
        QVERIFY(!s.w->isModal());
        QCOMPARE(s.T("Label7"), QStringLiteral("Scores pour le diplome "));
        QCOMPARE(s.T("Label8"), QStringLiteral("des Mairies Italiennes (VKR)"));
        QCOMPARE(s.T("Label2"), QString::fromUtf8("Nb Mairies         Régions               QSL"));
        QCOMPARE(En_Octets(s.Items()), Attendu({{"LZ", "  13", true}}));
        QCOMPARE(s.T("Nb_Chx"), QStringLiteral("13"));
        QCOMPARE(s.T("Nb_Conf"), QStringLiteral("1"));
        QCOMPARE(s.T("Nb_Reg"), QStringLiteral("1"));
        QCOMPARE(s.T("Label1"), QString::fromUtf8("Mairies contacté(s)"));
        QCOMPARE(s.T("Label10"), QString::fromUtf8("Mairies confirmé(s)"));
        QCOMPARE(s.T("Label11"), QString::fromUtf8("Régions confirmée(s)"));
        // A screen reader reads each total, named by its caption.
        for (auto [total, legende] :
             {std::pair{"Nb_Chx", "Label1"}, std::pair{"Nb_Conf", "Label10"},
              std::pair{"Nb_Reg", "Label11"}}) {
            const Lu_Par_Lecteur lu = Lecteur_Ecran(s.w->findChild<QLabel*>(total));
            QCOMPARE(lu.nom, s.T(total));
            QCOMPARE(lu.legendes, QStringList{s.T(legende)});
        }
        QCOMPARE(s.T("Label13"), QStringLiteral("Bravo vous pouvez obtenir"));
        QCOMPARE(s.T("Label14"), QStringLiteral("le Diplome de base des Mairies Italiennes"));
        QCOMPARE(s.T("Label4"), QStringLiteral("Pour le diplome VKR HF Francais il faut :"));
        // Texts are compared to the last character: the Base and Bronze lines end with a space,
        // the three that follow do not.
        QCOMPARE(s.T("Label12"), QString::fromUtf8("Diplome de Base 10 Mairies contactées "));
        QCOMPARE(s.T("Label3"), QString::fromUtf8("Diplome de Bronze 250 Mairies contactées "));
        QCOMPARE(s.T("Label9"), QString::fromUtf8("Diplome d'Argent 500 Mairies contactées"));
        QCOMPARE(s.T("Label5"), QString::fromUtf8("Diplome d'Or 750 Mairies contactées"));
        QCOMPARE(s.T("Label6"), QString::fromUtf8("Diplome de Platine 1000 Mairies contactées"));
        QVERIFY(s.m.messages.textes.isEmpty());
        // Only read: the program folder holds the log alone, unchanged.
        QCOMPARE(s.m.Fichiers_Presents(), QStringList{"F4ABC_VKR.log"});
        QCOMPARE(s.m.Lit_Log(), Joint_Lignes(log));
    }

    // The log grows from 3 to 5 lines while the window is open. Opening again must return the same
    // window still showing 3; only a window created after closing reads the file anew and shows 5.
    void rouverte_seulement_apres_fermeture() {
        const QList<QByteArray> log(3, QSO("MI"));
        Banc_Scores s(&log);
        s.Ouvre();
        Fenetre_Scores* premiere = s.w;
        s.m.Ecrit_Log(QList<QByteArray>(5, QSO("MI")));
        s.Ouvre();
        QCOMPARE(s.w.data(), premiere);
        QCOMPARE(s.T("Nb_Chx"), QStringLiteral("3"));
        s.w->close();
        // Closing may destroy the window only later, through the event loop, so the test waits for
        // the pointer to clear before opening again.
        QTRY_VERIFY(s.w.isNull());
        s.Ouvre();
        QCOMPARE(s.T("Nb_Chx"), QStringLiteral("5"));
    }

    void log_absent_ou_illisible_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("message");
        QTest::newRow("absent") << false
                                << QString::fromUtf8("Le fichier F4ABC_VKR.log est introuvable.\r\n"
                                                     "Les scores sont à zéro.");
        QTest::newRow("illisible")
            << true
            << QString::fromUtf8("Impossible de lire le fichier "
                                 "F4ABC_VKR.log.\r\nLes scores sont à zéro.");
    }
    // The unreadable case writes 20 confirmed contacts, which would reach the Base level if they
    // were read, so the zeros show that nothing was taken from the file.
    void log_absent_ou_illisible() {
        QFETCH(bool, present);
        QFETCH(QString, message);
        const QList<QByteArray> log(20, QSO("MI", true));
        Banc_Scores s(present ? &log : nullptr);
        // Set after the bench has written the log and before the window opens, so that only the
        // reading fails.
        s.m.fichiers.panne_lecture = present;
        s.Ouvre();
        // Exactly one message is expected, and the window still opens with its zeros.
        QCOMPARE(s.m.messages.textes, QStringList{message});
        QVERIFY(s.w->isVisible());
        QCOMPARE(En_Octets(s.Items()), Attendu());
        QCOMPARE(s.T("Nb_Chx"), QStringLiteral("0"));
        QCOMPARE(s.T("Nb_Conf"), QStringLiteral("0"));
        QCOMPARE(s.T("Nb_Reg"), QStringLiteral("0"));
        QCOMPARE(s.T("Label13"), QStringLiteral(" Vous ne pouvez pas encore obtenir"));
        // Brought forward again, it does not repeat the message.
        s.Ouvre();
        QCOMPARE(s.m.messages.textes.size(), 1);
    }
};
QEL_TEST(Test_Fenetre_Scores)

#include "test_scores.moc"
