// The link against a real rigctld: reads, faults, retries, the test and the
// model list, and a close that never waits on a hung radio.
#include "commun/registre.h"
#include "rig/liaison_rig.h"
#include "rigctld_test.h"

#include <cmath>
#include <hamlib/rig.h>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {
// A serial rig whose opening gives up within a second when nothing answers
// (Kenwood TS-2000).
constexpr int Modele_Serie = 2014;
} // namespace

class Test_Liaison : public QObject {
    Q_OBJECT
private slots:
    void lit_frequence_et_mode() {
        Rigctld radio;
        QVERIFY(radio.Commande({"F", "14074000"}));
        QVERIFY(radio.Commande({"M", "PKTUSB", "3000"}));
        Liaison_Rig l(nullptr, 50, 200);
        qint64 hz = 0;
        quint64 mode = 0;
        connect(&l, &Liaison_Rig::Frequence, this, [&](qint64 f) { hz = f; });
        connect(&l, &Liaison_Rig::Mode, this, [&](quint64 m) { mode = m; });
        l.Configure(radio.Config());
        QTRY_COMPARE(l.Presence(), Presence_Rig::Presente);
        QTRY_COMPARE(hz, qint64(14'074'000));
        QCOMPARE(mode, quint64(RIG_MODE_PKTUSB));
        // Polled again and again: a change at the radio shows within a period or two.
        QVERIFY(radio.Commande({"F", "3573000"}));
        QTRY_COMPARE(hz, qint64(3'573'000));

        // Off: no read reaches the window any more.
        l.Configure({});
        QCOMPARE(l.Presence(), Presence_Rig::Eteinte);
        QSignalSpy lectures(&l, &Liaison_Rig::Frequence);
        QTest::qWait(300);
        QCOMPARE(lectures.count(), 0);
    }

    // A port with nothing behind it: absent, then found once rigctld is
    // started there, by the link's own retries.
    void absent_puis_trouve() {
        Config_Rig c;
        c.actif = true;
        c.modele = 2;
        const int port = Port_Libre();
        c.port = QStringLiteral("127.0.0.1:%1").arg(port);
        Liaison_Rig l(nullptr, 50, 200);
        QSignalSpy presences(&l, &Liaison_Rig::Presence_Changee);
        l.Configure(c);
        QSignalSpy raisons(&l, &Liaison_Rig::Raison_Changee);
        QTRY_COMPARE(l.Presence(), Presence_Rig::Absente);
        QCOMPARE(l.Raison(),
                 QString::fromUtf8("rien n'écoute sur ce port (rigctld est-il lancé ?)"));
        QTest::qWait(500); // several retries, each one still absent
        QCOMPARE(presences.count(), 1);
        QCOMPARE(raisons.count(), 1);
        Rigctld radio(port);
        QTRY_COMPARE(l.Presence(), Presence_Rig::Presente);
        QCOMPARE(presences.count(), 2);
        QCOMPARE(l.Raison(), QString());
    }

    void port_serie_inexistant() {
        Config_Rig c;
        c.actif = true;
        c.modele = 1035; // a serial rig (Yaesu FT-991)
        c.port = QStringLiteral("/dev/qel_vkr_pas_de_port");
        Liaison_Rig l(nullptr, 50, 200);
        l.Configure(c);
        QTRY_COMPARE(l.Presence(), Presence_Rig::Absente);
        QCOMPARE(l.Raison(), QString::fromUtf8("port série introuvable : /dev/qel_vkr_pas_de_port "
                                               "(câble débranché ?)"));
    }

    void rigctld_tue_puis_relance() {
        Rigctld radio;
        Liaison_Rig l(nullptr, 50, 200);
        l.Configure(radio.Config());
        QTRY_COMPARE(l.Presence(), Presence_Rig::Presente);
        radio.Arrete();
        QTRY_COMPARE(l.Presence(), Presence_Rig::Absente);
        QCOMPARE(l.Raison(),
                 QString::fromUtf8("rien n'écoute sur ce port (rigctld est-il lancé ?)"));
        QVERIFY(radio.Demarre());
        QTRY_COMPARE(l.Presence(), Presence_Rig::Presente);
    }

