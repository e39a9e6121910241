/*
 * Drives the main window through its display, modification, insertion and deletion modes and
 * checks what each action leaves in the log. init builds a bench with five logged contacts before
 * each test or data row and cleanup destroys it, so no test sees another's log. A typical test
 * picks a row, fills fields, presses Valide_A or Annule_Saisie, then compares Lignes() with
 * Cinq_Contacts() changed in one place. Answers are queued in messages.reponses before the click
 * that raises the question. Rows count from 0, while Colonnes counts from 1 with both ends
 * included.
 */
#include "banc_main.h"
#include "commun/registre.h"
#include "entry/chaine_saisie.h"
#include "log/fiche_qso.h"

#include <QPaintEvent>

class Test_Modes : public QObject {
    Q_OBJECT
    std::unique_ptr<Banc_Main> b;
    // Reads the log again at each call, so a list kept in a variable is a snapshot from before or
    // after an action, not a live view.
    QList<QByteArray> Lignes() const { return Decoupe_Lignes(b->m.Lit_Log()); }

private slots:
    // Qt Test runs init and cleanup around each test function, and around each row when a function
    // named with _data feeds it. The first-name list is written before Demarre so that it is
    // already in place when the window starts.
    void init() {
        b = std::make_unique<Banc_Main>("F4ABC", Cinq_Contacts());
        b->m.Ecrit_Fichier("Liste_Prenom.txt", "IK2CCC          MARIO\r\n");
        b->Demarre();
    }
    void cleanup() { b.reset(); }

    // Row 2 is IK2CCC. A modification opens the whole entry area at once, unlike a new contact,
    // whose fields open one after the other as Enter is pressed.
    void double_clic_ouvre_en_modification() {
        b->Double_Clic_Ligne(2);
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Modification QSO"));
        for (const char* n : {"Ind_A", "Prenom_A", "Ref_A", "Distr_A", "Loc_A", "Date_A", "Heure_A",
                              "Mode_A", "Bande_A", "RST_A", "RSTE_A", "Rem_A", "QSL_A", "Valide_A"})
            QVERIFY2(b->C(n)->isEnabled(), n);
        QVERIFY(b->E("Ind_A")->hasFocus());
        QCOMPARE(b->Couleur("Ind_A"), QColor(192, 255, 192));
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2CCC"));
        QVERIFY(b->f->Edition_En_Cours());
        // A second double click changes nothing.
        b->E("RST_A")->setText("44");
        // The row is the one already being modified. Loading it again from the log would bring
        // back the logged report and lose the 44 just typed.
        b->Double_Clic_Ligne(2);
        QCOMPARE(b->E("RST_A")->text(), QStringLiteral("44"));
    }

    // The log must keep its order: the changed line goes back to index 2 and the other four stay
    // identical byte for byte.
    void modification_de_la_troisieme_reste_troisieme() {
        b->Double_Clic_Ligne(2);
        b->E("RST_A")->setText("33");
        b->m.messages.reponses = {true};
        b->Clic("Valide_A");
        QList<QByteArray> attendu = Cinq_Contacts();
        // Offset 67 counted from 0 is column 68, the start of the three-column report, so "33" is
        // padded to "33 ". Replacing three bytes by three keeps the line's length and the columns
        // that follow.
        attendu[2].replace(67, 3, "33 ");
        QCOMPARE(Lignes(), attendu);
        QCOMPARE(b->Nombre(), 5);
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Saisie QSO"));
        QVERIFY(b->E("Ind_A")->text().isEmpty());
        // Every commit remembers the first name, an unchanged one too.
        QCOMPARE(b->m.Lit_Fichier("Liste_Prenom.txt"), QByteArray("IK2CCC          MARIO\r\n"));
    }

