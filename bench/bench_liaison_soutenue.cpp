// Ten seconds of a station's traffic through a real 127.0.0.1 socket into the
// main window, with "Valider automatiquement" ticked: a sender thread keeps to
// its timetable while the main thread's event loop runs as the user's would.
// A 10 ms timer measures how late the loop answers; the main thread's CPU
// time and the resident memory are read before and after. Every datagram was
// handled when status_vus equals status_envoyes and contacts_recus
// contacts_envoyes (each status names another DX callsign).
#include "../tests/live/datagrammes_test.h"
#include "entry/fenetre_main.h"
#include "journal_bench.h"
#include "live/reception_liaison.h"
#include "live/reglages_liaison.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <netinet/in.h>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QTimer>
#include <QUdpSocket>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Horloge = std::chrono::steady_clock;
using std::chrono::microseconds;

constexpr auto Duree = std::chrono::seconds(10);

QByteArray Liste_Livree() {
    QFile f(QStringLiteral(QEL_SOURCES "/assets/Liste_Mairie.txt"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// References of the shipped list that Log_De(1000) lacks (it holds 1000 to 1999).
QList<QByteArray> References_Libres(const QByteArray& liste) {
    QList<QByteArray> r;
    for (const QByteArray& l : liste.split('\n')) {
        const QByteArray ref = l.mid(4, 4);
        if (ref.size() == 4 && std::all_of(ref.begin(), ref.end(), ::isdigit) && ref >= "5000")
            r.append(ref);
    }
    return r;
}

QByteArray Decode(int n) {
    Octets_WSJTX o = Octets_WSJTX::Entete(2);
    double dt = 0.1 * (n % 7);
    quint64 bits;
    std::memcpy(&bits, &dt, sizeof bits);
    o.U8(1).U32(quint32((12 * 3600 + 30 * 60 + 15) * 1000)).U32(quint32(-12 + n % 20)).U64(bits);
    o.U32(quint32(300 + 37 * (n % 70))).Texte("~");
    o.Texte("CQ IK" + QByteArray::number(n % 10) + "A" + QByteArray::number(n % 1000) + " JN45");
    return o.U8(0).U8(0).d;
}

struct Envoi {
    microseconds quand;
    QByteArray octets;
};

struct Trafic {
    std::vector<Envoi> envois;
    int status = 0;
    int contacts = 0;
};

// A logged contact every 3 s, one in two naming its town hall; WSJT-X sends
// "QSO Logged" and "Logged ADIF" for each.
void Ajoute_Contacts(Trafic& t, const QList<QByteArray>& refs) {
    const auto quand = [](int i) { return microseconds(i * 3'000'000 + 1'500'000); };
    for (int i = 0; quand(i) < Duree; ++i) {
        QSO_WSJTX q;
        q.indicatif = "IK2" + QByteArray(1, char('A' + i % 26)) + QByteArray::number(100 + i);
        q.commentaire = i % 2 == 0 ? "VKR " + refs.at(i) : QByteArray("tnx fer QSO");
        t.envois.push_back({quand(i), QSO_Logged(q)});
        t.envois.push_back(
            {quand(i) + microseconds(200), Logged_ADIF(ADIF_WSJTX(q.indicatif, q.commentaire))});
        ++t.contacts;
    }
}

// Each status names another DX callsign, so that every one handled shows.
QByteArray Status_N(int n) {
    return Status("IK" + QByteArray::number(n % 10) + "X" + QByteArray::number(n));
}

// What WSJT-X sends in FT8 at a busy moment: a heartbeat every 15 s, a status
// at each change (here four a second: the user's keys in the DX call, the
// transmit and decode flags), and each 15-s period's decodes in one burst
// (40, here every 7.5 s: twice the real rate).
Trafic Rythme_WSJTX(const QList<QByteArray>& refs) {
    Trafic t;
    t.envois.push_back({microseconds(0), Heartbeat()});
    for (microseconds q(250'000); q < Duree; q += microseconds(250'000))
        t.envois.push_back({q, Status_N(t.status++)});
    for (microseconds q(1'000'000); q < Duree; q += microseconds(7'500'000))
        for (int i = 0; i < 40; ++i)
            t.envois.push_back({q + microseconds(i * 500), Decode(i)});
    Ajoute_Contacts(t, refs);
    return t;
}

// A thousand datagrams a second: statuses and decodes in turn, and the same
// contacts.
Trafic Mille_Par_Seconde(const QList<QByteArray>& refs) {
    Trafic t;
    t.envois.push_back({microseconds(0), Heartbeat()});
    for (int i = 1; microseconds(i * 1000) < Duree; ++i) {
        if (i % 2)
            t.envois.push_back({microseconds(i * 1000), Status_N(t.status++)});
        else
            t.envois.push_back({microseconds(i * 1000), Decode(i)});
    }
    Ajoute_Contacts(t, refs);
    return t;
}

Trafic Rien(const QList<QByteArray>&) {
    return {};
}

long Memoire_Residente_Kio() {
    std::ifstream f("/proc/self/status");
    for (std::string l; std::getline(f, l);)
        if (l.rfind("VmRSS:", 0) == 0)
            return std::stol(l.substr(6));
    return -1;
}

// Datagrams the kernel dropped for a full receive buffer, the whole machine.
long Pertes_Noyau() {
    std::ifstream f("/proc/net/snmp");
    std::string entete, valeurs;
    for (std::string l; std::getline(f, l);) {
        if (l.rfind("Udp:", 0) != 0)
            continue;
        if (entete.empty())
            entete = l;
        else
            valeurs = l;
    }
    std::istringstream e(entete), v(valeurs);
    for (std::string nom, val; e >> nom && v >> val;)
        if (nom == "RcvbufErrors")
            return std::stol(val);
    return -1;
}

double Cpu_Fil_Ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void Envoie_Tout(quint16 port, const Trafic& t, Horloge::time_point debut) {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (const Envoi& e : t.envois) {
        std::this_thread::sleep_until(debut + e.quand);
        ::sendto(s, e.octets.constData(), size_t(e.octets.size()), 0,
                 reinterpret_cast<const sockaddr*>(&a), sizeof a);
    }
    ::close(s);
}

template <class Fait> void Soutenu(benchmark::State& etat, Fait fait) {
    Monde m;
    m.Station("F4ABC");
    m.Ecrit_Log(Log_De(1000));
    const QByteArray liste = Liste_Livree();
    m.Ecrit_Fichier("Liste_Mairie.txt", liste);
    m.reglages.Ecrit("Setup ", "Cluster Alerte", "0");
    Reglages_Liaison r;
    r.wsjtx = true;
    {
        QUdpSocket libre;
        libre.bind(QHostAddress::LocalHost, 0);
        r.port_wsjtx = libre.localPort();
    }
    r.validation_auto = true;
    Ecrit_Reglages_Liaison(m.reglages, QStringLiteral("F4ABC"), r);
    Fenetre_Main f(m.ctx);
    f.Demarre();
    f.show();
    QCoreApplication::processEvents();
    auto* reception = f.findChild<Reception_Liaison*>();
    if (!reception || reception->Ecoute().Port_WSJTX() == 0) {
        etat.SkipWithError("la liaison n'écoute pas");
        return;
    }
    Trafic t = fait(References_Libres(liste));
    std::stable_sort(t.envois.begin(), t.envois.end(),
                     [](const Envoi& a, const Envoi& b) { return a.quand < b.quand; });
    // When each "QSO Logged" goes (type 5, after the magic number and schema).
    std::vector<microseconds> contacts;
    for (const Envoi& e : t.envois)
        if (e.octets.mid(8, 4) == QByteArray("\0\0\0\x05", 4))
            contacts.push_back(e.quand);
    const int lignes_avant = f.Nombre_Lignes();

    int status_vus = 0;
    QString dx;
    QObject::connect(&reception->Ecoute(), &Ecoute_Liaison::Etat_Modifie, &f, [&] {
        if (reception->Ecoute().Indicatif_DX() != dx) {
            dx = reception->Ecoute().Indicatif_DX();
            ++status_vus;
        }
    });

    for (auto _ : etat) {
        // Each tick: when, and how late.
        std::vector<std::pair<Horloge::time_point, double>> retards;
        retards.reserve(1100);
        QTimer tic;
        tic.setTimerType(Qt::PreciseTimer);
        tic.setInterval(10);
        Horloge::time_point precedent{};
        QObject::connect(&tic, &QTimer::timeout, [&] {
            const auto maintenant = Horloge::now();
            if (precedent != Horloge::time_point{})
                retards.emplace_back(
                    maintenant,
                    std::max(
                        0.0,
                        std::chrono::duration<double, std::milli>(maintenant - precedent).count() -
                            10.0));
            precedent = maintenant;
        });
        const long memoire_avant = Memoire_Residente_Kio();
        const long pertes_avant = Pertes_Noyau();
        const double cpu_avant = Cpu_Fil_Ms();
        const auto debut = Horloge::now() + std::chrono::milliseconds(50);
        std::thread envoi(Envoie_Tout, reception->Ecoute().Port_WSJTX(), std::cref(t), debut);
        tic.start();
        QEventLoop boucle;
        // A coarse timer of 10 s may fire half a second early.
        QTimer::singleShot(std::chrono::milliseconds(50) + Duree + std::chrono::milliseconds(300),
                           Qt::PreciseTimer, &boucle, &QEventLoop::quit);
        boucle.exec();
        tic.stop();
        envoi.join();
        const double cpu = Cpu_Fil_Ms() - cpu_avant;
        etat.SetIterationTime(std::chrono::duration<double>(Horloge::now() - debut).count());

        // Apart: the ticks that waited on a contact being typed in and
        // committed (the log rewritten and flushed to disk).
        std::vector<double> tous, hors_contacts;
        double pire = -1, pire_a_s = 0; // the longest wait, and when it ended
        for (const auto& [quand, retard] : retards) {
            if (retard > pire) {
                pire = retard;
                pire_a_s = std::chrono::duration<double>(quand - debut).count();
            }
            tous.push_back(retard);
            const auto t_tic = quand;
            const bool pres_d_un_contact =
                std::any_of(contacts.begin(), contacts.end(), [&](microseconds c) {
                    const auto ecart = t_tic - (debut + c);
                    return ecart > -std::chrono::milliseconds(20) &&
                           ecart < std::chrono::milliseconds(500);
                });
            if (!pres_d_un_contact)
                hors_contacts.push_back(retard);
        }
        std::sort(tous.begin(), tous.end());
        std::sort(hors_contacts.begin(), hors_contacts.end());
        const auto p99 = [](const std::vector<double>& v) {
            return v.empty() ? 0.0 : v[size_t(0.99 * double(v.size() - 1))];
        };
        etat.counters["datagrammes"] = double(t.envois.size());
        etat.counters["status_envoyes"] = t.status;
        etat.counters["status_vus"] = status_vus;
        etat.counters["contacts_envoyes"] = t.contacts;
        etat.counters["contacts_recus"] = double(reception->Ecoute().Recus());
        etat.counters["enregistres"] = f.Nombre_Lignes() - lignes_avant;
        etat.counters["en_attente"] = double(reception->En_Attente().size());
        etat.counters["rejetes"] = double(reception->Ecoute().Rejetes());
        etat.counters["messages"] = double(m.messages.textes.size());
        etat.counters["pertes_noyau"] = double(Pertes_Noyau() - pertes_avant);
        etat.counters["retard_max_ms"] = tous.empty() ? 0 : tous.back();
        etat.counters["retard_p99_ms"] = p99(tous);
        etat.counters["hors_contacts_max_ms"] = hors_contacts.empty() ? 0 : hors_contacts.back();
        etat.counters["hors_contacts_p99_ms"] = p99(hors_contacts);
        etat.counters["tics"] = double(tous.size());
        etat.counters["retard_max_a_s"] = pire_a_s;
        etat.counters["cpu_ms"] = cpu;
        etat.counters["memoire_avant_kio"] = double(memoire_avant);
        etat.counters["memoire_apres_kio"] = double(Memoire_Residente_Kio());
    }
}

void BM_Repos(benchmark::State& s) {
    Soutenu(s, Rien);
}
BENCHMARK(BM_Repos)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Rythme_WSJTX(benchmark::State& s) {
    Soutenu(s, Rythme_WSJTX);
}
BENCHMARK(BM_Rythme_WSJTX)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Mille_Par_Seconde(benchmark::State& s) {
    Soutenu(s, Mille_Par_Seconde);
}
BENCHMARK(BM_Mille_Par_Seconde)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    return Lance_Bancs(argc, argv);
}
