/*
 * Drives Client_Cluster against Noeud_Factice over a real loopback socket. Banc_Client joins the
 * two, shortens the client's delays and keeps what its signals bring: lines, warnings, state texts
 * and waits. A test gives the node a script, connects, lets the QTRY macros turn the event loop
 * until the result is there, then compares what the client shows with the exact bytes the node
 * received.
 */
#include "fixtures_cluster.h"
#include "noeud_factice.h"

#include "cluster/client_cluster.h"
#include "commun/registre.h"

#include <QTest>

namespace {
// Raw bytes as the node sends them. They must come out as Lignes_Spots: no line ends, no bell
// characters after JN45, but the leading and inner spaces kept.
const QByteArray Spots_Enregistres =
    "DX de F5XYZ:     14250.0  IQ2AB        VKR 4783 cq cq                 1230Z\r\n"
    "DX de IK2XYZ-#:   7025.1  IQ1AA        CW 22 dB 25 WPM CQ            1231Z JN45\a\a\r\n"
    "WWV de W0MU <18Z> :   SFI=70, A=5, K=1, No Storms -> No Storms\r\n"
    "  14250.0  IQ2AB       12-May-2007 1212Z VKR 4783                    <F5XYZ>\r\n";

const QStringList Lignes_Spots{
    "DX de F5XYZ:     14250.0  IQ2AB        VKR 4783 cq cq                 1230Z",
    "DX de IK2XYZ-#:   7025.1  IQ1AA        CW 22 dB 25 WPM CQ            1231Z JN45",
    "WWV de W0MU <18Z> :   SFI=70, A=5, K=1, No Storms -> No Storms",
    "  14250.0  IQ2AB       12-May-2007 1212Z VKR 4783                    <F5XYZ>"};

struct Banc_Client {
    explicit Banc_Client(QList<Etape_Noeud> script = {}, int stable_ms = 60000)
        : noeud(std::move(script)) {
        Client_Cluster::Delais d;
        // The wait before a new attempt starts at 50 ms and doubles up to 200 ms, short enough for
        // a test to see several attempts.
        d.reprise_ms = 50;
        d.reprise_max_ms = 200;
        d.connexion_ms = 3000;
        d.invite_ms = 300;
        d.commandes_ms = 300;
        // A connection that lasts at least this long brings the wait back to its first value. The
        // default of one minute is out of reach here, so by default the waits grow.
        d.stable_ms = stable_ms;
        client.Regle_Delais(d);
        QObject::connect(&client, &Client_Cluster::Lignes_Recues,
                         [this](const QStringList& l) { lignes += l; });
        QObject::connect(&client, &Client_Cluster::Avertissement,
                         [this](const QString& t) { avertissements += t; });
        // The wait is noted only in the state that waits for a retry, so attentes follows the
        // retries while etats keeps the text of all the changes.
        QObject::connect(&client, &Client_Cluster::Etat_Change, [this] {
            etats += client.Texte_Etat();
            if (client.Etat_Courant() == Client_Cluster::Etat::Attente_Reprise)
                attentes += client.Attente_Ms();
        });
    }
    // Port 0 stands for the fake node's own port. True means that the settings were accepted and
    // the attempt begun, not that it succeeded: connexion_refusee gets true for a closed port.
    bool Connecte(const QString& indicatif = QStringLiteral("F4ABC"),
                  const QStringList& commandes = {}, quint16 port = 0) {
        return client.Connecte(
            {QStringLiteral("127.0.0.1"), port ? port : noeud.Port(), indicatif, commandes});
    }
    QString Noeud() const { return QStringLiteral("127.0.0.1:%1").arg(noeud.Port()); }
    // Empty while the connection has not come yet, so that QTRY_COMPARE can poll it from the
    // start.
    QByteArray Recu(int connexion = 0) const {
        return connexion < noeud.recus.size() ? noeud.recus[connexion] : QByteArray();
    }

    Noeud_Factice noeud;
    Client_Cluster client;
    QStringList lignes, avertissements, etats;
    QList<int> attentes;
};
} // namespace

