#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

enum class Niveau_Diplome { Aucun, Base, Bronze, Argent, Or, Platine };

// The award progress of one log. All counts are counts of lines.
struct Bilan_Scores {
    std::array<int, 20> comptes{};     // per region, index = its number - 1
    std::array<bool, 20> confirmees{}; // a region with at least one QSL
    int Nb_Chx = 0;                    // every line of the log
    int Nb_Conf = 0;                   // lines with a QSL whose province is known
    int Nb_Reg = 0;                    // regions confirmed
    Niveau_Diplome niveau = Niveau_Diplome::Aucun;
};

class Lignes_Log;

Bilan_Scores Calcule_Scores(const QList<QByteArray>& lignes_log);
Bilan_Scores Calcule_Scores(const Lignes_Log& lignes_log);

// The level reached by a number of contacted town halls.
Niveau_Diplome Niveau_Pour(int Nb_Chx);
// The number of town halls the level asks for (0 for Aucun).
int Seuil_Niveau(Niveau_Diplome niveau);

// The two message lines of a level.
struct Textes_Niveau {
    QString premiere;
    QString seconde;
};
Textes_Niveau Textes_Du_Niveau(Niveau_Diplome niveau);

// The 21 items of the region list: an empty one, then one line per region
// in display order. The count field is four characters wide and grows, never
// cut, for 1000 and more.
QStringList Lignes_Regions(const Bilan_Scores& bilan);

// The region of the region list's item at `position` (0 is the empty one:
// none, 0).
int Region_De_Position(int position);
