/*
 * Carries a signal's number out of the handler into the event loop: Au_Signal writes it as one
 * byte into a socket pair, the notifier wakes Lit at the other end, and Lit emits Arret_Demande.
 * The pair belongs to the process and stays open, so a later Arret_Signaux uses it again.
 */
#include "arret_signaux.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int tube[2] = {-1, -1};

void Au_Signal(int numero) {
    // Only what a handler may do: one write, errno kept for the code it broke into.
    const int e = errno;
    const unsigned char octet = static_cast<unsigned char>(numero);
    [[maybe_unused]] const ssize_t n = ::write(tube[1], &octet, 1);
    errno = e;
}

const int Signaux[] = {SIGTERM, SIGHUP};
} // namespace

Arret_Signaux::Arret_Signaux(QObject* parent) : QObject(parent) {
    if (tube[0] < 0) {
        // The writing end is made non-blocking below, as a full buffer must not hold up the
        // handler. If no pair can be made, the signals keep their present action.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, tube) != 0)
            return;
        ::fcntl(tube[1], F_SETFL, O_NONBLOCK);
    }
    notifieur_ = new QSocketNotifier(tube[0], QSocketNotifier::Read, this);
    connect(notifieur_, &QSocketNotifier::activated, this, &Arret_Signaux::Lit);
    // Handlers are installed last, once the pair exists for them to write to.
    struct sigaction a = {};
    a.sa_handler = Au_Signal;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    for (int s : Signaux)
        ::sigaction(s, &a, nullptr);
}

Arret_Signaux::~Arret_Signaux() {
    for (int s : Signaux)
        std::signal(s, SIG_DFL);
}

void Arret_Signaux::Lit() {
    unsigned char octet = 0;
    if (::read(tube[0], &octet, 1) != 1)
        return;
    recu_ = true;
    emit Arret_Demande(octet);
}
