/*
 * Runs the external processes and pseudo-terminals that the radio tests talk to. Rigctld finds a
 * free port, starts the daemon on it and waits until a connection succeeds; its settings and the
 * rigctl helpers then use that same port. Freezing, thawing and stopping act on the running
 * process, and Demarre can be called again after Arrete. Port_Muet opens a terminal pair and can
 * have a second process hold its serial side.
 */
#include "rigctld_test.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <QElapsedTimer>
#include <QThread>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
sockaddr_in Adresse_Locale(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // Port 0 lets the system choose when the address is bound.
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

bool Ecoute(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    const sockaddr_in a = Adresse_Locale(port);
    // Success only means that something accepts connections on the port, which is what Demarre
    // waits for.
    const bool ok = ::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}
} // namespace

int Port_Libre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Adresse_Locale(0);
    socklen_t n = sizeof a;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) != 0)
        qFatal("pas de port libre");
    ::close(s);
    // The port was closed just before, so nothing reserves it: it is free at this moment only.
    return ntohs(a.sin_port);
}

Rigctld::Rigctld(int port) : port_(port) {
    if (!Demarre())
        qFatal("rigctld ne demarre pas (paquet libhamlib-utils absent ?)");
}

Rigctld::~Rigctld() {
    Degele();
    Arrete();
}

bool Rigctld::Demarre() {
    processus_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processus_.setStandardOutputFile(QProcess::nullDevice());
    // A test that dies leaves no rigctld behind.
    processus_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    processus_.start(QStringLiteral("rigctld"),
                     {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"),
                      QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(port_)});
    if (!processus_.waitForStarted(5000))
        return false;
    // A started process may not listen yet, so the port is tried every 20 ms for up to 5 seconds.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        if (Ecoute(port_))
            return true;
        QThread::msleep(20);
    }
    return false;
}

void Rigctld::Arrete() {
    if (processus_.state() == QProcess::NotRunning)
        return;
    processus_.kill();
    processus_.waitForFinished(5000);
}

void Rigctld::Gele() {
    // A stopped QProcess has process number 0, and kill on 0 would freeze the test's own process
    // group.
    if (processus_.state() != QProcess::NotRunning)
        ::kill(static_cast<pid_t>(processus_.processId()), SIGSTOP);
}

void Rigctld::Degele() {
    if (processus_.state() != QProcess::NotRunning)
        ::kill(static_cast<pid_t>(processus_.processId()), SIGCONT);
}

Config_Rig Rigctld::Config() const {
    Config_Rig c;
    c.actif = true;
    // Model 2 is Hamlib's network client, which talks to a rigctld; the daemon itself runs model
    // 1, the dummy rig.
    c.modele = 2;
    c.port = Adresse();
    return c;
}

bool Rigctld::Commande(const QStringList& arguments) const {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("rigctl"), QStringList{QStringLiteral("-m"), QStringLiteral("2"),
                                                  QStringLiteral("-r"), Adresse()} +
                                          arguments);
    // A timeout, a crash and a non-zero exit code all count as failure.
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString Rigctld::Lit(const QStringList& arguments) const {
    QProcess p;
    p.start(QStringLiteral("rigctl"), QStringList{QStringLiteral("-m"), QStringLiteral("2"),
                                                  QStringLiteral("-r"), Adresse()} +
                                          arguments);
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

Port_Muet::Port_Muet() {
    // O_NOCTTY keeps it from becoming the test's controlling terminal; O_CLOEXEC keeps child
    // processes from inheriting this end.
    maitre_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (maitre_ < 0 || ::grantpt(maitre_) != 0 || ::unlockpt(maitre_) != 0)
        qFatal("pas de pseudo-terminal");
    chemin_ = QString::fromLocal8Bit(::ptsname(maitre_));
}

Port_Muet::~Port_Muet() {
    if (autre_.state() != QProcess::NotRunning) {
        autre_.kill();
        autre_.waitForFinished(5000);
    }
    ::close(maitre_);
}

bool Port_Muet::Occupe() {
    // Holding the port as its standard input is all that sleep does for the test.
    autre_.setStandardInputFile(chemin_);
    autre_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    autre_.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    return autre_.waitForStarted(5000);
}
