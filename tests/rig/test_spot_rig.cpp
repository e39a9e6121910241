// A cluster spot taken in the main window with the rig link on against a
// real rigctld: the radio tuned to the spot, the boxes following it.
#include "cluster/fenetre_cluster.h"
#include "cluster/fixtures_cluster.h"
#include "commun/registre.h"
#include "entry/banc_main.h"
#include "log/bandes_modes.h"
#include "rig/liaison_rig.h"
#include "rig/transceiver.h"
#include "rigctld_test.h"

#include <QFrame>
#include <QPointer>
#include <QTableView>

namespace {
// The clock of the main window stands at 12/05/07 12:48 UTC.
const QString Necessaire = QStringLiteral("DX de F5XYZ:  14250.0  IQ2AB   VKR 0042 59   1230Z");
const QString Contacte = QStringLiteral("DX de F5XYZ:   7025.0  IQ2CD   vkr-4783 cw   1231Z");
const QString Sans_Ref = QStringLiteral("DX de F5XYZ:  21300.0  EA1AB   cq           1232Z");
const QString Cw = QStringLiteral("DX de F5XYZ:  14025.0  IQ2EF   VKR 0001 CW  1233Z");
const QString Ssb_40m = QStringLiteral("DX de F5XYZ:   7150.0  IQ2GH   VKR 7025     1234Z");
} // namespace

class Test_Spot_Rig : public QObject {
    Q_OBJECT
    std::unique_ptr<Rigctld> radio;
    std::unique_ptr<Banc_Main> b;
    QPointer<Fenetre_Cluster> cluster;
    Transceiver* t = nullptr;

    // The radio on 3.573 MHz in `mode`; the link on when `lien`, setting the
    // radio's mode from the spots when `change_mode`.
    void Prepare(bool lien, const QString& mode = QStringLiteral("USB"), bool change_mode = true) {
        radio = std::make_unique<Rigctld>();
        QVERIFY(radio->Commande({"F", "3573000"}));
        QVERIFY(radio->Commande({"M", mode, "0"}));
        b = std::make_unique<Banc_Main>("F4ABC", Log_Cluster());
        b->m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies_Cluster());
        b->m.Ecrit_Fichier("Liste_Prenom.txt", "IQ2AB           mario\r\n");
        b->m.reglages.Ecrit("Setup ", "Cluster Alerte", "0");
        b->Demarre();
        t = b->f->findChild<Transceiver*>("Transceiver");
        QVERIFY(t);
        t->Liaison().Periodes(30, 200);
        if (lien) {
            Config_Rig c = radio->Config();
            c.change_mode = change_mode;
            t->Applique(c);
            QTRY_COMPARE(Radio(), QStringLiteral("3.573 MHz"));
            QTRY_COMPARE(Bande(), QStringLiteral("3.5 Mhz"));
        }
        b->f->findChild<QAction*>("Mnu_Cluster")->trigger();
        cluster = qobject_cast<Fenetre_Cluster*>(b->m.ctx.fenetres.Ouverte("Cluster"));
        QVERIFY(cluster);
        cluster->Recoit({Necessaire, Contacte, Sans_Ref, Cw, Ssb_40m});
    }
    QString Bande() const { return b->B("Bande_A")->currentText(); }
    QString Mode() const { return b->B("Mode_A")->currentText(); }
    QString Radio() const { return b->C<QLabel>("Radio_A")->text(); }
    QString Mode_Radio() const { return radio->Lit({"m"}).section('\n', 0, 0); }
    // Where the main window's keys go once it is brought forward.
    QWidget* Focus() const { return b->f->focusWidget(); }
    void Entree_Sur(const QString& indicatif) {
        auto* vue = cluster->findChild<QTableView*>("Liste_Spots");
        for (int i = 0; i < cluster->Nombre_Affiches(); ++i)
            if (cluster->Affiche(i).spot.indicatif == indicatif)
                vue->setCurrentIndex(vue->model()->index(i, 0));
        QTest::keyClick(vue, Qt::Key_Return);
    }

