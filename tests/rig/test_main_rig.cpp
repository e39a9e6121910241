// The main window following a real rigctld: the band and mode boxes of a new
// contact, the user's own choice, logged contacts left alone, the label.
#include "commun/registre.h"
#include "entry/banc_main.h"
#include "log/fiche_qso.h"
#include "rig/liaison_rig.h"
#include "rig/transceiver.h"
#include "rigctld_test.h"

#include <QAccessible>
#include <QFrame>

namespace {
QList<QByteArray> Log_Deux() {
    return {Ligne_Test("IK2AAA", "0001", "10/05/07", "10:00", false, "MI", "28 Mhz", "CW"),
            Ligne_Test("IK2BBB", "0002", "11/05/07", "11:00", false, "MI", "28 Mhz", "CW")};
}
} // namespace

class Test_Main_Rig : public QObject {
    Q_OBJECT
    std::unique_ptr<Rigctld> radio;
    std::unique_ptr<Banc_Main> b;

    // Started on "3.5 Mhz" "TTY", then linked to the rigctld.
    void Prepare() {
        radio = std::make_unique<Rigctld>();
        QVERIFY(radio->Commande({"F", "14074000"}));
        QVERIFY(radio->Commande({"M", "USB", "2400"}));
        b = std::make_unique<Banc_Main>("F4ABC", Log_Deux());
        b->m.Ecrit_Fichier("Liste_Mairie.txt",
                           "    4783       Milano                            MI          LO\r\n"
                           "    4784       Monza                             MB          LO\r\n"
                           "      1.0.3  21/12/2026\r\n");
        b->m.Ecrit_Fichier("Liste_Prenom.txt", "");
        b->m.reglages.Ecrit("Setup F4ABC", "bande Utilisee", "1");
        b->m.reglages.Ecrit("Setup F4ABC", "Mode Utilise", "3");
        b->Demarre();
        QCOMPARE(Bande(), QStringLiteral("3.5 Mhz"));
        Transceiver* t = b->f->findChild<Transceiver*>("Transceiver");
        QVERIFY(t);
        t->Liaison().Periodes(50, 200);
        t->Applique(radio->Config());
    }
    QString Bande() const { return b->B("Bande_A")->currentText(); }
    QString Mode() const { return b->B("Mode_A")->currentText(); }
    QString Radio() const { return b->C<QLabel>("Radio_A")->text(); }
    bool Radio_Visible() const { return b->C<QFrame>("Cadre_Radio")->isVisible(); }
    QString Stocke(const char* cle) const { return b->m.reglages.Lit("Setup F4ABC", cle, "?"); }
    // Waits for the radio's next reads to have been seen.
    void Laisse_Lire() { QTest::qWait(300); }
    void Jusqu_Au_Mode(const char* ref = "4783") {
        b->Saisit("Ind_A", "ik2abc");
        b->Saisit("Prenom_A", "");
        b->Saisit("Ref_A", ref);
        QCOMPARE(b->Focus(), b->C("Mode_A"));
    }
    // From the report to the commit, answering Yes.
    void Termine_Contact() {
        b->Saisit("RST_A", "");
        b->Saisit("RSTE_A", "");
        b->Saisit("Rem_A", "");
        QTest::keyClick(b->C("QSL_A"), Qt::Key_Return);
        b->m.messages.reponses = {true};
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
    }
    QByteArray Dernier_Log() const { return Decoupe_Lignes(b->m.Lit_Log()).last(); }

private slots:
    void cleanup() {
        b.reset();
        radio.reset();
    }

