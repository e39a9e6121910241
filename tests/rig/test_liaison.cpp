// The link against a real rigctld: reads, faults, retries, the test and the
// model list, and a close that never waits on a hung radio.
#include "commun/registre.h"
#include "rig/liaison_rig.h"
#include "rigctld_test.h"

#include <hamlib/rig.h>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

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
        QTRY_COMPARE(l.Presence(), Presence_Rig::Absente);
        QTest::qWait(500); // several retries, each one still absent
        QCOMPARE(presences.count(), 1);
        Rigctld radio(port);
        QTRY_COMPARE(l.Presence(), Presence_Rig::Presente);
        QCOMPARE(presences.count(), 2);
    }

    void port_serie_inexistant() {
        Config_Rig c;
        c.actif = true;
        c.modele = 1035; // a serial rig (Yaesu FT-991)
        c.port = QStringLiteral("/dev/qel_vkr_pas_de_port");
        Liaison_Rig l(nullptr, 50, 200);
        l.Configure(c);
        QTRY_COMPARE(l.Presence(), Presence_Rig::Absente);
    }

    void rigctld_tue_puis_relance() {
        Rigctld radio;
        Liaison_Rig l(nullptr, 50, 200);
        l.Configure(radio.Config());
        QTRY_COMPARE(l.Presence(), Presence_Rig::Presente);
        radio.Arrete();
        QTRY_COMPARE(l.Presence(), Presence_Rig::Absente);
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

    void test_data() {
        QTest::addColumn<int>("modele");
        QTest::addColumn<QString>("port"); // empty: the test's rigctld
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("rigctld") << 2 << "" << true << "14.074 MHz";
        QTest::newRow("rien sur le port")
            << 2 << "127.0.0.1:1" << false << "Echec : port introuvable, occupé ou coupé";
        QTest::newRow("port serie absent")
            << 1035 << "/dev/qel_vkr_pas_de_port" << false
            << "Echec : le port /dev/qel_vkr_pas_de_port n'existe pas (câble débranché ?)";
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
        if (!port.isEmpty())
            c.port = port;
        Liaison_Rig l;
        QSignalSpy fin(&l, &Liaison_Rig::Test_Termine);
        l.Teste(c);
        QTRY_COMPARE_WITH_TIMEOUT(fin.count(), 1, 10000);
        const auto r = fin.at(0).at(0).value<Resultat_Test>();
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.message, message);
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
