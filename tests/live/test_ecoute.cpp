/*
 * Checks the UDP listener with real datagrams sent over the loopback or a multicast group.
 * Ecoute_Liaison turns what it accepts into a Contact signal carrying one ADIF record, and counts
 * what it refuses, with the last reason kept as text. The datagrams are read from the event loop,
 * so the tests send first and then wait with the QTRY macros, which run that loop. The spy on
 * Contact is set up before sending, so that no signal is missed. Tables of good and bad datagrams
 * cover the variants, and further tests cover bursts, multicast and a port already in use.
 */
#include "commun/registre.h"
#include "datagrammes_test.h"
#include "live/datagrammes.h"
#include "live/ecoute_liaison.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

namespace {
// Both channels are on. With port 0 the real numbers are known only after Demarre(), through
// Port_WSJTX() and Port_ADIF().
Reglages_Liaison Deux_Ports() {
    Reglages_Liaison r;
    r.wsjtx = true;
    r.adif = true;
    r.port_wsjtx = 0; // a free port of the system's choice
    r.port_adif = 0;
    return r;
}

// A failed QCOMPARE returns from this helper alone: the calling test goes on to its next line.
void Envoie(quint16 port, const QByteArray& d) {
    QUdpSocket s;
    QCOMPARE(s.writeDatagram(d, QHostAddress::LocalHost, port), qint64(d.size()));
}

// The seed is fixed, so the same bytes come out at each run and a failure can be repeated.
QByteArray Aleatoire(int n) {
    QRandomGenerator g(24);
    QByteArray d(n, '\0');
    for (char& c : d)
        c = char(g.bounded(256));
    return d;
}
} // namespace

class Test_Ecoute : public QObject {
    Q_OBJECT
private slots:
    void contact_wsjtx_une_seule_fois() {
        Ecoute_Liaison e;
        QVERIFY2(e.Demarre(Deux_Ports()), qPrintable(e.Erreur()));
        QSignalSpy contacts(&e, &Ecoute_Liaison::Contact);
        QVERIFY(e.Etat().startsWith(QStringLiteral("en attente de WSJT-X ou JTDX")));

        Envoie(e.Port_WSJTX(), Heartbeat());
        // The comma marks the end of the version: 2.6.1 must be shown as 2.6, with more text
        // following because the ADIF port is open too.
        QTRY_VERIFY(e.Etat().startsWith(QString::fromUtf8("connecté à WSJT-X 2.6,")));
        Envoie(e.Port_WSJTX(), Status("I2ABC"));
        QTRY_COMPARE(e.Indicatif_DX(), QStringLiteral("I2ABC"));

        Envoie(e.Port_WSJTX(), QSO_Logged());
        QTRY_COMPARE(contacts.size(), 1);
        // The time is that of the start, 12:30:15, not of the end, 12:31:30. The 14075500 Hz come
        // out as 14.075500 MHz, nine characters, and give the 20m band.
        QCOMPARE(contacts[0][0].toByteArray(),
                 QByteArray("<CALL:5>I2ABC <QSO_DATE:8>20240615 <TIME_ON:6>123015 <BAND:3>20m "
                            "<FREQ:9>14.075500 <MODE:3>FT8 <RST_SENT:3>-08 <RST_RCVD:3>+02 "
                            "<GRIDSQUARE:4>JN45 <NAME:5>MARIO <COMMENT:8>VKR 1234 <EOR>\r\n"));
        // The same contact again as ADIF, then another one: only the other.
        Envoie(e.Port_WSJTX(), Logged_ADIF(ADIF_WSJTX()));
        // The twin arrives on both ports, so duplicates must be recognised across the two sockets.
        Envoie(e.Port_ADIF(), ADIF_WSJTX());
        QSO_WSJTX autre;
        autre.indicatif = "IK2XYZ";
        Envoie(e.Port_WSJTX(), QSO_Logged(autre));
        QTRY_COMPARE(contacts.size(), 2);
        // QTRY_COMPARE stops as soon as the count is 2. The wait gives a late duplicate time to
        // show up as a third signal.
        QTest::qWait(50);
        QCOMPARE(contacts.size(), 2);
        QVERIFY(contacts[1][0].toByteArray().startsWith("<CALL:6>IK2XYZ "));
        // A duplicate is dropped without being counted as a rejected datagram.
        QCOMPARE(e.Rejetes(), quint64(0));

        // The header alone makes a whole message here. It must bring back the waiting state and
        // clear the DX call.
        Envoie(e.Port_WSJTX(), Octets_WSJTX::Entete(6).d); // Close
        QTRY_VERIFY(e.Etat().startsWith(QStringLiteral("en attente de WSJT-X ou JTDX")));
        QCOMPARE(e.Indicatif_DX(), QString());
    }

