// The contacted town halls window on logs of 1,000 to 1,000,000 lines, beside
// the floor of reading the same log bytes: what the user waits for is the
// window opened, its list filled, laid out and painted once.
#include "commun/monde.h"
#include "journal_bench.h"
#include "reports/fenetre_aff_contacte.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>

namespace {
struct Banc {
    explicit Banc(int n) : Banc(Log_De(n)) {}
    explicit Banc(const QList<QByteArray>& log) {
        m.Station("F4ABC");
        m.Ecrit_Log(log);
    }
    Monde m;
};

// The worst order to find: every QSO with one town hall on one day, so that
// only the callsigns, in no order, tell the lines apart.
QList<QByteArray> Log_Une_Mairie(int n) {
    QList<QByteArray> l;
    l.reserve(n);
    for (int i = 0; i < n; ++i)
        l.append(
            Ligne_Test("IK" + QByteArray::number(qint64(i) * 7919 % 1000003), "1000", "10/01/10"));
    return l;
}

// Opened from the menu: created, shown, filled and painted; closing excluded.
void Ouvre(benchmark::State& s, Banc& b) {
    Mesure_Ouverture(s, [&b] { return std::make_unique<Fenetre_Aff_Contacte>(b.m.ctx); });
}

void Ouverture(benchmark::State& s) {
    Banc b(int(s.range(0)));
    Ouvre(s, b);
}

void Ouverture_Une_Mairie(benchmark::State& s) {
    Banc b(Log_Une_Mairie(int(s.range(0))));
    Ouvre(s, b);
}

// A click on the other option: the list rebuilt from the log and painted again.
void Change_Option(benchmark::State& s) {
    Banc b(int(s.range(0)));
    Fenetre_Aff_Contacte f(b.m.ctx);
    f.show();
    QImage image(f.size(), QImage::Format_ARGB32_Premultiplied);
    Peint(f, image);
    auto* contactes = f.findChild<QRadioButton*>(QStringLiteral("Option1_1"));
    auto* confirmes = f.findChild<QRadioButton*>(QStringLiteral("Option1_2"));
    bool tous = true;
    for (auto _ : s) {
        tous = !tous;
        (tous ? contactes : confirmes)->click();
        Peint(f, image);
    }
    s.SetComplexityN(s.range(0));
}

// "Enregistrer": the list shown written to its file, the message included.
void Enregistre(benchmark::State& s) {
    Banc b(int(s.range(0)));
    Fenetre_Aff_Contacte f(b.m.ctx);
    auto* bouton = f.findChild<QPushButton*>(QStringLiteral("Enregistrer"));
    for (auto _ : s) {
        bouton->click();
        s.PauseTiming();
        b.m.messages.Oublie();
        s.ResumeTiming();
    }
    s.SetComplexityN(s.range(0));
}

void Plancher_Lecture(benchmark::State& s) {
    Banc b(int(s.range(0)));
    for (auto _ : s) {
        Lit_Fichier_Entier(b.m.ctx.Chemin_Log());
    }
    s.SetComplexityN(s.range(0));
}
} // namespace

#define TAILLES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity()
BENCHMARK(Plancher_Lecture) TAILLES;
BENCHMARK(Ouverture) TAILLES;
BENCHMARK(Change_Option) TAILLES;
BENCHMARK(Enregistre) TAILLES;
// A damaged or merged log: the window must answer within a second.
BENCHMARK(Plancher_Lecture)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Ouverture)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Change_Option)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Enregistre)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(Ouverture_Une_Mairie)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    return Lance_Bancs(argc, argv);
}