    // A first name left by an earlier look-up must not leak into the next commit. IK2ZZZ is looked
    // up and abandoned, then two logged contacts are committed, and the list must end with one
    // line for each of these two and none for IK2ZZZ.
    void modification_sans_doubler_ni_perdre_le_prenom() {
        b->Saisit("Ind_A", "IK2ZZZ"); // an earlier look-up for an unknown callsign
        b->f->Efface();
        b->Double_Clic_Ligne(2);
        // setText bypasses the upper-casing done on keys, so the PAOLO expected in the list shows
        // that the commit converts the name itself. It replaces MARIO on the existing IK2CCC line
        // instead of adding a second one.
        b->E("Prenom_A")->setText("paolo");
        b->Clic("Valide_A");
        QCOMPARE(b->m.Lit_Fichier("Liste_Prenom.txt"), QByteArray("IK2CCC          PAOLO\r\n"));
        // IK2BBB is not in the first-name list yet, so its name is added after the existing line.
        // Nothing is typed: MARIO comes from the contact that was opened.
        b->Double_Clic_Ligne(1);
        b->Clic("Valide_A");
        QCOMPARE(b->m.Lit_Fichier("Liste_Prenom.txt"),
                 QByteArray("IK2CCC          PAOLO\r\nIK2BBB          MARIO\r\n"));
    }

    // A commit writes to the row selected at that moment, not to the row that was opened. Clicking
    // row 4 while row 2 is being modified keeps the typed fields on screen but moves the target.
    void clic_pendant_une_modification_remplace_la_ligne_cliquee() {
        b->Double_Clic_Ligne(2);
        b->E("RST_A")->setText("33");
        b->Clic_Ligne(4);
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Affichage QSO"));
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2CCC"));
        QCOMPARE(b->E("RST_A")->text(), QStringLiteral("33"));
        b->Clic("Valide_A");
        QList<QByteArray> attendu = Cinq_Contacts();
        // Row 4 becomes a copy of contact 2 with report 33, while row 2 keeps its logged report.
        // The log still has five lines, and the contact formerly in row 4 is gone.
        attendu[4] = attendu[2];
        attendu[4].replace(67, 3, "33 ");
        QCOMPARE(Lignes(), attendu);
    }

    // An inserted contact is placed by its date and hour, not at the selected row, which is the
    // last one at start. 12/05/07 09:30 falls just before the contact at index 2, so the new line
    // takes index 2 and the old one moves to 3.
    void insertion_entre_deux_lignes() {
        b->Clic("Ajout_QSO");
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Insertion QSO"));
        QVERIFY(b->E("Ind_A")->hasFocus());
        b->Saisit("Ind_A", "I1NEW");
        b->Saisit("Prenom_A", "");
        b->Saisit("Ref_A", "0999");
        // The reference 0999 gives no province or region here, so Enter stops at Distr_A and both
        // must be typed. In insertion the date and hour are typed as well.
        QCOMPARE(b->Focus(), b->C("Distr_A"));
        b->Saisit("Distr_A", "TO", true);
        b->Saisit("Loc_A", "PI", true);
        b->Saisit("Date_A", "12/05/07");
        b->Saisit("Heure_A", "09:30");
        // An empty text followed by Enter accepts what the box already holds, so mode, band and
        // reports keep their defaults.
        b->Saisit("Mode_A", "");
        b->Saisit("Bande_A", "");
        b->Saisit("RST_A", "");
        b->Saisit("RSTE_A", "");
        b->Saisit("Rem_A", "TORINO");
        QTest::keyClick(b->C("QSL_A"), Qt::Key_Return);
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
        const QList<QByteArray> l = Lignes();
        QCOMPARE(l.size(), 6);
        QCOMPARE(Colonnes(l[2], 1, 12), QByteArray("I1NEW       "));
        QCOMPARE(Colonnes(l[2], 41, 54), QByteArray("12/05/07 09:30"));
        QCOMPARE(l[3], Cinq_Contacts()[2]);
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Saisie QSO"));
        // The mode must be left after the commit, otherwise the next contact typed would be
        // inserted by date too.
        QVERIFY(!b->f->Mode_Insertion());
    }

