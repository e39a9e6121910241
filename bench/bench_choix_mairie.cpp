// The search of a town hall by its name on the shipped list of 7,904: the
// index built when the picker opens, and one key typed in the picker (list
// filtered, view laid out and painted), which must stay under 20 ms.
#include "journal_bench.h"

#include "entry/choix_mairie.h"
#include "reference/index_mairies.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace {
QByteArray Lignes_Livrees() {
    QFile f(QDir::cleanPath(QStringLiteral(QEL_SOURCES "/assets/Liste_Mairie.txt")));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("Liste_Mairie.txt introuvable");
    return f.readAll();
}

void Construction_Index(benchmark::State& s) {
    const QByteArray lignes = Lignes_Livrees();
    for (auto _ : s)
        benchmark::DoNotOptimize(Index_Mairies(lignes));
}

void Recherche_Seule(benchmark::State& s, const QString& texte) {
    const Index_Mairies index(Lignes_Livrees());
    for (auto _ : s)
        benchmark::DoNotOptimize(index.Cherche(texte));
}

// One key typed after `debut`, then taken back: each iteration is two keys,
// so the time per key is half of it.
void Touche(benchmark::State& s, const QString& debut, Qt::Key touche) {
    Fenetre_Choix_Mairie f{Index_Mairies(Lignes_Livrees())};
    f.show();
    auto* nom = f.findChild<QLineEdit*>(QStringLiteral("Nom_Cherche"));
    QTest::keyClicks(nom, debut);
    QImage image(f.size(), QImage::Format_ARGB32_Premultiplied);
    Peint(f, image);
    for (auto _ : s) {
        QTest::keyClick(nom, touche);
        Peint(f, image);
        QTest::keyClick(nom, Qt::Key_Backspace);
        Peint(f, image);
    }
}
} // namespace

BENCHMARK(Construction_Index)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recherche_Seule, une_lettre, QStringLiteral("a"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recherche_Seule, forli, QStringLiteral("forli"))->Unit(benchmark::kMillisecond);
// From every town hall to those with an A (most of them), and back.
BENCHMARK_CAPTURE(Touche, premiere_lettre, QString(), Qt::Key_A)->Unit(benchmark::kMillisecond);
// The last letter of "forli": a handful of rows.
BENCHMARK_CAPTURE(Touche, cinquieme_lettre, QStringLiteral("forl"), Qt::Key_I)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return Lance_Bancs(argc, argv);
}
