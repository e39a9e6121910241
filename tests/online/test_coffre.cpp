/*
 * Checks the password store with a real keyring, without one, and through its input box. The first
 * two cases run the essai_coffre helper in processes of their own with a made-up environment, then
 * compare its printed lines and search the throwaway folder for the password in clear. The others
 * use a Coffre inside the test program, whose session bus address leads nowhere, so it works from
 * memory. Answers come through callbacks from the event loop, so these tests have to keep it
 * running while they wait.
 */
#include "commun/registre.h"
#include "online/coffre.h"

#include <QApplication>
#include <QDirIterator>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// No test of this program may reach the user's own keyring: its session bus
// is one that does not exist, set before anything speaks to D-Bus.
static const bool sans_trousseau_de_l_utilisateur = [] {
    // Runs during static initialisation, before main, so it holds for the tests of the other files
    // of this program too. The helper processes do not inherit it: Environnement starts from an
    // empty set of variables.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/qel_vkr_tests_bus");
    return true;
}();

namespace {
// What a finished process left. The code stays -1 when it could not be started or had to be
// killed, which no expected exit code equals.
struct Sortie {
    QStringList lignes;
    QByteArray erreurs;
    int code = -1;
};

// A throwaway home and XDG folders, nothing of the user's.
QProcessEnvironment Environnement(const QTemporaryDir& d) {
    // Empty at first, so no variable of the user's gets through but PATH, needed to find sh and
    // the keyring daemon.
    QProcessEnvironment e;
    e.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    e.insert(QStringLiteral("HOME"), d.filePath(QStringLiteral("home")));
    e.insert(QStringLiteral("XDG_DATA_HOME"), d.filePath(QStringLiteral("data")));
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), d.filePath(QStringLiteral("config")));
    e.insert(QStringLiteral("XDG_CACHE_HOME"), d.filePath(QStringLiteral("cache")));
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), d.filePath(QStringLiteral("run")));
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* n : {"home", "data", "config", "cache", "run"})
        QDir().mkpath(d.filePath(QString::fromLatin1(n)));
    // The XDG rules ask for a runtime folder that its owner alone can enter (mode 0700).
    QFile::setPermissions(d.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return e;
}

// Runs a program to its end and blocks meanwhile. The helper gives up by itself after 20 s with
// code 3, so a single run that gets no answer ends before the 60 s here and still reports its
// lines.
Sortie Lance(const QString& programme, const QStringList& arguments,
             const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(programme, arguments);
    Sortie s;
    if (!p.waitForFinished(60000)) {
        p.kill();
        // Waits again after the kill, so that the process is gone before its QProcess is
        // destroyed.
        p.waitForFinished();
        return s;
    }
    // The output ends with a newline; skipping empty parts avoids an empty last line in the
    // comparisons.
    s.lignes =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    s.erreurs = p.readAllStandardError();
    s.code = p.exitCode();
    return s;
}

// Files of `dossier` that hold `texte` as it is.
QStringList Fichiers_Contenant(const QString& dossier, const QByteArray& texte) {
    // Compares raw bytes and looks into subfolders and hidden files, so an empty list means that
    // no file it could read holds the text.
    QStringList r;
    QDirIterator i(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (i.hasNext()) {
        QFile f(i.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(texte))
            r.append(f.fileName());
    }
    return r;
}
} // namespace

