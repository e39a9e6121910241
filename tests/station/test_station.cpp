/*
 * Drives the station callsign window from inside a running main window and checks what reaches the
 * shared context, the settings, the log files and the main form. Qt Test calls init() and
 * cleanup() around every test and data row, so each starts on a fresh bench with an empty message
 * list. Ouvre() has to come before Boite() or Valide(), since both go through the pointer it
 * fills. A refused entry leaves the window open and the callsign at FXXXX. An accepted one closes
 * the window, and the tests that go on to read the main form wait for that first.
 */
#include "commun/registre.h"
#include "entry/banc_main.h"
#include "station/fenetre_station.h"

#include <QKeyEvent>

class Test_Station : public QObject {
    Q_OBJECT
    std::unique_ptr<Banc_Main> b;
    // Becomes null by itself when the window is destroyed, which is how the tests see that it has
    // really gone.
    QPointer<Fenetre_Station> s;

    void Ouvre() {
        b->f->findChild<QAction*>("Mnu_New_Indicatif")->trigger();
        s = qobject_cast<Fenetre_Station*>(b->m.ctx.fenetres.Ouverte("Station"));
        QVERIFY(s);
    }
    QLineEdit* Boite() const { return s->findChild<QLineEdit*>("New_Indicatif"); }
    // Typing sends real key events, so what the box does to keystrokes takes effect, unlike
    // setText() in the paste tests. Enter only moves the focus to the button; the click is what
    // submits.
    void Valide(const QString& tape) {
        QTest::keyClicks(Boite(), tape);
        QTest::keyClick(Boite(), Qt::Key_Return);
        QTest::mouseClick(s->findChild<QPushButton*>("Validation"), Qt::LeftButton);
    }

private slots:
    void init() {
        b = std::make_unique<Banc_Main>(QString{});
        b->Demarre();
        b->m.messages.Oublie();
    }
    void cleanup() {
        // Already null after a test whose callsign was accepted. Otherwise the window is closed
        // while the context that lists it still exists.
        if (s)
            s->close();
        b.reset();
    }

    void fenetre_et_textes() {
        Ouvre();
        QCOMPARE(s->windowTitle(), QStringLiteral("Selection Indicaif"));
        QCOMPARE(s->objectName(), QStringLiteral("Station"));
        QCOMPARE(s->findChild<QLabel*>("Label2")->text(),
                 QStringLiteral("Indicatif de la Station"));
        QCOMPARE(s->findChild<QLabel*>("Label3")->text(), QStringLiteral("Indicatif"));
        QCOMPARE(s->findChild<QLabel*>("Label5")->text(),
                 QString::fromUtf8("!!! Pour la saisie la '/' est remplacée par le '_'"));
        QCOMPARE(s->findChild<QPushButton*>("Validation")->text(), QStringLiteral("Validez"));
        QVERIFY(Boite()->text().isEmpty());
        QCOMPARE(Boite()->palette().color(QPalette::Base), QColor(192, 255, 192));
        // Opening again brings the same window forward.
        b->f->findChild<QAction*>("Mnu_New_Indicatif")->trigger();
        QCOMPARE(b->m.ctx.fenetres.Ouverte("Station"), s.data());
    }