    // rigctld frozen mid-session: connected, but no answer comes.
    void radio_qui_ne_repond_plus() {
        Rigctld radio;
        Liaison_Rig l(nullptr, 50, 200);
        l.Configure(radio.Config());
        QTRY_COMPARE(l.Presence(), Presence_Rig::Presente);
        radio.Gele();
        QElapsedTimer t;
        t.start();
        QTRY_COMPARE_WITH_TIMEOUT(l.Presence(), Presence_Rig::Absente, 8000);
        QVERIFY2(t.elapsed() < 6000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(l.Raison(), QString::fromUtf8("le transceiver ne répond pas"));
        radio.Degele();
        QTRY_COMPARE_WITH_TIMEOUT(l.Presence(), Presence_Rig::Presente, 5000);
    }

    // The read hangs in Hamlib; destroying the link, as closing the program
    // does, returns at once all the same.
    void fermeture_sans_attendre_la_radio() {
        Rigctld radio;
        auto l = std::make_unique<Liaison_Rig>(nullptr, 50, 200);
        l->Configure(radio.Config());
        QTRY_COMPARE(l->Presence(), Presence_Rig::Presente);
        radio.Gele();
        QTest::qWait(300); // a read is under way and waits on the radio
        QElapsedTimer t;
        t.start();
        l.reset();
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        radio.Degele();
    }

    // The first link's read hangs in Hamlib when it is destroyed; a second
    // one made at once waits for that call to end, then reads its own radio:
    // never two Hamlib calls at a time, nothing left touching freed memory.
    void nouvelle_liaison_pendant_un_appel_bloque() {
        Rigctld gelee;
        Rigctld vive;
        QVERIFY(vive.Commande({"F", "7074000"}));
        auto a = std::make_unique<Liaison_Rig>(nullptr, 50, 200);
        a->Configure(gelee.Config());
        QTRY_COMPARE(a->Presence(), Presence_Rig::Presente);
        gelee.Gele();
        QTest::qWait(300);
        QElapsedTimer t;
        t.start();
        a.reset();
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        Liaison_Rig b(nullptr, 50, 200);
        QSignalSpy fin(&b, &Liaison_Rig::Test_Termine);
        b.Teste(vive.Config());
        b.Configure(vive.Config());
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(fin.count(), 1, 10000);
        QCOMPARE(fin.at(0).at(0).value<Resultat_Test>().message, QStringLiteral("7.074 MHz"));
        QTRY_COMPARE(b.Presence(), Presence_Rig::Presente);
        gelee.Degele();
    }

    void test_data() {
        QTest::addColumn<int>("modele");
        QTest::addColumn<QString>("port"); // empty: the test's rigctld
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("rigctld") << 2 << "" << true << "14.074 MHz";
        QTest::newRow("rien sur le port")
            << 2 << "libre" << false
            << "Echec : rien n'écoute sur ce port (rigctld est-il lancé ?)";
        // A label of more than 63 characters cannot go into a DNS query: the
        // resolver refuses the name without sending anything.
        QTest::newRow("hote inconnu")
            << 2 << QString(70, 'x') + ".invalid:4532" << false << "Echec : hôte inconnu";
        QTest::newRow("port serie absent")
            << 1035 << "/dev/qel_vkr_pas_de_port" << false
            << "Echec : port série introuvable : /dev/qel_vkr_pas_de_port (câble débranché ?)";
        // A path that exists but is no serial device.
        QTest::newRow("pas un port serie")
            << 1035 << "/dev/null" << false << "Echec : port ou vitesse refusés";
        QTest::newRow("modele inconnu")
            << 987654 << "" << false << "Echec : modèle inconnu de Hamlib";
    }
    void test() {
        QFETCH(int, modele);
        QFETCH(QString, port);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        Rigctld radio;
        QVERIFY(radio.Commande({"F", "14074000"}));
        Config_Rig c = radio.Config();
        c.modele = modele;
        if (port == QLatin1String("libre"))
            c.port = QStringLiteral("127.0.0.1:%1").arg(Port_Libre());
        else if (!port.isEmpty())
            c.port = port;
        Liaison_Rig l;
        QSignalSpy fin(&l, &Liaison_Rig::Test_Termine);
        l.Teste(c);
        QTRY_COMPARE_WITH_TIMEOUT(fin.count(), 1, 10000);
        const auto r = fin.at(0).at(0).value<Resultat_Test>();
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.message, message);
    }

    // rigctld runs but answers nothing: the port is not the cause.
    void test_rigctld_gele() {
        Rigctld radio;
        radio.Gele();
        Liaison_Rig l;
        QSignalSpy fin(&l, &Liaison_Rig::Test_Termine);
        l.Teste(radio.Config());
        QTRY_COMPARE_WITH_TIMEOUT(fin.count(), 1, 15000);
        QCOMPARE(fin.at(0).at(0).value<Resultat_Test>().message,
                 QString::fromUtf8("Echec : le transceiver ne répond pas"));
        radio.Degele();
    }

