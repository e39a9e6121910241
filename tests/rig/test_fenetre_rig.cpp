// The window "Liaison transceiver", its settings and its menu item.
#include "commun/registre.h"
#include "entry/banc_main.h"
#include "log/parametres.h"
#include "rig/fenetre_rig.h"
#include "rig/liaison_rig.h"
#include "rigctld_test.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QMenu>
#include <QSignalSpy>

// Drives the transceiver window through its real widgets, found by object name, with simulated
// keys and clicks. Results are judged in three places: the labels on screen, the settings in the
// Monde, and the configurations the window hands to the callback that fills appliques. Every test
// starts with a fresh Monde and link from init; it writes the settings the window must find first,
// then calls Ouvre, since the widgets are expected to show them once it is open. Functions ending
// in _data supply the rows of the test of the same name.
class Test_Fenetre_Rig : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;
    std::unique_ptr<Liaison_Rig> l;
    // Turns null by itself when the window is destroyed, so tests wait on !f to know that it has
    // closed and deleted itself.
    QPointer<Fenetre_Rig> f;
    // Every configuration the window asked to apply, in order; its size tells zero, one or
    // repeated calls apart.
    QList<Config_Rig> appliques;

    // Waits for two things the tests rely on: an active window, without which the hasFocus checks
    // would fail, and a filled model list, which arrives after the window is shown. The threshold
    // of 100 rows tells Hamlib's full list from an empty or partial one.
    void Ouvre() {
        f = new Fenetre_Rig(m->ctx, *l, [this](const Config_Rig& c) { appliques.append(c); });
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        QTRY_VERIFY(Liste()->model()->rowCount() > 100);
    }
    // Both the type and the object name must match. A missing widget aborts the whole run, so
    // callers may use the pointer without checking it.
    template <class W> W* C(const char* nom) const {
        W* w = f->findChild<W*>(QString::fromLatin1(nom));
        if (!w)
            qFatal("controle absent: %s", nom);
        return w;
    }
    QListView* Liste() const { return C<QListView>("Liste_Modeles"); }
    QLineEdit* Recherche() const { return C<QLineEdit>("Recherche_Modele"); }
    QComboBox* Port() const { return C<QComboBox>("Port"); }
    QString Choix() const { return C<QLabel>("Modele_Choisi")->text(); }
    QString Resultat() const { return C<QLabel>("Resultat_Test")->text(); }
    // Sends the text key by key, so the list is filtered after each letter as it is for a user.
    // Focus is set first because later steps check whether it stays in the field or moves.
    void Cherche(const QString& texte) {
        Recherche()->setFocus();
        Recherche()->clear();
        QTest::keyClicks(Recherche(), texte);
    }
    // The old text must go first, or the new port would be added to it. The combo box passes the
    // keys it receives on to its line edit.
    void Port_Tape(const QString& texte) {
        Port()->lineEdit()->clear();
        QTest::keyClicks(Port(), texte);
    }
    // Tests give the key as literal text here and read back through the Cle_Rig constants, so a
    // constant whose text changes makes them fail instead of silently losing stored settings.
    void Stocke(const char* cle, const char* valeur) {
        m->reglages.Ecrit(Section_Setup, QString::fromLatin1(cle), QString::fromLatin1(valeur));
    }
    QString Stocke(const QString& cle) const { return m->reglages.Lit(Section_Setup, cle, "?"); }

