/*
 * Checks the settings of the link with other programs and the window that edits them. The settings
 * are first read and written per station in a memory store, without a window. The other tests
 * start the whole main window on a bench, open the link window from its menu action and work its
 * controls as a user would. Applique_A is the turning point: it checks the fields, saves them
 * under the station's section and starts listening, after which real datagrams must change the
 * state shown or the log.
 */
#include "cluster/fixtures_cluster.h"
#include "commun/registre.h"
#include "datagrammes_test.h"
#include "entry/banc_main.h"
#include "live/fenetre_liaison.h"
#include "live/reception_liaison.h"
#include "live/reglages_liaison.h"

#include <QAction>
#include <QCheckBox>
#include <QHostAddress>
#include <QSpinBox>
#include <QUdpSocket>

namespace {
void Envoie(quint16 port, const QByteArray& d) {
    QUdpSocket s;
    QCOMPARE(s.writeDatagram(d, QHostAddress::LocalHost, port), qint64(d.size()));
}

// A port free a moment ago on 127.0.0.1.
int Port_Libre() {
    QUdpSocket s;
    // Port 0 lets the system choose. The socket closes on return, which frees the number for the
    // program under test.
    s.bind(QHostAddress::LocalHost, 0);
    return s.localPort();
}
} // namespace

class Test_Fenetre_Liaison : public QObject {
    Q_OBJECT
    std::unique_ptr<Banc_Main> b;
    // Becomes null by itself if the window is destroyed elsewhere, so the delete in cleanup()
    // cannot hit it twice.
    QPointer<Fenetre_Liaison> w;

    // A misspelt control name stops the run here with the name in the message, instead of a null
    // pointer used later.
    template <class W> W* C(const char* nom) const {
        W* c = w->findChild<W*>(QString::fromLatin1(nom));
        if (!c)
            qFatal("controle absent: %s", nom);
        return c;
    }
    // The town hall list and the alert setting are in place before Demarre(). The messages
    // recorded during the start are then forgotten, so that a test sees just those of its own
    // actions.
    void Ouvre() {
        b = std::make_unique<Banc_Main>(QStringLiteral("F4ABC"), Log_Cluster());
        b->m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies_Cluster());
        b->m.reglages.Ecrit("Setup ", "Cluster Alerte", "0");
        b->Demarre();
        b->m.messages.Oublie();
        b->f->findChild<QAction*>("Mnu_Liaison")->trigger();
        w = qobject_cast<Fenetre_Liaison*>(b->m.ctx.fenetres.Ouverte("Liaison"));
        QVERIFY(w);
    }

