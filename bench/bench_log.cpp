// Cost of loading the main list and of each log change with its reload, on
// logs of 1,000 to 100,000 lines, beside the floor of moving the same bytes.
#include "commun/monde.h"
#include "entry/fenetre_main.h"
#include "journal_bench.h"
#include "log/fiche_qso.h"
#include "reference/mairies.h"
#include "reference/prenoms.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFile>
#include <QListWidget>

#include <unistd.h>

namespace {
struct Banc {
    explicit Banc(int n) {
        m.Station("F4ABC");
        lignes = Log_De(n);
        m.Ecrit_Log(lignes);
        // One remembered first name per callsign of the log.
        prenoms = Prenoms_De(n);
        m.Ecrit_Fichier(Nom_Liste_Prenoms, prenoms);
        f = std::make_unique<Fenetre_Main>(m.ctx);
        f->Demarre();
    }
    Monde m;
    QList<QByteArray> lignes;
    QByteArray prenoms;
    std::unique_ptr<Fenetre_Main> f;
};

void Charge_Liste(benchmark::State& s) {
    Banc b(int(s.range(0)));
    for (auto _ : s)
        b.f->Charge_Liste_QSO();
    s.SetComplexityN(s.range(0));
}

// A new QSO committed: its first name remembered (the list rewritten), the
// line appended and the list reloaded.
void Ajoute(benchmark::State& s) {
    Banc b(int(s.range(0)));
    const QByteArray l = Ligne_Test("I1NEW", "0999", "01/01/20");
    for (auto _ : s) {
        Memorise_Prenom(b.m.fichiers, b.m.ctx.Dossier_Programme, Ligne_Prenom("I1NEW", "ZOE"));
        b.f->Ajoute_QSO_Log(l);
        s.PauseTiming();
        b.m.Ecrit_Log(b.lignes);
        b.m.Ecrit_Fichier(Nom_Liste_Prenoms, b.prenoms);
        s.ResumeTiming();
    }
    s.SetComplexityN(s.range(0));
}

void Modifie(benchmark::State& s) {
    Banc b(int(s.range(0)));
    const int rang = int(b.lignes.size() / 2);
    QByteArray a = b.lignes[rang], n = a;
    n[0] = 'X';
    for (auto _ : s) {
        b.f->Modifie_QSO_Log(rang, a, n);
        std::swap(a, n);
    }
    s.SetComplexityN(s.range(0));
}

void Supprime(benchmark::State& s) {
    Banc b(int(s.range(0)));
    const int rang = int(b.lignes.size() / 2);
    const QByteArray cible = b.lignes[rang];
    for (auto _ : s) {
        b.f->Supprime_QSO_Log(rang, cible);
        s.PauseTiming();
        b.m.Ecrit_Log(b.lignes);
        s.ResumeTiming();
    }
    s.SetComplexityN(s.range(0));
}

void Insere(benchmark::State& s) {
    Banc b(int(s.range(0)));
    const QByteArray l = Ligne_Test("I1NEW", "0999", "15/05/15");
    for (auto _ : s) {
        b.f->Insere_QSO_Log(l);
        s.PauseTiming();
        b.m.Ecrit_Log(b.lignes);
        s.ResumeTiming();
    }
    s.SetComplexityN(s.range(0));
}

// The floor: read the log's bytes (a reload), and read them then write them
// back through a flushed temporary file and a rename (a change).
void Plancher_Lecture(benchmark::State& s) {
    Monde m;
    m.Station("F4ABC");
    m.Ecrit_Log(Log_De(int(s.range(0))));
    for (auto _ : s) {
        Lit_Fichier_Entier(m.ctx.Chemin_Log());
    }
    s.SetComplexityN(s.range(0));
}

void Plancher_Reecriture(benchmark::State& s) {
    Monde m;
    m.Station("F4ABC");
    m.Ecrit_Log(Log_De(int(s.range(0))));
    const QString tmp = m.Chemin("Temporaire.txt");
    for (auto _ : s) {
        Reecrit_Plancher(m.ctx.Chemin_Log(), tmp, m.ctx.Chemin_Log());
    }
    s.SetComplexityN(s.range(0));
}

// The floor of a commit: the first-name list read and rewritten through a
// flushed temporary file and a rename, a line appended to the log and flushed,
// the log read back.
void Plancher_Validation(benchmark::State& s) {
    Banc b(int(s.range(0)));
    const QString liste = b.m.Chemin(Nom_Liste_Prenoms);
    const QString tmp = b.m.Chemin("Temporaire.txt");
    const QByteArray l = Ligne_Test("I1NEW", "0999", "01/01/20") + "\r\n";
    for (auto _ : s) {
        Reecrit_Plancher(liste, tmp, liste);
        QFile log(b.m.ctx.Chemin_Log());
        log.open(QIODevice::ReadWrite | QIODevice::Append);
        log.write(l);
        log.flush();
        ::fsync(log.handle());
        log.seek(0);
        benchmark::DoNotOptimize(log.readAll());
        log.close();
        s.PauseTiming();
        b.m.Ecrit_Log(b.lignes);
        s.ResumeTiming();
    }
    s.SetComplexityN(s.range(0));
}

// Enter in the reference box: the duplicate check on the log, then the
// look-up in the shipped list; and the floor of reading both files once.
QByteArray Liste_Livree() {
    QFile f(QStringLiteral(QEL_SOURCES "/assets/Liste_Mairie.txt"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void Entree_Reference(benchmark::State& s) {
    Monde m;
    m.Station("F4ABC");
    m.Ecrit_Log(Log_De(10000));
    m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Livree());
    // An unknown reference: both files are read to their end.
    for (auto _ : s) {
        benchmark::DoNotOptimize(Cherche_Doublon(m.fichiers, m.ctx.Chemin_Log(), "Z999"));
        benchmark::DoNotOptimize(Cherche_Mairie(m.fichiers, m.ctx.Dossier_Programme, "Z999"));
    }
}

void Plancher_Reference(benchmark::State& s) {
    Monde m;
    m.Station("F4ABC");
    m.Ecrit_Log(Log_De(10000));
    m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Livree());
    for (auto _ : s)
        for (const QString& n : {m.ctx.Chemin_Log(), m.Chemin("Liste_Mairie.txt")}) {
            QFile f(n);
            f.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(f.readAll());
        }
}
} // namespace

#define TAILLES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity()
BENCHMARK(Plancher_Lecture) TAILLES;
BENCHMARK(Charge_Liste) TAILLES;
BENCHMARK(Plancher_Reecriture) TAILLES;
BENCHMARK(Plancher_Validation) TAILLES;
BENCHMARK(Ajoute) TAILLES;
BENCHMARK(Modifie) TAILLES;
BENCHMARK(Supprime) TAILLES;
BENCHMARK(Insere) TAILLES;
BENCHMARK(Plancher_Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(Entree_Reference)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return Lance_Bancs(argc, argv);
}
