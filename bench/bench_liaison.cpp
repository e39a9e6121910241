// The link's handling of one datagram: WSJT-X sends a status at every change
// and decodes every 15 s; a busy band must never make the main window lag.
#include "../tests/live/datagrammes_test.h"
#include "journal_bench.h"
#include "live/ecoute_liaison.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QUdpSocket>

namespace {
void Traite(benchmark::State& etat, const QByteArray& d) {
    Ecoute_Liaison e;
    for (auto _ : etat)
        e.Traite_WSJTX(d);
    etat.counters["rejetes"] = double(e.Rejetes());
}

void BM_Status(benchmark::State& etat) {
    Traite(etat, Status("IK2XYZ"));
}
BENCHMARK(BM_Status);

// The same contact again: read, found among the last ones, dropped.
void BM_Contact_Deja_Recu(benchmark::State& etat) {
    Traite(etat, Logged_ADIF(ADIF_WSJTX()));
}
BENCHMARK(BM_Contact_Deja_Recu);

void BM_Octets_Au_Hasard(benchmark::State& etat) {
    QRandomGenerator g(7);
    QByteArray d(1400, '\0');
    for (char& c : d)
        c = char(g.bounded(256));
    d.replace(0, 4, "\xad\xbc\xcb\xda");
    Traite(etat, d);
}
BENCHMARK(BM_Octets_Au_Hasard);

// Through a real socket on 127.0.0.1: ten statuses and ten bad datagrams at
// a time (more would overflow the kernel's buffer before the loop runs),
// sent and handled.
void BM_Rafale_UDP(benchmark::State& etat) {
    Ecoute_Liaison e;
    Reglages_Liaison r;
    r.wsjtx = true;
    r.port_wsjtx = 0;
    if (!e.Demarre(r)) {
        etat.SkipWithError("port");
        return;
    }
    QUdpSocket s;
    const QByteArray status = Status("IK2XYZ");
    const QByteArray mauvais("\xad\xbc\xcb\xda\x00\x00\x00\x09", 8);
    for (auto _ : etat) {
        const quint64 avant = e.Rejetes();
        for (int i = 0; i < 10; ++i) {
            s.writeDatagram(status, QHostAddress::LocalHost, e.Port_WSJTX());
            s.writeDatagram(mauvais, QHostAddress::LocalHost, e.Port_WSJTX());
        }
        QElapsedTimer t;
        t.start();
        while (e.Rejetes() - avant < 10 && t.elapsed() < 5000)
            QCoreApplication::processEvents();
    }
    etat.SetItemsProcessed(etat.iterations() * 20);
}
BENCHMARK(BM_Rafale_UDP)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    return Lance_Bancs(argc, argv);
}
