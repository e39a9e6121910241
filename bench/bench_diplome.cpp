// The award application and the town halls still to contact on logs of
// 1,000 to 100,000 lines, with the shipped list of 7,904 town halls, beside
// the floor of reading the same log bytes.
#include "award/demande_diplome.h"
#include "award/fenetre_a_contacter.h"
#include "award/fenetre_demande.h"
#include "award/mairies_a_contacter.h"
#include "award/pdf_demande.h"
#include "journal_bench.h"
#include "platform/fichiers_texte.h"
#include "reference/index_mairies.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {
QByteArray Liste_Livree() {
    QFile f(QStringLiteral(QEL_SOURCES "/assets/Liste_Mairie.txt"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

struct Banc {
    explicit Banc(int n) {
        m.Station("F4ABC");
        m.Ecrit_Log(Log_De(n));
        m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Livree());
    }
    Monde m;
};

void Plancher_Lecture(benchmark::State& s) {
    Banc b(int(s.range(0)));
    for (auto _ : s)
        Lit_Fichier_Entier(b.m.ctx.Chemin_Log());
    s.SetComplexityN(s.range(0));
}

// The logic alone: the log's bytes read, one contact per town hall chosen,
// sorted by region, and the table's cells made.
void Demande_Calcul(benchmark::State& s) {
    Banc b(int(s.range(0)));
    for (auto _ : s) {
        const Lignes_Log log(*b.m.fichiers.Lit_Octets(b.m.ctx.Chemin_Log()));
        const Demande d = Calcule_Demande(log, false, Tri_Demande::Region, {});
        benchmark::DoNotOptimize(Cellules_Demande(d, false));
    }
    s.SetComplexityN(s.range(0));
}

// "Demande de diplôme" opened: counted, filled, laid out and painted once.
void Demande_Ouverture(benchmark::State& s) {
    Banc b(int(s.range(0)));
    Mesure_Ouverture(s, [&b] { return std::make_unique<Fenetre_Demande>(b.m.ctx); });
}

// The PDF document of the whole application, in memory.
void Demande_PDF(benchmark::State& s) {
    Banc b(int(s.range(0)));
    const Lignes_Log log(*b.m.fichiers.Lit_Octets(b.m.ctx.Chemin_Log()));
    const Demande d = Calcule_Demande(log, false, Tri_Demande::Region, {});
    Entete_Demande e;
    e.indicatif = "F4ABC";
    e.date = "12/05/2007";
    e.niveau = d.niveau_atteint;
    for (auto _ : s)
        benchmark::DoNotOptimize(PDF_Demande(e, d));
    s.SetComplexityN(s.range(0));
}

// The logic alone: the list's index, the contacted references, the counts
// and the town halls left.
void A_Contacter_Calcul(benchmark::State& s) {
    Banc b(int(s.range(0)));
    for (auto _ : s) {
        const Lecture_Index lu = Lit_Index_Mairies(b.m.fichiers, b.m.ctx.Dossier_Programme);
        const Lignes_Log log(*b.m.fichiers.Lit_Octets(b.m.ctx.Chemin_Log()));
        const Bilan_Mairies bilan = Calcule_Mairies(lu.index, log);
        benchmark::DoNotOptimize(Mairies_A_Contacter(bilan, {}));
    }
    s.SetComplexityN(s.range(0));
}

// "Mairies à contacter" opened: both lists filled, laid out and painted once.
void A_Contacter_Ouverture(benchmark::State& s) {
    Banc b(int(s.range(0)));
    Mesure_Ouverture(s, [&b] { return std::make_unique<Fenetre_A_Contacter>(b.m.ctx, nullptr); });
}

// The "QSL à recevoir" tab shown the first time: a row per contact waiting
// for its card, built then.
void A_Contacter_Onglet_QSL(benchmark::State& s) {
    Banc b(int(s.range(0)));
    QImage image;
    std::unique_ptr<Fenetre_A_Contacter> f;
    for (auto _ : s) {
        s.PauseTiming();
        f.reset(); // its rows freed outside the measure
        f = std::make_unique<Fenetre_A_Contacter>(b.m.ctx, nullptr);
        f->show();
        Peint(*f, image);
        auto* onglets = f->findChild<QTabWidget*>(QStringLiteral("Onglets"));
        s.ResumeTiming();
        onglets->setCurrentIndex(1);
        Peint(*f, image);
    }
    s.SetComplexityN(s.range(0));
}

// A letter typed in the name filter: the list filtered and painted again.
void A_Contacter_Lettre(benchmark::State& s) {
    Banc b(int(s.range(0)));
    QImage image;
    Fenetre_A_Contacter f(b.m.ctx, nullptr);
    f.show();
    Peint(f, image);
    auto* nom = f.findChild<QLineEdit*>(QStringLiteral("Nom_Cherche"));
    bool a = false;
    for (auto _ : s) {
        nom->setText((a = !a) ? QStringLiteral("a") : QString());
        Peint(f, image);
    }
    s.SetComplexityN(s.range(0));
}
} // namespace

#define TAILLES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity()
BENCHMARK(Plancher_Lecture) TAILLES;
BENCHMARK(Demande_Calcul) TAILLES;
BENCHMARK(Demande_Ouverture) TAILLES;
BENCHMARK(Demande_PDF)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(A_Contacter_Calcul) TAILLES;
BENCHMARK(A_Contacter_Ouverture) TAILLES;
BENCHMARK(A_Contacter_Lettre) TAILLES;
BENCHMARK(A_Contacter_Onglet_QSL) TAILLES;

int main(int argc, char** argv) {
    return Lance_Bancs(argc, argv);
}