    // A displayed contact is a possible target for a commit. Ajout_QSO has to drop that selection
    // and empty the fields, or the new contact would overwrite row 1.
    void inserer_depuis_un_contact_affiche_ne_le_remplace_pas() {
        b->Clic_Ligne(1);
        QVERIFY(b->f->QSO_Selectionne());
        b->Clic("Ajout_QSO");
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Insertion QSO"));
        QVERIFY(!b->f->QSO_Selectionne());
        QVERIFY(b->E("Ind_A")->isEnabled());
        QVERIFY(b->E("Ind_A")->text().isEmpty());
        b->Saisit("Ind_A", "I1NEW");
        b->Saisit("Prenom_A", "");
        b->Saisit("Ref_A", "0999");
        b->Saisit("Distr_A", "TO", true);
        b->Saisit("Loc_A", "PI", true);
        // This date puts the new contact after the five others, so the first five lines can be
        // compared as a block with the starting log.
        b->Saisit("Date_A", "01/01/08");
        b->Saisit("Heure_A", "09:30");
        for (const char* n : {"Mode_A", "Bande_A", "RST_A", "RSTE_A", "Rem_A"})
            b->Saisit(n, "");
        QTest::keyClick(b->C("QSL_A"), Qt::Key_Return);
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
        QCOMPARE(Lignes().mid(0, 5), Cinq_Contacts());
        QCOMPARE(Lignes().size(), 6);
    }

    void suppression_data() {
        QTest::addColumn<bool>("oui");
        QTest::newRow("Oui") << true;
        QTest::newRow("Non") << false;
    }
    // Runs the deletion of row 1 with both answers. After No the log and the count stay as they
    // were; after Yes one line goes and the entry area returns to a new contact. The button ends
    // up disabled in both cases, so a second press cannot delete another row.
    void suppression() {
        QFETCH(bool, oui);
        b->Clic_Ligne(1);
        b->m.messages.reponses = {oui};
        b->Clic("Annule_Saisie");
        QCOMPARE(b->m.messages.questions, QStringList{"Voulez vous Supprimer ce QSO ?"});
        QList<QByteArray> attendu = Cinq_Contacts();
        if (oui)
            attendu.removeAt(1);
        QCOMPARE(Lignes(), attendu);
        QCOMPARE(b->Nombre(), attendu.size());
        QVERIFY(!b->C("Annule_Saisie")->isEnabled());
        if (oui) {
            // Rows are renumbered after the deletion: IK2CCC, formerly third, now shows number 2.
            // Four rows are left, so current row 3 is the last one.
            QCOMPARE(b->Texte(1).left(19), QStringLiteral("    2  IK2CCC      "));
            QCOMPARE(b->Courante(), 3);
            // The entry area is cleared: the deleted contact cannot be committed.
            QVERIFY(b->E("Ind_A")->text().isEmpty());
            QVERIFY(b->E("Ind_A")->hasFocus());
            QCOMPARE(b->Mode_Aff(), QStringLiteral("Saisie QSO"));
            QVERIFY(!b->f->QSO_Selectionne());
            QCOMPARE(b->B("Bande_A")->currentText(), QStringLiteral("1.8 Mhz"));
        }
        // No temporary file may stay beside the log, whichever answer was given.
        QVERIFY(!b->m.Fichiers_Presents().contains("Temporaire.txt"));
    }

