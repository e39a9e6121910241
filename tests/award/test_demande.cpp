// The award application: the contacts that count, one per town hall, its
// outputs, and the applications file.
#include "award/demande_diplome.h"
#include "award/fenetre_demande.h"
#include "award/ouverture_diplome.h"
#include "commun/registre.h"
#include "fixture_diplome.h"
#include "platform/texte_1252.h"
#include "reports/journal_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

using namespace diplome;

namespace {
// Turns each row into one string with bars between the cells, so that a whole table compares in
// one go and a difference is easy to read. An empty cell shows as two bars in a row, or as a bar
// at the end.
QStringList Rangees(const Demande& d, bool seulement_nouvelles = false) {
    QStringList r;
    for (const QStringList& c : Cellules_Demande(d, seulement_nouvelles))
        r.append(c.join(QLatin1Char('|')));
    return r;
}

// The references in the application's own order, so a comparison checks both which contacts were
// kept and how they were sorted.
QStringList References(const Demande& d) {
    QStringList r;
    for (const Contact_Demande& c : d.contacts)
        r.append(QString::fromLatin1(c.reference));
    return r;
}

// Acciano's full row, number included. It holds wherever Acciano comes first, as it does in both
// sort orders. The report sent (59) stands before the one received (57), the reverse of the order
// in which the fixture sets them.
const QString Acciano =
    QStringLiteral("1|0001|ACCIANO|AQ|Abruzzes|I6AAA|13/05/07|13:00|14 Mhz|SSB|59|57|Oui");

// The text of a PDF file, each line of the page a line.
QString Texte_PDF(const QString& chemin) {
    // The -layout option keeps the cells of a table row on one line, and "-" sends the text to
    // standard output. If the tool fails or takes over thirty seconds, a marker text is returned,
    // so the caller's checks fail and print it.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext : échec>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each text found after the one before it.
bool Dans_L_Ordre(const QString& texte, const QStringList& mots, QString* manque) {
    // The search resumes after the end of the text just found, so a word that exists only earlier
    // on the page counts as missing. On failure manque holds the first text not found; on success
    // it is left untouched.
    qsizetype depuis = 0;
    for (const QString& m : mots) {
        const qsizetype i = texte.indexOf(m, depuis);
        if (i < 0) {
            *manque = m;
            return false;
        }
        depuis = i + m.size();
    }
    return true;
}
} // namespace

// Checks the application without a window: which contacts stand for a town hall, the levels, what
// is new since earlier applications, the file that records them, the CSV and the file names.
class Test_Demande_Diplome : public QObject {
    Q_OBJECT
private slots:
    void contacts_qui_comptent_data() {
        QTest::addColumn<bool>("qsl");
        QTest::addColumn<int>("tri");
        QTest::addColumn<QStringList>("references");
        // Milano's confirmed contact stands for it; the line without a
        // reference counts for none; the unknown province comes last.
        QTest::newRow("toutes, par region")
            << false << int(Tri_Demande::Region)
            << QStringList{"0001", "1475", "0100", "4783", "7904", "9999"};
        QTest::newRow("toutes, par reference")
            << false << int(Tri_Demande::Reference)
            << QStringList{"0001", "0100", "1475", "4783", "7904", "9999"};
        QTest::newRow("QSL recues, par region")
            << true << int(Tri_Demande::Region) << QStringList{"0001", "4783", "7904", "9999"};
    }
    // Runs one choice of contacts and sort order. The fixture's six town halls stay below the ten
    // that the first level asks for, so no level is reached in the three cases.
    void contacts_qui_comptent() {
        QFETCH(bool, qsl);
        QFETCH(int, tri);
        QFETCH(QStringList, references);
        const Demande d = Calcule_Demande(En_Place(Log_Fixture()), qsl, Tri_Demande(tri), {});
        QCOMPARE(References(d), references);
        const QStringList r = Rangees(d);
        QCOMPARE(r.size(), references.size());
        QCOMPARE(r.first(), Acciano);
        const qsizetype milano = references.indexOf("4783");
        // The row number follows the position: Milano is fourth in the first two cases and second
        // when only confirmed contacts count. The row must be IK2BBB's, the confirmed contact,
        // even when unconfirmed ones are accepted.
        QCOMPARE(r[milano], QStringLiteral("%1|4783|MILANO|MI|Lombardie|IK2BBB|12/05/07|12:00|"
                                           "14 Mhz|SSB|59|57|Oui")
                                .arg(milano + 1));
        QCOMPARE(d.niveau_atteint, Niveau_Diplome::Aucun);
        QVERIFY(d.date_precedente.isEmpty());
        // Thirteen columns as long as no application was sent before; a fourteenth, for new
        // contacts, appears after that.
        QCOMPARE(Entetes_Demande(d).size(), 13);
    }

