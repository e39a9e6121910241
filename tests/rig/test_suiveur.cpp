// The follower: what the radio proposes to the entry area, and when it keeps quiet.
#include "commun/registre.h"
#include "rig/liaison_rig.h"
#include "rig/suiveur_rig.h"
#include "rigctld_test.h"

#include <hamlib/rig.h>
#include <QTest>

namespace {
// Records what it is asked; its answers are set by the test.
struct Cible_Factice final : Cible_Rig {
    // The defaults describe the case where nothing holds the radio back: a new contact, and no
    // band or mode picked by the user. A test changes just the flag it is about.
    bool nouveau = true;
    bool bande_choisie = false;
    bool mode_choisi = false;
    // -1 is no list position, so a value still at -1 after the calls means that nothing was
    // proposed.
    int bande = -1;
    int mode = -1;
    int propositions = 0;
    QString texte;
    bool alerte = false;
    QString raison;

    bool Nouveau_Contact() const override { return nouveau; }
    bool Bande_Choisie_Par_Utilisateur() const override { return bande_choisie; }
    bool Mode_Choisi_Par_Utilisateur() const override { return mode_choisi; }
    void Propose_Bande(int p) override {
        bande = p;
        ++propositions;
    }
    void Propose_Mode(int p) override {
        mode = p;
        ++propositions;
    }
    // The three values are stored together, so a test can check that the text and the alert
    // changed in the same call.
    void Montre_Radio(const QString& t, bool a, const QString& r) override {
        texte = t;
        alerte = a;
        raison = r;
    }
};
} // namespace

class Test_Suiveur : public QObject {
    Q_OBJECT
private slots:
    void propositions_data() {
        // The first three columns are the answers the target gives, the next two are what the
        // radio reports, and the last three are what the target must have received.
        QTest::addColumn<bool>("nouveau");
        QTest::addColumn<bool>("bande_choisie");
        QTest::addColumn<bool>("mode_choisi");
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<quint64>("mode_radio");
        QTest::addColumn<int>("bande");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("texte");
        const quint64 usb = RIG_MODE_USB;
        // 14.074 MHz is expected as band position 4 and USB as mode position 0. The next two rows
        // block one box at a time, to show that the two choices are independent.
        QTest::newRow("nouveau contact")
            << true << false << false << qint64(14'074'000) << usb << 4 << 0 << "14.074 MHz";
        QTest::newRow("bande tapee: le mode suit encore")
            << true << true << false << qint64(14'074'000) << usb << -1 << 0 << "14.074 MHz";
        QTest::newRow("mode tape: la bande suit encore")
            << true << false << true << qint64(14'074'000) << usb << 4 << -1 << "14.074 MHz";
        QTest::newRow("contact du log affiche ou modifie")
            << false << false << false << qint64(14'074'000) << usb << -1 << -1 << "14.074 MHz";
        QTest::newRow("hors des bandes, mode sans item")
            << true << false << false << qint64(5'357'000) << quint64(RIG_MODE_AM) << -1 << -1
            << "5.357 MHz";
    }
    void propositions() {
        QFETCH(bool, nouveau);
        QFETCH(bool, bande_choisie);
        QFETCH(bool, mode_choisi);
        QFETCH(qint64, hz);
        QFETCH(quint64, mode_radio);
        QFETCH(int, bande);
        QFETCH(int, mode);
        QFETCH(QString, texte);
        // The flags are set before the follower gets its first reading, so each reading is judged
        // against the state of the row.
        Cible_Factice c;
        c.nouveau = nouveau;
        c.bande_choisie = bande_choisie;
        c.mode_choisi = mode_choisi;
        Suiveur_Rig s(c);
        s.Frequence(hz);
        s.Mode(mode_radio);
        QCOMPARE(c.bande, bande);
        QCOMPARE(c.mode, mode);
        // The frequency is shown whatever the entry area is doing.
        QCOMPARE(c.texte, texte);
        QVERIFY(!c.alerte);
    }

    void presence_montree() {
        Cible_Factice c;
        Suiveur_Rig s(c);
        // A frequency is shown first, so the absence has a text to replace. Switching off must
        // then clear both the text and the alert, leaving no frequency behind.
        s.Frequence(7'074'000);
        s.Presence(Presence_Rig::Absente);
        QCOMPARE(c.texte, QStringLiteral("Transceiver absent"));
        QVERIFY(c.alerte);
        s.Presence(Presence_Rig::Eteinte);
        QCOMPARE(c.texte, QString());
        QVERIFY(!c.alerte);
    }

    // The whole road with a real rigctld: the radio is followed, then lost,
    // then found again without anyone asking.
    void avec_rigctld() {
        Rigctld radio;
        QVERIFY(radio.Commande({"F", "14074000"}));
        QVERIFY(radio.Commande({"M", "USB", "2400"}));
        Cible_Factice c;
        Suiveur_Rig s(c);
        // Declared after the follower and the target, the link is destroyed before them, and the
        // rigctld goes last.
        Liaison_Rig l(nullptr, 50, 200);
        // Following alone shows nothing: the text stays empty until Configure gives the link its
        // settings.
        s.Suit(l);
        QCOMPARE(c.texte, QString());
        l.Configure(radio.Config());
        // The readings arrive through the event loop, so these checks retry instead of comparing
        // once.
        QTRY_COMPARE(c.texte, QStringLiteral("14.074 MHz"));
        QTRY_COMPARE(c.bande, 4);
        QTRY_COMPARE(c.mode, 0);

        QVERIFY(radio.Commande({"F", "7074000"}));
        QVERIFY(radio.Commande({"M", "CW", "500"}));
        QTRY_COMPARE(c.bande, 2);
        QTRY_COMPARE(c.mode, 1);
        QCOMPARE(c.texte, QStringLiteral("7.074 MHz"));

        radio.Arrete();
        QTRY_COMPARE(c.texte, QStringLiteral("Transceiver absent"));
        QVERIFY(c.alerte);
        QVERIFY(radio.Demarre());
        // The dummy rig starts again on its own frequency.
        QTRY_VERIFY_WITH_TIMEOUT(c.texte.endsWith(QStringLiteral(" MHz")), 5000);
        QVERIFY(!c.alerte);
        // 21.074 MHz lies in a band not used before in this test. Position 6 can therefore only
        // come from a reading made after the restart, not from the 2 stored before the stop.
        QVERIFY(radio.Commande({"F", "21074000"}));
        QTRY_COMPARE(c.bande, 6);
    }
};
QEL_TEST(Test_Suiveur)
#include "test_suiveur.moc"