// The first two tests go through the helper process, the last two call the store directly.
class Test_Coffre : public QObject {
    Q_OBJECT
private slots:
    void trousseau_d_un_vrai_service_de_secrets() {
        const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
        const QString demon =
            QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        // A machine without these tools skips the test instead of failing it.
        if (session.isEmpty() || demon.isEmpty())
            QSKIP("dbus-run-session ou gnome-keyring-daemon absent (scripts/setup tests)");
        QTemporaryDir d;
        const QProcessEnvironment env = Environnement(d);
        // The +, &, ;, space and accent would show a password altered on its way by the shell or
        // by some encoding.
        const QByteArray mdp = "Mot+de&passe;du trousseau é";
        // Each step a process of its own in one private session: what one
        // wrote, the next reads from the keyring, not from its memory.
        const QString script = QStringLiteral(
            "printf '%s' deverrouille | gnome-keyring-daemon --unlock --components=secrets "
            ">/dev/null || exit 9\n"
            "\"$0\" lit QRZ F4ABC\n"
            "\"$0\" ecrit QRZ F4ABC \"$1\"\n"
            "\"$0\" lit QRZ F4ABC\n"
            "\"$0\" lit HamQTH F4ABC\n"
            "\"$0\" lit QRZ F4XYZ\n"
            "\"$0\" efface QRZ F4ABC\n"
            "\"$0\" lit QRZ F4ABC\n");
        // With sh -c, the first argument after the script becomes $0, the helper's path, and the
        // next one $1, the password. Quoted in the script, it is not interpreted by the shell. The
        // exit code is that of the last read, or 9 if the keyring could not be unlocked.
        const Sortie s = Lance(session,
                               {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                                script, QStringLiteral(QEL_ESSAI_COFFRE), QString::fromUtf8(mdp)},
                               env);
        QCOMPARE(s.code, 0);
        // Seven runs of two lines each. Another service or another account finds nothing, so both
        // are part of an entry's key. No run prints "memoire", which would mean that the keyring
        // had not answered.
        QCOMPARE(s.lignes, QStringList({"absent", "demandes 0", "fait trousseau", "demandes 0",
                                        "lu " + QString::fromUtf8(mdp), "demandes 0", "absent",
                                        "demandes 0", "absent", "demandes 0", "fait trousseau",
                                        "demandes 0", "absent", "demandes 0"}));
        // The password must not turn up in the error output either.
        QVERIFY2(!s.erreurs.contains(mdp), s.erreurs.constData());
        // The keyring's files hold it ciphered; no file holds it in clear.
        QVERIFY(QFileInfo::exists(d.filePath(QStringLiteral("data/keyrings"))));
        QCOMPARE(Fichiers_Contenant(d.path(), mdp), QStringList());
    }

    void sans_bus_le_mot_de_passe_reste_en_memoire() {
        QTemporaryDir d;
        QProcessEnvironment env = Environnement(d);
        // A path inside the throwaway folder where no socket exists, so connecting to the bus
        // fails.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + d.filePath(QStringLiteral("run/pas_de_bus")));
        const QString essai = QStringLiteral(QEL_ESSAI_COFFRE);
        // Asked once, then known for the rest of the session.
        const Sortie s = Lance(essai, {"demande", "QRZ", "F4ABC"}, env);
        QCOMPARE(s.code, 0);
        // The helper's "demande" reads three times: the first read opens the box and the next two
        // find what it gave, hence a single request. The last line confirms that the store was in
        // memory.
        QCOMPARE(s.lignes, QStringList({"lu tape-dans-la-boite", "lu tape-dans-la-boite",
                                        "lu tape-dans-la-boite", "demandes 1", "memoire"}));
        // A write stays in memory; the next session knows nothing of it.
        const Sortie e = Lance(essai, {"ecrit", "QRZ", "F4ABC", "ecrit-en-memoire"}, env);
        QCOMPARE(e.lignes, QStringList({"fait memoire", "demandes 0", "memoire"}));
        const Sortie l = Lance(essai, {"lit", "QRZ", "F4ABC"}, env);
        // A new process shares nothing with the one that wrote, so there is nothing left to find.
        QCOMPARE(l.lignes, QStringList({"absent", "demandes 0", "memoire"}));
        QCOMPARE(Fichiers_Contenant(d.path(), "ecrit-en-memoire"), QStringList());
        QCOMPARE(Fichiers_Contenant(d.path(), "tape-dans-la-boite"), QStringList());
    }

