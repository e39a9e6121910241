#include "commun/registre.h"
#include "donnees_annuaire.h"
#include "entry/banc_main.h"
#include "faux_annuaire.h"
#include "online/coffre.h"
#include "online/fenetre_services.h"
#include "online/ouverture_services.h"
#include "online/reglages_annuaire.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTcpServer>
#include <QTest>

namespace {
// The settings section carries the callsign that init() gives to Banc_Main; the two must stay the
// same.
const QString Section = QStringLiteral("Setup F4ABC");
// In the order of the expected list in the saving test, which is compared position by position.
const QStringList Cles{"Annuaire Ordre", "Annuaire QRZ Compte", "Annuaire QRZ Adresse",
                       "Annuaire HamQTH Compte", "Annuaire HamQTH Adresse"};
} // namespace

class Test_Fenetre_Services : public QObject {
    Q_OBJECT
    std::unique_ptr<Banc_Main> b;
    std::unique_ptr<Faux_Annuaire> serveur;
    // A QPointer becomes null when the window is deleted, so cleanup() can delete it whether or
    // not it still exists.
    QPointer<Fenetre_Services> w;

    // Finds a control by object name, a line edit unless told otherwise. A missing one stops the
    // program with its name, so callers use the pointer without checking it.
    template <class W = QLineEdit> W* C(const char* nom) const {
        W* c = w->findChild<W*>(QString::fromLatin1(nom));
        if (!c)
            qFatal("controle absent: %s", nom);
        return c;
    }
    // The store of the running main window, not a new one: what a test writes here is what the
    // window reads, and the other way round.
    Coffre& Coffre_() { return b->f->findChild<Services_En_Ligne*>()->Coffre_Mots_De_Passe(); }
    // Reads back a saved password without opening a box, waiting for the callback. An empty result
    // means that none is kept; "pas de reponse" means that the callback did not come within 5 s.
    std::optional<QString> Garde(const QString& service, const QString& compte) {
        std::optional<std::optional<QString>> r;
        Coffre_().Lit_Sans_Demander(service, compte, [&](std::optional<QString> m) { r = m; });
        if (!QTest::qWaitFor([&] { return r.has_value(); }, 5000))
            return QStringLiteral("pas de reponse");
        return *r;
    }
    void Ouvre_Fenetre() {
        b->f->findChild<QAction*>("Mnu_Services")->trigger();
        // The window is fetched from the register of open windows, so this also checks that the
        // menu action entered it there as "Services".
        w = qobject_cast<Fenetre_Services*>(b->m.ctx.fenetres.Ouverte("Services"));
        QVERIFY(w);
    }

private slots:
    void init() {
        serveur = std::make_unique<Faux_Annuaire>(Donnees_Annuaire);
        b = std::make_unique<Banc_Main>(QStringLiteral("F4ABC"));
        b->Demarre();
        // Forgets the messages shown during start-up, so that later checks see those of the window
        // alone.
        b->m.messages.Oublie();
        Ouvre_Fenetre();
    }
    void cleanup() {
        delete w;
        b.reset();
        serveur.reset();
    }

    void valeurs_par_defaut() {
        // Nothing has been saved at this point, so these are the window's own defaults: no
        // callbook chosen, both web addresses already filled in.
        QCOMPARE(C<QComboBox>("Ordre_A")->currentText(), QStringLiteral("aucun annuaire"));
        QCOMPARE(C("Adresse_QRZ_A")->text(),
                 QStringLiteral("https://xmldata.qrz.com/xml/current/"));
        QCOMPARE(C("Adresse_HamQTH_A")->text(), QStringLiteral("https://www.hamqth.com/xml.php"));
        QCOMPARE(C("Mot_Passe_QRZ_A")->echoMode(), QLineEdit::Password);
        QCOMPARE(C("Mot_Passe_HamQTH_A")->echoMode(), QLineEdit::Password);
        QCOMPARE(b->f->findChild<QAction*>("Mnu_Services")->text().remove('&'),
                 QString::fromUtf8("Services en ligne…"));
    }

    // No keyring answers in the tests: the window says so from its opening,
    // not only after a password is written.
    void sans_trousseau_la_note_le_dit() {
        // The test itself asks the store for nothing, so this turns true through what opening the
        // window set off. The note may follow a little later, hence the second retry.
        QTRY_VERIFY(Coffre_().Memoire_Seule());
        QTRY_VERIFY(C<QLabel>("Note_A")->text().startsWith(
            QString::fromUtf8("Aucun trousseau de mots de passe ne répond")));
    }