    // Compares every cell, in region order. Within Lombardie, Castro (BG) stands before Milano
    // (MI). The province XX belongs to no region, so its region cell is empty, while the totals
    // per region give it a line of its own.
    void table_par_region_en_entier() {
        const Demande d = Calcule_Demande(En_Place(Log_Fixture()), false, Tri_Demande::Region, {});
        QCOMPARE(
            Rangees(d),
            (QStringList{Acciano,
                         QString::fromUtf8("2|1475|FORLÌ|FC|Emilie Romagne|IK4FFF|11/05/07|11:00|7 "
                                           "Mhz|CW|59|57|Non"),
                         "3|0100|CASTRO|BG|Lombardie|IK2CCC|14/05/07|14:00|14 Mhz|SSB|59|57|Non",
                         "4|4783|MILANO|MI|Lombardie|IK2BBB|12/05/07|12:00|14 Mhz|SSB|59|57|Oui",
                         "5|7904|VILLENEUVE|AO|Vallee d'Aoste|IX1AAA|15/05/07|15:00|21 "
                         "Mhz|SSB|59|57|Oui",
                         "6|9999|NULLE PART|XX||IZ9ZZZ|17/05/07|17:00|14 Mhz|SSB|59|57|Oui"}));
        QCOMPARE(Lignes_Regions_Demande(d),
                 (QStringList{"Abruzzes : 1", "Emilie Romagne : 1", "Lombardie : 2",
                              "Vallee d'Aoste : 1", "Province inconnue : 1"}));
    }

    // One per town hall: the scores window counts lines, the application
    // town halls.
    void niveaux_data() {
        // The rows sit on both sides of the limits: 9 and 10, 249 and 250, then 500, 750 and 1000.
        // With a duplicate, 9 town halls make 10 lines and still no level; 249 with 5 duplicates
        // make 254 lines and stay at Base.
        QTest::addColumn<int>("mairies");
        QTest::addColumn<int>("doublons");
        QTest::addColumn<bool>("qsl");
        QTest::addColumn<int>("niveau");
        QTest::newRow("9") << 9 << 0 << false << int(Niveau_Diplome::Aucun);
        QTest::newRow("9 et un doublon") << 9 << 1 << false << int(Niveau_Diplome::Aucun);
        QTest::newRow("10") << 10 << 0 << false << int(Niveau_Diplome::Base);
        QTest::newRow("249") << 249 << 5 << false << int(Niveau_Diplome::Base);
        QTest::newRow("250") << 250 << 0 << false << int(Niveau_Diplome::Bronze);
        QTest::newRow("500") << 500 << 0 << false << int(Niveau_Diplome::Argent);
        QTest::newRow("750") << 750 << 0 << false << int(Niveau_Diplome::Or);
        QTest::newRow("1000") << 1000 << 0 << false << int(Niveau_Diplome::Platine);
        // The generated log has no confirmed contact, so asking for confirmed ones alone leaves
        // nothing out of 1000 town halls.
        QTest::newRow("1000 sans QSL, QSL seulement")
            << 1000 << 0 << true << int(Niveau_Diplome::Aucun);
    }
    void niveaux() {
        QFETCH(int, mairies);
        QFETCH(int, doublons);
        QFETCH(bool, qsl);
        QFETCH(int, niveau);
        QList<QByteArray> log = Log_Long(mairies);
        // The duplicates repeat the log's first lines exactly, so they add lines but no town hall.
        for (int i = 0; i < doublons; ++i)
            log.append(log[i]);
        const Demande d = Calcule_Demande(En_Place(log), qsl, Tri_Demande::Reference, {});
        QCOMPARE(int(d.niveau_atteint), niveau);
        // The duplicates must not appear among the contacts either: their count is that of the
        // town halls.
        QCOMPARE(d.contacts.size(), qsl ? 0 : mairies);
    }

    void nouvelles_depuis_la_demande() {
        // Two earlier applications, the second one granted. "New" is measured against both
        // together: 0001 and 4783 are in the first, 7904 in the second, so 1475, 0100 and 9999
        // remain out of six.
        const QList<Demande_Envoyee> envoyees{{"12/03/2026", "Base", {"0001", "4783"}, {}},
                                              {"01/06/2026", "Base", {"7904"}, "20/07/2026"}};
        const Demande d =
            Calcule_Demande(En_Place(Log_Fixture()), false, Tri_Demande::Region, envoyees);
        // The date shown is the last application's, although the references of the older one count
        // as sent too.
        QCOMPARE(d.date_precedente, QStringLiteral("01/06/2026"));
        QCOMPARE(d.nouvelles, 3);
        QCOMPARE(Entetes_Demande(d).last(), QStringLiteral("Nouvelle"));
        // Numbered anew among the new ones only.
        QCOMPARE(Rangees(d, true),
                 (QStringList{
                     QString::fromUtf8("1|1475|FORLÌ|FC|Emilie Romagne|IK4FFF|11/05/07|11:00|7 "
                                       "Mhz|CW|59|57|Non|nouvelle"),
                     "2|0100|CASTRO|BG|Lombardie|IK2CCC|14/05/07|14:00|14 "
                     "Mhz|SSB|59|57|Non|nouvelle",
                     "3|9999|NULLE PART|XX||IZ9ZZZ|17/05/07|17:00|14 Mhz|SSB|59|57|Oui|nouvelle"}));
        // In the full table a contact already sent keeps the extra column with nothing in it,
        // hence the bar at the end of the row.
        QCOMPARE(Rangees(d).first(), Acciano + QStringLiteral("|"));
        Entete_Demande e;
        e.indicatif = "F4ABC";
        e.date = "21/12/2026";
        e.niveau = Niveau_Diplome::Base;
        QCOMPARE(Lignes_Entete_Demande(e, d, true).last(),
                 QString::fromUtf8("3 nouvelles depuis la demande du 01/06/26 (seules listées)"));
        // The log lines follow the same restriction as the table, so an export holds the three
        // contacts that are listed.
        QCOMPARE(Lignes_Log_Demande(d, true).size(), 3);
    }

