// The window from the menu of the real main window: preview, then
// "Importer" or "Annuler", from the keyboard.
#include "commun/registre.h"
#include "entry/fenetre_main.h"
#include "import/fenetre_import.h"
#include "monde_import.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <malloc.h>
#include <unistd.h>

namespace {
// Drives the import window from the main window's menu entry to the rewritten log, using real key
// presses. Ouvre() sets the answer of the replaced file dialog, triggers the action and waits for
// the analysis to end; the tests then read labels and table cells by object name. This one-line
// log is the starting point: its town hall 0012 makes the contact I1XYZ of the tcadif file a
// duplicate, and its single line is what the counts after an import or a cancel are measured
// against.
const QByteArray Log_Existant = Ligne_De("I1ABC|TO|GIANNI|0012|01/01/99|08:15|CW|1.8 Mhz|599|579|"
                                         "TORINO|*|PM");
} // namespace

// The window under test is looked up again at each use instead of being kept in a member, because
// it can close and be destroyed in the middle of a test. The two members that own something are
// rebuilt before each test function and each data row, so no test sees what another one wrote.
class Test_Fenetre_Import : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;
    // Built on m->ctx, so it has to be released before m; cleanup() does it in that order.
    std::unique_ptr<Fenetre_Main> f;
    QString reponse; // the file the dialog would give
    // Calls made to the replaced dialog. It tells a cancelled choice (1 call) from a menu entry
    // that gave up before asking (0 calls).
    int demandes = 0;

    // Gives null when no import window is registered, since qobject_cast passes null through. The
    // tests rely on it: QTRY_VERIFY(!Fenetre()) is how they wait for the window to close.
    Fenetre_Import* Fenetre() const {
        return qobject_cast<Fenetre_Import*>(
            m->ctx.fenetres.Ouverte(QStringLiteral("Import_ADIF")));
    }
    // Finds a control by object name and type, so a renamed or retyped control is caught here. The
    // import window must be open, as the result of Fenetre() is dereferenced. A missing control
    // ends the whole program with its name: a function that returns a pointer cannot use QVERIFY,
    // which returns no value.
    template <class W> W* C(const char* nom) const {
        W* w = Fenetre()->findChild<W*>(QString::fromLatin1(nom));
        if (!w)
            qFatal("controle absent : %s", nom);
        return w;
    }
    QString Texte(const char* nom) const { return C<QLabel>(nom)->text(); }
    QAction* Menu_Import() const {
        return f->findChild<QAction*>(QStringLiteral("Mnu_Import_Adif"));
    }
    // Opens the window from the menu and waits for its preview.
    void Ouvre(const QString& fichier) {
        // Set before the trigger, because the replaced dialog hands back whatever this holds when
        // it is called.
        reponse = m->Chemin(fichier);
        Menu_Import()->trigger();
        // A large file under a loaded machine takes a few seconds.
        QTRY_VERIFY_WITH_TIMEOUT(Fenetre() && Fenetre()->Plan() && !Fenetre()->Analyse_En_Cours(),
                                 30000);
    }