    void variantes_des_messages_data() {
        QTest::addColumn<QByteArray>("datagramme");
        // In spite of its name this is a fragment looked for anywhere in the record, not just at
        // its start.
        QTest::addColumn<QByteArray>("debut");
        QSO_WSJTX q;
        q.mode = "FT4";
        QTest::newRow("FT4 en MFSK") << QSO_Logged(q) << QByteArray("<MODE:4>MFSK <SUBMODE:3>FT4 ");
        q.mode = "Q65";
        QTest::newRow("Q65 en MFSK") << QSO_Logged(q) << QByteArray("<MODE:4>MFSK <SUBMODE:3>Q65 ");
        q = {};
        // The datagram stops right after the name, so the start time is missing and TIME_ON falls
        // back on the end, 12:31:30.
        q.schema = 2;
        q.avec_debut = false;
        QTest::newRow("schema 2 sans debut: la fin")
            << QSO_Logged(q) << QByteArray("<TIME_ON:6>123130 ");
        q = {};
        // The declared length counts the converted bytes: 9 for "VKR 1234 ", 4 for the word, then
        // a space, the euro sign as one byte, a space and "?" for the character Windows-1252
        // lacks, 17 in all against 22 in UTF-8.
        q.commentaire = "VKR 1234 caf\xc3\xa9 \xe2\x82\xac \xe4\xb8\xad";
        QTest::newRow("UTF-8 en Windows-1252")
            << QSO_Logged(q) << QByteArray("<COMMENT:17>VKR 1234 caf\xe9 \x80 ? ");
        // The tag is expected in lower case, as it was sent, while the records made from QSO
        // Logged have theirs in capitals.
        QTest::newRow("Logged ADIF") << Logged_ADIF(ADIF_WSJTX()) << QByteArray("<call:5>I2ABC ");
        // The QDateTime offset form: 14:30:15 at UTC+2 is 12:30:15 UTC.
        Octets_WSJTX o = Octets_WSJTX::Entete(5);
        // Kind 2 is followed by the offset in seconds, 7200 for two hours, and both moments need
        // it or the next field would be read from the wrong place.
        o.Moment(QDate(2024, 6, 15), 14, 31, 30, 2).U32(7200).Texte("I2ABC").Texte("");
        // The comment and the name are null strings, which must not get the contact refused.
        o.U64(7'074'000).Texte("FT8").Texte("-08").Texte("+02").Texte("").Nul().Nul();
        o.Moment(QDate(2024, 6, 15), 14, 30, 15, 2).U32(7200);
        QTest::newRow("decalage horaire") << o.d << QByteArray("<TIME_ON:6>123015 <BAND:3>40m ");
    }
    void variantes_des_messages() {
        QFETCH(QByteArray, datagramme);
        QFETCH(QByteArray, debut);
        Ecoute_Liaison e;
        QVERIFY(e.Demarre(Deux_Ports()));
        QSignalSpy contacts(&e, &Ecoute_Liaison::Contact);
        Envoie(e.Port_WSJTX(), datagramme);
        QTRY_COMPARE(contacts.size(), 1);
        const QByteArray adif = contacts[0][0].toByteArray();
        QVERIFY2(adif.contains(debut), adif.constData());
        QCOMPARE(e.Rejetes(), quint64(0));
    }

