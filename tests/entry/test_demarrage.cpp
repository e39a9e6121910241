/*
 * Starts the main window under different settings, logs and failures, then checks what the user
 * sees and what lands on disk. Every test builds its own Banc_Main, prepares any setting, clock or
 * failure it wants, and only then calls Demarre, since the start is what takes them into account.
 * Afterwards it looks up widgets by object name through the bench's short accessors, and reads
 * messages, files, settings and printed lines through its member m. The tests share nothing but
 * the constant message and log lines defined first.
 */
#include "banc_main.h"
#include "commun/registre.h"
#include "log/fiche_qso.h"

#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>

namespace {
// Compared for equality, not by its start, so spaces and line breaks count: any change to the
// program's text must be repeated here.
const QString Premiere = QStringLiteral(
    "\r\n         Premiere installation, vous devez entrer votre Indicatif\r\n\r\nPour cela dans "
    "la barre des menus allez dans Station puis Nouvel Indicatif.");

// Gives six lines whose order matters to the tests. Index 4 (IK2EEE) is the only one with its own
// time, QSL mark, Distr_A value, band and mode; index 5 (IK2FFF) is the last, and so the current
// line after a start.
QList<QByteArray> Cinq_Lignes() {
    return {Ligne_Test("IK2AAA", "0001", "10/05/07"),
            Ligne_Test("IK2BBB", "0002", "11/05/07"),
            Ligne_Test("IK2CCC", "0003", "12/05/07"),
            Ligne_Test("IK2DDD", "0004", "13/05/07"),
            Ligne_Test("IK2EEE", "0005", "14/05/07", "08:15", true, "TO", "7.0 Mhz", "CW"),
            Ligne_Test("IK2FFF", "0006", "15/05/07")};
}
} // namespace

class Test_Demarrage : public QObject {
    Q_OBJECT
private slots:
    // The "_" of the file names stands for "/": after a restart the station
    // reads "F4HXR/P" wherever it is shown or exported; the files keep "_".
    void station_portable_apres_redemarrage() {
        Banc_Main b("F4HXR_P", Cinq_Lignes());
        b.Demarre();
        QCOMPARE(b.C<QLabel>("I_Station")->text(), QStringLiteral("F4HXR/P"));
        b.f->findChild<QAction*>("Mnu_Adif")->trigger();
        const QByteArray adif = b.m.Lit_Fichier("F4HXR_P_VKR.adi");
        // The number in an ADIF tag is the length of its value: F4HXR/P has 7 characters. The same
        // length would fit F4HXR_P, hence the separate check that the underscore form is absent.
        QVERIFY(adif.contains("<station_callsign:7>F4HXR/P"));
        QVERIFY(!adif.contains("F4HXR_P"));
        b.f->findChild<QAction*>("Mnu_Enr_Contacte")->trigger();
        const QStringList listings = b.m.Fichiers_Presents().filter("Mairies_Contactees_F4HXR_P_");
        // The rest of the file name is not fixed here, so the listing is found by its prefix. A
        // failed QCOMPARE leaves the test, which keeps first() from being called on an empty list.
        QCOMPARE(listings.size(), 1);
        const QByteArray listing = b.m.Lit_Fichier(listings.first());
        QVERIFY(listing.contains("F4HXR/P"));
        QVERIFY(!listing.contains("F4HXR_P"));
        // Empties the record so that the lines checked below come from this one print command.
        b.m.imprimante.lignes.clear();
        b.f->findChild<QAction*>("Mnu_Imp_Contacte")->trigger();
        QStringList imprimees;
        for (const auto& l : b.m.imprimante.lignes)
            imprimees.append(l.texte);
        // The lines are joined because the station may stand on any of them; the second check then
        // covers the whole print-out at once.
        QVERIFY(imprimees.join('\n').contains("F4HXR/P"));
        QVERIFY(!imprimees.join('\n').contains("F4HXR_P"));
    }

