#pragma once
#include <QByteArray>
#include <QList>
#include <QStringList>

#include <array>
#include <optional>

// A filter text as typed in its box, in the log's bytes. nullopt when it holds
// a character that Windows-1252 cannot write: no field of the log equals it.
using Filtre = std::optional<QByteArray>;

class Lignes_Log;

using Marques_Regions = std::array<bool, 20>;    // index: region number - 1
using Marques_Provinces = std::array<bool, 110>; // index: province number - 1

struct Bilan_Regions {
    Marques_Regions marques{};
    int nombre = 0;
};

// The three tallies read the same columns but prepare them differently, and
// each window keeps its own way.

// Region tally, shared by the region list and the region map. The province
// code is trimmed and upper-cased; the filters are taken as they stand, so
// only the exact text "Toutes" lets every band through.
Bilan_Regions Compte_Regions(const QList<QByteArray>& lignes, const Filtre& bande,
                             const Filtre& mode);
Bilan_Regions Compte_Regions(const Lignes_Log& lignes, const Filtre& bande, const Filtre& mode);

// Contacted-provinces list. The code is taken as it stands (a lower-case or
// padded code is no code); the filters are trimmed, but "Toutes" lets every
// band through only when typed exactly.
Marques_Provinces Compte_Provinces_Liste(const QList<QByteArray>& lignes, const Filtre& bande,
                                         const Filtre& mode);
Marques_Provinces Compte_Provinces_Liste(const Lignes_Log& lignes, const Filtre& bande,
                                         const Filtre& mode);

// Province map. The code is trimmed and upper-cased; the filters are trimmed,
// "Toutes" included.
Marques_Provinces Compte_Provinces_Carte(const QList<QByteArray>& lignes, const Filtre& bande,
                                         const Filtre& mode);
Marques_Provinces Compte_Provinces_Carte(const Lignes_Log& lignes, const Filtre& bande,
                                         const Filtre& mode);

template <std::size_t N> int Nombre_Marques(const std::array<bool, N>& marques) {
    int n = 0;
    for (const bool m : marques)
        n += m ? 1 : 0;
    return n;
}

// One line per marked region or province, in the order the sorted list box
// shows them (case-insensitive).
QStringList Lignes_Regions_Contactees(const Marques_Regions& marques);
QStringList Lignes_Provinces_Contactees(const Marques_Provinces& marques);

// The name shown after a province's code in the contacted-provinces list:
// the table's list name, and for MB and FM, which have none there, their own.
QString Nom_Liste_Province(int numero);

// Case-insensitive text order, as the sorted list boxes keep their lines.
void Trie_Comme_Liste(QStringList& lignes);

// The lists whose lines open the contacts behind them.
enum class Liste_Zone { Regions, Provinces, Scores };
// The rows of the log that list counts for region (or, for the provinces
// list, province) `numero`, read and filtered as that list reads them; the
// scores count every band and mode, and take no filter.
QList<int> Rangs_Zone(const Lignes_Log& lignes, Liste_Zone liste, int numero, const Filtre& bande,
                      const Filtre& mode);
// The region or province number a line of the lists names, 0 for none.
int Region_De_Ligne(const QString& ligne);
int Province_De_Ligne(const QString& ligne);