    // A serial port that opens but where no radio answers, alone or held
    // by another program too.
    void test_port_serie_data() {
        QTest::addColumn<bool>("occupe");
        QTest::addColumn<QString>("message");
        QTest::newRow("muet") << false << "Echec : le transceiver ne répond pas";
        QTest::newRow("ouvert par un autre programme") << true << "Echec : port série occupé";
    }
    void test_port_serie() {
        QFETCH(bool, occupe);
        QFETCH(QString, message);
        Port_Muet port;
        if (occupe)
            QVERIFY(port.Occupe());
        Config_Rig c;
        c.actif = true;
        c.modele = Modele_Serie;
        c.port = port.Chemin();
        Liaison_Rig l;
        QSignalSpy fin(&l, &Liaison_Rig::Test_Termine);
        l.Teste(c);
        QTRY_COMPARE_WITH_TIMEOUT(fin.count(), 1, 20000);
        QCOMPARE(fin.at(0).at(0).value<Resultat_Test>().message, message);
    }

    // The test while the link polls the same rigctld reads it through the link.
    void test_pendant_la_liaison() {
        Rigctld radio;
        QVERIFY(radio.Commande({"F", "7074000"}));
        Liaison_Rig l(nullptr, 50, 200);
        l.Configure(radio.Config());
        QTRY_COMPARE(l.Presence(), Presence_Rig::Presente);
        QSignalSpy fin(&l, &Liaison_Rig::Test_Termine);
        Config_Rig c = radio.Config();
        c.actif = false; // the box not yet ticked in the window
        l.Teste(c);
        QTRY_COMPARE(fin.count(), 1);
        QCOMPARE(fin.at(0).at(0).value<Resultat_Test>().message, QStringLiteral("7.074 MHz"));
        QCOMPARE(l.Presence(), Presence_Rig::Presente);
    }