private slots:
    void init() {
        m = std::make_unique<Monde>();
        l = std::make_unique<Liaison_Rig>();
        appliques.clear();
    }
    // The window goes first because it was given references to both the link and the context.
    // Deleting it is harmless when the test never opened it or it has already deleted itself,
    // since f is then null.
    void cleanup() {
        delete f;
        l.reset();
        m.reset();
    }

    void menu_station() {
        Banc_Main b;
        b.Demarre();
        auto* menu = b.f->findChild<QMenu*>("Menu_Station");
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[0]->objectName(), QStringLiteral("Mnu_New_Indicatif"));
        QCOMPARE(actions[2]->objectName(), QStringLiteral("Mnu_Liaison"));
        QCOMPARE(actions[3]->objectName(), QStringLiteral("Mnu_Services"));
        QCOMPARE(actions[1]->objectName(), QStringLiteral("Mnu_Transceiver"));
        // The action's text includes the ampersand that marks its keyboard shortcut, so it is
        // removed before comparing.
        QCOMPARE(actions[1]->text().remove(QLatin1Char('&')), QString::fromUtf8("Transceiver…"));
        actions[1]->trigger();
        QWidget* w = b.m.ctx.fenetres.Ouverte("Transceiver");
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Liaison transceiver"));
        actions[1]->trigger(); // at most one such window
        QCOMPARE(b.f->findChildren<Fenetre_Rig*>().size(), 1);
        w->close();
    }

    // Begins with values that differ from those expected at the end, so each of the five settings
    // proves both that it was read and that it was written.
    void reglages_lus_puis_ecrits() {
        Stocke("Transceiver Actif", "1");
        Stocke("Transceiver Modele", "1");
        Stocke("Transceiver Port", "127.0.0.1:4999");
        Stocke("Transceiver Vitesse", "38400");
        Stocke("Transceiver Change Mode", "0");
        Ouvre();
        QVERIFY(C<QCheckBox>("Rig_Actif")->isChecked());
        QVERIFY(!C<QCheckBox>("Rig_Change_Mode")->isChecked());
        QCOMPARE(Port()->currentText(), QStringLiteral("127.0.0.1:4999"));
        QCOMPARE(C<QComboBox>("Vitesse")->currentText(), QStringLiteral("38400"));
        QCOMPARE(Choix(), QString::fromUtf8("Modèle choisi : Hamlib Dummy (1)"));
        QCOMPARE(Liste()->currentIndex().data().toString(), QStringLiteral("Hamlib Dummy (1)"));

        // All from the keyboard: search, take the first match, port, speed.
        QTest::keyClick(C<QCheckBox>("Rig_Actif"), Qt::Key_Space);
        // Tab has to land on the mode box, which fixes the order of the two boxes for keyboard
        // users.
        QTest::keyClick(C<QCheckBox>("Rig_Actif"), Qt::Key_Tab);
        QVERIFY(C<QCheckBox>("Rig_Change_Mode")->hasFocus());
        QTest::keyClick(C<QCheckBox>("Rig_Change_Mode"), Qt::Key_Space);
        Cherche("ft-991");
        QCOMPARE(Choix(), QString::fromUtf8("Modèle choisi : Hamlib Dummy (1)"));
        QTest::keyClick(Recherche(), Qt::Key_Return);
        QCOMPARE(Choix(), QString::fromUtf8("Modèle choisi : Yaesu FT-991 (1035)"));
        Port_Tape("/dev/ttyUSB0");
        auto* vitesse = C<QComboBox>("Vitesse");
        vitesse->setFocus();
        // One step up from the stored 38400 gives 19200, the speed expected in the settings below.
        QTest::keyClick(vitesse, Qt::Key_Up);
        QTest::mouseClick(C<QPushButton>("Valider"), Qt::LeftButton);
        // The window is deleted after it closes, not necessarily within the click, hence the wait.
        QTRY_VERIFY(!f);
        QCOMPARE(Stocke(Cle_Rig_Actif), QStringLiteral("0"));
        QCOMPARE(Stocke(Cle_Rig_Modele), QStringLiteral("1035"));
        QCOMPARE(Stocke(Cle_Rig_Port), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(Stocke(Cle_Rig_Vitesse), QStringLiteral("19200"));
        QCOMPARE(Stocke(Cle_Rig_Change_Mode), QStringLiteral("1"));
        QCOMPARE(appliques.size(), 1);
        // What was applied must equal what a later start would read from the settings.
        QCOMPARE(appliques[0], Lit_Config_Rig(m->reglages));
    }

    void annuler_ne_change_rien() {
        Ouvre();
        QTest::keyClick(C<QCheckBox>("Rig_Actif"), Qt::Key_Space);
        QTest::keyClick(f, Qt::Key_Escape);
        QTRY_VERIFY(!f);
        // The fresh settings have no such key, so its absence proves that ticking the box alone
        // writes nothing.
        QVERIFY(!m->reglages.Contient(Section_Setup, Cle_Rig_Actif));
        QVERIFY(appliques.isEmpty());
    }

    // Typing narrows the list and never changes the choice by itself; Enter
    // takes the first match, the arrows the others.
    void recherche_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("premier"); // first model offered, empty when none
        QTest::addColumn<QString>("choix");   // after Enter
        QTest::newRow("choix courant parmi les resultats") << "rigctl"
                                                           << "Hamlib NET rigctl (2)"
                                                           << "Hamlib NET rigctl (2)";
        QTest::newRow("mots dans le desordre, casse") << "991 YAESU"
                                                      << "Yaesu FT-991 (1035)"
                                                      << "Yaesu FT-991 (1035)";
        QTest::newRow("rien ne correspond: le choix reste") << "zzzz"
                                                            << ""
                                                            << "Hamlib NET rigctl (2)";
    }
    void recherche() {
        QFETCH(QString, texte);
        QFETCH(QString, premier);
        QFETCH(QString, choix);
        Ouvre();
        const QString avant = QString::fromUtf8("Modèle choisi : Hamlib NET rigctl (2)");
        QCOMPARE(Choix(), avant);
        Cherche(texte);
        QAbstractItemModel* liste = Liste()->model();
        // An empty list gives an empty string, which is how the row without a match states its
        // expectation.
        QCOMPARE(liste->rowCount() > 0 ? liste->index(0, 0).data().toString() : QString(), premier);
        QCOMPARE(Choix(), avant);
        QTest::keyClick(Recherche(), Qt::Key_Return);
        QCOMPARE(Choix(), QString::fromUtf8("Modèle choisi : ") + choix);
        // Enter moves the focus to the list even when nothing matched.
        QVERIFY(Liste()->hasFocus());
        QTest::mouseClick(C<QPushButton>("Valider"), Qt::LeftButton);
        QCOMPARE(appliques.size(), 1);
        // Compares the applied number with the one in the label: for "Yaesu FT-991 (1035)" the
        // text from the parenthesis on is "(1035)", the same as model 1035 put in parentheses.
        QCOMPARE(QStringLiteral("(%1)").arg(appliques[0].modele), choix.mid(choix.indexOf('(')));
    }

    void fleches_depuis_la_recherche() {
        Ouvre();
        Cherche("icom ic-7");
        QVERIFY(Liste()->model()->rowCount() > 2);
        const QString premier = Liste()->model()->index(0, 0).data().toString();
        const QString deuxieme = Liste()->model()->index(1, 0).data().toString();
        // The current choice, Hamlib NET rigctl, is not among the Icom results, so the first Down
        // takes row 0 and not row 1.
        QTest::keyClick(Recherche(), Qt::Key_Down);
        QCOMPARE(Choix(), QString::fromUtf8("Modèle choisi : ") + premier);
        QTest::keyClick(Recherche(), Qt::Key_Down);
        QCOMPARE(Choix(), QString::fromUtf8("Modèle choisi : ") + deuxieme);
        QVERIFY(Recherche()->hasFocus());
    }

    void tester() {
        Rigctld radio;
        QVERIFY(radio.Commande({"F", "14074000"}));
        Ouvre();
        // Only the port is typed: with no stored settings the chosen model is already Hamlib NET
        // rigctl, which talks to rigctld.
        Port_Tape(radio.Adresse());
        auto* bouton = C<QPushButton>("Tester");
        QSignalSpy fin(l.get(), &Liaison_Rig::Test_Termine);
        bouton->setFocus();
        QTest::keyClick(bouton, Qt::Key_Space);
        QCOMPARE(Resultat(), QString::fromUtf8("Test en cours…"));
        QTest::keyClick(bouton, Qt::Key_Space); // one test at a time
        QTRY_COMPARE(Resultat(), QStringLiteral("14.074 MHz"));
        // Leaves time for a second result to arrive, so the count of one shows that the second key
        // press started no other test.
        QTest::qWait(100);
        QCOMPARE(fin.count(), 1);
        // A button disabled during the test would have lost the focus, forcing keyboard users to
        // find it again.
        QVERIFY(bouton->hasFocus());
        // Testing neither stores nor applies anything.
        QVERIFY(!m->reglages.Contient(Section_Setup, Cle_Rig_Port));
        QVERIFY(appliques.isEmpty());

        radio.Arrete();
        QTest::mouseClick(bouton, Qt::LeftButton);
        const QString refus =
            QString::fromUtf8("Echec : rien n'écoute sur ce port (rigctld est-il lancé ?)");
        QTRY_COMPARE(Resultat(), refus);
        // What a screen reader reads is the result itself.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(C<QLabel>("Resultat_Test"));
        QVERIFY(a);
        // The name has to follow the label's text; a fixed name would hide the result, so the
        // fixed wording goes in the description.
        QCOMPARE(a->text(QAccessible::Name), refus);
        QCOMPARE(a->text(QAccessible::Description), QStringLiteral("Resultat du test"));
    }

    void refus_data() {
        QTest::addColumn<bool>("actif");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::newRow("actif sans port")
            << true << ""
            << "Entrez le port du transceiver (ex : /dev/ttyUSB0, ou localhost:4532 pour rigctld)";
        // The length is checked even with the link off, whereas an empty port is refused only when
        // it is on.
        QTest::newRow("port trop long")
            << false << QString(600, 'x') << "Le nom du port est trop long";
        QTest::newRow("eteint sans port: le port d'avant reste") << false << ""
                                                                 << "";
    }
    void refus() {
        QFETCH(bool, actif);
        QFETCH(QString, port);
        QFETCH(QString, message);
        Stocke("Transceiver Port", "/dev/ttyACM0");
        Ouvre();
        C<QCheckBox>("Rig_Actif")->setChecked(actif);
        Port()->setEditText(port);
        QTest::mouseClick(C<QPushButton>("Valider"), Qt::LeftButton);
        // Holds for every row: a refusal writes nothing, and an empty port accepted with the link
        // off does not erase the stored one.
        QCOMPARE(Stocke(Cle_Rig_Port), QStringLiteral("/dev/ttyACM0"));
        if (message.isEmpty()) {
            QVERIFY(m->messages.textes.isEmpty());
            QTRY_VERIFY(!f);
            QCOMPARE(appliques.size(), 1);
            return;
        }
        QCOMPARE(m->messages.textes, QStringList{message});
        QVERIFY(f && f->isVisible());
        QVERIFY(appliques.isEmpty());
        // The first setting is missing too, so a refusal leaves no half-written configuration
        // behind.
        QVERIFY(!m->reglages.Contient(Section_Setup, Cle_Rig_Actif));
    }

    void reglages_absurdes_data() {
        QTest::addColumn<QString>("modele");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("vitesse");
        QTest::newRow("vides") << ""
                               << ""
                               << "";
        QTest::newRow("pas des nombres") << "abc"
                                         << "   "
                                         << "vite";
        QTest::newRow("negatifs") << "-3" << QString(600, '/') << "0";
    }
    // All the values in a row are bad at once and each must fall back to its default, with no
    // error and no partial result. The "oui" stored for the on/off setting must leave the link
    // off, as in a default configuration.
    void reglages_absurdes() {
        QFETCH(QString, modele);
        QFETCH(QString, port);
        QFETCH(QString, vitesse);
        m->reglages.Ecrit(Section_Setup, Cle_Rig_Actif, "oui");
        m->reglages.Ecrit(Section_Setup, Cle_Rig_Modele, modele);
        m->reglages.Ecrit(Section_Setup, Cle_Rig_Port, port);
        m->reglages.Ecrit(Section_Setup, Cle_Rig_Vitesse, vitesse);
        QCOMPARE(Lit_Config_Rig(m->reglages), Config_Rig{});
    }

    // Spots set the radio's mode unless the user said no.
    void change_mode_par_defaut_data() {
        QTest::addColumn<QString>("stocke"); // "absent": no such setting
        QTest::addColumn<bool>("change_mode");
        QTest::newRow("absent") << "absent" << true;
        QTest::newRow("oui") << "1" << true;
        QTest::newRow("non") << "0" << false;
        QTest::newRow("illisible") << "peut-etre" << true;
    }
    void change_mode_par_defaut() {
        QFETCH(QString, stocke);
        QFETCH(bool, change_mode);
        // The absent row writes nothing, so it covers settings that have never held this key.
        // Among the values tried, "0" alone turns the mode change off; an unreadable one counts as
        // yes.
        if (stocke != QLatin1String("absent"))
            m->reglages.Ecrit(Section_Setup, Cle_Rig_Change_Mode, stocke);
        QCOMPARE(Lit_Config_Rig(m->reglages).change_mode, change_mode);
    }
};
QEL_TEST(Test_Fenetre_Rig)
#include "test_fenetre_rig.moc"