    // The column "reste" is what the box must hold after the refusal: a text that is too long
    // stays there to be shortened, while one with a forbidden character is wiped.
    void messages_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reste");
        QTest::newRow("vide") << ""
                              << "Vous devez entrer un indicatif"
                              << "";
        // Thirteen letters, one over the limit; the twelve that pass are tested further down.
        QTest::newRow("treize") << "ABCDEFGHIJKLM"
                                << "12 caracteres maximum pour l'indicatif"
                                << "ABCDEFGHIJKLM";
        const QString refus =
            "L'indicatif ne doit comporter que des lettres des chiffres ou le signe '_' ";
        QTest::newRow("tiret") << "F4-ABC" << refus << "";
        // No letter outside a to z is made a capital, so none turns into
        // another callsign.
        QTest::newRow("eszett") << QString::fromUtf8("F4ß") << refus << "";
        QTest::newRow("i sans point") << QString::fromUtf8("F4ı") << refus << "";
        QTest::newRow("ligature fi") << QString::fromUtf8("F4ﬁ") << refus << "";
    }
    void messages() {
        QFETCH(QString, texte);
        QFETCH(QString, message);
        QFETCH(QString, reste);
        Ouvre();
        // The text arrives without key events, so the check made on submission has to catch it
        // alone.
        Boite()->setText(texte);
        QTest::mouseClick(s->findChild<QPushButton*>("Validation"), Qt::LeftButton);
        // Comparing the entire list also proves that a single message was shown.
        QCOMPARE(b->m.messages.textes, QStringList{message});
        QVERIFY(s);
        QVERIFY(s->isVisible());
        QCOMPARE(Boite()->text(), reste);
        // A refusal must leave no trace: same callsign in the context, no setting written, no log
        // file created.
        QCOMPARE(b->m.ctx.Indicatif_Station, QStringLiteral("FXXXX"));
        QVERIFY(!b->m.reglages.Contient("Setup ", "Indicatif Station"));
        QVERIFY(b->m.Fichiers_Presents().isEmpty());
    }

    void colle_en_minuscules_mis_en_capitales() {
        Ouvre();
        Boite()->setText("f4abc_p");
        QTest::mouseClick(s->findChild<QPushButton*>("Validation"), Qt::LeftButton);
        QVERIFY(b->m.messages.textes.isEmpty());
        QCOMPARE(b->m.ctx.Indicatif_Station, QStringLiteral("F4ABC_P"));
        QVERIFY(b->m.Fichiers_Presents().contains("F4ABC_P_VKR.log"));
    }

    // The slash becomes an underscore when typed, as in the next test, but a pasted one is refused
    // and the box emptied.
    void barre_colle_refusee() {
        Ouvre();
        Boite()->setText("F4ABC/P");
        QTest::mouseClick(s->findChild<QPushButton*>("Validation"), Qt::LeftButton);
        QCOMPARE(b->m.messages.textes.size(), 1);
        QVERIFY(Boite()->text().isEmpty());
    }

    void indicatif_portable_nouveau() {
        Ouvre();
        Valide("f4abc/p");
        QVERIFY(b->m.messages.textes.isEmpty());
        // The window may be deleted only once events are processed, so this polls while running
        // the event loop; a single check could come too early.
        QTRY_VERIFY(s.isNull());
        // "Setup " with its trailing space is the section that holds the current callsign; a
        // station's own choices are in "Setup " followed by its callsign.
        QCOMPARE(b->m.reglages.Lit("Setup ", "Indicatif Station", "?"), QStringLiteral("F4ABC_P"));
        // A new station starts with 0 for both choices, the first entry of the lists: 1.8 Mhz and
        // SSB, as checked below.
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC_P", "bande Utilisee", "?"), QStringLiteral("0"));
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC_P", "Mode Utilise", "?"), QStringLiteral("0"));
        QCOMPARE(b->C<QLabel>("I_Station")->text(), QStringLiteral("F4ABC/P"));
        QVERIFY(b->m.Fichiers_Presents().contains("F4ABC_P_VKR.log"));
        QCOMPARE(b->m.Lit_Fichier("F4ABC_P_VKR.log"), QByteArray());
        QCOMPARE(b->B("Bande_A")->currentText(), QStringLiteral("1.8 Mhz"));
        QCOMPARE(b->B("Mode_A")->currentText(), QStringLiteral("SSB"));
        QCOMPARE(b->Nombre(), 0);
        // The entry form now works: no first-run message.
        b->m.messages.Oublie();
        b->Saisit("Ind_A", "IK2ABC");
        QVERIFY(b->m.messages.textes.isEmpty());
        QVERIFY(b->E("Prenom_A")->isEnabled());
    }

    // From the keyboard alone: Enter in the box goes to "Validez", and Enter
    // there presses it.
    void entree_deux_fois_valide() {
        Ouvre();
        QTest::keyClicks(Boite(), "f4abc");
        QTest::keyClick(Boite(), Qt::Key_Return);
        auto* bouton = s->findChild<QPushButton*>("Validation");
        // The window is asked for its own focus child, which Qt records even when the window is
        // not the active one.
        QCOMPARE(s->focusWidget(), bouton);
        QTest::keyClick(bouton, Qt::Key_Return);
        QTRY_VERIFY(s.isNull());
        QCOMPARE(b->C<QLabel>("I_Station")->text(), QStringLiteral("F4ABC"));
    }

    void indicatif_existant_garde_son_log() {
        const QByteArray ligne = Ligne_Test("IK2ABC", "4783", "12/05/07");
        // The log and the settings must be there before the callsign is submitted, as the test is
        // about finding them and not creating them.
        b->m.Ecrit_Fichier("F5XYZ_VKR.log", ligne + "\r\n");
        b->m.reglages.Ecrit("Setup F5XYZ", "bande Utilisee", "8");
        b->m.reglages.Ecrit("Setup F5XYZ", "Mode Utilise", "3");
        Ouvre();
        Valide("F5XYZ");
        QTRY_VERIFY(s.isNull());
        QCOMPARE(b->m.Lit_Fichier("F5XYZ_VKR.log"), ligne + "\r\n");
        // Saved choices are positions counted from 0: with 1.8 Mhz at 0, 8 is 28 Mhz, and with SSB
        // at 0, 3 is TTY.
        QCOMPARE(b->B("Bande_A")->currentText(), QStringLiteral("28 Mhz"));
        QCOMPARE(b->B("Mode_A")->currentText(), QStringLiteral("TTY"));
        QCOMPARE(b->Nombre(), 1);
        QVERIFY(b->E("Ind_A")->isEnabled());
    }

    void douze_caracteres_acceptes_et_tiret_bas_montre_en_barre() {
        Ouvre();
        Valide("AB_CDEFGHIJ1");
        QTRY_VERIFY(s.isNull());
        QCOMPARE(b->C<QLabel>("I_Station")->text(), QStringLiteral("AB/CDEFGHIJ1"));
    }

    // Text typed but not submitted is dropped with the window.
    void fermer_ne_change_rien() {
        Ouvre();
        QTest::keyClicks(Boite(), "F4ABC");
        s->close();
        QTRY_VERIFY(s.isNull());
        QCOMPARE(b->m.ctx.Indicatif_Station, QStringLiteral("FXXXX"));
        QVERIFY(b->m.Fichiers_Presents().isEmpty());
    }

    void log_impossible_a_creer() {
        Ouvre();
        // Set once the window is open, so that the failure hits the creation of the log. The
        // callsign must then be adopted neither in the context nor in the settings, and the
        // message must name the file.
        b->m.fichiers.panne_ecriture = true;
        Valide("F4ABC");
        QCOMPARE(b->m.messages.textes.size(), 1);
        QVERIFY(b->m.messages.textes[0].contains("F4ABC_VKR.log"));
        QVERIFY(s);
        QCOMPARE(b->m.ctx.Indicatif_Station, QStringLiteral("FXXXX"));
        QVERIFY(!b->m.reglages.Contient("Setup ", "Indicatif Station"));
    }
};
QEL_TEST(Test_Station)
#include "test_station.moc"
