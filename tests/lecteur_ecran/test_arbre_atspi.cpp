// The real program as a screen reader meets it: an X server, a session bus
// and an accessibility bus of the test's own, the program started with its
// accessibility on, its tree read from outside over AT-SPI and a contact
// typed on its X server while listening, by arbre_atspi.py.
#include "commun/programme_reel.h"
#include "commun/registre.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QStandardPaths>
#include <QTcpServer>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {
const QStringList Dossiers_Lanceur = {"/usr/libexec", "/usr/lib/at-spi2-core",
                                      "/usr/lib/x86_64-linux-gnu/at-spi2-core"};

// A process that leads a session of its own: what it starts (the
// accessibility bus and its registry) stays in its group, and the whole
// group is ended by its id, never by a name.
class Groupe {
public:
    QProcess p;

    Groupe() {
        p.setChildProcessModifier([] { ::setsid(); });
    }
    ~Groupe() { Arrete(); }
    void Arrete() {
        if (groupe_ <= 0 || arrete_)
            return;
        arrete_ = true;
        ::kill(-groupe_, SIGTERM);
        p.waitForFinished(5000);
        QElapsedTimer t;
        t.start();
        while (Groupe_Vivant() && t.elapsed() < 5000)
            QTest::qWait(50);
        if (Groupe_Vivant()) {
            ::kill(-groupe_, SIGKILL);
            p.waitForFinished(2000);
        }
    }
    bool Lance(const QString& programme, const QStringList& arguments,
               const QProcessEnvironment& env) {
        p.setProcessEnvironment(env);
        p.start(programme, arguments);
        if (!p.waitForStarted())
            return false;
        groupe_ = pid_t(p.processId());
        return true;
    }
    // A process of the group, the leader or one it started, still runs.
    bool Groupe_Vivant() const { return groupe_ > 0 && ::kill(-groupe_, 0) == 0; }

private:
    pid_t groupe_ = 0;
    bool arrete_ = false;
};

// A session bus that starts nothing by itself: whatever runs on it the test
// started.
QByteArray Configuration_Bus(const QString& socket) {
    return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n  <type>session</type>\n  <listen>unix:path=" +
           socket.toUtf8() +
           "</listen>\n  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n"
           "  </policy>\n</busconfig>\n";
}

// A port of 127.0.0.1 that nothing listens on.
quint16 Port_Libre() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}
} // namespace

