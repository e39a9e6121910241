// Every window and action that reads the whole log, on logs of 0 to 100,000
// lines (and 1,000,000 for the freeze check), each beside the floor of
// reading the same bytes in the same run. What is timed is what the user
// waits for: the window created or the action run, then laid out and painted
// once into an image.
//
// The part that grows with the log is a row's time less the same row at 0
// lines; the targets compare it with the floor of the same size.
#include "award/ouverture_scores.h"
#include "commun/monde.h"
#include "entry/fenetre_main.h"
#include "journal_bench.h"
#include "qsl/fenetre_multi_qsl.h"
#include "qsl/ouverture_qsl.h"
#include "reference/prenoms.h"
#include "reports/ouverture_rapports.h"
#include "search/fenetre_recherche.h"
#include "search/ouverture_recherche.h"
#include "stats/carte_region.h"
#include "stats/ouverture_stats.h"
#include "stats/regions_contacte.h"

#include <benchmark/benchmark.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <unistd.h>

namespace {
// A started main window over a log of n lines, the shipped map picture, and
// a first-name list of one line per callsign of the log.
struct Banc {
    explicit Banc(int n) {
        m.Station("F4ABC");
        m.ctx.Dossier_Fichiers_Programme = QStringLiteral(QEL_SOURCES "/assets");
        const QList<QByteArray> log = Log_De(n);
        m.Ecrit_Log(log);
        m.Ecrit_Fichier(Nom_Liste_Prenoms, Prenoms_De(n));
        f = std::make_unique<Fenetre_Main>(m.ctx);
        f->Demarre();
        m.messages.Oublie();
    }
    ~Banc() { Ferme_Tout(); }

    // Closes every secondary window, the hidden region pair included.
    void Ferme_Tout() {
        m.ctx.fenetres.Ferme_Tout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qDeleteAll(f->findChildren<Regions_Contacte*>());
        qDeleteAll(f->findChildren<Carte_Region*>());
        m.messages.Oublie();
    }

    template <class W = QWidget> W* Dans(const QString& fenetre, const char* nom) const {
        QWidget* w = m.ctx.fenetres.Ouverte(fenetre);
        W* c = w ? w->findChild<W*>(QString::fromLatin1(nom)) : nullptr;
        if (!c)
            qFatal("controle absent: %s", nom);
        return c;
    }