    void fichier_des_demandes_lu_avec_tolerance() {
        // Lines that must be skipped are mixed with good ones: empty, without a semicolon, with
        // two fields, with four, and with three empty fields. The third line is good once its
        // spaces are trimmed, and the seventh repeats the first.
        const QList<QByteArray> lignes{
            "12/03/2026;Base;0001",
            "",
            " 12/03/2026 ; Base ; 4783 ",
            "ligne sans point-virgule",
            "12/03/2026;Base",
            "12/03/2026;Base;0001;en trop",
            "12/03/2026;Base;0001",
            "01/06/2026;Bronze;7904",
            "01/06/2026;Bronze;Accord\xE9"
            "e le 20/07/2026",
            ";;",
        };
        const QList<Demande_Envoyee> d = Lit_Demandes(lignes);
        // Lines with the same date and level gather into one application, so the ten lines give
        // two. The repeated 0001 is kept once.
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0].date, QStringLiteral("12/03/2026"));
        QCOMPARE(d[0].niveau, QStringLiteral("Base"));
        QCOMPARE(d[0].references, (QStringList{"0001", "4783"}));
        QVERIFY(d[0].accordee.isEmpty());
        QCOMPARE(d[1].references, QStringList{"7904"});
        // A third field that starts with the word for "granted" is not a reference: it sets the
        // date of the grant for the application of that date and level.
        QCOMPARE(d[1].accordee, QStringLiteral("20/07/2026"));
        // Written back, the applications give one line per reference, then the grant if there is
        // one. The skipped lines and the repeated one are gone.
        QCOMPARE(Lignes_Demandes(d),
                 (QList<QByteArray>{"12/03/2026;Base;0001", "12/03/2026;Base;4783",
                                    "01/06/2026;Bronze;7904",
                                    "01/06/2026;Bronze;Accord\xE9"
                                    "e le 20/07/2026"}));
        // The same day and level joins the application; another level is another one.
        const auto plus = Ajoute_Demande(d, "01/06/2026", Niveau_Diplome::Bronze, {"7904", "0100"});
        // 7904 is already in the Bronze application of that day, so only 0100 is added. With
        // Argent instead, the same date opens a third application.
        QCOMPARE(plus.size(), 2);
        QCOMPARE(plus[1].references, (QStringList{"7904", "0100"}));
        QCOMPARE(Ajoute_Demande(d, "01/06/2026", Niveau_Diplome::Argent, {"0100"}).size(), 3);
    }

    void csv_octet_pour_octet() {
        // Takes the second, third and fourth lines of the fixture: Forlì, Milano's confirmed
        // contact and Acciano. With the line added below, sorting by reference puts them as 0001,
        // 1475, 2000, 4783.
        QList<QByteArray> log = Log_Fixture().mid(1, 3);
        // A name with the separator and a quote is quoted as spreadsheets read it.
        log.append(QSO("I1QQQ", "2000", "TO", "A;B \"C\"", false, "18/05/07", "18:00"));
        const Demande d = Calcule_Demande(En_Place(log), false, Tri_Demande::Reference, {});
        // The file starts with the UTF-8 byte order mark and is UTF-8 throughout, while the log is
        // in Windows-1252: the \xCC of FORLÌ becomes \xC3\x8C. In the quoted name the inner quotes
        // are doubled, and the lines end with CR LF.
        const QByteArray attendu =
            "\xEF\xBB\xBF"
            "N\xC2\xB0;R\xC3\xA9"
            "f\xC3\xA9rence;Mairie;Province;R\xC3\xA9gion;Indicatif;Date;"
            "Heure UTC;Bande;Mode;RST envoy\xC3\xA9;RST re\xC3\xA7u;QSL\r\n"
            "1;0001;ACCIANO;AQ;Abruzzes;I6AAA;13/05/07;13:00;14 Mhz;SSB;59;57;Oui\r\n"
            "2;1475;FORL\xC3\x8C;FC;Emilie Romagne;IK4FFF;11/05/07;11:00;7 Mhz;CW;59;57;Non\r\n"
            "3;2000;\"A;B \"\"C\"\"\";TO;Piemont;I1QQQ;18/05/07;18:00;14 Mhz;SSB;59;57;Non\r\n"
            "4;4783;MILANO;MI;Lombardie;IK2BBB;12/05/07;12:00;14 Mhz;SSB;59;57;Oui\r\n";
        QCOMPARE(CSV_Demande(d, false), attendu);
    }

    // The date is turned round, 05/03/2026 giving 20260305, so that names sort by date and contain
    // no slash. The file that records the applications has neither level nor date: there is one
    // per callsign.
    void noms_de_fichiers() {
        QCOMPARE(Nom_Fichier_Demande("F4ABC", Niveau_Diplome::Bronze, "05/03/2026", "pdf"),
                 QStringLiteral("F4ABC_VKR_Demande_Bronze_20260305.pdf"));
        QCOMPARE(Nom_Fichier_Demandes("F4ABC"), QStringLiteral("F4ABC_VKR_Demandes.txt"));
    }
};
QEL_TEST(Test_Demande_Diplome)