    // Right after a commit the list shows the contact just logged; once a
    // new one is being typed, "Supprimer un QSO" no longer deletes it.
    void supprimer_apres_un_enregistrement_data() {
        QTest::addColumn<bool>("au_clavier"); // else filled as a spot fills it
        QTest::newRow("frappe") << true;
        QTest::newRow("rempli") << false;
    }
    // Covers the two ways text reaches the callsign field, by key events and through Ecrit. Each
    // must disable the delete button, because the contact shown in the list is no longer the one
    // in the entry area. Both ways also give "IK2" from "ik2".
    void supprimer_apres_un_enregistrement() {
        QFETCH(bool, au_clavier);
        b->Saisit("Ind_A", "I1NEW");
        b->Saisit("Prenom_A", "");
        b->Saisit("Ref_A", "0999");
        for (const char* n : {"Mode_A", "Bande_A", "RST_A", "RSTE_A", "Rem_A"})
            b->Saisit(n, "");
        QTest::keyClick(b->C("QSL_A"), Qt::Key_Return);
        b->m.messages.reponses = {true};
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
        const QList<QByteArray> six = Lignes();
        QCOMPARE(six.size(), 6);
        if (au_clavier)
            QTest::keyClicks(b->E("Ind_A"), "ik2");
        else
            QVERIFY(b->f->Saisie().Ecrit(Chaine_Saisie::Champ::Ind_A, "ik2"));
        QVERIFY(!b->C("Annule_Saisie")->isEnabled());
        b->m.messages.Oublie();
        // The queued yes makes the check strict: if the click did raise the question, the contact
        // would really be deleted and the log comparison below would fail.
        b->m.messages.reponses = {true};
        b->Clic("Annule_Saisie");
        QVERIFY(b->m.messages.questions.isEmpty());
        QCOMPARE(Lignes(), six);
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2"));
        // Shown again from the list, it may be deleted.
        b->Clic_Ligne(5);
        QVERIFY(b->C("Annule_Saisie")->isEnabled());
        b->m.messages.reponses = {true};
        b->Clic("Annule_Saisie");
        QCOMPARE(Lignes(), six.mid(0, 5));
    }

    // The list from the keyboard: Enter or F2 as a double click, Delete as
    // "Supprimer un QSO".
    void touches_de_la_liste_data() {
        QTest::addColumn<int>("touche");
        QTest::newRow("Entree") << int(Qt::Key_Return);
        QTest::newRow("Entree du pave") << int(Qt::Key_Enter);
        QTest::newRow("F2") << int(Qt::Key_F2);
    }
    // At start the last row, 4, is selected, so Up moves to row 3, IK2DDD. The key must open that
    // row exactly as a double click does, with focus moved from the list to Ind_A.
    void touches_de_la_liste() {
        QFETCH(int, touche);
        b->Liste()->setFocus();
        QTest::keyClick(b->Liste(), Qt::Key_Up); // from the last line, selected at start
        QTest::keyClick(b->Liste(), Qt::Key(touche));
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Modification QSO"));
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2DDD"));
        QVERIFY(b->E("Ind_A")->hasFocus());
        b->E("RST_A")->setText("33");
        b->Clic("Valide_A");
        QCOMPARE(Colonnes(Lignes()[3], 68, 70), QByteArray("33 "));
        QCOMPARE(Lignes().size(), 5);
    }

    // Home selects row 0, which is then refused. The highlight must stay there after the refusal,
    // since the following Down has to reach row 1, the line expected to disappear.
    void suppr_dans_la_liste_demande_puis_supprime() {
        b->Liste()->setFocus();
        QTest::keyClick(b->Liste(), Qt::Key_Home);
        // No: nothing changes.
        b->m.messages.reponses = {false};
        QTest::keyClick(b->Liste(), Qt::Key_Delete);
        QCOMPARE(b->m.messages.questions, QStringList{"Voulez vous Supprimer ce QSO ?"});
        QCOMPARE(Lignes(), Cinq_Contacts());
        QTest::keyClick(b->Liste(), Qt::Key_Down);
        b->m.messages.reponses = {true};
        QTest::keyClick(b->Liste(), Qt::Key_Delete);
        QList<QByteArray> attendu = Cinq_Contacts();
        attendu.removeAt(1);
        QCOMPARE(Lignes(), attendu);
        QCOMPARE(b->Nombre(), 4);
    }