class Test_Client : public QObject {
    Q_OBJECT

private slots:
    // Telnet negotiation before the prompt is dropped and never answered:
    // the node gets the login, the commands and "bye", nothing else.
    void connexion_spots_et_bye() {
        // The spots wait for two lines, the callsign and the command; their arrival proves that
        // both were sent.
        Banc_Client b({{0, "\xFF\xFD\x01\xFF\xFB\x03login: "},
                       {1, "Hello F4ABC/P, this is GB7QEL\r\n"},
                       {2, Spots_Enregistres}});
        QVERIFY(b.Connecte("F4ABC/P", {"sh/dx 30"}));
        // The welcome and the four spots make five; the login prompt is not handed on as a line.
        QTRY_COMPARE(b.lignes.size(), 5);
        QCOMPARE(b.lignes.mid(1), Lignes_Spots);
        QCOMPARE(b.Recu(), QByteArray("F4ABC/P\r\nsh/dx 30\r\n"));
        QCOMPARE(b.client.Etat_Courant(), Client_Cluster::Etat::Identifie);
        QCOMPARE(b.client.Texte_Etat(),
                 QString::fromUtf8("Connecté à %1 sous l'indicatif F4ABC/P").arg(b.Noeud()));
        b.client.Deconnecte();
        QTRY_COMPARE(b.Recu(), QByteArray("F4ABC/P\r\nsh/dx 30\r\nbye\r\n"));
        QCOMPARE(b.client.Texte_Etat(), QString::fromUtf8("Déconnecté"));
        QCOMPARE(b.noeud.connexions, 1);
    }

    // The recorded session: the login prompt has no line end, and the
    // node's welcome after it is a line of its own.
    void session_enregistree() {
        const QList<QByteArray> trafic = Trafic_En_Deux();
        Banc_Client b({{0, trafic[0]}, {1, trafic[1]}});
        QVERIFY(b.Connecte("F4ABC"));
        // Waits for a line near the end of the traffic, not for a count, before the first lines
        // are compared.
        QTRY_VERIFY(!b.lignes.isEmpty() &&
                    b.lignes.last().startsWith(QLatin1String("  3795.0  IK4ZZZ")));
        QCOMPARE(b.lignes.first(), QStringLiteral("Welcome to GB7QEL, a DXSpider node (recorded "
                                                  "session)"));
        QCOMPARE(b.lignes.at(1), QStringLiteral("Hello F4ABC, this is GB7QEL in Testville running "
                                                "DXSpider V1.57 build 549"));
        for (const QString& l : b.lignes)
            QVERIFY2(!l.contains(QLatin1String("login")), qPrintable(l));
        QCOMPARE(b.Recu(), QByteArray("F4ABC\r\n"));
    }

    // A command typed by the user goes once logged in, as one line, byte for byte.
    void commande_de_l_utilisateur() {
        Banc_Client b(
            {{0, "login: "}, {1, "Hello F4ABC\r\n"}, {2, "WWV de W0MU <12Z> : SFI=148\r\n"}});
        // Refused while there is no connection, and not kept for later: the final comparison finds
        // sh/wwv once.
        QVERIFY(!b.client.Envoie_Commande("sh/wwv"));
        QVERIFY(b.Connecte("F4ABC"));
        QTRY_COMPARE(b.lignes.size(), 1);
        // A line end inside the text would make two commands of one, so the whole is refused and
        // neither half is sent.
        QVERIFY(!b.client.Envoie_Commande("sh/wwv\r\nbye"));
        QVERIFY(!b.client.Envoie_Commande(""));
        // The spaces around the command are taken off: the node gets "sh/wwv" alone. Its answer
        // waits for a second line, so it also shows that the command arrived.
        QVERIFY(b.client.Envoie_Commande(QString::fromUtf8(" sh/wwv ")));
        QTRY_COMPARE(b.lignes.size(), 2);
        QCOMPARE(b.Recu(), QByteArray("F4ABC\r\nsh/wwv\r\n"));
    }

