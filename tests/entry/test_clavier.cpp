// The main window from the keyboard alone: a mnemonic on every menu and
// item, Alt+letter opening its menu without typing, F10, and the shortcuts.
#include "banc_main.h"
#include "commun/registre.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>

namespace {
// The underlined letter of a menu text, lower case; empty when there is
// none, or more than one.
QString Mnemonique(const QString& texte) {
    // Gathers the one letter found so far. "&Fichier" gives "f", "A&&B" gives nothing, and "&A&b"
    // gives nothing because a second mark makes the letter ambiguous.
    QString lettre;
    // Stopping one short keeps at(i + 1) in range. A lone "&" at the very end therefore marks no
    // letter.
    for (int i = 0; i + 1 < texte.size(); ++i) {
        if (texte.at(i) != QLatin1Char('&'))
            continue;
        if (texte.at(i + 1) == QLatin1Char('&')) {
            ++i; // "&&" shows one "&"
            continue;
        }
        if (!lettre.isEmpty())
            return {};
        lettre = texte.at(i + 1).toLower();
    }
    return lettre;
}

// Each clash or missing letter among the entries of one menu, and of the
// menus below it.
QStringList Fautes(const QString& chemin, const QList<QAction*>& actions) {
    // Calls itself for each submenu and adds its faults to the list. The path grows on the way
    // down, as in "barre > &Fichier > ...", so a message says where the entry sits.
    QStringList fautes;
    // Letters taken at this level, with the entry that took each. It is new for each call, since
    // the same letter may serve in two different menus. Mnemonique() lowers the case, so "&F" and
    // "&f" clash.
    QHash<QString, QString> prises;
    for (QAction* a : actions) {
        // Separators and hidden entries cannot be reached by a letter, so they neither need one
        // nor take one.
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString nom = chemin + QStringLiteral(" > ") + a->text();
        const QString m = Mnemonique(a->text());
        if (m.isEmpty())
            fautes.append(nom + QStringLiteral(" : pas de lettre soulignée unique"));
        else if (prises.contains(m))
            fautes.append(nom + QStringLiteral(" : « %1 » déjà pris par %2").arg(m, prises[m]));
        else
            prises.insert(m, a->text());
        if (a->menu())
            fautes += Fautes(nom, a->menu()->actions());
    }
    return fautes;
}

// One town hall, 0001, with its province and region filled in. That lets Enter in Ref_A go
// straight to Mode_A, which the tests below count on to reach the mode and band boxes.
QByteArray Liste_Mairies() {
    return "    0001 066001Acciano                           AQ AQ       AZ \r\n"
           "      1       21/12/2026\r\n";
}
} // namespace

