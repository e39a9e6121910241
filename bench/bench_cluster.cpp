// 10,000 spots arriving at once against a 10,000-line log: marking them
// (the log's index built afresh, each spot's reference found in the shipped
// list and looked up) beside the floor of scanning the log once, as the
// duplicate check does; then the whole road from the node's bytes, and the
// window's share.
#include "commun/cluster_alerte_double.h"
#include "journal_bench.h"

#include "cluster/alerte.h"
#include "cluster/fenetre_cluster.h"
#include "cluster/flux_cluster.h"
#include "cluster/spots_marques.h"
#include "commun/monde.h"
#include "reference/mairies.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFile>

namespace {
constexpr int N = 10000;

QByteArray Liste_Livree() {
    QFile f(QStringLiteral(QEL_SOURCES "/assets/Liste_Mairie.txt"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QByteArray Ref(int i) {
    return QByteArray::number(i % 7904 + 1).rightJustified(4, '0');
}

// Half the town halls of the spots are in the log.
QList<QByteArray> Log_De(int n) {
    QList<QByteArray> l;
    l.reserve(n);
    for (int i = 0; i < n; ++i)
        l.append(Ligne_Test("IK" + QByteArray::number(i), Ref(i * 2), "12/05/07", "12:48"));
    return l;
}

// The forms nodes send, with and without a reference, and after every
// third spot a line that is none.
QByteArray Flux_De(int n) {
    QByteArray o;
    for (int i = 0; i < n; ++i) {
        const QByteArray ind = "IQ" + QByteArray::number(i % 9) + "A" + QByteArray::number(i);
        const QByteArray hhmm = QByteArray::number(1000 + i % 60);
        switch (i % 3) {
        case 0:
            o += "DX de F5XYZ:     14250.0  " + ind.leftJustified(13) + "VKR " + Ref(i) +
                 " cq cq            " + hhmm + "Z\r\n";
            break;
        case 1:
            o += "DX de IK2XYZ-#:   7025.1  " + ind.leftJustified(13) + "Comune di Vinci " +
                 Ref(i) + " CW 22 dB  " + hhmm + "Z JN45\r\n";
            break;
        default:
            o += "  21300.0  " + ind.leftJustified(12) + "12-May-2007 " + hhmm +
                 "Z tnx qso 599                <I2XYZ>\r\n";
            o += "WWV de W0MU <18Z> :   SFI=70, A=5, K=1, No Storms -> No Storms\r\n";
        }
    }
    return o;
}

struct Banc {
    Banc() {
        m.Station("F4ABC");
        m.Ecrit_Log(Log_De(N));
        m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Livree());
        mairies = Index_Mairies(Liste_Livree());
        Flux_Cluster f;
        lignes = f.Ajoute(Flux_De(N)).lignes;
        spots = Spots_Des_Lignes(lignes, maintenant, u"VKR", mairies, Index_Log());
    }
    Monde m;
    Index_Mairies mairies;
    QStringList lignes;
    std::vector<Spot_Marque> spots;
    const QDateTime maintenant{QDate(2007, 5, 12), QTime(12, 48), Qt::UTC};
};

Banc& Le_Banc() {
    static Banc b;
    return b;
}

// The floor: the duplicate check's one scan of the log, for a reference it lacks.
void Plancher_Parcours_Log(benchmark::State& s) {
    Banc& b = Le_Banc();
    for (auto _ : s)
        benchmark::DoNotOptimize(Cherche_Doublon(b.m.fichiers, b.m.ctx.Chemin_Log(), "Z999"));
}

// The log's index read and built, then every spot's reference and mark.
void Marquage(benchmark::State& s) {
    Banc& b = Le_Banc();
    std::vector<Spot_Marque> spots = b.spots;
    for (auto _ : s) {
        const Index_Log log(*b.m.fichiers.Lit_Octets(b.m.ctx.Chemin_Log()));
        for (Spot_Marque& sp : spots) {
            Reconnait(sp, u"VKR", b.mairies);
            Marque_Selon_Log(sp, log);
        }
        benchmark::DoNotOptimize(spots.data());
    }
    s.counters["spots"] = double(spots.size());
}

// The same marks when the log changes: the references are kept.
void Remarquage(benchmark::State& s) {
    Banc& b = Le_Banc();
    std::vector<Spot_Marque> spots = b.spots;
    for (auto _ : s) {
        const Index_Log log(*b.m.fichiers.Lit_Octets(b.m.ctx.Chemin_Log()));
        for (Spot_Marque& sp : spots)
            Marque_Selon_Log(sp, log);
        benchmark::DoNotOptimize(spots.data());
    }
}

// From the node's bytes: lines cut and decoded, spots read, recognised and marked.
void Flux_Vers_Marques(benchmark::State& s) {
    Banc& b = Le_Banc();
    const QByteArray flux = Flux_De(N);
    for (auto _ : s) {
        Flux_Cluster f;
        const QStringList l = f.Ajoute(flux).lignes;
        const Index_Log log(*b.m.fichiers.Lit_Octets(b.m.ctx.Chemin_Log()));
        benchmark::DoNotOptimize(Spots_Des_Lignes(l, b.maintenant, u"VKR", b.mairies, log));
    }
}

// The window: the lines handed to it, shown sorted and filtered (at most
// its capacity of spots is kept).
void Fenetre(benchmark::State& s) {
    Banc& b = Le_Banc();
    Alerte_Double alerte;
    for (auto _ : s) {
        s.PauseTiming();
        auto f = std::make_unique<Fenetre_Cluster>(b.m.ctx, nullptr, alerte);
        s.ResumeTiming();
        f->Recoit(b.lignes);
        benchmark::DoNotOptimize(f->Nombre_Affiches());
        s.PauseTiming();
        f.reset();
        s.ResumeTiming();
    }
}

// What the index avoids: the duplicate check run for each spot, here for 100 of them.
void Doublon_Par_Spot_100(benchmark::State& s) {
    Banc& b = Le_Banc();
    for (auto _ : s)
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(Cherche_Doublon(b.m.fichiers, b.m.ctx.Chemin_Log(), Ref(i)));
}
} // namespace

BENCHMARK(Plancher_Parcours_Log)->Unit(benchmark::kMillisecond);
BENCHMARK(Marquage)->Unit(benchmark::kMillisecond);
BENCHMARK(Remarquage)->Unit(benchmark::kMillisecond);
BENCHMARK(Flux_Vers_Marques)->Unit(benchmark::kMillisecond);
BENCHMARK(Fenetre)->Unit(benchmark::kMillisecond);
BENCHMARK(Doublon_Par_Spot_100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return Lance_Bancs(argc, argv);
}
