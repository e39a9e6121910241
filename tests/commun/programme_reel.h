#pragma once
// The real program (QEL_PROGRAMME, defined by the test's target) started
// in a throwaway data folder, settings and runtime folder, for the station
// F4ABC with the shipped town-hall list.
#include "commun/monde.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

struct Programme_Reel {
    QTemporaryDir racine;
    QString donnees = racine.filePath("donnees");
    QProcess programme;

    // `reglages`: lines of the settings group "Setup " beyond the station's
    // callsign; by default the note on the shipped list has been read.
    explicit Programme_Reel(const QByteArray& reglages = "Note%20liste%20des%20Mairies=1\n") {
        QDir().mkpath(donnees);
        QDir().mkpath(racine.filePath("config/VKR"));
        Ecrit_Chemin(racine.filePath("config/VKR/VKR.conf"),
                     "[Setup%20]\nIndicatif%20Station=F4ABC\n" + reglages);
        QFile::copy(QStringLiteral(QEL_SOURCES "/assets/Liste_Mairie.txt"),
                    donnees + "/Liste_Mairie.txt");
    }
    ~Programme_Reel() {
        if (programme.state() != QProcess::NotRunning) {
            programme.kill();
            programme.waitForFinished();
        }
    }
    QString Chemin_Log() const { return donnees + "/F4ABC_VKR.log"; }

    // Started with this process's environment and `ajouts`; returns once the
    // folder is locked and the station's log is there (a failure otherwise).
    void Lance(const QProcessEnvironment& ajouts) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QEL_VKR_DOSSIER", donnees);
        env.insert("XDG_CONFIG_HOME", racine.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", racine.path());
        for (const QString& k : ajouts.keys())
            env.insert(k, ajouts.value(k));
        programme.setProcessEnvironment(env);
        programme.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        programme.start(QStringLiteral(QEL_PROGRAMME), {});
        QVERIFY(programme.waitForStarted());
        QElapsedTimer t;
        t.start();
        while (!(QFile::exists(donnees + "/QEL_VKR.lock") && QFile::exists(Chemin_Log())) &&
               t.elapsed() < 20000)
            QTest::qWait(50);
        QVERIFY(QFile::exists(donnees + "/QEL_VKR.lock"));
        QTest::qWait(300); // into its event loop
    }
};