class Test_Clavier : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
    }

    // Walks the menu bar as the program builds it, items added from code
    // included, so that a clash brought by a later item shows here.
    void chaque_menu_a_sa_lettre() {
        Banc_Main b;
        b.Demarre();
        // The faults are gathered and shown one per line, so a single run lists them together and
        // does not stop at the first.
        const QStringList fautes = Fautes(QStringLiteral("barre"), b.f->menuBar()->actions());
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QLatin1Char('\n'))));
        // The items that other features add are among those walked.
        for (const char* nom :
             {"Mnu_Ouvrir_Dossier", "Mnu_Cluster", "Mnu_Import_Adif", "Mnu_Restaurer",
              "Mnu_Annuler_Suppression", "Mnu_Transceiver", "Mnu_Taille_150"})
            QVERIFY2(!Mnemonique(b.f->findChild<QAction*>(nom)->text()).isEmpty(), nom);
    }

    // From the bar to an item two menus down by letters alone.
    void lettres_jusqu_a_un_sous_menu() {
        Banc_Main b;
        b.Demarre();
        // Clears the messages of the start, so that the one counted at the end comes from the
        // change of size.
        b.m.messages.Oublie();
        // Text is put in the box first to prove that none of the keys H, T and 5 ends up in it.
        QTest::keyClicks(b.E("Ind_A"), "ik2");
        QTest::keyClick(b.E("Ind_A"), Qt::Key_H, Qt::AltModifier);
        auto* afficher = b.f->findChild<QMenu*>("Menu_Afficher");
        // A menu opens through the event loop, so its visibility is polled. The next key must go
        // to the open menu and not to the main window.
        QTRY_VERIFY(afficher->isVisible());
        QTest::keyClick(afficher, Qt::Key_T);
        auto* taille = b.f->findChild<QMenu*>("Menu_Taille_Texte");
        QTRY_VERIFY(taille->isVisible());
        QTest::keyClick(taille, Qt::Key_5);
        QTRY_VERIFY(!afficher->isVisible());
        // This setting is not tied to a call sign: its section is "Setup " with the trailing
        // blank, unlike "Setup F4ABC". Without the blank it would be another section.
        QCOMPARE(b.m.reglages.Lit("Setup ", "Taille du texte", "?"), QStringLiteral("150"));
        QCOMPARE(b.m.messages.textes.size(), 1);
        QCOMPARE(b.E("Ind_A")->text(), QStringLiteral("IK2"));
    }

    // The letter is not always the initial: A belongs to Aide and S to Station, which leaves H for
    // Afficher and T for Statistiques. A letter changed in a menu must be changed here too.
    void alt_lettre_ouvre_son_menu_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Fichier") << int(Qt::Key_F) << "Menu_Fichier";
        QTest::newRow("Station") << int(Qt::Key_S) << "Menu_Station";
        QTest::newRow("Imprimer") << int(Qt::Key_I) << "Menu_Imprimer";
        QTest::newRow("Enregistrer") << int(Qt::Key_E) << "Menu_Enregistrer";
        QTest::newRow("Afficher") << int(Qt::Key_H) << "Menu_Afficher";
        QTest::newRow("Carte") << int(Qt::Key_C) << "Menu_Carte";
        QTest::newRow("Statistiques") << int(Qt::Key_T) << "Menu_Statistiques";
        QTest::newRow("Diplome VKR") << int(Qt::Key_D) << "Menu_Diplome";
        QTest::newRow("Aide") << int(Qt::Key_A) << "Menu_Aide";
    }
    void alt_lettre_ouvre_son_menu() {
        QFETCH(int, touche);
        QFETCH(QString, menu);
        Banc_Main b;
        b.Demarre();
        auto* ind = b.E("Ind_A");
        QTest::keyClicks(ind, "ik2");
        QTest::keyClick(ind, Qt::Key(touche), Qt::AltModifier);
        auto* m = b.f->findChild<QMenu*>(menu);
        QTRY_VERIFY(m->isVisible());
        // Checks that the bar itself follows: an open menu whose title is not the active one would
        // not pass.
        QCOMPARE(b.f->menuBar()->activeAction(), m->menuAction());
        // Upper case comes from the box. What matters is that the letter pressed with Alt was not
        // added.
        QCOMPARE(ind->text(), QStringLiteral("IK2"));
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    void alt_lettre_depuis_une_boite_et_sans_menu() {
        Banc_Main b;
        b.m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies());
        b.Demarre();
        // These three entries bring the chain to Mode_A, an editable list box, which handles keys
        // differently from a plain text box.
        b.Saisit("Ind_A", "IK2ABC");
        b.Saisit("Prenom_A", "");
        b.Saisit("Ref_A", "0001");
        auto* mode = b.B("Mode_A");
        QCOMPARE(b.Focus(), mode);
        const QString avant = mode->currentText();
        // A letter no menu has: nothing typed anywhere.
        QTest::keyClick(mode, Qt::Key_Z, Qt::AltModifier);
        // Ctrl with Alt is tried as well, since some keyboards send that pair for AltGr.
        QTest::keyClick(mode, Qt::Key_Z, Qt::AltModifier | Qt::ControlModifier);
        QCOMPARE(mode->currentText(), avant);
        // The same box must still let a letter that a menu does own through to the bar.
        QTest::keyClick(mode, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(b.f->findChild<QMenu*>("Menu_Fichier")->isVisible());
        QCOMPARE(mode->currentText(), avant);
        QCOMPARE(b.E("Ind_A")->text(), QStringLiteral("IK2ABC"));
    }

    void f10_ouvre_la_barre_des_menus() {
        Banc_Main b;
        b.Demarre();
        // F10 opens the first menu, Fichier, and the Right arrow then moves to its neighbour
        // Station. This follows the order of the bar, so a menu put between the two would break
        // the test.
        QTest::keyClick(b.E("Ind_A"), Qt::Key_F10);
        QTRY_VERIFY(b.f->findChild<QMenu*>("Menu_Fichier")->isVisible());
        // From there the arrows walk the bar.
        QTest::keyClick(b.f->findChild<QMenu*>("Menu_Fichier"), Qt::Key_Right);
        QTRY_VERIFY(b.f->findChild<QMenu*>("Menu_Station")->isVisible());
        QCOMPARE(b.E("Ind_A")->text(), QString());
    }

    // The modifiers travel as int, like the key, and are turned back into Qt types in the test, so
    // the columns need no type of their own.
    void raccourcis_ouvrent_leur_fenetre_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<QString>("fenetre");
        QTest::newRow("F1 mode d'emploi")
            << int(Qt::Key_F1) << int(Qt::NoModifier) << "Mode_Emploi";
        QTest::newRow("Ctrl+F recherche")
            << int(Qt::Key_F) << int(Qt::ControlModifier) << "Recherche_Indicatif";
    }
    void raccourcis_ouvrent_leur_fenetre() {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QFETCH(QString, fenetre);
        Banc_Main b;
        b.Demarre();
        QTest::keyClicks(b.E("Ind_A"), "IK2");
        QTest::keyClick(b.E("Ind_A"), Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        QWidget* w = b.m.ctx.fenetres.Ouverte(fenetre);
        QVERIFY(w && w->isVisible());
        // The shortcut works while a text box has the focus, and neither the F of Ctrl+F nor a
        // loss of text shows in it.
        QCOMPARE(b.E("Ind_A")->text(), QStringLiteral("IK2"));
    }

    void ctrl_q_quitte() {
        Banc_Main b;
        b.Demarre();
        // The spy must be in place before the key, or the signal would be missed. Exactly one is
        // expected: closing must not announce itself twice.
        QSignalSpy fermee(b.f.get(), &Fenetre_Main::Fermee);
        QTest::keyClick(b.E("Ind_A"), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(fermee.size(), 1);
        QVERIFY(!b.f->isVisible());
    }

    void echap_efface_la_saisie() {
        Banc_Main b;
        b.Demarre();
        b.Saisit("Ind_A", "IK2ABC");
        QTest::keyClicks(b.E("Prenom_A"), "mario");
        QTest::keyClick(b.E("Prenom_A"), Qt::Key_Escape);
        QCOMPARE(b.E("Ind_A")->text(), QString());
        QCOMPARE(b.E("Prenom_A")->text(), QString());
        // Prenom_A goes back to disabled: the chain starts over from Ind_A and does not merely
        // lose its texts.
        QVERIFY(!b.E("Prenom_A")->isEnabled());
        QCOMPARE(b.Focus(), b.E("Ind_A"));
        QCOMPARE(b.Mode_Aff(), QStringLiteral("Saisie QSO"));
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    // Escape leaves no text the list lacks in a band or mode box: the next
    // contact starts on the label the box remembers, and Enter takes it.
    void echap_rend_le_libelle_retenu_data() {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<bool>("refuse"); // Enter pressed, and the text refused
        QTest::addColumn<QString>("attendu");
        QTest::newRow("QRG refusée") << "Bande_A"
                                     << "15" << true << "7.0 Mhz";
        QTest::newRow("mode refusé") << "Mode_A"
                                     << "xyz" << true << "CW";
        // "20m" names a band, so typing it is enough to change what the box remembers: after
        // Escape it shows 14 Mhz and not the 7.0 Mhz it started on. "15" and "xyz" name nothing,
        // so the starting label returns.
        QTest::newRow("QRG tapée sans Entrée") << "Bande_A"
                                               << "20m" << false << "14 Mhz";
    }
    void echap_rend_le_libelle_retenu() {
        QFETCH(QString, boite);
        QFETCH(QString, tape);
        QFETCH(bool, refuse);
        QFETCH(QString, attendu);
        Banc_Main b;
        b.m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies());
        // Positions 2 and 1 make the boxes start on 7.0 Mhz and CW. They are set before Demarre()
        // so that the window starts with them.
        b.m.reglages.Ecrit("Setup F4ABC", "bande Utilisee", "2");
        b.m.reglages.Ecrit("Setup F4ABC", "Mode Utilise", "1");
        b.Demarre();
        const QByteArray nom = boite.toLatin1();
        // The box not under test is watched too: Escape must leave its label alone.
        QComboBox* autre = b.B(boite == "Mode_A" ? "Bande_A" : "Mode_A");
        const QString texte_autre = autre->currentText();
        // Brings the chain to the box under test and is run twice, before Escape and for the next
        // contact. Bande_A comes after Mode_A, so the mode is first passed with nothing typed. A
        // failed check inside leaves the lambda, not the test.
        const auto jusqu_a_la_boite = [&] {
            b.Saisit("Ind_A", "IK2ABC");
            b.Saisit("Prenom_A", "");
            b.Saisit("Ref_A", "0001");
            if (boite == "Bande_A")
                b.Saisit("Mode_A", "");
            QCOMPARE(b.Focus(), b.C(nom.constData()));
        };
        jusqu_a_la_boite();
        QTest::keyClicks(b.C(nom.constData()), tape);
        // Enter on a text the list lacks gives one message and keeps the focus. The row without
        // Enter skips this and goes straight to Escape.
        if (refuse) {
            QTest::keyClick(b.C(nom.constData()), Qt::Key_Return);
            QCOMPARE(b.m.messages.textes.size(), 1);
            QCOMPARE(b.Focus(), b.C(nom.constData()));
        }
        QTest::keyClick(b.C(nom.constData()), Qt::Key_Escape);
        QCOMPARE(b.Focus(), b.E("Ind_A"));
        QCOMPARE(b.B(nom.constData())->currentText(), attendu);
        QCOMPARE(autre->currentText(), texte_autre);
        // Forgets the refusal of the first pass, so that the check below speaks for the second
        // pass alone.
        b.m.messages.Oublie();
        jusqu_a_la_boite();
        QTest::keyClick(b.C(nom.constData()), Qt::Key_Return);
        QVERIFY2(b.m.messages.textes.isEmpty(), qPrintable(b.m.messages.textes.join('\n')));
        QCOMPARE(b.B(nom.constData())->currentText(), attendu);
        // The focus has moved on, so Enter really accepted the label shown and was not just
        // ignored.
        QVERIFY(b.Focus() != b.C(nom.constData()));
    }

    // Escape there closes the open list only; the contact typed stays.
    void echap_dans_une_liste_ouverte() {
        Banc_Main b;
        b.m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies());
        b.Demarre();
        b.Saisit("Ind_A", "IK2ABC");
        b.Saisit("Prenom_A", "");
        b.Saisit("Ref_A", "0001");
        auto* mode = b.B("Mode_A");
        mode->showPopup();
        QTRY_VERIFY(mode->view()->isVisible());
        // Sent to the list's own view, which holds the keyboard while the list is open, and not to
        // the box behind it.
        QTest::keyClick(mode->view(), Qt::Key_Escape);
        QTRY_VERIFY(!mode->view()->isVisible());
        QCOMPARE(b.E("Ind_A")->text(), QStringLiteral("IK2ABC"));
        QCOMPARE(b.E("Ref_A")->text(), QStringLiteral("0001"));
        QVERIFY(mode->isEnabled());
    }

    // Escape closes each secondary window, from whichever control has the
    // focus; the main window stays as it was.
    void echap_ferme_chaque_fenetre_data() {
        // The rows come from Fenetres_Secondaires, pairs of opener and window name. A pair added
        // there is tested here and in the screen size test without further change.
        QTest::addColumn<QString>("ouvre"); // the item or button that opens it
        QTest::addColumn<QString>("fenetre");
        for (const auto& l : Fenetres_Secondaires)
            QTest::newRow(l[1]) << l[0] << l[1];
    }
    void echap_ferme_chaque_fenetre() {
        QFETCH(QString, ouvre);
        QFETCH(QString, fenetre);
        Banc_Main b("F4ABC", Cinq_Contacts());
        b.Demarre();
        b.Saisit("Ind_A", "IK2ABC");
        // The opener may be a menu item or a button. Items are looked for first, and a name that
        // is no item is clicked as a button.
        if (auto* a = b.f->findChild<QAction*>(ouvre))
            a->trigger();
        else
            b.Clic(ouvre.toLatin1().constData());
        // A window may delete itself on closing. QPointer then turns null, which is why the wait
        // below tests !w before calling isVisible().
        QPointer<QWidget> w = b.m.ctx.fenetres.Ouverte(fenetre);
        QVERIFY(w && w->isVisible());
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // A window with no focused control has a null focusWidget(); the key then goes to the
        // window itself.
        QWidget* cible = w->focusWidget() ? w->focusWidget() : w.data();
        QVERIFY(cible->window() == w);
        QTest::keyClick(cible, Qt::Key_Escape);
        QTRY_VERIFY(!w || !w->isVisible());
        QCOMPARE(b.E("Ind_A")->text(), QStringLiteral("IK2ABC"));
    }

    // At 100 %, on 1366 x 768, every window stands whole on the screen,
    // title bar and borders included, with nothing to scroll.
    void chaque_fenetre_tient_sur_l_ecran_data() { echap_ferme_chaque_fenetre_data(); }
    void chaque_fenetre_tient_sur_l_ecran() {
        QFETCH(QString, ouvre);
        QFETCH(QString, fenetre);
        Banc_Main b("F4ABC", Cinq_Contacts());
        b.Demarre();
        if (auto* a = b.f->findChild<QAction*>(ouvre))
            a->trigger();
        else
            b.Clic(ouvre.toLatin1().constData());
        QWidget* w = b.m.ctx.fenetres.Ouverte(fenetre);
        QVERIFY(w);
        const QRect ecran = w->screen()->availableGeometry();
        // The limits below mean something on a screen of this size only, so another test display
        // fails here first.
        QCOMPARE(ecran.size(), QSize(1366, 768));
        // The main window is measured as well, once the other is open. The allowance of 8 across
        // and 36 down leaves at most 1358 x 732 for the window's own area.
        for (QWidget* f : {static_cast<QWidget*>(b.f.get()), w}) {
            // What a window manager adds: a title bar and borders.
            QVERIFY2(f->width() + 8 <= ecran.width() && f->height() + 36 <= ecran.height(),
                     qPrintable(QStringLiteral("%1 : %2 x %3")
                                    .arg(f->objectName())
                                    .arg(f->width())
                                    .arg(f->height())));
            // "Defilement" is the name of a scroll area, and finding one would mean that the
            // content did not fit as it is.
            QVERIFY(!f->findChild<QScrollArea*>(QStringLiteral("Defilement")));
        }
        // In the middle of the screen, not where the window manager drops a
        // window it was given no place for.
        const QPoint ecart = w->frameGeometry().center() - ecran.center();
        QVERIFY2(
            qAbs(ecart.x()) <= 40 && qAbs(ecart.y()) <= 40,
            qPrintable(QStringLiteral("%1 : %2, %3").arg(fenetre).arg(ecart.x()).arg(ecart.y())));
    }

    // Escape there closes the box only.
    void echap_dans_une_boite_de_message() {
        Banc_Main b;
        b.Demarre();
        b.Saisit("Ind_A", "IK2ABC");
        auto* boite =
            new QMessageBox(QMessageBox::NoIcon, QStringLiteral("QEL_VKR"),
                            QStringLiteral("Entrez un indicatif"), QMessageBox::Ok, b.f.get());
        boite->setAttribute(Qt::WA_DeleteOnClose);
        // open() returns at once, where exec() would hold the test until the box was closed.
        boite->open();
        boite->activateWindow();
        // The key goes to the application's focus widget, so the box must be active first, or
        // Escape would reach the entry fields and clear them.
        QTRY_COMPARE(QApplication::activeWindow(), boite);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!boite->isVisible());
        QCOMPARE(b.E("Ind_A")->text(), QStringLiteral("IK2ABC"));
        // Prenom_A still enabled shows that the chain kept its place and Escape did not reach the
        // main window.
        QVERIFY(b.E("Prenom_A")->isEnabled());
    }
};
QEL_TEST(Test_Clavier)
#include "test_clavier.moc"
