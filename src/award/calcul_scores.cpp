/*
 * Tallies a log in one pass: its lines, the regions they fall in and the QSL marks, then the award
 * level that the number of lines reaches. One template does the counting for both forms of log.
 * Lignes_Regions turns the tally into list items, and Region_De_Position goes back from an item to
 * its region through the same order table, so the two agree.
 */
#include "calcul_scores.h"

#include "log/fiche_qso.h"
#include "platform/lignes_log.h"
#include "reference/provinces.h"

namespace {
// Region numbers in the order of the score list, which is neither the
// table's order nor alphabetical.
constexpr int Ordre_Affichage[20] = {20, 1,  2,  4,  5,  6,  3,  7,  8,  9,
                                     10, 11, 13, 14, 15, 16, 17, 18, 12, 19};

// The town halls each level asks for, from Aucun to Platine.
constexpr int Seuils[] = {0, 10, 250, 500, 750, 1000};
} // namespace

// The enum's value is the index into Seuils: a level added to one needs its place in the other.
int Seuil_Niveau(Niveau_Diplome niveau) {
    return Seuils[int(niveau)];
}

// Climbs while the next threshold is met: 499 passes 10 and 250, stops at 500 and gives Bronze.
// Stopping at Platine keeps niveau + 1 inside Seuils.
Niveau_Diplome Niveau_Pour(int n) {
    int niveau = 0;
    while (niveau < int(Niveau_Diplome::Platine) && n >= Seuils[niveau + 1])
        ++niveau;
    return Niveau_Diplome(niveau);
}

namespace {
template <class Lignes> Bilan_Scores Scores(const Lignes& lignes) {
    Bilan_Scores b;
    constexpr qsizetype Code = Col::Province.debut - 1;
    for (const QByteArrayView l : lignes) {
        // Counted before the province is looked up, so a line of unknown province still counts
        // towards the level.
        ++b.Nb_Chx;
        // The code is two letters in either case: a space in it, which
        // trimming would take off, leaves no code.
        const Province* p =
            l.size() >= Code + 2 ? Province_Du_Code_Sans_Casse(l[Code], l[Code + 1]) : nullptr;
        if (!p)
            continue;
        // Regions are numbered from 1, the arrays from 0.
        const int r = p->region - 1;
        ++b.comptes[r];
        // Columns count from 1, hence the - 1. A line too short to reach the QSL column is
        // unconfirmed.
        if (l.size() >= Col::QSL.debut && l[Col::QSL.debut - 1] == '*') {
            b.confirmees[r] = true;
            ++b.Nb_Conf;
        }
    }
    for (const bool c : b.confirmees)
        b.Nb_Reg += c ? 1 : 0;
    b.niveau = Niveau_Pour(b.Nb_Chx);
    return b;
}
} // namespace

Bilan_Scores Calcule_Scores(const QList<QByteArray>& lignes) {
    return Scores(lignes);
}

Bilan_Scores Calcule_Scores(const Lignes_Log& lignes) {
    return Scores(lignes);
}

Textes_Niveau Textes_Du_Niveau(Niveau_Diplome niveau) {
    const QString bravo = QStringLiteral("Bravo vous pouvez obtenir");
    switch (niveau) {
    case Niveau_Diplome::Aucun:
        break;
    case Niveau_Diplome::Base:
        return {bravo, QStringLiteral("le Diplome de base des Mairies Italiennes")};
    case Niveau_Diplome::Bronze:
        return {bravo, QStringLiteral("le Diplome de Bronze des Mairies Italiennes")};
    case Niveau_Diplome::Argent:
        return {bravo, QStringLiteral("le Diplome d'Argent des Mairies Italiennes")};
    case Niveau_Diplome::Or:
        return {bravo, QStringLiteral("le Diplome d'Or des Mairies Italiennes")};
    case Niveau_Diplome::Platine:
        return {bravo, QStringLiteral("le Diplome de Platine des Mairies Italiennes")};
    }
    return {QStringLiteral(" Vous ne pouvez pas encore obtenir"),
            QStringLiteral("le Diplome des Mairies Italiennes")};
}

// The empty first item puts the region at Ordre_Affichage[0], number 20, at position 1.
QStringList Lignes_Regions(const Bilan_Scores& b) {
    QStringList r{QString()};
    for (const int numero : Ordre_Affichage) {
        const Region& region = Table_Regions[numero - 1];
        QString ligne = QString::number(b.comptes[numero - 1]).rightJustified(4, QLatin1Char(' '));
        ligne += QStringLiteral("    ") + QString::fromUtf8(region.code_score) + QLatin1Char(' ') +
                 QString::fromUtf8(region.nom_score).leftJustified(24, QLatin1Char(' '));
        if (b.confirmees[numero - 1])
            ligne += QLatin1Char('*');
        r.append(ligne);
    }
    return r;
}

int Region_De_Position(int position) {
    return position >= 1 && position <= 20 ? Ordre_Affichage[position - 1] : 0;
}