    // With 60000 ms no connection counts as stable and the wait doubles, 50 then 100. With 0 ms
    // each one does, and the wait is 50 again.
    void reconnexion_apres_coupure_data() {
        QTest::addColumn<int>("stable_ms");
        QTest::addColumn<QList<int>>("attentes");
        QTest::newRow("coupures rapprochees") << 60000 << QList<int>{50, 100};
        QTest::newRow("connexion qui a tenu") << 0 << QList<int>{50, 50};
    }
    void reconnexion_apres_coupure() {
        QFETCH(int, stable_ms);
        QFETCH(QList<int>, attentes);
        Banc_Client b(Noeud_Factice::Script(Spots_Enregistres), stable_ms);
        QVERIFY(b.Connecte("F4ABC", {"sh/dx 30"}));
        // A third connection means that two waits are over, so the two values compared below are
        // there.
        QTRY_VERIFY(b.noeud.connexions >= 3);
        b.client.Deconnecte();
        // The callsign and the commands are sent again on the second connection, not only on the
        // first.
        QCOMPARE(b.Recu(1), QByteArray("F4ABC\r\nsh/dx 30\r\n"));
        QVERIFY(b.lignes.count(Lignes_Spots.first()) >= 2);
        QCOMPARE(b.attentes.mid(0, 2), attentes);
        // Waits below one second are shown as 1 s, here for 50 ms.
        QVERIFY(b.etats.contains(
            QStringLiteral("Connexion fermée par le noeud. Nouvel essai dans 1 s")));
    }

    void connexion_refusee() {
        Banc_Client b;
        const quint16 ferme = Port_Ferme();
        QVERIFY(b.Connecte("F4ABC", {}, ferme));
        QTRY_COMPARE(b.attentes.size(), 4);
        // Doubled twice, 50, 100, 200, then held at the maximum of 200.
        QCOMPARE(b.attentes, (QList<int>{50, 100, 200, 200}));
        QCOMPARE(b.etats.last(),
                 QString::fromUtf8("Connexion refusée par 127.0.0.1:%1. Nouvel essai dans 1 s")
                     .arg(ferme));
        b.client.Deconnecte();
        const int n = b.etats.size();
        // Twice the longest wait: a retry still armed after Deconnecte would have added a state by
        // then.
        QTest::qWait(400);
        QCOMPARE(b.etats.size(), n);
        QCOMPARE(b.client.Etat_Courant(), Client_Cluster::Etat::Deconnecte);
    }

    void noeud_muet() {
        // With an empty script the node accepts the connection and sends nothing. After invite_ms
        // the client gives up this attempt and plans another, without having sent its callsign.
        Banc_Client b;
        QVERIFY(b.Connecte());
        QTRY_VERIFY(!b.attentes.isEmpty());
        QVERIFY(b.etats.contains(
            QString::fromUtf8("Aucune invite de connexion reçue de %1. Nouvel essai dans 1 s")
                .arg(b.Noeud())));
        b.client.Deconnecte();
        QCOMPARE(b.Recu(), QByteArray());
    }

    // A prompt of words we do not know: the login goes anyway, once.
    void invite_inconnue() {
        // The second text has no line end. After invite_ms of silence it is taken for a prompt and
        // answered; it is not shown as a line.
        Banc_Client b({{0, "Bienvenue sur le noeud\r\nVotre identifiant > "}});
        QVERIFY(b.Connecte());
        QTRY_COMPARE(b.Recu(), QByteArray("F4ABC\r\n"));
        // Longer than the 300 ms of invite_ms, so a second login on the same prompt would show.
        QTest::qWait(400);
        QCOMPARE(b.Recu(), QByteArray("F4ABC\r\n"));
        QCOMPARE(b.lignes, QStringList{"Bienvenue sur le noeud"});
    }

    // A password request ends the session for good, since a retry would only meet the same
    // request. The 300 ms wait is longer than the longest retry delay, and the node still counts
    // one connection.
    void mot_de_passe_demande() {
        Banc_Client b({{0, "login: "}, {1, "password: "}});
        QVERIFY(b.Connecte());
        QTRY_COMPARE(b.client.Etat_Courant(), Client_Cluster::Etat::Deconnecte);
        QCOMPARE(b.client.Texte_Etat(),
                 QStringLiteral("Le noeud %1 demande un mot de passe : QEL_VKR n'en envoie pas")
                     .arg(b.Noeud()));
        QTest::qWait(300);
        QCOMPARE(b.noeud.connexions, 1);
        QCOMPARE(b.Recu(), QByteArray("F4ABC\r\n"));
    }