namespace {
// Ten town halls (Base), two of them confirmed.
QList<QByteArray> Log_Base() {
    // The fixture brings six town halls, 9999 included, and the loop five more, 3000 to 3040 in
    // steps of ten, so the tests below count eleven. Confirmed are 0001, 4783, 7904 and 9999. Two
    // lines add none: Milano's first contact and the one without a reference.
    QList<QByteArray> l = Log_Fixture();
    const char* const provinces[] = {"TO", "RM", "NA", "PA", "FI"};
    for (int i = 0; i < 5; ++i)
        l.append(QSO("IK" + QByteArray::number(i) + "ABC", "30" + QByteArray::number(i) + "0",
                     provinces[i], "MAIRIE " + QByteArray::number(i), false, "20/05/07"));
    return l;
}

// A station with its log and the application window, which a test opens when its files and
// settings are ready. The window works on m.ctx, so m is declared first: members are destroyed in
// reverse order, and the window goes before what it uses.
struct Banc_Demande {
    Monde m;
    std::unique_ptr<Fenetre_Demande> f;
    explicit Banc_Demande(const QList<QByteArray>& log = Log_Base()) {
        m.Station("F4ABC");
        m.Ecrit_Log(log);
    }
    // Makes a new window each time, which is how the tests imitate a restart. The new one is built
    // before the old one is destroyed, so a test that relies on what closing saves has to close
    // the first window itself.
    Fenetre_Demande* Ouvre() {
        f = std::make_unique<Fenetre_Demande>(m.ctx);
        f->show();
        return f.get();
    }
    // Looks a control up by object name and type. It needs Ouvre to have been called, and a
    // control not found stops the program with its name.
    template <class W = QWidget> W* C(const char* nom) const {
        W* w = f->findChild<W*>(QString::fromLatin1(nom));
        if (!w)
            qFatal("controle absent: %s", nom);
        return w;
    }
    // Clicks with mouse events, as a user does, so a disabled button does not react.
    void Clic(const char* nom) { QTest::mouseClick(C<QPushButton>(nom), Qt::LeftButton); }
    int Rangees() const { return C<QTableView>("Contacts")->model()->rowCount(); }
    QString Cellule(int r, int c) const {
        // This local m is the table's model and hides the bench's own m inside this function.
        auto* m = C<QTableView>("Contacts")->model();
        return m->index(r, c).data().toString();
    }
    // Latin-1 maps each byte to one character, so the text compares byte for byte with the file.
    QString Demandes() const {
        return QString::fromLatin1(m.Lit_Fichier("F4ABC_VKR_Demandes.txt"));
    }
};
} // namespace

