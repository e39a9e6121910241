// Importing 10,000 ADIF records into a log of 10,000 lines, beside the floor
// of reading the ADIF file and rewriting the log once.
#include "commun/monde.h"
#include "import/plan_import.h"
#include "log/fiche_qso.h"
#include "reference/provinces.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>

#include <unistd.h>

namespace {
// Times four jobs on generated data: planning an import, planning and executing it, planning a
// file of some 50 MiB, and a floor of bare file reads and one rewrite. Each benchmark builds its
// own Banc, which lays out the log, the town hall list, an empty first-name list and the ADIF file
// in a Monde. Execute_Import carries out the plan that Prepare_Import drew from the same log, so
// the benchmarks that change the log put its starting lines back with the clock stopped.
constexpr int N = 10000;

// The length counts the bytes of the value alone, not the space that follows: CALL with IK0 gives
// "<CALL:3>IK0 ".
QByteArray Champ(const char* nom, const QByteArray& v) {
    return "<" + QByteArray(nom) + ":" + QByteArray::number(v.size()) + ">" + v + " ";
}

// Days stay within 10 to 27, so the date exists in any month; 7 gives 17/08/07.
QByteArray Date(int i) {
    return QByteArray::number(10 + i % 18).rightJustified(2, '0') + "/" +
           QByteArray::number(1 + i % 12).rightJustified(2, '0') + "/" +
           QByteArray::number(i % 30).rightJustified(2, '0');
}

// Town halls the import will not find in the log: every reference of the
// list, then references typed by hand with their province.
QByteArray Fichier_ADIF() {
    QByteArray r = "Essai\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n";
    for (int i = 0; i < N; ++i) {
        const bool liste = i < 7904;
        // Records 0 to 7903 take 0001 to 7904; the other 2,096 run from A000 to C095. None can
        // meet the log's references, which all begin with Z.
        const QByteArray ref =
            liste ? QByteArray::number(i + 1).rightJustified(4, '0')
                  : char('A' + (i - 7904) / 1000) +
                        QByteArray::number((i - 7904) % 1000).rightJustified(3, '0');
        const QByteArray d = Date(i * 7);
        // ADIF wants the date as year, month, day, so the slices of d are reversed: record 1 has
        // 17/08/07 and writes 20070817.
        r += Champ("CALL", "IK" + QByteArray::number(i)) + Champ("NAME", "Mario") +
             Champ("QSO_DATE", "20" + d.right(2) + d.mid(3, 2) + d.left(2)) +
             Champ("TIME_ON", "1248") + Champ("BAND", "20m") + Champ("MODE", "SSB") +
             Champ("RST_RCVD", "59") + Champ("RST_SENT", "59") + Champ("SIG", "VKR") +
             Champ("SIG_INFO", ref) + Champ("COMMENT", "Borgo") +
             Champ("STATE", Table_Provinces.at(size_t(i % 110)).code) + "<EOR>\r\n";
    }
    return r;
}

// The 1,000 references Z000 to Z999 come round ten times, under callsigns in IZ where the ADIF
// file has IK.
QList<QByteArray> Log() {
    QList<QByteArray> l;
    for (int i = 0; i < N; ++i)
        l.append(Ligne_Test("IZ" + QByteArray::number(i),
                            "Z" + QByteArray::number(i % 1000).rightJustified(3, '0'), Date(i)));
    return l;
}

QByteArray Liste_Livree() {
    QFile f(QStringLiteral(QEL_SOURCES "/assets/Liste_Mairie.txt"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

struct Banc {
    Banc() {
        m.Station("F4ABC");
        log = Log();
        m.Ecrit_Log(log);
        m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Livree());
        m.Ecrit_Fichier("Liste_Prenom.txt", {});
        m.Ecrit_Fichier("import.adi", Fichier_ADIF());
    }
    Monde m;
    QList<QByteArray> log;
};

void Import(benchmark::State& s) {
    Banc b;
    for (auto _ : s) {
        const Plan_Import p = Prepare_Import(b.m.fichiers, b.m.ctx.Dossier_Programme,
                                             b.m.ctx.Chemin_Log(), b.m.Chemin("import.adi"));
        const Bilan_Import r = Execute_Import(b.m.fichiers, b.m.ctx.Dossier_Programme,
                                              b.m.ctx.Chemin_Log(), "F4ABC", "import.adi", p);
        // A plan that left records unticked would do less work and show a flattering time, so
        // anything short of N ticked records and a written log is reported as an error.
        if (!r.ecrit || p.Coches() != N)
            s.SkipWithError("import incomplet");
        s.PauseTiming();
        // Without this reset the next turn would plan against a log that already holds the
        // imported contacts.
        b.m.Ecrit_Log(b.log);
        b.m.Ecrit_Fichier("Liste_Prenom.txt", {});
        s.ResumeTiming();
    }
}

// Reading and planning alone: what the window waits for before its preview.
void Apercu(benchmark::State& s) {
    Banc b;
    for (auto _ : s)
        benchmark::DoNotOptimize(Prepare_Import(b.m.fichiers, b.m.ctx.Dossier_Programme,
                                                b.m.ctx.Chemin_Log(), b.m.Chemin("import.adi")));
}

// A 50 MB file of 270,000 records, most of them duplicates or refused: what
// the background reading costs before the preview shows.
void Apercu_50_Mo(benchmark::State& s) {
    Banc b;
    const QByteArray un = Fichier_ADIF();
    QByteArray gros;
    gros.reserve(52 << 20);
    // Whole copies are added, header included, so the size passes 50 MiB by less than one copy;
    // the 2 MiB of extra reserve are there for that excess.
    while (gros.size() < (50 << 20))
        gros += un;
    b.m.Ecrit_Fichier("gros.adi", gros);
    for (auto _ : s) {
        const Plan_Import p = Prepare_Import(b.m.fichiers, b.m.ctx.Dossier_Programme,
                                             b.m.ctx.Chemin_Log(), b.m.Chemin("gros.adi"));
        s.counters["records"] = p.lus;
    }
}

// Reading the ADIF file and the log, and writing the log as the import
// leaves it (20,000 lines) once, through a flushed temporary file.
void Plancher(benchmark::State& s) {
    Banc b;
    const Plan_Import p = Prepare_Import(b.m.fichiers, b.m.ctx.Dossier_Programme,
                                         b.m.ctx.Chemin_Log(), b.m.Chemin("import.adi"));
    Execute_Import(b.m.fichiers, b.m.ctx.Dossier_Programme, b.m.ctx.Chemin_Log(), "F4ABC",
                   "import.adi", p);
    // One untimed import supplies the exact bytes that the loop writes, then the log goes back to
    // its starting lines.
    const QByteArray final = b.m.Lit_Log();
    b.m.Ecrit_Log(b.log);
    const QString tmp = b.m.Chemin("Temporaire6.txt");
    for (auto _ : s) {
        QFile adi(b.m.Chemin("import.adi"));
        adi.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(adi.readAll());
        QFile f(b.m.ctx.Chemin_Log());
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
        f.close();
        QFile t(tmp);
        t.open(QIODevice::WriteOnly | QIODevice::Truncate);
        t.write(final);
        // flush() only hands Qt's buffer to the system; the fsync that follows waits for the disk,
        // and comes before the rename so that the new name never precedes its data.
        t.flush();
        ::fsync(t.handle());
        t.close();
        ::rename(QFile::encodeName(tmp).constData(),
                 QFile::encodeName(b.m.ctx.Chemin_Log()).constData());
        s.PauseTiming();
        // The rename left the longer log in place, which the next turn would otherwise read
        // instead of the starting one.
        b.m.Ecrit_Log(b.log);
        s.ResumeTiming();
    }
}
} // namespace

BENCHMARK(Plancher)->Unit(benchmark::kMillisecond);
BENCHMARK(Apercu)->Unit(benchmark::kMillisecond);
BENCHMARK(Import)->Unit(benchmark::kMillisecond);
BENCHMARK(Apercu_50_Mo)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