    void enregistre_sans_mot_de_passe_dans_les_reglages() {
        // Index 3 is the order "QRZ.com, puis HamQTH", as the reopened window shows further down.
        C<QComboBox>("Ordre_A")->setCurrentIndex(3);
        // Typed with spaces around it, and expected in the settings without them. The HamQTH
        // account below stays in lower case: accounts are trimmed, not put in capitals.
        QTest::keyClicks(C("Compte_QRZ_A"), QStringLiteral(" F4ABC "));
        QTest::keyClicks(C("Mot_Passe_QRZ_A"), QStringLiteral("secret-qrz"));
        QTest::keyClicks(C("Compte_HamQTH_A"), QStringLiteral("f4abc"));
        QTest::keyClicks(C("Mot_Passe_HamQTH_A"), QStringLiteral("secret-hamqth"));
        // setText replaces the default address, whereas typed keys would be added to it.
        C("Adresse_HamQTH_A")->setText(serveur->Adresse_HamQTH());
        QTest::mouseClick(C<QPushButton>("Enregistre_A"), Qt::LeftButton);
        // Ordered as Cles. The QRZ address was left alone, yet is written with its default value.
        // A key that was not written would read as "?".
        const QStringList attendu{"3", "F4ABC", "https://xmldata.qrz.com/xml/current/", "f4abc",
                                  serveur->Adresse_HamQTH()};
        QStringList lu;
        for (const QString& c : Cles)
            lu.append(b->m.reglages.Lit(Section, c, "?"));
        QCOMPARE(lu, attendu);
        QVERIFY(!lu.join(' ').contains(QStringLiteral("secret")));
        // The password is filed under the account as saved, without the spaces that were typed.
        QCOMPARE(Garde("QRZ", "F4ABC"), std::optional<QString>("secret-qrz"));
        QCOMPARE(Garde("HamQTH", "f4abc"), std::optional<QString>("secret-hamqth"));
        // Off the screen once kept; the field says only that one is there.
        QCOMPARE(C("Mot_Passe_QRZ_A")->text(), QString());
        QCOMPARE(C("Mot_Passe_QRZ_A")->placeholderText(), QString::fromUtf8("(enregistré)"));
        // Shown again as saved.
        delete w;
        Ouvre_Fenetre();
        QCOMPARE(C<QComboBox>("Ordre_A")->currentText(), QStringLiteral("QRZ.com, puis HamQTH"));
        QCOMPARE(C("Compte_QRZ_A")->text(), QStringLiteral("F4ABC"));
        QCOMPARE(C("Mot_Passe_QRZ_A")->text(), QString());
        // Retried because the reopened window learns from the store, after a delay, whether a
        // password exists.
        QTRY_COMPARE(C("Mot_Passe_HamQTH_A")->placeholderText(), QString::fromUtf8("(enregistré)"));
        QVERIFY(b->m.messages.textes.isEmpty());
    }

    void un_autre_identifiant_emporte_l_ancien_mot_de_passe() {
        QTest::keyClicks(C("Compte_QRZ_A"), QStringLiteral("F4ABC"));
        QTest::keyClicks(C("Mot_Passe_QRZ_A"), QStringLiteral("ancien"));
        QTest::mouseClick(C<QPushButton>("Enregistre_A"), Qt::LeftButton);
        // Replaces the account while F4ABC is the one saved. The password field was emptied by the
        // save, so the next keys make up the whole new password.
        C("Compte_QRZ_A")->setText(QStringLiteral("F4XYZ"));
        QTest::keyClicks(C("Mot_Passe_QRZ_A"), QStringLiteral("nouveau"));
        QTest::mouseClick(C<QPushButton>("Enregistre_A"), Qt::LeftButton);
        // The entry of the former account must go when the account changes, or it would stay in
        // the store with no setting leading to it.
        QCOMPARE(Garde("QRZ", "F4ABC"), std::optional<QString>());
        QCOMPARE(Garde("QRZ", "F4XYZ"), std::optional<QString>("nouveau"));
        // An empty password field keeps the one saved.
        QTest::mouseClick(C<QPushButton>("Enregistre_A"), Qt::LeftButton);
        QCOMPARE(Garde("QRZ", "F4XYZ"), std::optional<QString>("nouveau"));
    }

    void adresse_refusee_data() {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("message");
        QTest::newRow("QRZ ftp") << "Adresse_QRZ_A"
                                 << "ftp://xmldata.qrz.com/"
                                 << QString::fromUtf8(
                                        "L'adresse de QRZ.com \"ftp://xmldata.qrz.com/\" "
                                        "n'est pas une adresse web (ex : "
                                        "https://xmldata.qrz.com/xml/current/).");
        // An empty address is refused like a wrong one; it does not bring the default back.
        QTest::newRow("HamQTH vide") << "Adresse_HamQTH_A"
                                     << ""
                                     << QString::fromUtf8("L'adresse de HamQTH \"\" n'est pas une "
                                                          "adresse web (ex : "
                                                          "https://www.hamqth.com/xml.php).");
    }
    void adresse_refusee() {
        QFETCH(QString, champ);
        QFETCH(QString, adresse);
        C(champ.toLatin1().constData())->setText(adresse);
        // A valid change next to the bad address: the unchanged count of writes below shows that a
        // refusal saves nothing at all, not even the valid fields.
        C<QComboBox>("Ordre_A")->setCurrentIndex(1);
        const int ecritures = b->m.reglages.Nombre_Ecritures();
        QTest::mouseClick(C<QPushButton>("Enregistre_A"), Qt::LeftButton);
        QTEST(b->m.messages.Dernier(), "message");
        QCOMPARE(b->m.reglages.Nombre_Ecritures(), ecritures);
        // The focus goes to the refused field, so that the user can correct it directly.
        QCOMPARE(w->focusWidget(), C(champ.toLatin1().constData()));
    }

