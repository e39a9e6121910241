// "Restaurer une sauvegarde" opened with the 30 backups the program keeps,
// each a copy of a log of n lines, beside the floor of reading those bytes.
#include "backup/fenetre_restauration.h"
#include "backup/sauvegardes.h"
#include "entry/fenetre_main.h"
#include "journal_bench.h"

#include <QDir>

namespace {
// Compares opening and painting the restore window with simply reading the backups. For each log
// size, Banc writes the log, copies its bytes into the backup folder under dated names, and only
// then starts the main window. Both benchmarks use that same setup, and main() registers them for
// three sizes so that a complexity can be fitted.
constexpr int Nombre_Sauvegardes = 30;

struct Banc {
    explicit Banc(int n) {
        m.Station("F4ABC");
        const QList<QByteArray> log = Log_De(n);
        m.Ecrit_Log(log);
        const QByteArray octets = m.Lit_Log();
        const Famille_Sauvegarde famille = Famille_Log(QStringLiteral("F4ABC"));
        QDir().mkpath(Chemin_Sauvegardes(m.ctx.Dossier_Programme));
        // One backup a day at noon UTC, from 1 to 30 January 2026, gives each copy its own date.
        const QDateTime debut(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
        for (int i = 0; i < Nombre_Sauvegardes; ++i) {
            const QString nom = Nom_Sauvegarde(famille, debut.addDays(i));
            Ecrit_Chemin(Chemin_Sauvegardes(m.ctx.Dossier_Programme) + QLatin1Char('/') + nom,
                         octets);
            chemins.append(Chemin_Sauvegardes(m.ctx.Dossier_Programme) + QLatin1Char('/') + nom);
        }
        f = std::make_unique<Fenetre_Main>(m.ctx);
        f->Demarre();
        m.messages.Oublie();
    }
    // Declared before f so that it is destroyed after the window, which was built on its ctx.
    Monde m;
    std::unique_ptr<Fenetre_Main> f;
    QStringList chemins;
};

void Plancher_Lecture(benchmark::State& s) {
    Banc b(int(s.range(0)));
    for (auto _ : s)
        for (const QString& c : b.chemins) {
            QFile f(c);
            f.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(f.readAll());
        }
    s.SetComplexityN(s.range(0));
}

void Ouverture(benchmark::State& s) {
    Banc b(int(s.range(0)));
    // Kept across turns: Peint allocates it again only when the window's size changes.
    QImage image;
    for (auto _ : s) {
        Ouvre_Restauration(b.m.ctx);
        QWidget* w = b.m.ctx.fenetres.Ouverte(QStringLiteral("Restauration"));
        if (!w)
            qFatal("fenetre absente");
        Peint(*w, image);
        s.PauseTiming();
        b.m.ctx.fenetres.Ferme_Tout();
        // No event loop runs here, so deletions put off by deleteLater() are forced while the
        // clock is stopped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s.ResumeTiming();
    }
    s.SetComplexityN(s.range(0));
}
} // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which picks its platform when built; a value already set is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (auto* m : {&Plancher_Lecture, &Ouverture})
        benchmark::RegisterBenchmark(m == &Ouverture ? "Ouverture" : "Plancher_Lecture", m)
            ->Arg(1000)
            ->Arg(10000)
            ->Arg(100000)
            ->Unit(benchmark::kMillisecond)
            ->Complexity();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