    void les_boites_suivent_la_radio() {
        Prepare();
        QTRY_COMPARE(Bande(), QStringLiteral("14 Mhz"));
        QTRY_COMPARE(Mode(), QStringLiteral("SSB"));
        QCOMPARE(Radio(), QStringLiteral("14.074 MHz"));
        QVERIFY(Radio_Visible());
        // Remembered as a pick from the list is.
        QCOMPARE(Stocke("bande Utilisee"), QStringLiteral("4"));
        QCOMPARE(Stocke("Mode Utilise"), QStringLiteral("0"));

        QVERIFY(radio->Commande({"F", "7074000"}));
        QVERIFY(radio->Commande({"M", "CW", "500"}));
        QTRY_COMPARE(Bande(), QStringLiteral("7.0 Mhz"));
        QTRY_COMPARE(Mode(), QStringLiteral("CW"));
        QCOMPARE(Radio(), QStringLiteral("7.074 MHz"));

        // Outside the bands, and a mode with no item: the boxes stay.
        QVERIFY(radio->Commande({"F", "5357000"}));
        QVERIFY(radio->Commande({"M", "AM", "6000"}));
        QTRY_COMPARE(Radio(), QStringLiteral("5.357 MHz"));
        Laisse_Lire();
        QCOMPARE(Bande(), QStringLiteral("7.0 Mhz"));
        QCOMPARE(Mode(), QStringLiteral("CW"));

        // Enter through the boxes takes what the radio gave.
        Jusqu_Au_Mode();
        b->Saisit("Mode_A", "");
        b->Saisit("Bande_A", "");
        Termine_Contact();
        QCOMPARE(Dernier_Log().mid(55, 12), QByteArray("CW  7.0 Mhz "));
        QCOMPARE(Bande(), QStringLiteral("7.0 Mhz"));
        QCOMPARE(Mode(), QStringLiteral("CW"));
        QVERIFY(b->m.messages.textes.size() == 1); // the commit's question, nothing else
    }

    // What the user types or picks wins over the radio until the contact is
    // committed or cleared.
    void la_saisie_de_l_utilisateur_gagne() {
        Prepare();
        QTRY_COMPARE(Bande(), QStringLiteral("14 Mhz"));
        Jusqu_Au_Mode();
        auto* mode = b->B("Mode_A");
        QTest::keyClick(mode, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(mode, "fm");
        QCOMPARE(Mode(), QStringLiteral("FM"));
        QVERIFY(radio->Commande({"M", "LSB", "2400"}));
        QVERIFY(radio->Commande({"F", "21074000"}));
        // The band box, untouched, still follows.
        QTRY_COMPARE(Bande(), QStringLiteral("21 Mhz"));
        QCOMPARE(Mode(), QStringLiteral("FM"));
        QTest::keyClick(mode, Qt::Key_Return);

        // A pick with the arrow key is the user's too.
        auto* bande = b->B("Bande_A");
        QTest::keyClick(bande, Qt::Key_Down);
        QCOMPARE(Bande(), QStringLiteral("24 Mhz"));
        QVERIFY(radio->Commande({"F", "14074000"}));
        QTRY_COMPARE(Radio(), QStringLiteral("14.074 MHz"));
        Laisse_Lire();
        QCOMPARE(Bande(), QStringLiteral("24 Mhz"));
        QCOMPARE(Mode(), QStringLiteral("FM"));
        QTest::keyClick(bande, Qt::Key_Return);
        Termine_Contact();
        QCOMPARE(Dernier_Log().mid(55, 12), QByteArray("FM  24 Mhz  "));

        // The next contact is the radio's again.
        QTRY_COMPARE(Bande(), QStringLiteral("14 Mhz"));
        QTRY_COMPARE(Mode(), QStringLiteral("SSB"));

        // Typed, then cleared: the radio again.
        Jusqu_Au_Mode("4784");
        QTest::keyClick(mode, Qt::Key_Down);
        QCOMPARE(Mode(), QStringLiteral("CW"));
        Laisse_Lire();
        QCOMPARE(Mode(), QStringLiteral("CW"));
        b->Clic("Efface_A");
        QTRY_COMPARE(Mode(), QStringLiteral("SSB"));
    }

    // Only a new contact follows the radio, in new entry or insertion.
    void selon_le_mode_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("mode_aff");
        QTest::addColumn<bool>("suit");
        QTest::newRow("saisie") << ""
                                << "Saisie QSO" << true;
        QTest::newRow("insertion") << "Ajout_QSO"
                                   << "Insertion QSO" << true;
        QTest::newRow("affichage") << "clic"
                                   << "Affichage QSO" << false;
        QTest::newRow("modification") << "double clic"
                                      << "Modification QSO" << false;
    }
    void selon_le_mode() {
        QFETCH(QString, action);
        QFETCH(QString, mode_aff);
        QFETCH(bool, suit);
        Prepare();
        QTRY_COMPARE(Bande(), QStringLiteral("14 Mhz"));
        if (action == QLatin1String("clic"))
            b->Clic_Ligne(0);
        else if (action == QLatin1String("double clic"))
            b->Double_Clic_Ligne(0);
        else if (!action.isEmpty())
            b->Clic(action.toLatin1().constData());
        QCOMPARE(b->Mode_Aff(), mode_aff);
        const QString bande_avant = Bande();
        const QString mode_avant = Mode();
        QVERIFY(radio->Commande({"F", "50313000"}));
        QVERIFY(radio->Commande({"M", "PKTUSB", "3000"}));
        QTRY_COMPARE(Radio(), QStringLiteral("50.313 MHz"));
        Laisse_Lire();
        if (suit) {
            QCOMPARE(Bande(), QStringLiteral("50 Mhz"));
            QCOMPARE(Mode(), QStringLiteral("PSK"));
            QCOMPARE(Stocke("bande Utilisee"), QStringLiteral("9"));
        } else {
            QCOMPARE(Bande(), QStringLiteral("28 Mhz"));
            QCOMPARE(Mode(), QStringLiteral("CW"));
            QCOMPARE(Bande(), bande_avant);
            QCOMPARE(Mode(), mode_avant);
            QCOMPARE(Stocke("bande Utilisee"), QStringLiteral("4"));
            // Back to a new contact, the radio leads again.
            b->Clic("Efface_A");
            QTRY_COMPARE(Bande(), QStringLiteral("50 Mhz"));
            QTRY_COMPARE(Mode(), QStringLiteral("PSK"));
        }
    }