private slots:
    void cleanup() {
        delete cluster;
        b.reset();
        radio.reset();
    }

    void spot_accorde_la_radio_data() {
        QTest::addColumn<QString>("indicatif");
        QTest::addColumn<QString>("hz");
        QTest::addColumn<QString>("bande");
        QTest::addColumn<QString>("focus");
        QTest::newRow("necessaire") << "IQ2AB"
                                    << "14250000"
                                    << "14 Mhz"
                                    << "RST_A";
        // Stopped at the reference by the duplicate check: tuned all the same.
        QTest::newRow("deja contactee") << "IQ2CD"
                                        << "7025000"
                                        << "7.0 Mhz"
                                        << "Ref_A";
        QTest::newRow("sans reference") << "EA1AB"
                                        << "21300000"
                                        << "21 Mhz"
                                        << "Ref_A";
    }
    void spot_accorde_la_radio() {
        QFETCH(QString, indicatif);
        QFETCH(QString, hz);
        QFETCH(QString, bande);
        QFETCH(QString, focus);
        Prepare(true);
        QStringList bandes_vues;
        connect(b->B("Bande_A"), &QComboBox::currentTextChanged, this,
                [&](const QString& s) { bandes_vues.append(s); });
        Entree_Sur(indicatif);
        QCOMPARE(Bande(), bande);
        QCOMPARE(Focus(), b->C(focus.toLatin1()));
        QCOMPARE(radio->Lit({"f"}), hz);
        QTRY_COMPARE(
            Radio(),
            QStringLiteral("%1.%2 MHz").arg(hz.left(hz.size() - 6), hz.mid(hz.size() - 6, 3)));
        // Reads of the former frequency, made before the tuning, never put
        // its band back.
        QTest::qWait(150);
        QCOMPARE(Bande(), bande);
        QVERIFY2(!bandes_vues.contains(QStringLiteral("3.5 Mhz")),
                 qPrintable(bandes_vues.join(',')));
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", "bande Utilisee", "?"),
                 QString::number(Liste_Bandes().indexOf(bande)));
    }

    // The spot's mode goes to the radio with its frequency, and the entry
    // and the radio still agree after several reads; with the setting off,
    // the radio keeps its mode and the entry follows it.
    void le_spot_regle_le_mode_data() {
        QTest::addColumn<bool>("change_mode");
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("indicatif");
        QTest::addColumn<QString>("radio_apres");
        QTest::addColumn<QString>("saisie");
        QTest::newRow("CW pris en USB") << true << "USB"
                                        << "IQ2EF"
                                        << "CW"
                                        << "CW";
        QTest::newRow("SSB au-dessus de 10 MHz pris en CW") << true << "CW"
                                                            << "IQ2AB"
                                                            << "USB"
                                                            << "SSB";
        QTest::newRow("SSB sous 10 MHz") << true << "USB"
                                         << "IQ2GH"
                                         << "LSB"
                                         << "SSB";
        // Stopped at the reference: the entry has no mode from the spot,
        // and takes the radio's.
        QTest::newRow("deja contactee") << true << "USB"
                                        << "IQ2CD"
                                        << "CW"
                                        << "CW";
        QTest::newRow("reglage decoche") << false << "USB"
                                         << "IQ2EF"
                                         << "USB"
                                         << "SSB";
    }
    void le_spot_regle_le_mode() {
        QFETCH(bool, change_mode);
        QFETCH(QString, avant);
        QFETCH(QString, indicatif);
        QFETCH(QString, radio_apres);
        QFETCH(QString, saisie);
        Prepare(true, avant, change_mode);
        QTRY_COMPARE(Mode(),
                     avant == QLatin1String("CW") ? QStringLiteral("CW") : QStringLiteral("SSB"));
        Entree_Sur(indicatif);
        QTRY_COMPARE(Mode_Radio(), radio_apres);
        QTRY_COMPARE(Mode(), saisie);
        QTest::qWait(300); // ten reads
        QCOMPARE(Mode_Radio(), radio_apres);
        QCOMPARE(Mode(), saisie);
    }

    // With the setting off, the spot fills the contact as typing would, then
    // the radio has the last word on the band and mode, until the user's
    // own pick.
    void la_radio_corrige_puis_l_utilisateur_choisit() {
        Prepare(true, QStringLiteral("CW"), false);
        Entree_Sur("IQ2AB");
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IQ2AB"));
        QCOMPARE(b->E("Prenom_A")->text(), QStringLiteral("MARIO"));
        QCOMPARE(b->E("Ref_A")->text(), QStringLiteral("0042"));
        QCOMPARE(b->E("Rem_A")->text(), QString::fromUtf8("FORLÌ"));
        // The comment says SSB by its segment; the radio, in CW, says otherwise.
        QTRY_COMPARE(Mode(), QStringLiteral("CW"));
        QCOMPARE(Bande(), QStringLiteral("14 Mhz"));
        // Turned by hand to 18 MHz: the band follows the radio.
        QVERIFY(radio->Commande({"F", "18080000"}));
        QTRY_COMPARE(Bande(), QStringLiteral("18 Mhz"));
        // The user's own pick wins from here.
        QTest::keyClick(b->B("Mode_A"), Qt::Key_Up);
        const QString choisi = Mode();
        QVERIFY(choisi != QStringLiteral("CW"));
        QVERIFY(radio->Commande({"M", "FM", "0"}));
        QVERIFY(radio->Commande({"F", "21300000"}));
        QTRY_COMPARE(Bande(), QStringLiteral("21 Mhz"));
        QTest::qWait(150);
        QCOMPARE(Mode(), choisi);
        QVERIFY(b->m.messages.textes.isEmpty());
    }

    // Link off: the spot fills the contact, the radio is left alone.
    void lien_eteint() {
        Prepare(false);
        Entree_Sur("IQ2AB");
        QCOMPARE(Bande(), QStringLiteral("14 Mhz"));
        QCOMPARE(Mode(), QStringLiteral("SSB"));
        QCOMPARE(Focus(), b->C("RST_A"));
        QTest::qWait(150);
        QCOMPARE(radio->Lit({"f"}), QStringLiteral("3573000"));
        QVERIFY(!b->C<QFrame>("Cadre_Radio")->isVisible());
    }

    // A radio that stopped answering: the spot goes in all the same, the
    // label says so, and no message stops the user.
    void radio_absente() {
        Prepare(true);
        radio->Arrete();
        QTRY_COMPARE(Radio(), QStringLiteral("Transceiver absent"));
        Entree_Sur("IQ2AB");
        QCOMPARE(Focus(), b->C("RST_A"));
        QCOMPARE(Bande(), QStringLiteral("14 Mhz"));
        QTest::qWait(300);
        QCOMPARE(Radio(), QStringLiteral("Transceiver absent"));
        QVERIFY(b->m.messages.textes.isEmpty());
    }
};

QEL_TEST(Test_Spot_Rig)
#include "test_spot_rig.moc"