private slots:
    void init() {
        m = std::make_unique<Monde>();
        Prepare_Monde(*m, {Log_Existant});
        m->Ecrit_Fichier("tcadif.adi", Fixture_ADIF("tcadif.adi"));
        // sans_station() puts this same value back after the start and then sees the menu refuse
        // to import, so the tests expect the start of the main window to leave another station
        // here.
        m->ctx.Indicatif_Station = QStringLiteral("FXXXX");
        reponse.clear();
        demandes = 0;
        // Replaces the file dialog, which would block an unattended test. The function reads the
        // members when it is called, so a test can change the answer between two choices, as
        // fichier_illisible() does.
        Fenetre_Import::Demande_Par_Defaut = [this](QWidget*, const QString& dossier) {
            ++demandes;
            // A failed QCOMPARE leaves through a return without a value, which a lambda giving a
            // QString cannot contain. The inner lambda returns nothing, so the failure is recorded
            // and the answer is still given.
            [&] { QCOMPARE(dossier, m->ctx.Dossier_Programme); }();
            return reponse;
        };
        f = std::make_unique<Fenetre_Main>(m->ctx);
        f->Demarre();
        f->show();
        // The focus and visibility checks of the tests need a window that is really on screen, not
        // one merely asked to show.
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    }
    void cleanup() {
        // Import windows go first, while the main window and the context with its registry still
        // exist; then the main window; the context last.
        m->ctx.fenetres.Ferme_Tout();
        f.reset();
        m.reset();
    }

    void place_dans_le_menu_fichier() {
        auto* menu = f->findChild<QMenu*>(QStringLiteral("Menu_Fichier"));
        const QList<QAction*> actions = menu->actions();
        // If either action lookup fails the test stops cleanly: an absent Mnu_Adif gives index -1,
        // and the bound on i + 1 keeps at() inside the list.
        const qsizetype i = actions.indexOf(f->findChild<QAction*>(QStringLiteral("Mnu_Adif")));
        QVERIFY(i >= 0 && i + 1 < actions.size());
        QCOMPARE(actions.at(i + 1), Menu_Import());
        // The ampersand marks the keyboard mnemonic in a Qt menu text; taking it out leaves the
        // label compared free of the letter chosen.
        QCOMPARE(Menu_Import()->text().remove(QLatin1Char('&')),
                 QStringLiteral("Importer un fichier ADIF"));
    }

    void apercu_puis_importer() {
        const QByteArray log_avant = m->Lit_Log();
        Ouvre("tcadif.adi");
        QCOMPARE(demandes, 1);
        QCOMPARE(Fenetre()->windowTitle(), QStringLiteral("Importer un fichier ADIF"));
        // The four groups below share out the records read: 1 to import, 2 proposed, 2 duplicates
        // and 2 refused make 7, with no contact left aside for want of a town hall.
        QCOMPARE(Texte("Nb_Lus"), QStringLiteral("7"));
        QCOMPARE(Texte("Nb_A_Importer"), QStringLiteral("1"));
        QCOMPARE(Texte("Nb_Proposes"), QStringLiteral("2"));
        QCOMPARE(Texte("Nb_Doublons"), QStringLiteral("2"));
        QCOMPARE(Texte("Nb_Refuses"), QStringLiteral("2"));
        QCOMPARE(Texte("Sans_Mairie"),
                 QString::fromUtf8("sans Mairie : 0 contact ignoré. Ce log ne garde que les "
                                   "contacts de mairies : les autres contacts du fichier ne sont "
                                   "ni importés ni refusés."));
        auto* vue = C<QTreeView>("Liste_Ecarts");
        // This is the model behind the view, filter included: its row count falls to 2 under the
        // filter and returns to 7 without it. Row numbers are therefore those of the rows shown,
        // not record numbers.
        const QAbstractItemModel* liste = vue->model();
        QCOMPARE(liste->rowCount(), 7);
        QCOMPARE(liste->columnCount(), 9);
        QStringList titres;
        for (int c = 0; c < 9; ++c)
            titres.append(liste->headerData(c, Qt::Horizontal).toString());
        QCOMPARE(titres,
                 (QStringList{"Indicatif", "Date", "Bande", "Mode", QString::fromUtf8("Référence"),
                              "Mairie", QString::fromUtf8("Référence trouvée par"),
                              QString::fromUtf8("État"), "Raison"}));
        // Joins the nine cells of a row with bars, so that one comparison covers every column and
        // a failure shows the whole row.
        const auto ligne = [liste](int i) {
            QStringList t;
            for (int c = 0; c < 9; ++c)
                t.append(liste->index(i, c).data().toString());
            return t.join(QLatin1Char('|'));
        };
        // In the file's order until a column is sorted.
        QCOMPARE(ligne(1), QString::fromUtf8("I1XYZ|31/12/99|7.0 Mhz|FT4|0012|TORINO|QTH (4 "
                                             "chiffres)|Doublon|0012 Mairie deja contactée le "
                                             "01/01/99"));
        QCOMPARE(ligne(2), QString::fromUtf8("IZ4AAA|01/01/00|7.0 Mhz|SSB|2001|FORL\u00CC|nom dans "
                                             "QTH|Proposé|référence proposée d'après le nom : "
                                             "cochez-la si c'est bien un contact de mairie"));
        // The tool tip repeats the whole reason, which can be longer than its column.
        QCOMPARE(liste->index(2, 8).data(Qt::ToolTipRole).toString(),
                 liste->index(2, 8).data().toString());
        // Three cases of the tick box: ticked for a record to import, unticked for a proposal, and
        // no check state at all for a duplicate, so that the view draws no box there.
        QCOMPARE(liste->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(liste->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!liste->index(1, 0).data(Qt::CheckStateRole).isValid());
        QVERIFY(!C<QProgressBar>("Progression")->isVisible());
        QCOMPARE(m->Lit_Log(), log_avant); // nothing written before "Importer"

        // Filtered to the proposals, both ticked from the keyboard.
        auto* filtre = C<QComboBox>("Filtre_Etat");
        filtre->setCurrentIndex(filtre->findText(QString::fromUtf8("Proposé")));
        QCOMPARE(liste->rowCount(), 2);
        // Space ticks the row whatever the column of the cursor.
        for (int i = 0; i < 2; ++i) {
            // The column is 0 for the first row and 4 for the second, so the tick is tried both on
            // the column that holds the box and away from it.
            vue->setCurrentIndex(liste->index(i, 4 * i));
            QTest::keyClick(vue, Qt::Key_Space);
        }
        // The record ticked from the start plus the two proposals.
        QCOMPARE(Texte("Nb_A_Importer"), QStringLiteral("3"));
        // The detail follows the cursor: the second proposal shown is record 4 of the file,
        // although it is row 1 of the filtered list.
        QVERIFY(Texte("Detail_Record").startsWith(QString::fromUtf8("Record 4, IW3BBB : Proposé")));
        // The first entry of the filter shows all the states again.
        filtre->setCurrentIndex(0);
        QCOMPARE(liste->rowCount(), 7);

        auto* importer = C<QPushButton>("Importer");
        QVERIFY(importer->isEnabled());
        int lignes_derriere_le_message = 0;
        // Called while the message is being shown. Reading the main list at that moment proves it
        // was reloaded before the message, not after it was dismissed: 1 old line plus 3 imported
        // make 4.
        m->messages.a_l_affichage = [&](const QString&) {
            lignes_derriere_le_message = f->Nombre_Lignes();
        };
        // Return imports, wherever the focus is in the window.
        QTest::keyClick(vue, Qt::Key_Return);
        QCOMPARE(lignes_derriere_le_message, 4);
        QCOMPARE(m->messages.Dernier().section(QStringLiteral("\r\n"), 0, 0),
                 QString::fromUtf8("3 QSO importés dans le log F4ABC_VKR.log."));
        QVERIFY(m->messages.Dernier().endsWith(QStringLiteral("Dossier : ") +
                                               QDir::toNativeSeparators(m->ctx.Dossier_Programme)));
        QCOMPARE(Decoupe_Lignes(m->Lit_Log()).size(), 4);
        QTRY_VERIFY(!Fenetre());
        // The main list is reloaded and shows its last line.
        QCOMPARE(f->Nombre_Lignes(), 4);
        // Rows count from 0, so 3 is the last of the 4 lines.
        QCOMPARE(f->Ligne_Courante(), 3);
        QVERIFY(f->Ligne(3).contains(QStringLiteral("IW3BBB")));
        QVERIFY(m->Fichiers_Presents().contains("F4ABC_VKR_refus.adi"));
        QVERIFY(m->Fichiers_Presents().contains("F4ABC_VKR_doublons.adi"));
    }

    // Nothing ticked, nothing to import: the button says so.
    void rien_de_coche() {
        Ouvre("tcadif.adi");
        auto* vue = C<QTreeView>("Liste_Ecarts");
        auto* importer = C<QPushButton>("Importer");
        // With something ticked at the opening, the focus is on the import button.
        // choix_dans_l_apercu() shows the other case, where nothing can be imported yet and the
        // list has the focus.
        QCOMPARE(QApplication::focusWidget(), importer);
        const QAbstractItemModel* liste = vue->model();
        // Looks for the row by its state in column 7 rather than by a fixed position. It is the
        // one record ticked at the opening, so a single Space brings the count to 0.
        int explicite = -1;
        for (int i = 0; i < liste->rowCount(); ++i)
            if (liste->index(i, 7).data().toString() == QString::fromUtf8("À importer"))
                explicite = i;
        vue->setCurrentIndex(liste->index(explicite, 0));
        QTest::keyClick(vue, Qt::Key_Space);
        QCOMPARE(Texte("Nb_A_Importer"), QStringLiteral("0"));
        QVERIFY(!importer->isEnabled());
        // Return imports from anywhere in the window, so a disabled button must stop it there too;
        // no message means that nothing was launched.
        QTest::keyClick(vue, Qt::Key_Return);
        QVERIFY(m->messages.textes.isEmpty());
        // "Tout cocher" takes the proposals.
        QTest::keyClick(C<QPushButton>("Cocher_Proposes"), Qt::Key_Space);
        // 2 and not 3: the button ticks the proposals and leaves alone the record that was
        // unticked by hand.
        QCOMPARE(Texte("Nb_A_Importer"), QStringLiteral("2"));
        QVERIFY(importer->isEnabled());
    }

    // A name of two town halls: the one picked from the list is imported.
    void choix_dans_l_apercu() {
        m->Ecrit_Fichier("choix.adi", "<CALL:5>IK1AA <QSO_DATE:8>20070513 <TIME_ON:4>1248 "
                                      "<BAND:3>20m <MODE:2>CW <QTH:11>San Giorgio <EOR>\r\n");
        Ouvre("choix.adi");
        auto* vue = C<QTreeView>("Liste_Ecarts");
        const QAbstractItemModel* liste = vue->model();
        // While the choice is open, the reference cell lists the candidates in place of a single
        // reference.
        QCOMPARE(liste->index(0, 4).data().toString(), QStringLiteral("5000 ou 5001 ?"));
        QCOMPARE(liste->index(0, 7).data().toString(), QString::fromUtf8("À choisir"));
        QVERIFY(!C<QPushButton>("Importer")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), vue);
        QVERIFY(Texte("Detail_Record")
                    .endsWith(QStringLiteral("5000 SAN GIORGIO (TO), 5001 SAN "
                                             "GIORGIO (PD)")));
        vue->setCurrentIndex(liste->index(0, 0));
        // F2 is pressed with the cursor in column 0, yet it opens the editor of the town hall. The
        // editor takes the focus, which is how the next line gets hold of it.
        QTest::keyClick(vue, Qt::Key_F2);
        auto* choix = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(choix);
        // Moves from 5000 to 5001, and Return then confirms.
        QTest::keyClick(choix, Qt::Key_Down);
        QTest::keyClick(choix, Qt::Key_Return);
        // The list view takes the choice once the editor has closed.
        QTRY_COMPARE(liste->index(0, 4).data().toString(), QStringLiteral("5001"));
        QCOMPARE(liste->index(0, 5).data().toString(), QStringLiteral("SAN GIORGIO"));
        QCOMPARE(Texte("Nb_A_Importer"), QStringLiteral("1"));
        // An open choice counts among the refused; once settled, the record moves to the ones to
        // import.
        QCOMPARE(Texte("Nb_Refuses"), QStringLiteral("0"));
        QTest::keyClick(C<QPushButton>("Importer"), Qt::Key_Return);
        // The call is padded with blanks so that the province starts at column 14. PD belongs to
        // 5001, whereas 5000 would have given TO: the choice did reach the log, not just the
        // screen.
        QVERIFY(Decoupe_Lignes(m->Lit_Log()).at(1).startsWith("IK1AA        PD"));
    }

    // The window is a table to review: it can be made larger.
    void fenetre_redimensionnable() {
        Ouvre("tcadif.adi");
        QVERIFY(Fenetre()->maximumWidth() > 2000);
        QVERIFY(Fenetre()->minimumWidth() < Fenetre()->width());
        auto* vue = C<QTreeView>("Liste_Ecarts");
        QVERIFY(vue->isSortingEnabled());
        vue->sortByColumn(0, Qt::DescendingOrder);
        // IZ4AAA comes last in alphabetical order among the seven calls, hence first in a
        // descending sort.
        QCOMPARE(vue->model()->index(0, 0).data().toString(), QStringLiteral("IZ4AAA"));
        // Dates sort by the year in full: 1999 before 2000.
        vue->sortByColumn(1, Qt::AscendingOrder);
        // Compared as text, 01/01/00 would come before 31/12/99. The order expected here holds
        // only if the years are read as 1999 and 2000.
        QCOMPARE(vue->model()->index(0, 0).data().toString(), QStringLiteral("I1XYZ"));
        QCOMPARE(vue->model()->index(1, 0).data().toString(), QStringLiteral("IZ4AAA"));
    }

    void annuler_n_ecrit_rien_data() {
        QTest::addColumn<bool>("echap");
        QTest::newRow("bouton Annuler") << false;
        QTest::newRow("touche Echap") << true;
    }
    void annuler_n_ecrit_rien() {
        QFETCH(bool, echap);
        const QByteArray log_avant = m->Lit_Log();
        Ouvre("tcadif.adi");
        if (echap)
            QTest::keyClick(Fenetre(), Qt::Key_Escape);
        else
            QTest::keyClick(C<QPushButton>("Annuler"), Qt::Key_Space);
        QTRY_VERIFY(!Fenetre());
        QCOMPARE(m->Lit_Log(), log_avant);
        QVERIFY(m->messages.textes.isEmpty());
        QCOMPARE(f->Nombre_Lignes(), 1);
        // The full list of files, so that a leftover temporary file or a stray file of refusals or
        // duplicates would fail the test as well.
        QCOMPARE(m->Fichiers_Presents(), (QStringList{"F4ABC_VKR.log", "Liste_Mairie.txt",
                                                      "Liste_Prenom.txt", "tcadif.adi"}));
    }

    void choix_annule_ne_laisse_pas_de_fenetre() {
        // An empty answer is what a file dialog gives when it is cancelled. The window must not
        // stay open with nothing to show.
        reponse.clear();
        Menu_Import()->trigger();
        QTRY_COMPARE(demandes, 1);
        QTRY_VERIFY(!Fenetre());
        QVERIFY(m->messages.textes.isEmpty());
    }

    void fichier_illisible() {
        // The size is given because the data holds null bytes, at which a plain C string would
        // stop.
        m->Ecrit_Fichier("image.adi", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        Ouvre("image.adi");
        QCOMPARE(Texte("Etat_Import"), QStringLiteral("Ce fichier n'est pas un fichier ADIF : il "
                                                      "contient des octets binaires."));
        QVERIFY(!C<QPushButton>("Importer")->isEnabled());
        // Another file may be chosen from the same window.
        reponse = m->Chemin("tcadif.adi");
        QTest::keyClick(C<QPushButton>("Choisir"), Qt::Key_Space);
        QTRY_VERIFY(Fenetre()->Plan() && !Fenetre()->Analyse_En_Cours());
        QCOMPARE(Texte("Nb_Lus"), QStringLiteral("7"));
        QVERIFY(C<QPushButton>("Importer")->isEnabled());
    }

    void sans_station() {
        m->ctx.Indicatif_Station = QStringLiteral("FXXXX");
        Menu_Import()->trigger();
        // The refusal comes before the dialog, so nobody picks a file for nothing.
        QCOMPARE(demandes, 0);
        QVERIFY(!Fenetre());
        QVERIFY(m->messages.Dernier().contains(QStringLiteral("Premiere installation")));
    }

    // The preview of a large file is given back to the system with the window.
    void memoire_rendue_a_la_fermeture() {
        // The program's own setting of the allocator (main.cpp).
        mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
        QByteArray gros;
        for (int i = 0; i < 200000; ++i)
            gros += "<CALL:6>IK2ABC <QSO_DATE:8>20070512 <TIME_ON:4>1248 <BAND:3>20m "
                    "<MODE:3>SSB <QTH:4>4783 <COMMENT:20>un commentaire long <EOR>\r\n";
        // Kept before the text is freed: the limit at the end is half of this. A record takes 127
        // bytes, so 200,000 of them make about 25.4 MB and the limit is about 12.7 MB.
        const qint64 taille = gros.size();
        m->Ecrit_Fichier("gros.adi", gros);
        // Frees the test's own copy, which would otherwise be counted in the starting measure.
        gros = {};
        const auto resident = [] {
            QFile f(QStringLiteral("/proc/self/statm"));
            if (!f.open(QIODevice::ReadOnly))
                return qint64(0);
            // The second field of statm is the resident size in pages, turned into bytes by the
            // page size. Resident memory is what matters here, as it shows what the system really
            // got back.
            return f.readAll().split(' ').value(1).toLongLong() * qint64(sysconf(_SC_PAGESIZE));
        };
        malloc_trim(0);
        const qint64 avant = resident();
        Ouvre("gros.adi");
        // The first record is to be imported and the others repeat its town hall.
        QCOMPARE(Texte("Nb_Doublons"), QStringLiteral("199999"));
        // A QPointer turns null when the object is destroyed. Waiting on the registry could end
        // earlier, with the preview still in memory.
        const QPointer<QWidget> fenetre = Fenetre();
        QTest::keyClick(C<QPushButton>("Annuler"), Qt::Key_Space);
        QTRY_VERIFY(fenetre.isNull());
        const qint64 garde = resident() - avant;
        QVERIFY2(
            garde < taille / 2,
            qPrintable(
                QStringLiteral("%1 octets gardés pour un fichier de %2").arg(garde).arg(taille)));
    }

    // A large file is read in the background: the window keeps answering,
    // shows how far it is, and closing it stops the reading cleanly.
    void gros_fichier_en_arriere_plan() {
        QByteArray gros;
        for (int i = 0; i < 200000; ++i)
            gros += "<CALL:6>IK2ABC <QSO_DATE:8>20070512 <TIME_ON:4>1248 <BAND:3>20m "
                    "<MODE:3>SSB <QTH:4>4783 <COMMENT:20>un commentaire long <EOR>\r\n";
        m->Ecrit_Fichier("gros.adi", gros);
        reponse = m->Chemin("gros.adi");
        Menu_Import()->trigger();
        // Ouvre() is not used here, as it waits for the end of the analysis, while this test has
        // to act in the middle of it.
        QTRY_VERIFY(Fenetre() && Fenetre()->Analyse_En_Cours());
        QVERIFY(C<QProgressBar>("Progression")->isVisible());
        // The event loop runs while reading: a timer fires.
        bool tic = false;
        // The timer can fire only if events are processed, so a reading done in the window's own
        // thread would hold it back.
        QTimer::singleShot(10, [&tic] { tic = true; });
        QTRY_VERIFY_WITH_TIMEOUT(tic, 2000);
        QTest::keyClick(C<QPushButton>("Annuler"), Qt::Key_Space);
        QTRY_VERIFY(!Fenetre());
        // Closing in the middle of a reading leaves the log with its single line.
        QCOMPARE(Decoupe_Lignes(m->Lit_Log()).size(), 1);
    }
};

QEL_TEST(Test_Fenetre_Import)
#include "test_fenetre_import.moc"