// Checks the window on real files in a temporary station: the level it offers, the details it
// keeps, the applications it records, its behaviour when reading or writing fails, and the PDF,
// CSV, ADIF and printed outputs.
class Test_Fenetre_Demande : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
    }

    void ouverte_du_menu() {
        Banc_Demande b;
        QMenu menu;
        // Adds the award entries to a bare menu, so the main window is not needed. The ampersands
        // marking the keyboard shortcuts are removed before the texts are compared.
        Ajoute_Menu_Diplome(&menu, b.m.ctx, {});
        const auto actions = menu.actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text().remove('&'), QString::fromUtf8("Demande de diplôme"));
        QCOMPARE(actions[1]->text().remove('&'), QString::fromUtf8("Mairies à contacter"));
        actions[0]->trigger();
        auto* f = qobject_cast<Fenetre_Demande*>(b.m.ctx.fenetres.Ouverte("Demande_Diplome"));
        QVERIFY(f && f->isVisible());
        // A second time brings the same one forward.
        actions[0]->trigger();
        // The same pointer is expected after the second trigger: the action must find the open
        // window again and not build another.
        QCOMPARE(b.m.ctx.fenetres.Ouverte("Demande_Diplome"), f);
        f->close();
    }

    void niveau_propose_et_totaux() {
        Banc_Demande b;
        b.Ouvre();
        auto* niveau = b.C<QComboBox>("Niveau");
        // The box offers the levels within reach and nothing else: eleven town halls reach Base
        // alone, for which ten are needed.
        QCOMPARE(niveau->count(), 1);
        QCOMPARE(niveau->currentText(), QStringLiteral("Base (10 Mairies)"));
        QCOMPARE(b.Rangees(), 11);
        QCOMPARE(b.C<QLabel>("Total")->text(),
                 QString::fromUtf8("Total : 11 Mairies contactées pour 10 exigées"));
        QCOMPARE(b.C<QLabel>("Indicatif")->text(), QStringLiteral("F4ABC"));
        QCOMPARE(b.C<QLabel>("Date")->text(), QStringLiteral("12/05/2007"));
        QVERIFY(b.C<QPushButton>("Enregistrer_PDF")->isEnabled());
        // With no earlier application there is nothing to compare with, so the choice of the new
        // contacts alone is disabled.
        QVERIFY(!b.C<QCheckBox>("Seulement_Nouvelles")->isEnabled());
        // Confirmed ones only: four town halls, no level, nothing to send.
        b.C<QCheckBox>("QSL_Seulement")->click();
        QCOMPARE(b.Rangees(), 4);
        QCOMPARE(niveau->count(), 0);
        QVERIFY(!b.C<QPushButton>("Enregistrer_PDF")->isEnabled());
        QVERIFY(!b.C<QPushButton>("Marquer_Envoyee")->isEnabled());
        QVERIFY(b.C<QLabel>("Niveaux_Atteints")->text().contains("pas encore"));
        // Counted against the first level.
        QCOMPARE(b.C<QLabel>("Total")->text(),
                 QString::fromUtf8("Total : 4 Mairies confirmées (QSL reçues) pour 10 exigées"));
    }

    // The applicant's details and the choices, typed once, come back at the
    // next opening from the station's own settings section.
    void demandeur_garde_dans_les_reglages() {
        Banc_Demande b;
        b.Ouvre();
        QTest::keyClicks(b.C<QLineEdit>("Nom"), "DUPONT");
        // Leaving the field with Tab ends the editing, as Return does for the e-mail address
        // further down. Both ways out must lead to the detail being kept.
        QTest::keyClick(b.C<QLineEdit>("Nom"), Qt::Key_Tab);
        QTest::keyClicks(b.C<QLineEdit>("Prenom"), "J");
        b.C<QLineEdit>("Prenom")->insert(QString::fromUtf8("érôme"));
        QTest::keyClicks(b.C<QLineEdit>("Adresse"), "1 rue de la Paix, 75000 Paris");
        QTest::keyClicks(b.C<QLineEdit>("Email"), "f4abc@example.org");
        QTest::keyClick(b.C<QLineEdit>("Email"), Qt::Key_Return);
        b.C<QCheckBox>("QSL_Seulement")->click();
        b.f->close();
        // The settings are read directly, under the section that carries the callsign, so the
        // check does not depend on the window reading back what it wrote.
        QCOMPARE(b.m.reglages.Lit("Setup F4ABC", "Demandeur Nom", {}), QStringLiteral("DUPONT"));
        QCOMPARE(b.m.reglages.Lit("Setup F4ABC", "Demandeur Prenom", {}),
                 QString::fromUtf8("Jérôme"));
        QCOMPARE(b.m.reglages.Lit("Setup F4ABC", "Demandeur E-mail", {}),
                 QStringLiteral("f4abc@example.org"));
        b.Ouvre();
        QCOMPARE(b.C<QLineEdit>("Adresse")->text(),
                 QStringLiteral("1 rue de la Paix, 75000 Paris"));
        QVERIFY(b.C<QCheckBox>("QSL_Seulement")->isChecked());
        // The kept choice must be applied on opening and not merely shown: four rows are the
        // confirmed town halls.
        QCOMPARE(b.Rangees(), 4);
    }

    // Another station chosen while the window is open: its own applicant and
    // applications, and the last station's never written over its file.
    void autre_station_pendant_l_ouverture() {
        Banc_Demande b;
        b.m.reglages.Ecrit("Setup F5XYZ", "Demandeur Nom", "MARTIN");
        b.Ouvre();
        // setText is not an edit by the user and does not end one, so DUPONT is still pending in
        // the field when the station changes.
        b.C<QLineEdit>("Nom")->setText("DUPONT");
        b.m.Station("F5XYZ");
        b.m.Ecrit_Log(Log_Base());
        b.m.Ecrit_Fichier("F5XYZ_VKR_Demandes.txt", "01/05/2007;Base;0001\r\n");
        // The refresh must notice the new callsign and load that station's own details and
        // applications. Of its eleven town halls, 0001 was sent on 01/05/07, so ten are new.
        b.f->Actualise();
        QCOMPARE(b.C<QLineEdit>("Nom")->text(), QStringLiteral("MARTIN"));
        QCOMPARE(b.C<QLabel>("Nouvelles")->text(),
                 QStringLiteral("10 nouvelles depuis la demande du 01/05/07"));
        b.m.messages.reponses = {true};
        b.Clic("Marquer_Envoyee");
        // The new lines go after the existing one in the second station's file, and no file may
        // appear for the first.
        QVERIFY(b.m.Lit_Fichier("F5XYZ_VKR_Demandes.txt").startsWith("01/05/2007;Base;0001\r\n"));
        QVERIFY(!b.m.Fichiers_Presents().contains("F4ABC_VKR_Demandes.txt"));
        // The pending name must not have been saved under the former station either.
        QCOMPARE(b.m.reglages.Lit("Setup F4ABC", "Demandeur Nom", {}), QString());
    }

    void marquer_envoyee_puis_nouvelles() {
        Banc_Demande b;
        // The answer is queued beforehand for the confirmation that the button asks. With false
        // instead, nothing is written, as a later test checks.
        b.m.messages.reponses = {true};
        b.Ouvre();
        b.Clic("Marquer_Envoyee");
        QCOMPARE(b.m.messages.questions.size(), 1);
        QCOMPARE(
            b.m.messages.Dernier(),
            QString::fromUtf8("La demande a été notée dans le fichier : F4ABC_VKR_Demandes.txt"));
        // By region: Abruzzes, Campanie, Emilie, Latium, Lombardie, Piemont,
        // Sicile, Toscane, Val d'Aoste, then the unknown province.
        QCOMPARE(b.Demandes(), QStringLiteral("12/05/2007;Base;0001\r\n12/05/2007;Base;3020\r\n"
                                              "12/05/2007;Base;1475\r\n12/05/2007;Base;3010\r\n"
                                              "12/05/2007;Base;0100\r\n12/05/2007;Base;4783\r\n"
                                              "12/05/2007;Base;3000\r\n12/05/2007;Base;3030\r\n"
                                              "12/05/2007;Base;3040\r\n12/05/2007;Base;7904\r\n"
                                              "12/05/2007;Base;9999\r\n"));
        b.f->close();

        // Later, after a restart: two more town halls, marked new.
        QList<QByteArray> log = Log_Base();
        log.append(QSO("IK5NEW", "5000", "PI", "PISA", true, "01/06/07"));
        log.append(QSO("IK5NEX", "5001", "LU", "LUCCA", false, "02/06/07"));
        b.m.Ecrit_Log(log);
        b.Ouvre();
        QCOMPARE(b.C<QLabel>("Nouvelles")->text(),
                 QStringLiteral("2 nouvelles depuis la demande du 12/05/07"));
        auto* seules = b.C<QCheckBox>("Seulement_Nouvelles");
        QVERIFY(seules->isEnabled());
        // Thirteen rows, as the whole application is still shown: the eleven already sent and the
        // two added.
        QCOMPARE(b.Rangees(), 13);
        seules->click();
        QCOMPARE(b.Rangees(), 2);
        // Toscane: Lucca (LU) before Pisa (PI).
        QCOMPARE(b.Cellule(0, 1), QStringLiteral("5001"));
        QCOMPARE(b.Cellule(1, 1), QStringLiteral("5000"));
        // Column 13, the fourteenth, exists because an application was recorded before. Column 1
        // is the reference.
        QCOMPARE(b.Cellule(0, 13), QStringLiteral("nouvelle"));

        // The endorsement names only the contacts shown.
        b.m.horloge.Regle(QDateTime(QDate(2007, 6, 3), QTime(9, 0), Qt::UTC));
        b.f->close();
        b.Ouvre();
        // The box has to be ticked again: unlike the choice of confirmed contacts, this one must
        // come up unticked in a new window. Otherwise the click would untick it and all thirteen
        // contacts would be recorded.
        b.C<QCheckBox>("Seulement_Nouvelles")->click();
        b.m.messages.reponses = {true};
        const QString avant = b.Demandes();
        b.Clic("Marquer_Envoyee");
        // The former text must still stand unchanged in front, with two lines added. The window
        // then counts again without being reopened and finds nothing new.
        QCOMPARE(b.Demandes(),
                 avant + QStringLiteral("03/06/2007;Base;5001\r\n03/06/2007;Base;5000\r\n"));
        QCOMPARE(b.C<QLabel>("Nouvelles")->text(),
                 QStringLiteral("0 nouvelle depuis la demande du 03/06/07"));
    }

    void marquer_envoyee_non_ne_note_rien() {
        Banc_Demande b;
        b.m.messages.reponses = {false};
        b.Ouvre();
        b.Clic("Marquer_Envoyee");
        QVERIFY(!b.m.Fichiers_Presents().contains("F4ABC_VKR_Demandes.txt"));
    }

    // A failed write leaves the applications file as it was and says so.
    void ecriture_echouee_laisse_le_fichier() {
        Banc_Demande b;
        const QByteArray avant = "01/01/2007;Base;0001\r\n";
        b.m.Ecrit_Fichier("F4ABC_VKR_Demandes.txt", avant);
        b.Ouvre();
        // The failure is set after the window has opened, so the applications are read normally
        // and only the recording goes wrong.
        b.m.fichiers.pannes_limitees_a = "Demandes";
        b.m.fichiers.panne_renommage = true;
        b.m.messages.reponses = {true};
        b.Clic("Marquer_Envoyee");
        QCOMPARE(b.m.Lit_Fichier("F4ABC_VKR_Demandes.txt"), avant);
        QVERIFY2(
            b.m.messages.Dernier().endsWith(QString::fromUtf8("La demande n'a pas été notée.")),
            qPrintable(b.m.messages.Dernier()));
        // When the last step fails, the temporary file must not stay behind either.
        QVERIFY(!b.m.Fichiers_Presents().contains("Temporaire_Demandes.txt"));
        // The second half tries the other point of failure: renaming works again but writing does
        // not, and this time it is the grant that is being recorded. The file must again be the
        // same.
        b.m.fichiers.panne_renommage = false;
        b.C<QDateEdit>("Date_Accordee")->setDate(QDate(2007, 3, 1));
        b.m.fichiers.panne_ecriture = true;
        b.Clic("Accordee");
        QCOMPARE(b.m.Lit_Fichier("F4ABC_VKR_Demandes.txt"), avant);
    }

    // A file that cannot be read is never written over.
    void fichier_illisible_jamais_reecrit() {
        Banc_Demande b;
        b.m.Ecrit_Fichier("F4ABC_VKR_Demandes.txt", "01/01/2007;Base;0001\r\n");
        b.m.fichiers.pannes_limitees_a = "Demandes";
        // Here the failure is set before opening, so it strikes the first read. Both buttons that
        // write must then be disabled: an application saved from an empty state would wipe out the
        // lines that could not be read.
        b.m.fichiers.panne_lecture = true;
        b.Ouvre();
        QVERIFY(b.m.messages.Dernier().startsWith(
            QStringLiteral("Impossible de lire le fichier F4ABC_VKR_Demandes.txt.")));
        QVERIFY(!b.C<QPushButton>("Marquer_Envoyee")->isEnabled());
        QVERIFY(!b.C<QPushButton>("Accordee")->isEnabled());
    }

    void accordee_relue_apres_redemarrage() {
        Banc_Demande b;
        b.m.Ecrit_Fichier("F4ABC_VKR_Demandes.txt",
                          "01/01/2007;Base;0001\r\n01/01/2007;Base;4783\r\n");
        b.Ouvre();
        b.C<QDateEdit>("Date_Accordee")->setDate(QDate(2007, 3, 1));
        b.Clic("Accordee");
        // The grant is one more line, with the date and level of the application it belongs to,
        // 01/01/2007 and Base. The date of the grant itself is in the third field.
        QCOMPARE(b.m.Lit_Fichier("F4ABC_VKR_Demandes.txt"),
                 QByteArray("01/01/2007;Base;0001\r\n01/01/2007;Base;4783\r\n"
                            "01/01/2007;Base;Accord\xE9"
                            "e le 01/03/2007\r\n"));
        b.f->close();
        b.Ouvre();
        // After reopening, the grant line is not taken for a reference: the application still
        // counts two town halls, and nine of the eleven remain new.
        QCOMPARE(b.C<QLabel>("Etat_Demandes")->text(),
                 QString::fromUtf8("Demandes : Base demandé le 01/01/07 (2 Mairies), accordé le "
                                   "01/03/07"));
        QCOMPARE(b.C<QLabel>("Nouvelles")->text(),
                 QStringLiteral("9 nouvelles depuis la demande du 01/01/07"));
    }

    void pdf_lu_par_pdftotext() {
        // A missing tool is a failure here and not a skipped test, so the PDF's content cannot go
        // unchecked unnoticed.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QFAIL("pdftotext manque : scripts/setup tests l'installe (poppler-utils)");
        Banc_Demande b;
        b.m.reglages.Ecrit("Setup F4ABC", "Demandeur Nom", "DUPONT");
        b.m.reglages.Ecrit("Setup F4ABC", "Demandeur Prenom", "Jean");
        b.m.reglages.Ecrit("Setup F4ABC", "Demandeur Adresse", "1 rue de la Paix");
        b.m.reglages.Ecrit("Setup F4ABC", "Demandeur E-mail", "f4abc@example.org");
        b.Ouvre();
        b.Clic("Enregistrer_PDF");
        const QString nom = "F4ABC_VKR_Demande_Base_20070512.pdf";
        QCOMPARE(b.m.messages.Dernier(),
                 QString::fromUtf8("La demande a été enregistrée dans le fichier : ") +
                     b.m.Chemin(nom));
        Garde_Sortie(b.m.Chemin(nom));
        const QString texte = Texte_PDF(b.m.Chemin(nom));
        QString manque;
        // The texts are looked for one after the other, so this checks the page's order too: the
        // applicant, the totals, the table, then the declaration and signature. The references
        // follow the regions, which is why 3020 comes before 1475.
        QVERIFY2(Dans_L_Ordre(texte,
                              {"Demande du Diplome des Mairies Italiennes (VKR)",
                               QString::fromUtf8("Niveau demandé : Base (10 Mairies)"),
                               "Indicatif : F4ABC",
                               "Demandeur : DUPONT Jean",
                               "Adresse : 1 rue de la Paix",
                               "E-mail : f4abc@example.org",
                               "Date : 12/05/2007",
                               QString::fromUtf8("Total : 11 Mairies contactées pour 10 exigées"),
                               "Abruzzes : 1",
                               "Lombardie : 2",
                               QString::fromUtf8("Référence"),
                               "RST",
                               "0001",
                               "ACCIANO",
                               "I6AAA",
                               "3020",
                               "1475",
                               "0100",
                               "4783",
                               "IK2BBB",
                               "7904",
                               "9999",
                               Declaration_Demande,
                               "Fait le 12/05/2007",
                               "Signature"},
                              &manque),
                 qPrintable(manque + "\n" + texte));
        // Milano's unconfirmed contact must be absent from the document, since IK2BBB's stands for
        // the town hall.
        QVERIFY(!texte.contains("IK2AAA"));
        // Each contact one row of the table, its cells in the columns' order.
        const QRegularExpression acciano(
            QStringLiteral("^\\s*1\\s+0001\\s+ACCIANO\\s+AQ\\s+Abruzzes\\s+I6AAA\\s+13/05/07\\s+"
                           "13:00\\s+14 Mhz\\s+SSB\\s+59\\s+57\\s+Oui$"),
            QRegularExpression::MultilineOption);
        // With the multiline option, ^ and $ match at each line of the text, so the whole row must
        // be on one line with nothing else beside it.
        QVERIFY2(acciano.match(texte).hasMatch(), qPrintable(texte));
        QVERIFY(texte.contains(QRegularExpression(QString::fromUtf8(
            "N°\\s+Référence\\s+Mairie\\s+Province\\s+Région\\s+Indicatif\\s+"
            "Date\\s+Heure UTC\\s+Bande\\s+Mode\\s+RST envoyé\\s+RST reçu\\s+QSL"))));
    }

    // A long application: the table's head on every page.
    void pdf_sur_plusieurs_pages() {
        // 120 town halls are enough for several pages and stay below the 250 of the next level, so
        // the file name still says Base.
        Banc_Demande b(Log_Long(120));
        b.Ouvre();
        b.Clic("Enregistrer_PDF");
        const QString pdf = b.m.Chemin("F4ABC_VKR_Demande_Base_20070512.pdf");
        // This PDF has the same name as the one in the test before. The copy gives it a name of
        // its own before it is handed to Garde_Sortie.
        QFile::copy(pdf, b.m.Chemin("Longue.pdf"));
        Garde_Sortie(b.m.Chemin("Longue.pdf"));
        const QString texte = Texte_PDF(pdf);
        // pdftotext ends each page with a form feed, so counting them gives the number of pages.
        const qsizetype pages = texte.count(QLatin1Char('\f'));
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        // The heading's word must occur as often as there are pages: a page without the table's
        // head would make the count too small.
        QCOMPARE(texte.count(QString::fromUtf8("Référence")), pages);
        QVERIFY(texte.contains("K120"));
        QVERIFY(texte.contains(Declaration_Demande));
    }

    void csv_et_adif_des_contacts_montres() {
        Banc_Demande b;
        b.Ouvre();
        b.Clic("Enregistrer_CSV");
        const QString csv = "F4ABC_VKR_Demande_Base_20070512.csv";
        QCOMPARE(b.m.messages.Dernier(),
                 QString::fromUtf8("La demande a été enregistrée dans le fichier : ") +
                     b.m.Chemin(csv));
        // The file must equal what CSV_Demande gives for the application on the screen. The bytes
        // themselves are checked in the test of that function, so here only the link between
        // window and file matters.
        QCOMPARE(b.m.Lit_Fichier(csv), CSV_Demande(b.f->Demande_Montree(), false));
        b.Clic("Exporter_ADIF");
        QCOMPARE(
            b.m.messages.Dernier(),
            QString::fromUtf8("Les contacts de la demande ont été exportés dans le fichier : ") +
                b.m.Chemin("F4ABC_VKR_Demande_Base_20070512.adi"));
        const QByteArray adif = b.m.Lit_Fichier("F4ABC_VKR_Demande_Base_20070512.adi");
        // Each ADIF record ends with this tag, whose case does not matter in the format, so both
        // spellings are counted. Eleven records for eleven town halls, out of thirteen log lines.
        QCOMPARE(adif.count("<EOR>") + adif.count("<eor>"), 11);
        // Milano's confirmed contact, not the other one; the line without a reference left out.
        QVERIFY(adif.contains("IK2BBB"));
        QVERIFY(!adif.contains("IK2AAA"));
        QVERIFY(!adif.contains("IK0ZZZ"));
    }

    // A write that fails leaves the former file and says why.
    void sortie_echouee_laisse_l_ancienne() {
        Banc_Demande b;
        b.Ouvre();
        const QString nom = "F4ABC_VKR_Demande_Base_20070512.csv";
        // A file of the same name is already there, as after an earlier save on the same day. It
        // must survive with its content, and the message must not announce a success.
        b.m.Ecrit_Fichier(nom, "ancienne");
        b.m.fichiers.pannes_limitees_a = "Demande_Base";
        b.m.fichiers.panne_ecriture = true;
        b.Clic("Enregistrer_CSV");
        QCOMPARE(b.m.Lit_Fichier(nom), QByteArray("ancienne"));
        QVERIFY(!b.m.messages.Dernier().contains(QString::fromUtf8("enregistrée")));
        QVERIFY(!b.m.Fichiers_Presents().contains("Temporaire_Export.txt"));
    }

    void impression() {
        Banc_Demande b;
        b.m.reglages.Ecrit("Setup F4ABC", "Demandeur Nom", "DUPONT");
        b.Ouvre();
        b.Clic("Imprimer");
        QCOMPARE(b.m.imprimante.dialogues, 1);
        QCOMPARE(b.m.imprimante.documents, 1);
        QStringList lignes;
        for (const auto& l : b.m.imprimante.lignes)
            lignes.append(l.texte);
        QCOMPARE(lignes.first(), QStringLiteral("Demande du Diplome des Mairies Italiennes (VKR)"));
        // The whole line must be equal: with no first name set, the surname stands alone without a
        // space after it.
        QVERIFY(lignes.contains("Demandeur : DUPONT"));
        // The table's position depends on the number of regions, so it is found from the last
        // region's line: one line lies between that and the head, hence the 2.
        const qsizetype tete = lignes.indexOf(QStringLiteral("Province inconnue : 1")) + 2;
        QCOMPARE(lignes[tete], QString::fromUtf8("  N° Ref  Mairie              Prov Région     "
                                                 "Indicatif   Date     UTC   Bande   Mode Env Reç "
                                                 "QSL"));
        QCOMPARE(lignes[tete + 1], QStringLiteral("   1 0001 ACCIANO             AQ   Abruzzes   "
                                                  "I6AAA       13/05/07 13:00 14 Mhz  SSB  59  57  "
                                                  "Oui"));
        QCOMPARE(lignes.last(), QStringLiteral("Signature :"));
        // The declaration is the fourth line from the end and the signature the last, whatever the
        // length of the table.
        QCOMPARE(lignes[lignes.size() - 4], Declaration_Demande);
        // The columns are aligned with spaces, so no printed line may be longer than 98
        // characters, the free texts at the top included.
        for (const QString& l : lignes)
            QVERIFY2(l.size() <= 98, qPrintable(l));
    }
};
QEL_TEST(Test_Fenetre_Demande)

#include "test_demande.moc"
