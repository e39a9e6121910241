// The town halls still to contact: counted against the list, filtered, and
// handed to Ref_A as the name search does.
#include "award/fenetre_a_contacter.h"
#include "award/mairies_a_contacter.h"
#include "commun/registre.h"
#include "entry/banc_main.h"
#include "entry/chaine_saisie.h"
#include "fixture_diplome.h"
#include "platform/fichiers_texte.h"
#include "platform/texte_1252.h"
#include "reference/index_mairies.h"
#include "reference/provinces.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTabWidget>

using namespace diplome;

namespace {
// Reads the shipped list from the source tree, through the QEL_SOURCES path set at build time. A
// missing file stops the whole program with qFatal, since QVERIFY's bare return cannot be used in
// a function that returns a value.
QByteArray Liste_Livree() {
    QFile f(QStringLiteral(QEL_SOURCES "/assets/Liste_Mairie.txt"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("Liste_Mairie.txt introuvable");
    return f.readAll();
}

// Builds the tally from raw bytes in two steps: the list is indexed, then the log's lines are
// matched against it. Passing another log replaces the default fixture of eight lines.
Bilan_Mairies Bilan(const QByteArray& liste, const QList<QByteArray>& log = Log_Fixture()) {
    return Calcule_Mairies(Index_Mairies(liste), En_Place(log));
}

// The filter returns positions in b.mairies, not references, so positions must be read back
// against the same tally they were computed from. The order of the positions is kept, which lets a
// test check the sorting too.
QStringList References(const Bilan_Mairies& b, const QList<int>& positions) {
    QStringList r;
    for (const int i : positions)
        r.append(b.mairies[i].reference);
    return r;
}
} // namespace

// Checks the calculation alone, without a window: the tally, the filters with their summary lines,
// and the confirmations still awaited.
class Test_Mairies_A_Contacter : public QObject {
    Q_OBJECT
private slots:
    // Each region's and each province's town halls left to contact add up
    // to the whole list less the contacted ones; a reference outside the
    // list (9999) counts for none.
    void liste_livree() {
        const Bilan_Mairies b = Bilan(Liste_Livree());
        QCOMPARE(b.liste.total, 7904);
        // The fixture log has eight lines but five listed references: 0001, 0100, 1475, 4783 and
        // 7904. Milano's second line adds nothing, the empty reference is no town hall and 9999 is
        // not in the list.
        QCOMPARE(b.liste.contactees, 5);
        const int reste = 7904 - 5;
        QCOMPARE(Mairies_A_Contacter(b, {}).size(), reste);
        // Regions are numbered from 1 to 20, so slot 0 must stay empty. A town hall whose region
        // was not recognised would show up here.
        QCOMPARE(b.par_region[0].total, 0);
        int par_regions = 0;
        for (int r = 1; r <= 20; ++r) {
            const Compte_Mairies& c = b.par_region[size_t(r)];
            QVERIFY2(c.total > 0, qPrintable(Nom_Region(r)));
            par_regions += c.total - c.contactees;
            int ses_provinces = 0;
            for (const Province& p : Table_Provinces)
                if (p.region == r) {
                    // The table of provinces leads the way here, not the tally. A town hall filed
                    // under a province code missing from the table would count in its region but
                    // in no province, and the comparison below would fail.
                    const Compte_Mairies cp = b.par_province.value(QString::fromLatin1(p.code));
                    ses_provinces += cp.total - cp.contactees;
                }
            QCOMPARE(ses_provinces, c.total - c.contactees);
            // The same remainder is reached a second way, through the filter with only the region
            // set. Tally and filter must therefore agree for each of the twenty regions.
            QCOMPARE(Mairies_A_Contacter(b, {r, {}, {}}).size(), c.total - c.contactees);
        }
        // Closes the sum at the top level: the regions' remainders give the 7899 left in the whole
        // list, so no town hall is lost or counted under two regions.
        QCOMPARE(par_regions, reste);
        const QStringList restent = References(b, Mairies_A_Contacter(b, {}));
        for (const char* ref : {"0001", "0100", "1475", "4783", "7904"})
            QVERIFY2(!restent.contains(QLatin1String(ref)), ref);
        // Acciano contacted: Abruzzes has one less to find.
        QCOMPARE(b.par_region[1].contactees, 2);
    }

    // Each row gives a filter, the references it leaves and the summary lines. The fixture list
    // holds nine town halls, of which the log has 1475, 4783 and 0100, so six remain. They come
    // region by region, neither in the list's order nor by reference: 4383, in Molise, follows
    // Lombardie's 4790.
    void filtres_data() {
        QTest::addColumn<int>("region");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QStringList>("references");
        QTest::addColumn<QStringList>("resume");
        const QString liste = QString::fromUtf8("Liste : 3 contactées sur 9");
        QTest::newRow("toutes") << 0 << QString() << QString()
                                << QStringList{"0002", "1476", "4784", "4790", "4383", "0500"}
                                << QStringList{liste};
        // Lombardie has four town halls in the fixture list, 0100, 4783, 4784 and 4790. The first
        // two are contacted, hence "2 contactées sur 4" and two rows left.
        QTest::newRow("Lombardie")
            << 9 << QString() << QString() << QStringList{"4784", "4790"}
            << QStringList{liste, QString::fromUtf8("Lombardie : 2 contactées sur 4")};
        // Region and province combine, and each adds its own line to the summary below the whole
        // list's. For MI, 4783 is contacted and 4790 is not, so 1 of 2.
        QTest::newRow("Lombardie, Milan")
            << 9 << "MI" << QString() << QStringList{"4790"}
            << QStringList{liste, QString::fromUtf8("Lombardie : 2 contactées sur 4"),
                           QString::fromUtf8("MI Milan : 1 contactées sur 2")};
        // Forlì itself is contacted; accents and case count for nothing.
        QTest::newRow("nom forli")
            << 0 << QString() << "forli" << QStringList{"1476", "4383"} << QStringList{liste};
        QTest::newRow("nom Forlì") << 0 << QString() << QString::fromUtf8("FORLÌ")
                                   << QStringList{"1476", "4383"} << QStringList{liste};
        // The name narrows the rows but leaves the summary alone: it still counts the region's two
        // town halls, 1475 and 1476. Without the region, "forli" would also bring 4383.
        QTest::newRow("nom dans la region")
            << 5 << QString() << "forli" << QStringList{"1476"}
            << QStringList{liste, QString::fromUtf8("Emilie Romagne : 1 "
                                                    "contactées sur 2")};
        QTest::newRow("rien") << 0 << QString() << "zzz" << QStringList{} << QStringList{liste};
    }
    void filtres() {
        QFETCH(int, region);
        QFETCH(QString, province);
        QFETCH(QString, nom);
        QFETCH(QStringList, references);
        QFETCH(QStringList, resume);
        const Bilan_Mairies b = Bilan(Liste_Fixture());
        const Filtre_Mairies f{region, province, nom};
        QCOMPARE(References(b, Mairies_A_Contacter(b, f)), references);
        QCOMPARE(Resume_Mairies(b, f), resume);
    }

    // Town halls contacted but never confirmed: Milano has its QSL from a
    // second contact, so neither of its contacts is waited for.
    void qsl_a_recevoir() {
        // The expected values are whole log lines: Castro (0100), then Forlì (1475). The order is
        // not the log's, where Forlì comes first. The line without a reference and the confirmed
        // ones are left out.
        QList<QByteArray> attendu{Log_Fixture()[4], Log_Fixture()[1]};
        QCOMPARE(QSL_A_Recevoir(En_Place(Log_Fixture())), attendu);
    }
};
QEL_TEST(Test_Mairies_A_Contacter)

namespace {
// The main window's bench with the fixture log and list. The list is written before Demarre, so
// that the program starts on these nine town halls and the counts below hold.
struct Banc_A_Contacter : Banc_Main {
    Banc_A_Contacter() : Banc_Main("F4ABC", Log_Fixture()) {
        m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Fixture());
        Demarre();
    }
    // Opens the window through the main window's menu action, as a user would. The result is null
    // if no window of the right type is registered under that name.
    Fenetre_A_Contacter* Ouvre() {
        QAction* a = f->findChild<QAction*>("Mnu_Mairies_A_Contacter");
        if (!a)
            qFatal("menu absent");
        a->trigger();
        return Fenetre();
    }
    Fenetre_A_Contacter* Fenetre() const {
        return qobject_cast<Fenetre_A_Contacter*>(m.ctx.fenetres.Ouverte("Mairies_A_Contacter"));
    }
    // Finds a control by its object name, and its type must match W as well. The window has to be
    // open already, since Fenetre() is used without a check; a control not found stops the program
    // with its name.
    template <class W = QWidget> W* D(const char* nom) const {
        W* w = Fenetre()->findChild<W*>(QString::fromLatin1(nom));
        if (!w)
            qFatal("controle absent: %s", nom);
        return w;
    }
    // Reads the rows from the model the view itself shows, so filter and sort order are those on
    // the screen. Column 0 is the reference and column 1 the name.
    QStringList Montrees(int colonne = 0) const {
        QStringList r;
        auto* modele = D<QTableView>("Mairies")->model();
        for (int i = 0; i < modele->rowCount(); ++i)
            r.append(modele->index(i, colonne).data().toString());
        return r;
    }
};
} // namespace

class Test_Fenetre_A_Contacter : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, failed ones included, so that
    // a window left open cannot disturb the next test.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
    }

    void entree_ou_double_clic_dans_ref_a_data() {
        QTest::addColumn<bool>("double_clic");
        QTest::newRow("Entree") << false;
        QTest::newRow("double clic") << true;
    }
    // The two ways to pick a row must have the same effect. Entering the callsign and an empty
    // first name brings the focus to Ref_A, which is the state in which a town hall can be taken
    // over.
    void entree_ou_double_clic_dans_ref_a() {
        QFETCH(bool, double_clic);
        Banc_A_Contacter b;
        b.Saisit("Ind_A", "IK2ABC");
        b.Saisit("Prenom_A", "");
        QCOMPARE(b.Focus(), b.C("Ref_A"));
        QVERIFY(b.Ouvre());
        QTest::keyClicks(b.D<QLineEdit>("Nom_Cherche"), "abbia");
        QCOMPARE(b.Montrees(), QStringList{"4790"});
        if (double_clic) {
            auto* vue = b.D<QTableView>("Mairies");
            const QRect r = vue->visualRect(vue->model()->index(0, 1));
            // The view accepts a double click only on the cell that was pressed just before, so a
            // plain click comes first. Both go to the viewport, which is the widget that receives
            // an item view's mouse events.
            QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(vue->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            QTest::keyClick(b.D<QLineEdit>("Nom_Cherche"), Qt::Key_Return);
        }
        // The field is polled while the event loop runs, so the test does not depend on the
        // hand-over being immediate.
        QTRY_COMPARE(b.E("Ref_A")->text(), QStringLiteral("4790"));
        QCOMPARE(b.E("Rem_A")->text(), QStringLiteral("ABBIATEGRASSO"));
        QCOMPARE(b.E("Distr_A")->text(), QStringLiteral("MI"));
        QCOMPARE(b.E("Loc_A")->text(), QStringLiteral("LB"));
        // On as Enter in Ref_A goes: past the town hall's fields.
        QTRY_COMPARE(b.Focus(), b.C("Mode_A"));
        QVERIFY2(b.m.messages.textes.isEmpty(), qPrintable(b.m.messages.textes.join('|')));
    }

    // Nothing typed yet: Ref_A is closed, and the user is told why.
    void ref_a_fermee() {
        Banc_A_Contacter b;
        b.Ouvre();
        QTest::keyClick(b.D<QTableView>("Mairies"), Qt::Key_Return);
        // A check that nothing happened would pass at once with QTRY, so the test waits a little
        // first, to give a late hand-over the time to show.
        QTest::qWait(20);
        QVERIFY(b.E("Ref_A")->text().isEmpty());
        QCOMPARE(b.m.messages.Dernier(),
                 QString::fromUtf8("La Mairie ne peut être reprise que pendant la saisie d'un "
                                   "QSO, une fois l'indicatif entré."));
    }

    void filtres_de_la_fenetre() {
        Banc_A_Contacter b;
        b.Ouvre();
        QCOMPARE(b.Montrees(), (QStringList{"0002", "1476", "4784", "4790", "4383", "0500"}));
        QCOMPARE(b.D<QLabel>("Nombre_Montrees")->text(),
                 QString::fromUtf8("6 Mairies à contacter"));
        auto* region = b.D<QComboBox>("Region");
        // The twenty regions and the entry for all of them.
        QCOMPARE(region->count(), 21);
        region->setCurrentIndex(region->findText("Lombardie"));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it itself. The province box below needs the same.
        emit region->activated(region->currentIndex());
        QCOMPARE(b.Montrees(), (QStringList{"4784", "4790"}));
        auto* province = b.D<QComboBox>("Province");
        // "Toutes" and Lombardie's twelve provinces.
        QCOMPARE(province->count(), 13);
        province->setCurrentIndex(province->findData("MI"));
        emit province->activated(province->currentIndex());
        QCOMPARE(b.Montrees(), QStringList{"4790"});
        QCOMPARE(b.D<QLabel>("Resume")->text(),
                 QString::fromUtf8("Liste : 3 contactées sur 9     Lombardie : 2 contactées sur 4"
                                   "     MI Milan : 1 contactées sur 2"));
        // The name is added to the region and province already chosen. With no row left there is
        // nothing to write, and the save button must be off.
        QTest::keyClicks(b.D<QLineEdit>("Nom_Cherche"), "zz");
        QCOMPARE(b.Montrees(), QStringList{});
        QVERIFY(!b.D<QPushButton>("Enregistrer")->isEnabled());
    }

    // Saved as shown: sorted by name from the column's head.
    void enregistrer_et_imprimer_la_liste_montree() {
        Banc_A_Contacter b;
        b.Ouvre();
        auto* region = b.D<QComboBox>("Region");
        region->setCurrentIndex(region->findText("Lombardie"));
        emit region->activated(region->currentIndex());
        b.D<QTableView>("Mairies")->sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(b.Montrees(1), (QStringList{"MONZA", "ABBIATEGRASSO"}));
        QTest::mouseClick(b.D<QPushButton>("Enregistrer"), Qt::LeftButton);
        const QString nom = "F4ABC_VKR_Mairies_a_contacter_12_05_07.txt";
        QCOMPARE(b.m.messages.Dernier(),
                 QString::fromUtf8("La liste a été enregistrée dans le fichier : ") +
                     b.m.Chemin(nom));
        // The expected bytes are in Windows-1252. The literals are cut after \xE9 because a
        // hexadecimal escape takes in all the hex digits that follow, and the "e" of "es" is one.
        const QByteArray attendu = "Mairies \xE0 contacter par F4ABC le 12/05/2007\r\n"
                                   "Liste : 3 contact\xE9"
                                   "es sur 9\r\n"
                                   "Lombardie : 2 contact\xE9"
                                   "es sur 4\r\n"
                                   "2 Mairies \xE0 contacter\r\n"
                                   "\r\n"
                                   "REF  Nom de la Mairie                     Prov R\xE9gion\r\n"
                                   "4784 MONZA                                MB   Lombardie\r\n"
                                   "4790 ABBIATEGRASSO                        MI   Lombardie\r\n"
                                   "\r\n";
        const QByteArray fichier = b.m.Lit_Fichier(nom);
        // Only the beginning is compared, since the file may go on after the blank line that ends
        // the table.
        QVERIFY2(fichier.startsWith(attendu), fichier.constData());
        QTest::mouseClick(b.D<QPushButton>("Imprimer"), Qt::LeftButton);
        QCOMPARE(b.m.imprimante.documents, 1);
        QStringList imprimees;
        for (const auto& l : b.m.imprimante.lignes)
            imprimees.append(l.texte);
        // The printed lines, joined as the file's are, must give the whole file once decoded, its
        // end included. Paper and file thus cannot drift apart.
        QCOMPARE(imprimees.join("\r\n") + "\r\n", De_1252(fichier));
    }

    void onglet_qsl_a_recevoir() {
        Banc_A_Contacter b;
        // One card noted as sent, for Castro's contact: callsign, date, time and reference are
        // those of the log line. It is written before the window opens. Forlì has no such line, so
        // its cell in column 8 stays empty.
        b.m.Ecrit_Fichier("F4ABC_VKR_QSL_Envoyees.txt",
                          "IK2CCC;14/05/07;14:00;0100;20/05/2007;bureau\r\n");
        b.Ouvre();
        auto* onglets = b.D<QTabWidget>("Onglets");
        QCOMPARE(onglets->tabText(1), QString::fromUtf8("QSL à recevoir"));
        onglets->setCurrentIndex(1);
        auto* m = b.D<QTableView>("QSL_Manquantes")->model();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("0100"));
        QCOMPARE(m->index(0, 3).data().toString(), QStringLiteral("IK2CCC"));
        QCOMPARE(m->index(1, 1).data().toString(), QString::fromUtf8("FORLÌ"));
        QCOMPARE(b.D<QLabel>("Nombre_QSL")->text(), QStringLiteral("2 contacts"));
        // The card sent, and when.
        QCOMPARE(m->headerData(8, Qt::Horizontal).toString(), QString::fromUtf8("QSL envoyée le"));
        QCOMPARE(m->index(0, 8).data().toString(), QStringLiteral("20/05/2007 (bureau)"));
        QCOMPARE(m->index(1, 8).data().toString(), QString());
    }

    // A contact logged from the main window takes its town hall off the list.
    void suit_le_journal() {
        Banc_A_Contacter b;
        b.Saisit("Ind_A", "IK2ABC");
        b.Saisit("Prenom_A", "");
        b.Ouvre();
        QTest::keyClicks(b.D<QLineEdit>("Nom_Cherche"), "abbia");
        QTest::keyClick(b.D<QLineEdit>("Nom_Cherche"), Qt::Key_Return);
        QTRY_COMPARE(b.E("Ref_A")->text(), QStringLiteral("4790"));
        using Champ = Chaine_Saisie::Champ;
        // From here the entry is finished through the input chain rather than by keystrokes: band
        // and mode are chosen, then each remaining field is passed with Enter in its order.
        Chaine_Saisie& s = b.f->Saisie();
        QVERIFY(s.Choisit(Champ::Bande_A, 6));
        QVERIFY(s.Choisit(Champ::Mode_A, 1));
        for (Champ c : {Champ::Mode_A, Champ::Bande_A, Champ::RST_A, Champ::RSTE_A, Champ::Rem_A,
                        Champ::QSL_A})
            QVERIFY(s.Entree(c));
        // The answer must be queued before Valide, which asks for a confirmation.
        b.m.messages.reponses = {true};
        QVERIFY(s.Valide());
        QVERIFY(b.m.Lit_Log().contains("IK2ABC"));
        // The filter "abbia" still stands and its one match, 4790, is now contacted, so the table
        // empties without the window being reopened. Clearing the filter leaves the summary at 4
        // of 9.
        QCOMPARE(b.Montrees(), QStringList{});
        b.D<QLineEdit>("Nom_Cherche")->clear();
        QCOMPARE(b.D<QLabel>("Resume")->text(), QString::fromUtf8("Liste : 4 contactées sur 9"));
        // The cards to receive, built when their tab is shown, count it too.
        b.D<QTabWidget>("Onglets")->setCurrentIndex(1);
        // The two of the fixture, 0100 and 1475, and the contact just logged, which has no
        // confirmation yet.
        QCOMPARE(b.D<QLabel>("Nombre_QSL")->text(), QStringLiteral("3 contacts"));
    }
};
QEL_TEST(Test_Fenetre_A_Contacter)

#include "test_a_contacter.moc"
