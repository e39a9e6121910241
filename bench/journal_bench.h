#pragma once
// What every benchmark program shares: the logs and lists they read, the
// painting of a window as the user waits for it, and main().
#include "commun/monde.h"
#include "reference/prenoms.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

// A log of n lines for the benchmarks: 9,000 town halls in turn, dates spread
// over days, months and years, one QSO in three confirmed.
inline QList<QByteArray> Log_De(int n) {
    QList<QByteArray> l;
    l.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QByteArray ref = QByteArray::number(i % 9000 + 1000);
        const QByteArray date = QByteArray::number(10 + i % 18) + "/0" +
                                QByteArray::number(1 + i % 9) + "/" +
                                QByteArray::number(10 + i % 14);
        l.append(Ligne_Test("IK" + QByteArray::number(i), ref, date, "12:48", i % 3 == 0));
    }
    return l;
}

// A first-name list of one line per callsign of Log_De(n).
inline QByteArray Prenoms_De(int n) {
    QByteArray prenoms;
    prenoms.reserve(qsizetype(n) * 24);
    for (int i = 0; i < n; ++i)
        prenoms += Ligne_Prenom("IK" + QByteArray::number(i), "MARIO") + "\r\n";
    return prenoms;
}

// The window laid out and painted once into `image`, as the screen would get it.
inline void Peint(QWidget& w, QImage& image) {
    // Views lay their rows out from a zero timer, as after any model change.
    QCoreApplication::processEvents();
    if (image.size() != w.size())
        image = QImage(w.size(), QImage::Format_ARGB32_Premultiplied);
    w.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// A window made by `cree` (a unique_ptr), shown, filled and painted at each
// turn; destroying it is not timed.
template <class Cree> void Mesure_Ouverture(benchmark::State& s, Cree&& cree) {
    QImage image;
    for (auto _ : s) {
        auto f = cree();
        f->show();
        Peint(*f, image);
        s.PauseTiming();
        f.reset();
        s.ResumeTiming();
    }
    s.SetComplexityN(s.range(0));
}

// The floor of every action that reads the log: its bytes read once.
inline void Lit_Fichier_Entier(const QString& chemin) {
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(f.readAll());
}

// The floor of a safe rewrite: `source` read whole, written to `temporaire`,
// flushed to disk and renamed over `cible`.
inline void Reecrit_Plancher(const QString& source, const QString& temporaire,
                             const QString& cible) {
    QFile f(source);
    f.open(QIODevice::ReadOnly);
    const QByteArray octets = f.readAll();
    f.close();
    QFile t(temporaire);
    t.open(QIODevice::WriteOnly | QIODevice::Truncate);
    t.write(octets);
    t.flush();
    ::fsync(t.handle());
    t.close();
    ::rename(QFile::encodeName(temporaire).constData(), QFile::encodeName(cible).constData());
}

// The main() of a benchmark program with windows, on the offscreen platform
// unless told otherwise.
inline int Lance_Bancs(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