    // 100 kB in one line, binary, Latin-1 and UTF-8, then a close in the
    // middle of a line: only the two whole spots come through.
    void mauvaises_lignes() {
        // The length is given because the first byte is zero: without it the array would stop
        // there and be empty.
        const QByteArray binaire("\x00\x01\x02\xFE\x10garbage\x03", 13);
        Banc_Client b({{0, "login: "},
                       {1,
                        QByteArray(100 * 1024, 'A') + "\r\n" + binaire + "\r\n" +
                            "DX de I2XYZ:  7155.0  IQ2AB  Comune di Citt\xE0 4783  1201Z\r\n" +
                            "DX de I2XYZ:  7156.0  IQ2CD  Comune di Citt\xC3\xA0 0001  1202Z\r\n" +
                            "DX de F5XYZ:  14250.0  IQ2AB  VKR 47",
                        true}});
        QVERIFY(b.Connecte());
        // The retry is planned after the close, when the lines before it have been handled.
        QTRY_VERIFY(!b.attentes.isEmpty());
        b.client.Deconnecte();
        // The same name comes once in Latin-1 (E0) and once in UTF-8 (C3 A0) and must give the
        // same text, so the encoding is settled line by line.
        QCOMPARE(
            b.lignes,
            (QStringList{
                QString::fromUtf8("DX de I2XYZ:  7155.0  IQ2AB  Comune di Città 4783  1201Z"),
                QString::fromUtf8("DX de I2XYZ:  7156.0  IQ2CD  Comune di Città 0001  1202Z")}));
        QVERIFY(
            b.avertissements.contains(QString::fromUtf8("Ligne de plus de 2048 octets ignorée")));
        QVERIFY(
            b.avertissements.contains(QString::fromUtf8("Données binaires ignorées (1 ligne(s))")));
        QVERIFY(b.etats.contains(QString::fromUtf8(
            "Connexion fermée par le noeud au milieu d'une ligne (ligne incomplète ignorée). "
            "Nouvel essai dans 1 s")));
    }

    // Each row breaks one setting and leaves the others good, so the message names that fault. A
    // host of spaces counts as empty, and a line end in a command is shown as a space.
    void reglages_refuses_data() {
        QTest::addColumn<QString>("hote");
        QTest::addColumn<QString>("indicatif");
        QTest::addColumn<QStringList>("commandes");
        QTest::addColumn<QString>("message");
        QTest::newRow("sans noeud") << "  "
                                    << "F4ABC" << QStringList{} << "Indiquez l'adresse du noeud";
        QTest::newRow("indicatif a deux lignes")
            << "127.0.0.1"
            << "F4ABC\r\nbye" << QStringList{}
            << "Indicatif de connexion invalide : lettres, chiffres, / et - seulement";
        QTest::newRow("sans indicatif")
            << "127.0.0.1"
            << "" << QStringList{}
            << "Indiquez l'indicatif de connexion (celui de la station par défaut)";
        QTest::newRow("commande a deux lignes")
            << "127.0.0.1"
            << "F4ABC" << QStringList{"sh/dx\nbye"} << "Commande invalide : sh/dx bye";
    }
    void reglages_refuses() {
        QFETCH(QString, hote);
        QFETCH(QString, indicatif);
        QFETCH(QStringList, commandes);
        QFETCH(QString, message);
        Banc_Client b;
        // The refusal comes from Connecte itself, before a socket is used: the state text is ready
        // at once and the node sees no connection, even after 100 ms.
        QVERIFY(!b.client.Connecte({hote, b.noeud.Port(), indicatif, commandes}));
        QCOMPARE(b.client.Texte_Etat(), message);
        QCOMPARE(b.client.Etat_Courant(), Client_Cluster::Etat::Deconnecte);
        QTest::qWait(100);
        QCOMPARE(b.noeud.connexions, 0);
    }
};

// The class is declared in a source file, so its moc output has to be included here, after it.
QEL_TEST(Test_Client)
#include "test_client.moc"