    void mauvais_datagrammes_data() {
        QTest::addColumn<QByteArray>("datagramme");
        QTest::addColumn<bool>("wsjtx");
        QTest::addColumn<QString>("faute");
        const QByteArray bon = QSO_Logged();
        QTest::newRow("vide") << QByteArray() << true << QString::fromUtf8("tronqué");
        // Six bytes hold the magic number and half of the schema.
        QTest::newRow("entete tronque") << bon.first(6) << true << QString::fromUtf8("tronqué");
        // The optional tail takes 47 bytes and the name 9, so cutting 60 also removes the last 4
        // bytes of the comment: its length says 8 and only 4 are left.
        QTest::newRow("contact tronque")
            << bon.first(bon.size() - 60) << true << QStringLiteral("datagramme");
        QByteArray magique = bon;
        magique[0] = char(0xda);
        QTest::newRow("mauvais nombre magique") << magique << true << QStringLiteral("magique");
        // Schemas 2 and 3 are accepted in the tests above; these are their neighbours on both
        // sides.
        QTest::newRow("schema 1") << Octets_WSJTX::Entete(0, 1).d << true
                                  << QString::fromUtf8("schéma 1");
        QTest::newRow("schema 4") << Octets_WSJTX::Entete(5, 4).d << true
                                  << QString::fromUtf8("schéma 4");
        Octets_WSJTX longueur = Octets_WSJTX::Entete(5);
        // A length of 2147483647 is announced with five bytes behind it. The listener must compare
        // it with what remains in the datagram.
        longueur.Moment(QDate(2024, 6, 15), 12, 31, 0).U32(0x7fffffff).d += "I2ABC";
        QTest::newRow("longueur au-dela")
            << longueur.d << true << QString::fromUtf8("au-delà du datagramme");
        Octets_WSJTX heure = Octets_WSJTX::Entete(5);
        // 86400000 ms is one past the last millisecond of a day, 86399999.
        heure.U64(2460477).U32(86'400'000).U8(1);
        QTest::newRow("heure 24:00") << heure.d << true << QStringLiteral("invalide");
        Octets_WSJTX fuseau = Octets_WSJTX::Entete(5);
        // Kind 3 names a time zone instead of giving an offset, and is refused.
        fuseau.Moment(QDate(2024, 6, 15), 12, 31, 0, 3).Texte("Europe/Rome");
        QTest::newRow("fuseau horaire") << fuseau.d << true << QStringLiteral("fuseau");
        // The bytes start as a valid contact, so the length alone is the reason for refusal. 65507
        // is 65535 less 20 bytes of IP header and 8 of UDP header.
        QByteArray grand = bon;
        // The largest payload of a UDP datagram.
        grand += QByteArray(65'507 - bon.size(), ' ');
        QTest::newRow("64 Ko WSJT-X") << grand << true << QStringLiteral("trop long");
        QTest::newRow("octets au hasard") << Aleatoire(300) << true << QStringLiteral("magique");
        QTest::newRow("Logged ADIF de deux contacts")
            << Logged_ADIF(ADIF_WSJTX() + ADIF_WSJTX("IK2XYZ")) << true
            << QStringLiteral("2 enregistrements");
        // The other members keep their defaults, so the missing call is the one difference from a
        // good contact.
        QTest::newRow("QSO Logged sans indicatif")
            << QSO_Logged({.indicatif = ""}) << true << QStringLiteral("sans indicatif");
        // From here on the rows go to the ADIF port, which has its own checks.
        QTest::newRow("ADIF sans EOR")
            << QByteArray("<call:5>I2ABC <mode:3>FT8") << false << QStringLiteral("<EOR>");
        QTest::newRow("ADIF binaire") << Aleatoire(200) << false << QStringLiteral("binaire");
        QTest::newRow("ADIF 64 Ko")
            << QByteArray(65'507, 'A') << false << QStringLiteral("trop long");
        QTest::newRow("ADIF deux contacts")
            << ADIF_WSJTX() + ADIF_WSJTX("IK2XYZ") << false << QStringLiteral("2 enregistrements");
    }
    void mauvais_datagrammes() {
        QFETCH(QByteArray, datagramme);
        QFETCH(bool, wsjtx);
        QFETCH(QString, faute);
        Ecoute_Liaison e;
        QVERIFY(e.Demarre(Deux_Ports()));
        QSignalSpy contacts(&e, &Ecoute_Liaison::Contact);
        // Kept to show that a refused datagram leaves the displayed state as it was.
        const QString etat = e.Etat();
        Envoie(wsjtx ? e.Port_WSJTX() : e.Port_ADIF(), datagramme);
        // The counter is waited for first; the reason and the absence of a contact are read once
        // the datagram has been handled.
        QTRY_COMPARE(e.Rejetes(), quint64(1));
        QVERIFY2(e.Derniere_Faute().contains(faute), qPrintable(e.Derniere_Faute()));
        QCOMPARE(contacts.size(), 0);
        QCOMPARE(e.Etat(), etat);
        // The link still listens after it.
        Envoie(e.Port_ADIF(), ADIF_WSJTX());
        QTRY_COMPARE(contacts.size(), 1);
    }

    // The main thread busy (a contact being committed) while statuses keep
    // coming: the socket holds them until it reads again.
    void rafale_pendant_que_le_programme_est_occupe() {
        Ecoute_Liaison e;
        QVERIFY2(e.Demarre(Deux_Ports()), qPrintable(e.Erreur()));
        // No QTRY macro runs inside the loop below, so the listener reads nothing until all 300
        // datagrams have been sent.
        QUdpSocket s;
        // More than the system's default buffer holds (about 250 of them).
        for (int i = 0; i < 300; ++i) {
            const QByteArray d = Status("IK2X" + QByteArray::number(i));
            QCOMPARE(s.writeDatagram(d, QHostAddress::LocalHost, e.Port_WSJTX()), qint64(d.size()));
        }
        // The last call is the one to look for: a buffer that is full drops the newcomers, so
        // IK2X299 would be among the first lost.
        QTRY_COMPARE(e.Indicatif_DX(), QStringLiteral("IK2X299"));
        QCOMPARE(e.Rejetes(), quint64(0));
    }

    void groupe_multicast() {
        Reglages_Liaison r;
        r.wsjtx = true;
        r.port_wsjtx = 0;
        r.groupe = QStringLiteral("239.255.24.24");
        Ecoute_Liaison e;
        // A machine without multicast skips the test instead of failing it.
        if (!e.Demarre(r))
            QSKIP(qPrintable(QStringLiteral("pas de multicast ici : ") + e.Erreur()));
        QSignalSpy contacts(&e, &Ecoute_Liaison::Contact);
        QUdpSocket s;
        // Without loopback the sending machine would not receive its own group datagram.
        s.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
        const QByteArray d = QSO_Logged();
        if (s.writeDatagram(d, QHostAddress(r.groupe), e.Port_WSJTX()) != d.size())
            QSKIP("pas de route multicast ici");
        QTRY_COMPARE(contacts.size(), 1);
    }

    void port_pris() {
        // Must stay in scope for the whole test, since its destruction would free the port.
        QUdpSocket occupant;
        QVERIFY(occupant.bind(QHostAddress::LocalHost, 0));
        Reglages_Liaison r = Deux_Ports();
        r.port_wsjtx = occupant.localPort();
        Ecoute_Liaison e;
        // False means that at least one port failed, not that nothing is listening: the ADIF port
        // works further down.
        QVERIFY(!e.Demarre(r));
        // Only the beginning is compared, as the system's own reason follows the colon.
        QVERIFY2(e.Erreur().startsWith(QString::fromUtf8("Le port UDP %1 (WSJT-X) ne peut pas "
                                                         "être ouvert : ")
                                           .arg(r.port_wsjtx)),
                 qPrintable(e.Erreur()));
        // The ADIF port is listened to all the same.
        QSignalSpy contacts(&e, &Ecoute_Liaison::Contact);
        Envoie(e.Port_ADIF(), ADIF_WSJTX());
        QTRY_COMPARE(contacts.size(), 1);
        e.Arrete();
        QCOMPARE(e.Etat(), QString::fromUtf8("arrêtée"));
    }
};

QEL_TEST(Test_Ecoute)
#include "test_ecoute.moc"
