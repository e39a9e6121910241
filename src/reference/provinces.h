#pragma once
#include <QByteArrayView>
#include <QStringList>

#include <array>

// The fixed geography that the statistics, maps and scores share. Texts are UTF-8.

// The map picture shipped beside the executable; label positions are its pixels.
inline constexpr const char* Nom_Carte_Italie = "carte_italie.png";
inline constexpr int Largeur_Carte = 580;
inline constexpr int Hauteur_Carte = 685;
inline constexpr int Largeur_Etiquette_Province = 25;
inline constexpr int Hauteur_Etiquette_Province = 19;

struct Province {
    int numero;            // 1 to 110, place in Table_Provinces
    const char* code;      // as written at the start of a QSO's Province field
    const char* nom_liste; // nullptr when the province has none (MB, FM)
    int region;            // numero in Table_Regions
    int x, y;              // top-left corner of the label on the map picture
};

struct Region {
    int numero;                // 1 to 20, place in Table_Regions
    int premiere, derniere;    // its provinces, numeros in Table_Provinces
    const char* libelle_carte; // leading spaces included
    const char* nom_liste;
    const char* code_score; // shown only, never looked up
    const char* nom_score;
    int x, y, largeur, hauteur; // label on the map picture
};

extern const std::array<Province, 110> Table_Provinces;
extern const std::array<Region, 20> Table_Regions;

// Exact, case-sensitive: the caller trims or upper-cases the code as its window requires.
const Province* Cherche_Province(QByteArrayView code);
// The two bytes at the start of a QSO's Province field, read through one
// table: exact capitals, or letters in either case for the windows that
// upper-case the code. nullptr when they are no code.
const Province* Province_Du_Code(char a, char b);
const Province* Province_Du_Code_Sans_Casse(char a, char b);

// "Toutes" then the band labels: a band at position p is at p + 1 in a band filter box.
QStringList Entrees_Filtre_Bandes();
// The mode labels alone: a statistics window always filters on one mode.
QStringList Entrees_Filtre_Modes();