    // Once, at the first start: the shipped list is not the award's
    // numbering, and the guide says how to put the official one instead.
    void note_sur_la_liste_des_mairies_une_fois() {
        Banc_Main b("F4ABC", Cinq_Lignes());
        // Must be written before Demarre, which decides whether to show the note.
        // station_avec_bande_et_mode starts the same station and log without this write and
        // expects no message.
        b.m.reglages.Ecrit("Setup ", "Note liste des Mairies", "");
        b.Demarre();
        QCOMPARE(b.m.messages.textes.size(), 1);
        const QString note = b.m.messages.textes.first();
        QVERIFY(note.contains("Liste_Mairie.txt"));
        QVERIFY(note.contains(QString::fromUtf8("ne sont pas les numéros officiels")));
        QVERIFY(note.contains(b.m.ctx.Dossier_Programme));
        QVERIFY(note.contains(QString::fromUtf8("« Remplacer la liste des Mairies »")));
        // The next start says nothing.
        b.m.messages.Oublie();
        // A second window on the same context plays the restart: settings and files stay as the
        // first start left them. The new window is built before the assignment destroys the old
        // one, so both exist for a moment.
        b.f = std::make_unique<Fenetre_Main>(b.m.ctx);
        b.Demarre();
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    void premier_lancement() {
        // The braces matter: with QString() in their place, C++ would read the line as the
        // declaration of a function named b.
        Banc_Main b(QString{});
        // Starts as true so that the check below also fails if the message callback never runs.
        bool visible_au_message = true;
        b.m.messages.a_l_affichage = [&](const QString&) { visible_au_message = b.f->isVisible(); };
        b.Demarre();
        // Equality with a one-item list also proves that no other message, such as the note on the
        // list of mairies, joins the first-run text.
        QCOMPARE(b.m.messages.textes, QStringList{Premiere});
        QVERIFY(!visible_au_message);
        QCOMPARE(b.f->windowTitle(), QStringLiteral("  QEL_VKR    Revision  1.0.0"));
        QCOMPARE(b.m.reglages.Lit("Setup ", "Chemin Repertoire", "?"), b.m.ctx.Dossier_Programme);
        QCOMPARE(b.m.reglages.Lit("Setup FXXXX", "Revision", "?"), QStringLiteral(" 1.0.0"));
        // With no station yet, the list still holds one row, made of two spaces, so a count of 1
        // does not mean one contact here.
        QCOMPARE(b.Nombre(), 1);
        QCOMPARE(b.Texte(0), QStringLiteral("  "));
        QCOMPARE(b.B("Bande_A")->currentText(), QStringLiteral("1.8 Mhz"));
        QCOMPARE(b.B("Mode_A")->currentText(), QStringLiteral("SSB"));
        QCOMPARE(b.C<QLabel>("I_Station")->text(), QStringLiteral("FXXXX"));
        // No log is created on a first run.
        QVERIFY(b.m.Fichiers_Presents().isEmpty());
    }

    void textes_de_la_fenetre() {
        Banc_Main b;
        b.Demarre();
        // The status bar's height depends on the style and font, so it is added to the fixed 553
        // rather than counted in it.
        QCOMPARE(b.f->size(), QSize(939, 553 + b.f->statusBar()->height()));
        QCOMPARE(b.C<QLabel>("Label2")->text(), QStringLiteral("INDICATIF DE LA STATION  : "));
        QCOMPARE(b.C<QGroupBox>("Frame3")->title(),
                 QStringLiteral("Saisie ou modification d'un QSO"));
        const QString entete = b.C<QLabel>("Label_Liste_QSO")->text();
        // Counts UTF-16 units, not bytes: the degree sign counts for one here but takes two bytes
        // in UTF-8.
        QCOMPARE(entete.size(), 193);
        QVERIFY(entete.startsWith(QString::fromUtf8("   N°   Indicatif")));
        QVERIFY(entete.endsWith(QStringLiteral("QSL Reg")));
        QCOMPARE(b.Liste()->toolTip(),
                 QString::fromUtf8("Un click sur un QSO pour l'afficher ou le supprimer, un double "
                                   "click pour l'éditer"));
        QCOMPARE(b.C<QPushButton>("Annule_Saisie")->toolTip(),
                 QString::fromUtf8("Permet d'annuler la saisie d'un Code Postal contacté"));
        const QStringList boutons{"Valide_A",      "Efface_A",  "Ajout_QSO",
                                  "Annule_Saisie", "Recherche", "QSL"};
        const QStringList textes{"Valider le QSO",   "Effacer saisie en cours", "Inserer un QSO",
                                 "Supprimer un QSO", "Rechercher un QSO",       "Gestion des QSL"};
        // The two lists go by position, so a button added to one needs its caption at the same
        // index in the other.
        for (int i = 0; i < boutons.size(); ++i)
            QCOMPARE(b.C<QPushButton>(qPrintable(boutons[i]))->text(), textes[i]);
        QStringList menus;
        // The ampersand only marks the keyboard shortcut letter. It is removed from the copy that
        // text() returns, so the menu itself is not changed.
        for (QAction* a : b.f->menuBar()->actions())
            menus.append(a->text().remove(QLatin1Char('&')));
        // The extra parentheses are needed because QCOMPARE is a macro: without them, the commas
        // inside the braces would split the list into several arguments.
        QCOMPARE(menus, (QStringList{"Fichier", "Station", "Imprimer", "Enregistrer", "Afficher",
                                     "Carte", "Statistiques", "Diplome VKR", "Aide"}));
        QCOMPARE(b.f->findChild<QAction*>("Mnu_Quitter")->text().remove(QLatin1Char('&')),
                 QStringLiteral("Quitter QEL_VKR"));
        QCOMPARE(b.f->findChild<QAction*>("MNU_Apropos")->text().remove(QLatin1Char('&')),
                 QStringLiteral("A Propos"));
        QCOMPARE(b.f->findChild<QAction*>("Mnu_Regions_contacte")->text().remove(QLatin1Char('&')),
                 QString::fromUtf8("Des Regions contactées"));
        // Every caption names its field.
        QCOMPARE(b.C<QLabel>("Label4")->buddy(), b.C("Rem_A"));
    }

    void station_avec_bande_et_mode() {
        Banc_Main b("F4ABC", Cinq_Lignes());
        // Settings hold positions in the boxes, counted from 0, not texts: mode 1 is CW, after
        // SSB, and band 4 is 14 Mhz.
        b.m.reglages.Ecrit("Setup F4ABC", "bande Utilisee", "4");
        b.m.reglages.Ecrit("Setup F4ABC", "Mode Utilise", "1");
        b.Demarre();
        QVERIFY(b.m.messages.textes.isEmpty());
        QCOMPARE(b.B("Bande_A")->currentText(), QStringLiteral("14 Mhz"));
        QCOMPARE(b.B("Mode_A")->currentText(), QStringLiteral("CW"));
        QCOMPARE(b.Nombre(), 6);
        // Courante counts from 0 while the number shown in the row counts from 1, so the last of
        // six lines is row 5 and is formatted with 6.
        QCOMPARE(b.Courante(), 5);
        QCOMPARE(b.f->Ligne_Selectionnee_Octets(), Formate_Ligne_Affichage(Cinq_Lignes()[5], 6));
        QVERIFY(b.E("Ind_A")->text().isEmpty());
        QVERIFY(b.E("Ind_A")->isEnabled());
        QVERIFY(b.E("Ind_A")->hasFocus());
        // The colour follows the enabled state: Ind_A is open for typing, Ref_A is not. Ind_A
        // takes the second colour too once a contact is displayed, as
        // selection_de_la_cinquieme_ligne checks.
        QCOMPARE(b.Couleur("Ind_A"), QColor(192, 255, 192));
        QCOMPARE(b.Couleur("Ref_A"), QColor(255, 255, 192));
        QVERIFY(!b.E("Ref_A")->isEnabled());
        QCOMPARE(b.E("Distr_A")->text(), QStringLiteral("  "));
        QVERIFY(!b.C("Annule_Saisie")->isEnabled());
        QVERIFY(!b.C("Valide_A")->isEnabled());
        QCOMPARE(b.Mode_Aff(), QStringLiteral("Saisie QSO"));
        // The last row is highlighted, yet no contact counts as selected until the user picks one;
        // that is why Annule_Saisie is still disabled above.
        QVERIFY(!b.f->QSO_Selectionne());
        QCOMPARE(b.m.reglages.Lit("Setup F4ABC", "Revision", "?"), QStringLiteral(" 1.0.0"));
    }

    void position_hors_liste_laisse_la_boite() {
        Banc_Main b("F4ABC", Cinq_Lignes());
        // The two bad positions end differently. 12 is beyond the list and is ignored, whereas -1
        // is Qt's own index for no choice and leaves the mode box with nothing selected.
        b.m.reglages.Ecrit("Setup F4ABC", "bande Utilisee", "12");
        b.m.reglages.Ecrit("Setup F4ABC", "Mode Utilise", "-1");
        b.Demarre();
        // The box keeps what the last line's display left in it.
        QCOMPARE(b.B("Bande_A")->currentText(), QStringLiteral("14 Mhz"));
        QCOMPARE(b.B("Mode_A")->currentIndex(), -1);
    }

    void selection_de_la_cinquieme_ligne() {
        Banc_Main b("F4ABC", Cinq_Lignes());
        b.Demarre();
        // Rows count from 0, so 4 is IK2EEE. Its time, Distr_A, band, mode and mark are given in
        // Cinq_Lignes; the first name, report and remark come from Ligne_Test's defaults.
        b.Clic_Ligne(4);
        QCOMPARE(b.E("Ind_A")->text(), QStringLiteral("IK2EEE"));
        QCOMPARE(b.E("Prenom_A")->text(), QStringLiteral("MARIO"));
        QCOMPARE(b.E("Ref_A")->text(), QStringLiteral("0005"));
        QCOMPARE(b.E("Distr_A")->text(), QStringLiteral("TO"));
        QCOMPARE(b.E("Loc_A")->text(), QStringLiteral("LO"));
        QCOMPARE(b.E("Date_A")->text(), QStringLiteral("14/05/07"));
        QCOMPARE(b.E("Heure_A")->text(), QStringLiteral("08:15"));
        QCOMPARE(b.B("Mode_A")->currentText(), QStringLiteral("CW"));
        QCOMPARE(b.B("Bande_A")->currentText(), QStringLiteral("7.0 Mhz"));
        QCOMPARE(b.E("RST_A")->text(), QStringLiteral("59"));
        QCOMPARE(b.E("Rem_A")->text(), QStringLiteral("MILANO"));
        QVERIFY(b.C<QCheckBox>("QSL_A")->isChecked());
        QVERIFY(!b.E("Ind_A")->isEnabled());
        QVERIFY(!b.E("Ref_A")->isEnabled());
        QCOMPARE(b.Couleur("Ind_A"), QColor(255, 255, 192));
        QCOMPARE(b.Mode_Aff(), QStringLiteral("Affichage QSO"));
        QVERIFY(b.C("Annule_Saisie")->isEnabled());
        QVERIFY(b.f->QSO_Selectionne());
        // A line without the mark leaves the box unchecked; arrows select too.
        QTest::keyClick(b.Liste(), Qt::Key_Down);
        QCOMPARE(b.E("Ind_A")->text(), QStringLiteral("IK2FFF"));
        QVERIFY(!b.C<QCheckBox>("QSL_A")->isChecked());
    }

    void efface_pendant_une_modification() {
        Banc_Main b("F4ABC", Cinq_Lignes());
        b.Demarre();
        // Taken after the start and before the edit, so the last check compares the log byte for
        // byte across the abandoned change.
        const QByteArray avant = b.m.Lit_Log();
        b.Double_Clic_Ligne(2);
        QCOMPARE(b.Mode_Aff(), QStringLiteral("Modification QSO"));
        b.E("RST_A")->setText("33");
        b.Clic("Efface_A");
        QCOMPARE(b.Mode_Aff(), QStringLiteral("Saisie QSO"));
        QVERIFY(b.E("Ind_A")->text().isEmpty());
        // The typed 33 must be gone: clearing returns the field to 59 and locks it, besides
        // leaving the modification mode.
        QCOMPARE(b.E("RST_A")->text(), QStringLiteral("59"));
        QVERIFY(!b.E("RST_A")->isEnabled());
        QVERIFY(!b.f->Edition_En_Cours());
        QCOMPARE(b.m.Lit_Log(), avant);
    }

    void horloge() {
        Banc_Main b;
        b.m.horloge.Regle(QDateTime(QDate(2007, 5, 12), QTime(12, 48, 30), Qt::UTC));
        // In seconds: 7200 is two hours, which turns 12:48 UTC into 14:48 local time.
        b.m.horloge.Decalage(7200);
        b.f->Demarre();
        QVERIFY(b.C<QLabel>("Label33")->text().isEmpty());
        // The labels are still empty right after Demarre and fill in later from the event loop, so
        // this one is polled for up to 2500 ms. The next two are read without waiting, which
        // requires all three to be filled in the same pass.
        QTRY_COMPARE_WITH_TIMEOUT(b.C<QLabel>("Label37")->text(), QStringLiteral("12:48 Utc"),
                                  2500);
        QCOMPARE(b.C<QLabel>("Label34")->text(), QStringLiteral("14:48 Loc"));
        QCOMPARE(b.C<QLabel>("Label33")->text(), QStringLiteral("12/05/07"));
    }

    void log_absent_cree_vide() {
        // Unlike a first run, which creates no log, a known station whose log is missing gets an
        // empty one without a message, and can type a contact at once.
        Banc_Main b("F4ABC", {}, false);
        b.Demarre();
        QVERIFY(b.m.messages.textes.isEmpty());
        QCOMPARE(b.Nombre(), 0);
        QVERIFY(b.m.Fichiers_Presents().contains("F4ABC_VKR.log"));
        QVERIFY(b.E("Ind_A")->isEnabled());
    }

    void log_illisible_signale() {
        Banc_Main b("F4ABC", Cinq_Lignes());
        // Set before Demarre so that loading the log fails. The user gets one message naming the
        // file and an empty list, but entry stays open.
        b.m.fichiers.panne_lecture = true;
        b.Demarre();
        QCOMPARE(b.m.messages.textes.size(), 1);
        QVERIFY(b.m.messages.textes[0].contains("F4ABC_VKR.log"));
        QCOMPARE(b.Nombre(), 0);
        QVERIFY(b.E("Ind_A")->isEnabled());
    }

    void fermeture_ferme_tout() {
        Banc_Main b;
        b.Demarre();
        // QPointer becomes null when the label is destroyed, which lets the test see the end of a
        // window it does not own.
        QPointer<QWidget> autre = b.m.ctx.fenetres.Montre("Regions_Contacte", [] {
            auto* w = new QLabel("stat");
            w->setAttribute(Qt::WA_DeleteOnClose);
            return w;
        });
        // The spy must exist before the command runs, as it records only later signals. The main
        // window is hidden by the command but not destroyed, so it can still be queried.
        QSignalSpy fin(b.f.get(), &Fenetre_Main::Fermee);
        b.f->findChild<QAction*>("Mnu_Quitter")->trigger();
        QCOMPARE(fin.count(), 1);
        QVERIFY(!b.f->isVisible());
        // WA_DeleteOnClose deletes through the event loop, not inside close(), so the pointer has
        // to be polled.
        QTRY_VERIFY(autre.isNull());
    }
};
QEL_TEST(Test_Demarrage)
#include "test_demarrage.moc"