    void la_boite_cache_ce_qui_est_tape() {
        // This program has no bus: the store works from memory, through its own box.
        Coffre c;
        QString echo;
        int boites = 0;
        // Waits for the box, then types in it.
        const auto tape = [&](const QString& texte, bool accepte) {
            // The box is modal and is opened by the store, so the test cannot act on it from its
            // own sequence of calls. This timer looks for it every 10 ms and has to be armed
            // before Lit is called.
            auto* attente = new QTimer(this);
            // The arguments are captured by copy because tape has returned by the time the timer
            // fires; echo and boites belong to the test and are captured by reference.
            connect(attente, &QTimer::timeout, this, [&, attente, texte, accepte] {
                auto* boite = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                if (!boite)
                    return;
                // The timer is inside its own signal here, so its deletion is deferred; stop()
                // keeps it from firing again meanwhile.
                attente->deleteLater();
                attente->stop();
                ++boites;
                auto* e = boite->findChild<QLineEdit*>();
                // Read before the box is closed, while its field still exists.
                echo = e->echoMode() == QLineEdit::Password ? QStringLiteral("cache")
                                                            : QStringLiteral("visible");
                QTest::keyClicks(e, texte);
                if (accepte)
                    boite->accept();
                else
                    boite->reject();
            });
            attente->start(10);
        };
        // The outer optional tells whether the callback has run, the inner one whether it brought
        // a password. A single one could not tell "no answer yet" from "no password".
        std::optional<std::optional<QString>> lu;
        tape(QStringLiteral("secret"), true);
        c.Lit(QStringLiteral("HamQTH"), QStringLiteral("F4ABC"),
              [&](std::optional<QString> m) { lu = m; });
        QTRY_VERIFY(lu.has_value());
        QCOMPARE(*lu, std::optional<QString>(QStringLiteral("secret")));
        QCOMPARE(echo, QStringLiteral("cache"));
        QVERIFY(c.Memoire_Seule());
        // Known now: no second box.
        lu.reset();
        c.Lit(QStringLiteral("HamQTH"), QStringLiteral("F4ABC"),
              [&](std::optional<QString> m) { lu = m; });
        QTRY_VERIFY(lu.has_value());
        QCOMPARE(*lu, std::optional<QString>(QStringLiteral("secret")));
        // No timer was armed for the second read: a box opened there would have stayed up with
        // nobody to close it.
        QCOMPARE(boites, 1);
        // Declined once: not asked again this session.
        lu.reset();
        // Types a text and then cancels: what was typed must not come back as the password.
        tape(QStringLiteral("rien"), false);
        c.Lit(QStringLiteral("QRZ"), QStringLiteral("F4ABC"),
              [&](std::optional<QString> m) { lu = m; });
        QTRY_VERIFY(lu.has_value());
        QCOMPARE(*lu, std::optional<QString>());
        lu.reset();
        c.Lit(QStringLiteral("QRZ"), QStringLiteral("F4ABC"),
              [&](std::optional<QString> m) { lu = m; });
        QTRY_VERIFY(lu.has_value());
        QCOMPARE(*lu, std::optional<QString>());
        // One box accepted for HamQTH and one declined for QRZ; the second read for QRZ opened
        // none.
        QCOMPARE(boites, 2);
        // Erased: gone from memory too.
        c.Efface(QStringLiteral("HamQTH"), QStringLiteral("F4ABC"));
        lu.reset();
        // Reads without asking, since Lit could open a box for the erased entry.
        c.Lit_Sans_Demander(QStringLiteral("HamQTH"), QStringLiteral("F4ABC"),
                            [&](std::optional<QString> m) { lu = m; });
        QTRY_VERIFY(lu.has_value());
        QCOMPARE(*lu, std::optional<QString>());
    }

    void la_reponse_vient_apres_l_appel() {
        // A caller may set up what the answer needs after asking.
        Coffre c;
        c.Ecrit(QStringLiteral("eQSL"), QStringLiteral("F4ABC"), QStringLiteral("x"));
        bool repondu = false;
        c.Lit_Sans_Demander(QStringLiteral("eQSL"), QStringLiteral("F4ABC"),
                            [&](std::optional<QString>) { repondu = true; });
        // The store already knows the answer, yet must not call back from inside the call: a
        // caller may not have finished its own set-up. The callback comes once the event loop
        // runs.
        QVERIFY(!repondu);
        QTRY_VERIFY(repondu);
    }
};

QEL_TEST(Test_Coffre)
#include "test_coffre.moc"