private slots:
    void cleanup() {
        // The window goes first, while the bench whose context opened it still exists. In the
        // tests that never call Ouvre() both pointers are null and nothing happens.
        delete w;
        b.reset();
    }

    // One stored key per row, with the settings expected from it. An unusable value must give the
    // default, not an error: port 0 and port "abc" both give 2237.
    void reglages_de_la_station_data() {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("groupe");
        QTest::newRow("rien") << ""
                              << ""
                              << "127.0.0.1" << 2237 << "";
        QTest::newRow("port 0") << "Liaison Port WSJTX"
                                << "0"
                                << "127.0.0.1" << 2237 << "";
        QTest::newRow("port texte") << "Liaison Port WSJTX"
                                    << "abc"
                                    << "127.0.0.1" << 2237 << "";
        QTest::newRow("port 2238") << "Liaison Port WSJTX"
                                   << "2238"
                                   << "127.0.0.1" << 2238 << "";
        QTest::newRow("adresse invalide") << "Liaison Adresse"
                                          << "localhost; rm"
                                          << "127.0.0.1" << 2237 << "";
        QTest::newRow("groupe unicast") << "Liaison Groupe"
                                        << "192.168.1.1"
                                        << "127.0.0.1" << 2237 << "";
        QTest::newRow("groupe multicast") << "Liaison Groupe"
                                          << "224.0.0.1"
                                          << "127.0.0.1" << 2237 << "224.0.0.1";
    }
    void reglages_de_la_station() {
        QFETCH(QString, cle);
        QFETCH(QString, valeur);
        QFETCH(QString, adresse);
        QFETCH(int, port);
        QFETCH(QString, groupe);
        Reglages_Memoire r;
        // With an empty key nothing is stored, and the row checks the defaults alone.
        if (!cle.isEmpty())
            r.Ecrit("Setup F4ABC", cle, valeur);
        const Reglages_Liaison l = Lit_Reglages_Liaison(r, "F4ABC");
        QCOMPARE(l.adresse, adresse);
        QCOMPARE(l.port_wsjtx, port);
        QCOMPARE(l.port_adif, 2333);
        QCOMPARE(l.groupe, groupe);
        // No row turns a channel on, so the link stays inactive whatever the ports and addresses.
        QVERIFY(!l.Active());
        // Another station keeps its own.
        Reglages_Liaison autre = l;
        // One field differs from the first station's settings, so a section shared by mistake
        // would show in the comparisons below.
        autre.adif = true;
        Ecrit_Reglages_Liaison(r, "IK2XYZ", autre);
        QCOMPARE(Lit_Reglages_Liaison(r, "IK2XYZ"), autre);
        QCOMPARE(Lit_Reglages_Liaison(r, "F4ABC"), l);
    }

    void appliquer_puis_etat() {
        Ouvre();
        QCOMPARE(C<QLineEdit>("Etat_A")->text(), QString::fromUtf8("arrêtée"));
        QCOMPARE(C<QSpinBox>("Port_WSJTX_A")->value(), 2237);
        const int port = Port_Libre();
        C<QCheckBox>("WSJTX_A")->setChecked(true);
        C<QSpinBox>("Port_WSJTX_A")->setValue(port);
        QTest::mouseClick(C<QPushButton>("Applique_A"), Qt::LeftButton);
        QCOMPARE(b->m.messages.textes, QStringList());
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", "Liaison WSJTX", ""), QStringLiteral("1"));
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", "Liaison Port WSJTX", ""), QString::number(port));
        // The state reads as waiting straight after the click: applying also starts the listener.
        QCOMPARE(C<QLineEdit>("Etat_A")->text(),
                 QString::fromUtf8("en attente de WSJT-X ou JTDX (port %1)").arg(port));

        Envoie(port, Heartbeat("2.6.1"));
        // An exact comparison, possible because the ADIF channel is off and nothing follows the
        // version.
        QTRY_COMPARE(C<QLineEdit>("Etat_A")->text(), QString::fromUtf8("connecté à WSJT-X 2.6"));
        Envoie(port, Status("IK2XYZ"));
        QTRY_COMPARE(C<QLineEdit>("DX_A")->text(), QStringLiteral("IK2XYZ"));
        // The size is given because the bytes contain zeros, where a plain C string would end.
        // They hold the magic number and schema 9, and the schema must be refused before the
        // missing type is.
        Envoie(port, QByteArray("\xad\xbc\xcb\xda\x00\x00\x00\x09", 8));
        QTRY_COMPARE(C<QLineEdit>("Rejetes_A")->text(),
                     QString::fromUtf8("1 (dernier : schéma 9 non pris en charge)"));
    }

    void appliquer_refuse_data() {
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("message");
        QTest::newRow("adresse") << "Adresse_A"
                                 << "ici"
                                 << QString::fromUtf8("L'adresse d'écoute \"ici\" n'est pas une "
                                                      "adresse IP (ex : 127.0.0.1).");
        QTest::newRow("groupe") << "Groupe_A"
                                << "10.0.0.1"
                                << QString::fromUtf8("\"10.0.0.1\" n'est pas une adresse de "
                                                     "groupe multicast (224.0.0.0 à "
                                                     "239.255.255.255).");
    }
    void appliquer_refuse() {
        QFETCH(QString, champ);
        QFETCH(QString, texte);
        QFETCH(QString, message);
        Ouvre();
        C<QCheckBox>("WSJTX_A")->setChecked(true);
        // The temporary QByteArray lives until the end of the statement, long enough for the
        // lookup by name.
        C<QLineEdit>(champ.toLatin1().constData())->setText(texte);
        QTest::mouseClick(C<QPushButton>("Applique_A"), Qt::LeftButton);
        QCOMPARE(b->m.messages.textes, QStringList{message});
        // The default "absent" comes back, so the ticked box was not saved either: one bad field
        // stops the whole set from being stored.
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", "Liaison WSJTX", "absent"),
                 QStringLiteral("absent"));
    }

    void meme_port_pour_les_deux_refuse() {
        Ouvre();
        C<QCheckBox>("WSJTX_A")->setChecked(true);
        C<QCheckBox>("ADIF_A")->setChecked(true);
        // 2237 is the port the WSJT-X field already holds by default, so the two channels collide.
        C<QSpinBox>("Port_ADIF_A")->setValue(2237);
        QTest::mouseClick(C<QPushButton>("Applique_A"), Qt::LeftButton);
        QCOMPARE(b->m.messages.textes,
                 QStringList{QString::fromUtf8("WSJT-X et l'ADIF par UDP ont chacun leur propre "
                                               "port.")});
    }

    void validation_automatique() {
        Ouvre();
        const int port = Port_Libre();
        C<QCheckBox>("ADIF_A")->setChecked(true);
        C<QSpinBox>("Port_ADIF_A")->setValue(port);
        C<QCheckBox>("Auto_A")->setChecked(true);
        QTest::mouseClick(C<QPushButton>("Applique_A"), Qt::LeftButton);
        const QByteArray avant = b->m.Lit_Log();
        // "VKR 7025" in the comment supplies the town hall reference, without which the contact
        // could not be written unattended.
        Envoie(port, ADIF_WSJTX("IK2ZZZ", "VKR 7025"));
        QTRY_VERIFY(b->m.Lit_Log() != avant);
        // Ticked in the window: written without the question, or any box.
        QCOMPARE(b->m.messages.textes, QStringList());
        // The log ends with a line feed, so split() gives an empty last item and the newest record
        // is the one before it.
        const QList<QByteArray> lignes = b->m.Lit_Log().split('\n');
        QVERIFY2(lignes.at(lignes.size() - 2).startsWith("IK2ZZZ       FI   "),
                 lignes.at(lignes.size() - 2).constData());
    }
};

QEL_TEST(Test_Fenetre_Liaison)
#include "test_fenetre_liaison.moc"