    // What the label shows, its tip and what a screen reader reads of it.
    QStringList Etiquette() const {
        auto* l = b->C<QLabel>("Radio_A");
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(l);
        return {l->text(), l->toolTip(), a ? a->text(QAccessible::Name) : QStringLiteral("?")};
    }

    void rigctld_tue_puis_relance() {
        Prepare();
        QTRY_COMPARE(Radio(), QStringLiteral("14.074 MHz"));
        QCOMPARE(Etiquette(), (QStringList{"14.074 MHz", "", "14.074 MHz"}));
        radio->Arrete();
        QTRY_COMPARE(Radio(), QStringLiteral("Transceiver absent"));
        const QString pourquoi = QString::fromUtf8(
            "Transceiver absent : rien n'écoute sur ce port (rigctld est-il lancé ?)");
        QCOMPARE(Etiquette(), (QStringList{"Transceiver absent", pourquoi, pourquoi}));
        QVERIFY(Radio_Visible());
        QCOMPARE(b->C<QLabel>("Radio_A")->palette().color(QPalette::WindowText), QColor(Qt::red));
        // Typing goes on undisturbed, and no box is left to the radio meanwhile.
        b->Saisit("Ind_A", "ik2abc");
        QCOMPARE(b->Focus(), b->C("Prenom_A"));
        QVERIFY(b->m.messages.textes.isEmpty());
        QVERIFY(radio->Demarre());
        QVERIFY(radio->Commande({"F", "144300000"}));
        QTRY_COMPARE(Radio(), QStringLiteral("144.300 MHz"));
        QTRY_COMPARE(Bande(), QStringLiteral("144 Mhz"));
        QCOMPARE(Etiquette(), (QStringList{"144.300 MHz", "", "144.300 MHz"}));
        QVERIFY(b->C<QLabel>("Radio_A")->palette().color(QPalette::WindowText) != QColor(Qt::red));
    }

    // Off, as it is until the user turns it on: nothing shows, nothing moves.
    void eteinte() {
        radio = std::make_unique<Rigctld>();
        b = std::make_unique<Banc_Main>("F4ABC", Log_Deux());
        b->m.reglages.Ecrit("Setup F4ABC", "bande Utilisee", "1");
        b->Demarre();
        auto* t = b->f->findChild<Transceiver*>("Transceiver");
        t->Liaison().Periodes(50, 200);
        Laisse_Lire();
        QVERIFY(!Radio_Visible());
        QCOMPARE(Bande(), QStringLiteral("3.5 Mhz"));
        QCOMPARE(t->Liaison().Presence(), Presence_Rig::Eteinte);
        // On, then off again from the settings.
        t->Applique(radio->Config());
        QTRY_VERIFY(Radio_Visible());
        QTRY_VERIFY(Bande() != QStringLiteral("3.5 Mhz"));
        t->Applique({});
        QVERIFY(!Radio_Visible());
        QCOMPARE(Radio(), QString());
    }
};
QEL_TEST(Test_Main_Rig)
#include "test_main_rig.moc"