class Test_Arbre_Atspi : public QObject {
    Q_OBJECT
private slots:
    void arbre_lu_par_un_lecteur() {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        const QString dbus = QStandardPaths::findExecutable("dbus-daemon");
        const QString xdotool = QStandardPaths::findExecutable("xdotool");
        const QString lanceur =
            QStandardPaths::findExecutable("at-spi-bus-launcher", Dossiers_Lanceur);
        // Debian's python3, which python3-gi serves.
        QString python = QStandardPaths::findExecutable("python3", {"/usr/bin"});
        if (python.isEmpty())
            python = QStandardPaths::findExecutable("python3");
        if (xvfb.isEmpty() || dbus.isEmpty() || lanceur.isEmpty() || python.isEmpty() ||
            xdotool.isEmpty())
            QSKIP("Xvfb, dbus-daemon, at-spi-bus-launcher, python3 ou xdotool absent "
                  "(scripts/setup tests les installe)");
        QProcess essai_gi;
        essai_gi.start(python, {"-c", "import gi; gi.require_version('Atspi', '2.0'); "
                                      "from gi.repository import Atspi"});
        if (!essai_gi.waitForFinished(30000) || essai_gi.exitCode() != 0)
            QSKIP("python3-gi ou gir1.2-atspi-2.0 absent (scripts/setup tests les installe)");

        QTemporaryDir bus_dossier;
        Groupe serveur_x;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QVERIFY(serveur_x.Lance(
            xvfb, {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"}, env));
        QVERIFY(serveur_x.p.waitForReadyRead(10000));
        const QString ecran = ":" + QString::fromLatin1(serveur_x.p.readLine().trimmed());
        QVERIFY(ecran.size() > 1);

        const QString config = bus_dossier.filePath("session.conf");
        Ecrit_Chemin(config, Configuration_Bus(bus_dossier.filePath("bus")));
        Groupe session;
        QVERIFY(
            session.Lance(dbus, {"--config-file=" + config, "--nofork", "--print-address=1"}, env));
        if (!session.p.waitForReadyRead(10000))
            QSKIP(qPrintable("le bus de session ne démarre pas : " +
                             QString::fromLocal8Bit(session.p.readAllStandardError())));
        const QString adresse = QString::fromLatin1(session.p.readLine().trimmed());

        // Programme_Reel's runtime folder is the one the program gets.
        Programme_Reel r("Note%20liste%20des%20Mairies=1\nTransceiver%20Actif=1\n"
                         "Transceiver%20Port=127.0.0.1:" +
                         QByteArray::number(Port_Libre()) + "\n");
        const QList<QByteArray> log = {Ligne_Test("IK2AAA", "0001", "10/05/07", "10:00"),
                                       Ligne_Test("IK2BBB", "0002", "11/05/07", "11:00"),
                                       Ligne_Test("IK2CCC", "0003", "13/05/07", "13:00")};
        Ecrit_Chemin(r.Chemin_Log(), Joint_Lignes(log));
        env.insert("DISPLAY", ecran);
        env.insert("DBUS_SESSION_BUS_ADDRESS", adresse);
        env.insert("XDG_RUNTIME_DIR", r.racine.path());
        env.remove("AT_SPI_BUS_ADDRESS");
        env.insert("GSETTINGS_BACKEND", "memory");

        Groupe accessibilite;
        QVERIFY(accessibilite.Lance(lanceur, {"--launch-immediately"}, env));
        {
            QDBusConnection c = QDBusConnection::connectToBus(adresse, "arbre_atspi");
            QElapsedTimer t;
            t.start();
            while (c.isConnected() && !c.interface()->isServiceRegistered("org.a11y.Bus") &&
                   accessibilite.p.state() == QProcess::Running && t.elapsed() < 15000)
                QTest::qWait(50);
            const bool pret = c.isConnected() && c.interface()->isServiceRegistered("org.a11y.Bus");
            QDBusConnection::disconnectFromBus("arbre_atspi");
            if (!pret)
                QSKIP(qPrintable("le bus d'accessibilité ne démarre pas : " +
                                 QString::fromLocal8Bit(accessibilite.p.readAllStandardError())));
        }

        QProcessEnvironment ajouts;
        for (const char* k : {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "GSETTINGS_BACKEND"})
            ajouts.insert(k, env.value(k));
        ajouts.insert("QT_QPA_PLATFORM", "xcb");
        ajouts.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        r.Lance(ajouts);
        if (QTest::currentTestFailed())
            return;

        QProcess lecteur;
        lecteur.setProcessEnvironment(env);
        lecteur.setProcessChannelMode(QProcess::MergedChannels);
        lecteur.start(python,
                      {QStringLiteral(QEL_SOURCES "/tests/lecteur_ecran/arbre_atspi.py"),
                       QString::number(r.programme.processId()), "IK2AAA", "IK2BBB", "IK2CCC"});
        QVERIFY(lecteur.waitForStarted());
        if (!lecteur.waitForFinished(120000)) {
            lecteur.kill();
            lecteur.waitForFinished();
            QFAIL("le lecteur ne finit pas");
        }
        const QString dit = QString::fromUtf8(lecteur.readAll());
        QVERIFY2(lecteur.exitStatus() == QProcess::NormalExit && lecteur.exitCode() == 0,
                 qPrintable(dit));

        // "Non" to the question: the log is as it was; the program closes as
        // "Quitter" does.
        ::kill(pid_t(r.programme.processId()), SIGTERM);
        QVERIFY(r.programme.waitForFinished(20000));
        QCOMPARE(Lit_Chemin(r.Chemin_Log()), Joint_Lignes(log));

        // Nothing the test started outlives it.
        accessibilite.Arrete();
        session.Arrete();
        serveur_x.Arrete();
        for (const Groupe* g : {&accessibilite, &session, &serveur_x})
            QVERIFY(!g->Groupe_Vivant());
    }
};
QEL_TEST(Test_Arbre_Atspi)
#include "test_arbre_atspi.moc"
