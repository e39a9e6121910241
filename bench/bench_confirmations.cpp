// Matching 10,000 confirmations against a 10,000-line log, beside the floor
// of reading both once.
#include "adif/lecture_adif.h"
#include "commun/monde.h"
#include "confirm/confirmations.h"
#include "platform/lignes_log.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>

namespace {
constexpr int N = 10000;

QByteArray Champ(const char* nom, const QByteArray& v) {
    return "<" + QByteArray(nom) + ":" + QByteArray::number(v.size()) + ">" + v + "\r\n";
}

// 2,000 stations worked five times each, on five days.
QByteArray Indicatif(int i) {
    return "IK" + QByteArray::number(i % 2000);
}
int Jour(int i) {
    return 1 + (i / 2000) * 5;
}

QList<QByteArray> Log() {
    QList<QByteArray> l;
    for (int i = 0; i < N; ++i)
        l.append(Ligne_Test(Indicatif(i), QByteArray::number(i % 7900).rightJustified(4, '0'),
                            QByteArray::number(Jour(i)).rightJustified(2, '0') + "/12/26",
                            QByteArray::number(8 + i % 12).rightJustified(2, '0') + ":30"));
    return l;
}

// LoTW's report: one confirmation per contact, some minutes away; one in
// ten too far to match.
QByteArray Rapport() {
    QByteArray r = "ARRL Logbook of the World Status Report\r\n<PROGRAMID:4>LoTW\r\n"
                   "<APP_LoTW_LASTQSL:19>2026-12-20 18:04:33\r\n<eoh>\r\n";
    for (int i = 0; i < N; ++i) {
        const int t = (8 + i % 12) * 60 + 30 + (i % 10 == 0 ? 35 : i % 25 - 12);
        r += Champ("APP_LoTW_OWNCALL", "F4ABC") + Champ("CALL", Indicatif(i)) +
             Champ("BAND", "20M") + Champ("MODE", "SSB") +
             Champ("QSO_DATE", "202612" + QByteArray::number(Jour(i)).rightJustified(2, '0')) +
             Champ("TIME_ON", QByteArray::number(t / 60).rightJustified(2, '0') +
                                  QByteArray::number(t % 60).rightJustified(2, '0') + "00") +
             Champ("QSL_RCVD", "Y") + Champ("QSLRDATE", "20261215") + "<eor>\r\n";
    }
    return r;
}

struct Banc {
    Banc() {
        m.Station("F4ABC");
        m.Ecrit_Log(Log());
        m.Ecrit_Fichier("lotwreport.adi", Rapport());
    }
    QByteArray Lit(const QString& chemin) const {
        QFile f(chemin);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    Monde m;
};

// Reading the two files and cutting them into lines and records once.
void Plancher(benchmark::State& s) {
    Banc b;
    for (auto _ : s) {
        const Lignes_Log log(b.Lit(b.m.ctx.Chemin_Log()));
        const Lecture_ADIF adif = Lit_ADI(b.Lit(b.m.Chemin("lotwreport.adi")));
        benchmark::DoNotOptimize(log.Nombre());
        benchmark::DoNotOptimize(adif.records.size());
    }
}

// The bytes alone, for reference.
void Lecture_Brute(benchmark::State& s) {
    Banc b;
    for (auto _ : s) {
        benchmark::DoNotOptimize(b.Lit(b.m.ctx.Chemin_Log()));
        benchmark::DoNotOptimize(b.Lit(b.m.Chemin("lotwreport.adi")));
    }
}

// What the window does on a download: the answer read, every confirmation
// matched against the rows.
void Appariement(benchmark::State& s) {
    Banc b;
    for (auto _ : s) {
        const Lignes_Log log(b.Lit(b.m.ctx.Chemin_Log()));
        const Lecture_Confirmations l =
            Lit_Confirmations(b.Lit(b.m.Chemin("lotwreport.adi")), Source_Confirmation::LoTW);
        const std::vector<Rapprochement> r = Rapproche(log, l.confirmations);
        int apparies = 0;
        for (const Rapprochement& a : r)
            apparies += a.etat == Rapprochement::A_Marquer;
        if (l.confirmations.size() != N || apparies != N - N / 10)
            s.SkipWithError("rapprochement inattendu");
    }
}
} // namespace

BENCHMARK(Lecture_Brute)->Unit(benchmark::kMillisecond);
BENCHMARK(Plancher)->Unit(benchmark::kMillisecond);
BENCHMARK(Appariement)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