    // With an empty log these keys do nothing and show no message, while a double click in an
    // empty list does tell the user to click on a line.
    void touches_de_la_liste_sans_ligne_choisie() {
        Banc_Main vide("F4ABC", {});
        vide.Demarre();
        vide.Liste()->setFocus();
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_F2, Qt::Key_Delete})
            QTest::keyClick(vide.Liste(), k);
        QCOMPARE(vide.Mode_Aff(), QStringLiteral("Saisie QSO"));
        QVERIFY(vide.m.messages.textes.isEmpty());
    }

    // A town hall of the list gives the province and region: Enter in the
    // reference goes on to the date; one the list lacks leaves them to type.
    void reference_de_la_liste_saute_province_et_region_data() {
        QTest::addColumn<bool>("insertion");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("suivant");
        QTest::newRow("modification, listee") << false << "4783"
                                              << "Date_A";
        QTest::newRow("modification, absente") << false << "ABCD"
                                               << "Distr_A";
        QTest::newRow("insertion, listee") << true << "4783"
                                           << "Date_A";
        QTest::newRow("insertion, absente") << true << "ABCD"
                                            << "Distr_A";
    }
    // The town hall list is written after the window has started, so the look-up has to read it
    // when the reference is entered. In modification the new reference replaces the logged one,
    // and for 4783 the province and region become FC and ER.
    void reference_de_la_liste_saute_province_et_region() {
        QFETCH(bool, insertion);
        QFETCH(QString, reference);
        QFETCH(QString, suivant);
        // The layout is fixed: four spaces, the reference, seven spaces, the name padded to 33,
        // then the province and, ten spaces later, the region. A name of another width would shift
        // the last two out of their columns.
        b->m.Ecrit_Fichier("Liste_Mairie.txt", "    4783       " +
                                                   QByteArray("Forli").leftJustified(33, ' ') +
                                                   " FC" + QByteArray(10, ' ') + "ER\r\n");
        if (insertion) {
            b->Clic("Ajout_QSO");
            b->Saisit("Ind_A", "IK2XYZ");
            b->Saisit("Prenom_A", "");
        } else {
            b->Double_Clic_Ligne(1);
        }
        b->Saisit("Ref_A", reference, true);
        QCOMPARE(b->Focus(), b->C(suivant.toLatin1().constData()));
        if (reference == "4783") {
            QCOMPARE(b->E("Distr_A")->text(), QStringLiteral("FC"));
            QCOMPARE(b->E("Loc_A")->text(), QStringLiteral("ER"));
        }
    }

    // A modified contact skips the chain: its band and mode are checked at
    // the commit, a text of its own kept only when it was logged so.
    void bande_tapee_en_modification() {
        b->Double_Clic_Ligne(0);
        b->B("Bande_A")->setEditText("15");
        // The log is read just before the commit so that the refusal can be checked byte for byte.
        // "15" names no band, so the commit stops before any question and sends the focus back to
        // the band.
        const QByteArray avant = b->m.Lit_Log();
        b->Clic("Valide_A");
        QCOMPARE(b->m.Lit_Log(), avant);
        QVERIFY(b->m.messages.questions.isEmpty());
        QVERIFY(b->m.messages.Dernier().startsWith("QRG inconnue"));
        QCOMPARE(b->Focus(), b->C("Bande_A"));
        // Other names of a known band or mode are converted at the commit: "20m" is logged as 14
        // Mhz and "rtty" as TTY.
        b->B("Bande_A")->setEditText("20m");
        b->B("Mode_A")->setEditText("rtty");
        b->Clic("Valide_A");
        QCOMPARE(Colonnes(Lignes()[0], 56, 66), QByteArray("TTY 14 Mhz "));
    }
    // Neither AM nor 5 Mhz is in the lists offered, and a new contact with AM is refused. An old
    // contact that already holds them must still accept another change, here the report, without
    // losing them.
    void bande_hors_liste_deja_au_log_gardee() {
        Banc_Main ancien("F4ABC", {Ligne_Test("IK2AAA", "0001", "10/05/07", "10:00", false, "MI",
                                              "5 Mhz", "AM")});
        ancien.Demarre();
        ancien.Double_Clic_Ligne(0);
        ancien.E("RST_A")->setText("33");
        ancien.Clic("Valide_A");
        const QByteArray ligne = Decoupe_Lignes(ancien.m.Lit_Log()).value(0);
        QCOMPARE(Colonnes(ligne, 56, 70), QByteArray("AM  5 Mhz   33 "));
    }

    // The limits are checked at the commit because setText puts in texts of any length. The
    // 58-character name exceeds 56 and the 14-character callsign exceeds 12; one message must list
    // both, and the texts stay uncut for the user to shorten.
    void trop_long_en_modification_refuse_sans_rien_perdre() {
        b->Double_Clic_Ligne(0);
        b->E("Rem_A")->setText(QString(58, 'N'));
        b->E("Ind_A")->setText("ABCDEFGHIJKLMN");
        const QByteArray avant = b->m.Lit_Log();
        b->Clic("Valide_A");
        QCOMPARE(b->m.Lit_Log(), avant);
        QVERIFY(b->m.messages.questions.isEmpty());
        QCOMPARE(b->m.messages.textes.size(), 1);
        QVERIFY(b->m.messages.textes[0].contains("\"Indicatif\" (12 caracteres maxi)"));
        QVERIFY(b->m.messages.textes[0].contains("\"Nom de la Mairie\" (56 caracteres maxi)"));
        QCOMPARE(b->E("Rem_A")->text(), QString(58, 'N'));
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Modification QSO"));
    }

    void enregistrement_en_echec_garde_la_saisie() {
        b->Double_Clic_Ligne(0);
        b->E("RST_A")->setText("33");
        // The failure is simulated at the rename. The log must keep its old bytes, and the typed
        // report and the enabled button must remain so that the user can try again.
        b->m.fichiers.panne_renommage = true;
        const QByteArray avant = b->m.Lit_Log();
        b->Clic("Valide_A");
        QCOMPARE(b->m.Lit_Log(), avant);
        QVERIFY(b->m.messages.Dernier().contains(QString::fromUtf8("n'a pas été modifié")));
        QCOMPARE(b->E("RST_A")->text(), QStringLiteral("33"));
        QVERIFY(b->C("Valide_A")->isEnabled());
        // The disk comes back: the same button stores it.
        b->m.fichiers.panne_renommage = false;
        b->Clic("Valide_A");
        QCOMPARE(Colonnes(Lignes()[0], 68, 70), QByteArray("33 "));
    }

    // Calls the two handlers with no line chosen. An empty list has no row to double-click, so the
    // signal is sent directly with an invalid index.
    void double_clic_sans_ligne() {
        Banc_Main vide("F4ABC", {});
        vide.Demarre();
        QCOMPARE(vide.Nombre(), 0);
        QVERIFY(vide.f->Ligne_Selectionnee_Octets().isEmpty());
        QMetaObject::invokeMethod(vide.Liste(), "doubleClicked", Q_ARG(QModelIndex, QModelIndex()));
        QCOMPARE(vide.m.messages.textes, QStringList{"Cliquez sur une ligne pour l'editer"});
        vide.m.messages.Oublie();
        // The button is disabled while no contact is selected. It is enabled by force to reach the
        // handler's own check, which must show a message instead of deleting.
        vide.C<QPushButton>("Annule_Saisie")->setEnabled(true);
        vide.Clic("Annule_Saisie");
        QCOMPARE(vide.m.messages.textes, QStringList{"Cliquez sur une ligne pour l'effacerer"});
    }

    void double_clic_hors_des_lignes_data() {
        QTest::addColumn<int>("lignes");
        QTest::addColumn<bool>("en_modification");
        QTest::newRow("liste vide") << 0 << false;
        QTest::newRow("sous la derniere ligne") << 5 << false;
        QTest::newRow("pendant une modification") << 5 << true;
    }
    // A double click on blank space asks the user to choose a line, except during a modification,
    // where it must do nothing: no message, same mode, and a commit still possible.
    void double_clic_hors_des_lignes() {
        QFETCH(int, lignes);
        QFETCH(bool, en_modification);
        Banc_Main v("F4ABC", Cinq_Contacts().mid(0, lignes));
        v.Demarre();
        if (en_modification)
            v.Double_Clic_Ligne(2);
        v.m.messages.Oublie();
        const QString mode = v.Mode_Aff();
        // With five rows the point lies 15 pixels below the last one; with none it is near the top
        // of the view. The two checks that follow make sure it is visible and on no row, otherwise
        // the double click would test something else.
        const QPoint dessous =
            lignes ? v.Rect(lignes - 1).bottomLeft() + QPoint(20, 15) : QPoint(20, 10);
        QVERIFY(v.Liste()->viewport()->rect().contains(dessous));
        QVERIFY(!v.Liste()->indexAt(dessous).isValid());
        QTest::mouseDClick(v.Liste()->viewport(), Qt::LeftButton, {}, dessous);
        QCOMPARE(v.m.messages.textes, en_modification ? QStringList{}
                                                      : QStringList{"Cliquez sur une ligne pour "
                                                                    "l'editer"});
        QCOMPARE(v.Mode_Aff(), mode);
        QCOMPARE(v.f->Edition_En_Cours(), en_modification);
        QCOMPARE(v.C("Valide_A")->isEnabled(), en_modification);
    }

    // Focus alone never selects: after a reload that left no current line,
    // tabbing into the list shows no contact.
    void tabulation_dans_la_liste_ne_selectionne_rien() {
        // Changing the station and loading the list leaves no current row, the state that this
        // test needs.
        b->f->Change_Station(QStringLiteral("F4ABC"));
        b->f->Charge_Liste_QSO();
        QCOMPARE(b->Courante(), -1);
        b->Liste()->setFocus(Qt::TabFocusReason);
        QVERIFY(b->Liste()->hasFocus());
        QVERIFY(b->Liste()->selectionModel()->selectedIndexes().isEmpty());
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Saisie QSO"));
        QVERIFY(!b->f->QSO_Selectionne());
        QVERIFY(b->E("Ind_A")->text().isEmpty());
        QVERIFY(!b->C("Annule_Saisie")->isEnabled());
        // A key that moves the highlight selects, as a click does.
        QTest::keyClick(b->Liste(), Qt::Key_Down);
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Affichage QSO"));
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2BBB"));
    }

    // A line selected from elsewhere (the search window) repaints the line
    // that lost the highlight, so one line only is drawn highlighted.
    void selection_du_programme_repeint_l_ancienne_ligne() {
        // Collects the areas repainted by the list. The filter returns false so that the painting
        // itself still takes place.
        struct Peintures : QObject {
            QRegion region;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    region += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } peintures;
        b->Clic_Ligne(4);
        b->Liste()->viewport()->installEventFilter(&peintures);
        // Paints still pending from the click on row 4 are handled first and then forgotten;
        // otherwise they would count as repaints of row 4 and the test would pass without proving
        // anything.
        QCoreApplication::processEvents();
        peintures.region = {};
        b->f->Selectionne_Ligne(1);
        // Painting comes later through the event loop, so the first check waits for it. The second
        // then looks for the old row in the same collected region.
        QTRY_VERIFY(peintures.region.intersects(b->Rect(1)));
        QVERIFY(peintures.region.intersects(b->Rect(4)));
        QCOMPARE(b->Liste()->selectionModel()->selectedRows(),
                 QModelIndexList{b->Liste()->model()->index(1, 0)});
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2BBB"));
    }
};
// Q_OBJECT is used in a .cpp here, so the generated moc code has to be included at the end, after
// the class is complete.
QEL_TEST(Test_Modes)
#include "test_modes.moc"
