// The real program ended from outside: a signal, or the X server going
// away. Either ends it as "Quitter QEL_VKR" does: the closing backup made,
// QEL_VKR.lock released, a normal exit.
#include "commun/programme_reel.h"
#include "commun/registre.h"

#include <QStandardPaths>

#include <csignal>

namespace {
// A station whose log is not there yet: the start creates it, so the close
// has a change to back up.
struct Essai : Programme_Reel {
    void Lance(const QProcessEnvironment& ajouts) {
        Programme_Reel::Lance(ajouts);
        QVERIFY(Sauvegardes_Du_Log().isEmpty());
    }
    QStringList Sauvegardes_Du_Log() const {
        return QDir(donnees + "/Sauvegardes").entryList({"F4ABC_VKR_2*.log"}, QDir::Files);
    }
    void Verifie_Fin_Comme_Quitter() {
        QVERIFY(programme.waitForFinished(20000));
        QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
        QVERIFY(!QFile::exists(donnees + "/QEL_VKR.lock"));
        QCOMPARE(Sauvegardes_Du_Log().size(), 1);
    }
};
} // namespace

class Test_Arret : public QObject {
    Q_OBJECT
private slots:
    void signal_ferme_comme_quitter_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void signal_ferme_comme_quitter() {
        QFETCH(int, signal);
        Essai e;
        QProcessEnvironment env;
        env.insert("QT_QPA_PLATFORM", "offscreen");
        e.Lance(env);
        ::kill(pid_t(e.programme.processId()), signal);
        e.Verifie_Fin_Comme_Quitter();
        QCOMPARE(e.programme.exitCode(), 0);
    }

    // A logout ends the X server under the program.
    void fin_du_serveur_x() {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            QSKIP("Xvfb absent (scripts/setup tests l'installe)");
        QProcess serveur;
        serveur.start(xvfb, {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        QVERIFY(serveur.waitForStarted());
        QVERIFY(serveur.waitForReadyRead(10000));
        const QByteArray numero = serveur.readLine().trimmed();
        QVERIFY(!numero.isEmpty());
        Essai e;
        QProcessEnvironment env;
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", ":" + QString::fromLatin1(numero));
        e.Lance(env);
        serveur.terminate();
        QVERIFY(serveur.waitForFinished(10000));
        e.Verifie_Fin_Comme_Quitter();
    }
};
QEL_TEST(Test_Arret)
#include "test_arret.moc"