    Monde m;
    std::unique_ptr<Fenetre_Main> f;
};

void Fin(benchmark::State& s) {
    s.SetComplexityN(s.range(0));
}

// A window opened from its menu item: created, shown, filled and painted.
template <class Ouvre> void Ouverture(benchmark::State& s, const QString& nom, Ouvre&& ouvre) {
    Banc b(int(s.range(0)));
    QImage image;
    for (auto _ : s) {
        ouvre(b.m.ctx);
        QWidget* w = b.m.ctx.fenetres.Ouverte(nom);
        if (!w)
            qFatal("fenetre absente");
        Peint(*w, image);
        s.PauseTiming();
        b.Ferme_Tout();
        s.ResumeTiming();
    }
    Fin(s);
}

void Scores(benchmark::State& s) {
    Ouverture(s, QStringLiteral("Scores"), Ouvre_Scores);
}
void Carte_Regions(benchmark::State& s) {
    Ouverture(s, QStringLiteral("Carte_Region"), Ouvre_Carte_Region);
}
void Carte_Provinces(benchmark::State& s) {
    Ouverture(s, QStringLiteral("Carte_Province"), Ouvre_Carte_Province);
}

// "Afficher" in a list window already open: the tally and the list painted.
template <class Ouvre> void Afficher(benchmark::State& s, const QString& nom, Ouvre&& ouvre) {
    Banc b(int(s.range(0)));
    ouvre(b.m.ctx);
    QWidget* w = b.m.ctx.fenetres.Ouverte(nom);
    auto* bouton = b.Dans<QPushButton>(nom, "Afficher");
    QImage image;
    for (auto _ : s) {
        bouton->click();
        Peint(*w, image);
    }
    Fin(s);
}

void Liste_Regions(benchmark::State& s) {
    Afficher(s, QStringLiteral("Regions_Contacte"), Ouvre_Regions_Contacte);
}
void Liste_Provinces(benchmark::State& s) {
    Afficher(s, QStringLiteral("Province_Contacte"), Ouvre_Province_Contacte);
}

// Enter in Ind_A: the first-name look-up, and the main window painted with
// the name. The callsign is in the middle of the list.
void Entree_Indicatif(benchmark::State& s) {
    Banc b(int(s.range(0)));
    auto* ind = b.f->findChild<QLineEdit*>(QStringLiteral("Ind_A"));
    const QString indicatif = QStringLiteral("IK%1").arg(s.range(0) / 2);
    QImage image;
    for (auto _ : s) {
        s.PauseTiming();
        b.f->Efface();
        ind->setText(indicatif);
        s.ResumeTiming();
        QTest::keyClick(ind, Qt::Key_Return);
        Peint(*b.f, image);
    }
    Fin(s);
}

// The menu items that write a file, their message included.
template <class Action> void Sortie(benchmark::State& s, Action&& action) {
    Banc b(int(s.range(0)));
    for (auto _ : s) {
        action(b.m.ctx);
        s.PauseTiming();
        b.m.messages.Oublie();
        s.ResumeTiming();
    }
    Fin(s);
}

void Export_ADIF(benchmark::State& s) {
    Sortie(s, Exporte_ADIF);
}
void Enregistre_Listing(benchmark::State& s) {
    Sortie(s, Enregistre_Log);
}

// A search by date and the pick of its first result, which shows the QSO in
// the main window and closes the search window.
void Recherche_Date(benchmark::State& s) {
    Banc b(int(s.range(0)));
    const QString nom = QStringLiteral("Recherche_Indicatif");
    QImage image;
    for (auto _ : s) {
        s.PauseTiming();
        Ouvre_Recherche_Indicatif(b.m.ctx);
        auto* w = qobject_cast<Fenetre_Recherche*>(b.m.ctx.fenetres.Ouverte(nom));
        b.Dans<QRadioButton>(nom, "Option1_2")->setChecked(true);
        b.Dans<QLineEdit>(nom, "Data")->setText(QStringLiteral("10/01/10"));
        s.ResumeTiming();
        w->Cherche_QSO();
        Peint(*w, image);
        auto* vue = b.Dans<QAbstractItemView>(nom, "QSO_Effectues");
        vue->setCurrentIndex(vue->model()->index(0, 0));
        QTest::keyClick(vue, Qt::Key_Return);
        Peint(*b.f, image);
        s.PauseTiming();
        b.Ferme_Tout();
        s.ResumeTiming();
    }
    Fin(s);
}

// A callsign search that every line matches: the longest result list.
void Recherche_Tout(benchmark::State& s) {
    Banc b(int(s.range(0)));
    const QString nom = QStringLiteral("Recherche_Indicatif");
    Ouvre_Recherche_Indicatif(b.m.ctx);
    auto* w = qobject_cast<Fenetre_Recherche*>(b.m.ctx.fenetres.Ouverte(nom));
    auto* indica = b.Dans<QLineEdit>(nom, "Indica");
    QImage image;
    for (auto _ : s) {
        indica->setText(QStringLiteral("IK"));
        w->Cherche_QSO();
        Peint(*w, image);
    }
    Fin(s);
}

// "Rechercher" in the QSL window with `texte` in its box, the list painted.
void Recherche_QSL_Avec(benchmark::State& s, const QString& texte) {
    Banc b(int(s.range(0)));
    Ouvre_Multi_QSL(b.m.ctx, texte);
    auto* w = qobject_cast<Fenetre_Multi_QSL*>(b.m.ctx.fenetres.Ouverte("Multi_QSL"));
    QImage image;
    for (auto _ : s) {
        w->Recherche();
        Peint(*w, image);
    }
    Fin(s);
}

// An empty box: every unconfirmed QSO offered.
void Recherche_QSL(benchmark::State& s) {
    Recherche_QSL_Avec(s, QString());
}

// A callsign part that a tenth of the log holds.
void Recherche_QSL_Indicatif(benchmark::State& s) {
    Recherche_QSL_Avec(s, QStringLiteral("IK5"));
}

// "Enregistrer" in the QSL window with one QSO ticked: the log rewritten,
// the main list reloaded and both windows painted. The search is not timed.
void Enregistre_QSL(benchmark::State& s) {
    Banc b(int(s.range(0)));
    Ouvre_Multi_QSL(b.m.ctx, QStringLiteral("IK"));
    auto* w = qobject_cast<Fenetre_Multi_QSL*>(b.m.ctx.fenetres.Ouverte("Multi_QSL"));
    auto* vue = b.Dans<QAbstractItemView>(QStringLiteral("Multi_QSL"), "Liste_QSO");
    QImage image;
    for (auto _ : s) {
        s.PauseTiming();
        w->Recherche();
        Peint(*w, image);
        if (vue->model()->rowCount() > 0)
            vue->model()->setData(vue->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        s.ResumeTiming();
        w->Enregistre();
        Peint(*w, image);
        Peint(*b.f, image);
        s.PauseTiming();
        b.m.messages.Oublie();
        s.ResumeTiming();
    }
    Fin(s);
}

// "Enregistrer" in the contacted town halls window: the list shown written
// to its file, the message included.
void Enregistre_Contacte(benchmark::State& s) {
    Banc b(int(s.range(0)));
    Ouvre_Aff_Contacte(b.m.ctx);
    auto* bouton = b.Dans<QPushButton>(QStringLiteral("Aff_Contacte"), "Enregistrer");
    for (auto _ : s) {
        bouton->click();
        s.PauseTiming();
        b.m.messages.Oublie();
        s.ResumeTiming();
    }
    Fin(s);
}

// Start-up: the main window built, its log loaded and painted.
void Demarrage(benchmark::State& s) {
    Monde m;
    m.Station("F4ABC");
    m.Ecrit_Log(Log_De(int(s.range(0))));
    QImage image;
    for (auto _ : s) {
        auto f = std::make_unique<Fenetre_Main>(m.ctx);
        f->Demarre();
        Peint(*f, image);
        s.PauseTiming();
        f.reset();
        s.ResumeTiming();
    }
    Fin(s);
}

// The floors: the log's bytes read; and for the actions that write, read
// then written through a flushed temporary file and a rename.
void Plancher_Lecture(benchmark::State& s) {
    Monde m;
    m.Station("F4ABC");
    m.Ecrit_Log(Log_De(int(s.range(0))));
    for (auto _ : s)
        Lit_Fichier_Entier(m.ctx.Chemin_Log());
    Fin(s);
}

void Plancher_Reecriture(benchmark::State& s) {
    Monde m;
    m.Station("F4ABC");
    m.Ecrit_Log(Log_De(int(s.range(0))));
    const QString tmp = m.Chemin(QStringLiteral("Temporaire.txt"));
    const QString sortie = m.Chemin(QStringLiteral("sortie.txt"));
    for (auto _ : s) {
        Reecrit_Plancher(m.ctx.Chemin_Log(), tmp, sortie);
    }
    Fin(s);
}

// The first-name list of n lines read.
void Plancher_Prenoms(benchmark::State& s) {
    Monde m;
    m.Ecrit_Fichier(Nom_Liste_Prenoms, Prenoms_De(int(s.range(0))));
    for (auto _ : s)
        Lit_Fichier_Entier(m.Chemin(Nom_Liste_Prenoms));
    Fin(s);
}

const struct {
    const char* nom;
    void (*mesure)(benchmark::State&);
} Mesures[] = {
    {"Plancher_Lecture", Plancher_Lecture}, {"Plancher_Reecriture", Plancher_Reecriture},
    {"Plancher_Prenoms", Plancher_Prenoms}, {"Demarrage", Demarrage},
    {"Entree_Indicatif", Entree_Indicatif}, {"Scores", Scores},
    {"Carte_Regions", Carte_Regions},       {"Carte_Provinces", Carte_Provinces},
    {"Liste_Regions", Liste_Regions},       {"Liste_Provinces", Liste_Provinces},
    {"Export_ADIF", Export_ADIF},           {"Enregistre_Listing", Enregistre_Listing},
    {"Recherche_Date", Recherche_Date},     {"Recherche_Tout", Recherche_Tout},
    {"Recherche_QSL", Recherche_QSL},       {"Recherche_QSL_Indicatif", Recherche_QSL_Indicatif},
    {"Enregistre_QSL", Enregistre_QSL},     {"Enregistre_Contacte", Enregistre_Contacte},
};
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An empty log first: its time is the part that does not grow.
    for (const auto& m : Mesures) {
        benchmark::RegisterBenchmark(m.nom, m.mesure)->Arg(0)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(m.nom, m.mesure)
            ->Arg(1000)
            ->Arg(10000)
            ->Arg(100000)
            ->Unit(benchmark::kMillisecond)
            ->Complexity();
    }
    // A damaged or merged log: no window may freeze for more than a second.
    for (const auto& m : Mesures)
        benchmark::RegisterBenchmark(m.nom, m.mesure)
            ->Arg(1000000)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