    void tester_data() {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("compte");
        QTest::addColumn<QString>("mot_de_passe"); // typed; "*" for the one kept
        QTest::addColumn<QString>("etat");
        for (const QString& s : {QStringLiteral("QRZ"), QStringLiteral("HamQTH")}) {
            const QString n = s == QStringLiteral("QRZ") ? QStringLiteral("QRZ.com") : s;
            // Begins a row and fills its service column; the values streamed after it are the
            // account, the password and the expected state. Six cases for two services make 12
            // rows.
            const auto ligne = [&](const char* cas) -> QTestData& {
                return QTest::newRow(qPrintable(s + QLatin1Char(' ') + QLatin1String(cas))) << s;
            };
            ligne("accepte") << "F4ABC" << QString::fromUtf8("bon+mot&de;passe é")
                             << QString::fromUtf8("Connexion acceptée par %1.").arg(n);
            ligne("mot de passe garde")
                << "F4ABC"
                << "*" << QString::fromUtf8("Connexion acceptée par %1.").arg(n);
            ligne("refuse") << "F4ABC"
                            << "mauvais"
                            << n + QString::fromUtf8(" refuse l'identifiant ou le mot de passe.");
            ligne("sans identifiant")
                << ""
                << "x" << QString::fromUtf8("Entrez l'identifiant %1.").arg(n);
            // F4XYZ, because the test stores a password for F4ABC: with this account there is
            // neither a typed nor a kept one.
            ligne("sans mot de passe")
                << "F4XYZ"
                << "" << QString::fromUtf8("Entrez le mot de passe %1.").arg(n);
            ligne("serveur absent") << "F4ABC"
                                    << "x"
                                    << QString::fromUtf8("127.0.0.1 injoignable (réseau absent ou "
                                                         "adresse fausse).");
        }
    }
    void tester() {
        QFETCH(QString, service);
        QFETCH(QString, compte);
        QFETCH(QString, mot_de_passe);
        QFETCH(QString, etat);
        const QByteArray s = service.toLatin1();
        // Nothing to ask in a box: the test declines it.
        int boites = 0;
        // Replaces the store's input box by a function that counts the requests and declines them.
        // A real modal box would wait for a user.
        Coffre_().Fixe_Demande([&](const QString&, const QString&) -> std::optional<QString> {
            ++boites;
            return std::nullopt;
        });
        // Gives the "*" rows a kept password to find; in the other rows with this account, the
        // typed one must win over it.
        Coffre_().Ecrit(service, QStringLiteral("F4ABC"), serveur->mot_de_passe);
        QString adresse =
            service == QStringLiteral("QRZ") ? serveur->Adresse_QRZ() : serveur->Adresse_HamQTH();
        if (QTest::currentDataTag() == service + QStringLiteral(" serveur absent")) {
            QTcpServer libre;
            // The server closes at the end of this block, leaving a port where nothing listens.
            libre.listen(QHostAddress::LocalHost, 0);
            adresse = QStringLiteral("http://127.0.0.1:%1/xml").arg(libre.serverPort());
        }
        // Control names are built from the service, for instance "Adresse_QRZ_A".
        C(("Adresse_" + s + "_A").constData())->setText(adresse);
        C(("Compte_" + s + "_A").constData())->setText(compte);
        if (mot_de_passe != QStringLiteral("*"))
            C(("Mot_Passe_" + s + "_A").constData())->setText(mot_de_passe);
        auto* bouton = C<QPushButton>(("Teste_" + s + "_A").constData());
        bouton->setFocus();
        // The space bar presses the button that has the focus, so the test also covers use from
        // the keyboard.
        QTest::keyClick(bouton, Qt::Key_Space);
        QTRY_COMPARE(C<QLabel>(("Etat_" + s + "_A").constData())->text(), etat);
        // One request in the row with an empty password, none elsewhere. The "*" rows must use the
        // kept password without asking, and the row without an account must stop before asking for
        // one.
        QCOMPARE(boites, mot_de_passe.isEmpty() ? 1 : 0);
        QVERIFY(b->m.messages.textes.isEmpty());
        // Testing saves nothing.
        QCOMPARE(b->m.reglages.Lit(Section, "Annuaire " + service + " Compte", "?"),
                 QStringLiteral("?"));
    }
};

QEL_TEST(Test_Fenetre_Services)
#include "test_fenetre_services.moc"