    // Tuned from the window's thread; read back at once, though the next
    // poll is a minute away.
    void accorde() {
        Rigctld radio;
        QVERIFY(radio.Commande({"F", "14074000"}));
        Liaison_Rig l(nullptr, 60'000, 200);
        QList<qint64> lus;
        connect(&l, &Liaison_Rig::Frequence, this, [&](qint64 f) { lus.append(f); });
        l.Configure(radio.Config());
        QTRY_COMPARE(lus, QList<qint64>{14'074'000});
        QVERIFY(l.Accorde(7'025'100.4));
        QTRY_COMPARE(lus, (QList<qint64>{14'074'000, 7'025'100}));
        QCOMPARE(radio.Lit({"f"}), QStringLiteral("7025100"));
        // Two in a row: the radio ends on the last, and the window never
        // hears of the first once the second is asked for.
        QVERIFY(l.Accorde(21'300'000));
        QVERIFY(l.Accorde(14'250'000));
        QTRY_COMPARE(lus.last(), qint64(14'250'000));
        QTest::qWait(200);
        QVERIFY(!lus.contains(21'300'000));
        QCOMPARE(radio.Lit({"f"}), QStringLiteral("14250000"));
    }

    // Tuned with a spot's mode: the radio's mode set with the frequency, and
    // the read that follows says so; left alone when the setting is off.
    void accorde_avec_le_mode_data() {
        QTest::addColumn<bool>("change_mode");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("hz");
        QTest::addColumn<QString>("avant"); // the radio's mode and filter
        QTest::addColumn<QString>("apres");
        QTest::newRow("CW pris en USB") << true << "CW" << 14'025'000.0 << "USB 2400"
                                        << "CW";
        QTest::newRow("SSB sous 10 MHz") << true << "SSB" << 7'150'000.0 << "USB 2400"
                                         << "LSB";
        QTest::newRow("SSB au-dessus") << true << "SSB" << 14'250'000.0 << "CW 500"
                                       << "USB";
        QTest::newRow("deja en CW: son filtre reste") << true << "CW" << 14'025'000.0 << "CW 250"
                                                      << "CW 250";
        QTest::newRow("spot sans mode") << true << "" << 14'025'000.0 << "USB 2400"
                                        << "USB 2400";
        QTest::newRow("reglage decoche") << false << "CW" << 14'025'000.0 << "USB 2400"
                                         << "USB 2400";
    }
    void accorde_avec_le_mode() {
        QFETCH(bool, change_mode);
        QFETCH(QString, mode);
        QFETCH(double, hz);
        QFETCH(QString, avant);
        QFETCH(QString, apres);
        Rigctld radio;
        QVERIFY(radio.Commande({"F", "3573000"}));
        QVERIFY(radio.Commande(QStringList{"M"} + avant.split(' ')));
        Liaison_Rig l(nullptr, 60'000, 200);
        QList<quint64> modes;
        connect(&l, &Liaison_Rig::Mode, this, [&](quint64 m) { modes.append(m); });
        Config_Rig c = radio.Config();
        c.change_mode = change_mode;
        l.Configure(c);
        QTRY_COMPARE(modes.size(), 1);
        QVERIFY(l.Accorde(hz, mode));
        QTRY_COMPARE(modes.size(), 2);
        QCOMPARE(radio.Lit({"f"}), QString::number(qint64(hz)));
        const QStringList lu = radio.Lit({"m"}).split('\n');
        QCOMPARE(lu.value(0), apres.section(' ', 0, 0));
        if (apres.contains(' '))
            QCOMPARE(lu.value(1), apres.section(' ', 1));
        // What the link read back is the radio's mode (no Hamlib call here:
        // the process calls Hamlib from its link's thread alone).
        const QMap<QString, quint64> hamlib{
            {"CW", RIG_MODE_CW}, {"USB", RIG_MODE_USB}, {"LSB", RIG_MODE_LSB}};
        QCOMPARE(modes.last(), hamlib.value(lu.value(0)));
    }

    // A read made before the radio was tuned never reaches the window after
    // the tuning, or the band box would go back to the former band meanwhile.
    void pas_de_lecture_d_avant_l_accord() {
        Rigctld radio;
        QVERIFY(radio.Commande({"F", "14074000"}));
        Liaison_Rig l(nullptr, 20, 200);
        QList<qint64> lus;
        connect(&l, &Liaison_Rig::Frequence, this, [&](qint64 f) { lus.append(f); });
        l.Configure(radio.Config());
        QTRY_VERIFY(!lus.isEmpty());
        for (int i = 0; i < 3; ++i) {
            const qint64 hz = i % 2 ? 14'074'000 : 7'074'000;
            // The window busy a moment: reads of the former frequency wait
            // in its queue when the tuning is asked for.
            QThread::msleep(80);
            lus.clear();
            QVERIFY(l.Accorde(double(hz)));
            QTRY_VERIFY(!lus.isEmpty());
            QTest::qWait(60);
            QCOMPARE(lus, QList<qint64>(lus.size(), hz));
        }
    }

    // Off, or nothing to tune to: nothing is sent.
    void accorde_refuse() {
        Rigctld radio;
        QVERIFY(radio.Commande({"F", "14074000"}));
        Liaison_Rig l(nullptr, 50, 200);
        QVERIFY(!l.Accorde(7'074'000));
        l.Configure(radio.Config());
        QTRY_COMPARE(l.Presence(), Presence_Rig::Presente);
        for (const double hz : {0.0, -7'074'000.0, std::nan("")})
            QVERIFY(!l.Accorde(hz));
        l.Configure({});
        QVERIFY(!l.Accorde(7'074'000));
        QTest::qWait(200);
        QCOMPARE(radio.Lit({"f"}), QStringLiteral("14074000"));
    }

    // A radio that does not answer holds up neither the call nor the window;
    // it shows as absent, as at any read.
    void accorde_sans_reponse() {
        Rigctld radio;
        Liaison_Rig l(nullptr, 50, 200);
        l.Configure(radio.Config());
        QTRY_COMPARE(l.Presence(), Presence_Rig::Presente);
        radio.Gele();
        QElapsedTimer t;
        t.start();
        QVERIFY(l.Accorde(7'074'000));
        QVERIFY(l.Accorde(3'573'000));
        QVERIFY2(t.elapsed() < 200, qPrintable(QString::number(t.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(l.Presence(), Presence_Rig::Absente, 8000);
        radio.Degele();
        QTRY_COMPARE_WITH_TIMEOUT(l.Presence(), Presence_Rig::Presente, 5000);
    }

    void liste_des_modeles() {
        Liaison_Rig l;
        QSignalSpy pret(&l, &Liaison_Rig::Modeles_Prets);
        l.Demande_Modeles();
        l.Demande_Modeles(); // asked twice, fetched once
        QTRY_COMPARE(pret.count(), 1);
        const QList<Modele_Rig>& m = l.Modeles();
        QVERIFY(m.size() > 100);
        QStringList libelles;
        for (const Modele_Rig& x : m)
            libelles.append(x.Libelle());
        QVERIFY(libelles.contains(QStringLiteral("Hamlib NET rigctl (2)")));
        QVERIFY(libelles.contains(QStringLiteral("Hamlib Dummy (1)")));
        for (int i = 1; i < m.size(); ++i)
            QVERIFY2(QString::compare(m[i - 1].fabricant, m[i].fabricant, Qt::CaseInsensitive) <= 0,
                     qPrintable(m[i].Libelle()));
        QTest::qWait(100);
        QCOMPARE(pret.count(), 1);
    }
};
QEL_TEST(Test_Liaison)
#include "test_liaison.moc"
