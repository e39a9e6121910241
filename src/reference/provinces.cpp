/*
 * Holds the provinces and regions as constant tables and finds a province from its two-letter
 * code. A lookup turns each letter into a rank from 0 to 25, and Dans_Index uses the two ranks to
 * read Index_Codes, which is filled at compile time from Table_Provinces and leads back to a row
 * of it. The tables refer to each other by numero, so the order of the rows is part of the data.
 * The last two functions build filter box entries from the shared band and mode labels.
 */
#include "reference/provinces.h"

#include "log/bandes_modes.h"

// The row at index i must hold numero i + 1: Dans_Index takes the row at n - 1 and does not
// compare the numero. The provinces of one region must also stay side by side, since Table_Regions
// gives them only as a first and a last numero. Each code must be two capitals and differ from the
// others, or Index_Codes cannot tell the rows apart.
constexpr std::array<Province, 110> Table_Provinces{{
    {1, "AQ", "Aquila", 1, 312, 296},
    {2, "CH", "Chieti", 1, 344, 320},
    {3, "PE", "Pescara", 1, 336, 304},
    {4, "TE", "Teramo", 1, 336, 288},
    {5, "MT", "Matera", 2, 448, 408},
    {6, "PZ", "Potenza", 2, 424, 400},
    {7, "CZ", "Catanzaro", 3, 464, 520},
    {8, "CS", "Cosenza", 3, 440, 472},
    {9, "KR", "Crotone", 3, 464, 488},
    {10, "RC", "Reggio de Calabre", 3, 440, 568},
    {11, "VV", "Vibo Valentia", 3, 448, 536},
    {12, "AV", "Avellino", 4, 384, 384},
    {13, "BN", "Benevent", 4, 368, 368},
    {14, "CE", "Caserte", 4, 344, 376},
    {15, "NA", "Naples", 4, 360, 400},
    {16, "SA", "Salerne", 4, 384, 408},
    {17, "BO", "Bologne", 5, 208, 168},
    {18, "FE", "Ferrare", 5, 248, 152},
    {19, "FC", "Forti Casena", 5, 240, 184},
    {20, "MO", "Modene", 5, 184, 168},
    {21, "PR", "Parme", 5, 152, 160},
    {22, "PC", "Plaisance", 5, 144, 144},
    {23, "RA", "Ravenne", 5, 240, 168},
    {24, "RE", "Reggio d'Emilie", 5, 176, 152},
    {25, "RN", "Rimini", 5, 248, 200},
    {26, "GO", "Gorizia", 6, 304, 64},
    {27, "PN", "Pordenone", 6, 280, 64},
    {28, "TS", "Trieste", 6, 312, 80},
    {29, "UD", "Udine", 6, 296, 48},
    {30, "FR", "Frosinone", 7, 320, 352},
    {31, "LT", "Latina", 7, 288, 360},
    {32, "RI", "Rieti", 7, 280, 304},
    {33, "RM", "Rome", 7, 272, 336},
    {34, "VT", "Viterbe", 7, 240, 304},
    {35, "SP", "La Spezia", 8, 136, 184},
    {36, "GE", "Gene", 8, 112, 168},
    {37, "IM", "Imperia", 8, 56, 200},
    {38, "SV", "Savone", 8, 80, 176},
    {39, "BG", "Bergame", 9, 152, 80},
    {40, "BS", "Brescia", 9, 168, 96},
    {41, "CO", "Come", 9, 128, 72},
    {42, "CR", "Cremone", 9, 160, 120},
    {43, "LC", "Lecco", 9, 136, 56},
    {44, "LO", "Lodi", 9, 144, 104},
    {45, "MN", "Mantoue", 9, 192, 136},
    {46, "MI", "Milan", 9, 120, 112},
    {47, "MB", nullptr, 9, 120, 96},
    {48, "PV", "Pavie", 9, 112, 128},
    {49, "SO", "Sondrio", 9, 160, 56},
    {50, "VA", "Varese", 9, 104, 80},
    {51, "AN", "Ancone", 10, 304, 232},
    {52, "FM", nullptr, 10, 320, 256},
    {53, "AP", "Ascoli Piceno ", 10, 320, 272},
    {54, "MC", "Macerata", 10, 296, 248},
    {55, "PU", "Pesaro et Urbino", 10, 272, 208},
    {56, "CB", "Campobasso", 11, 376, 344},
    {57, "IS", "Isernia", 11, 352, 352},
    {58, "PG", "Perouse", 12, 256, 256},
    {59, "TR", "Terni", 12, 272, 280},
    {60, "VB", "Verbano Cusio Ossola", 13, 80, 64},
    {61, "AL", "Alexandrie", 13, 88, 144},
    {62, "AT", "Asti", 13, 40, 152},
    {63, "BI", "Biella", 13, 64, 96},
    {64, "CN", "Coni", 13, 40, 176},
    {65, "NO", "Novare", 13, 88, 104},
    {66, "TO", "Turin", 13, 32, 128},
    {67, "VC", "Verceil", 13, 80, 128},
    {68, "BA", "Bari", 14, 464, 384},
    {69, "BT", "Barletta Andria Trani", 14, 432, 368},
    {70, "BR", "Brindes", 14, 512, 408},
    {71, "FG", "Foggia", 14, 408, 360},
    {72, "LE", "Lecce", 14, 536, 432},
    {73, "TA", "Tarente", 14, 480, 408},
    {74, "CA", "Cagliari", 15, 104, 496},
    {75, "NU", "Nuoro", 15, 112, 424},
    {76, "OR", "Oristano", 15, 80, 448},
    {77, "SS", "Sassari", 15, 80, 408},
    {78, "OT", "Olbia Tempio", 15, 112, 384},
    {79, "OG", "Ogliastra", 15, 120, 464},
    {80, "CI", "Carbonia Iglesias", 15, 80, 504},
    {81, "VS", "Medio Campidano", 15, 72, 472},
    {82, "AG", "Agrigente", 16, 312, 616},
    {83, "CL", "Caltanissetta", 16, 344, 616},
    {84, "CT", "Catane", 16, 392, 600},
    {85, "EN", "Enna", 16, 368, 608},
    {86, "ME", "Messine", 16, 400, 576},
    {87, "PA", "Palerme", 16, 304, 576},
    {88, "RG", "Raguse", 16, 368, 648},
    {89, "SR", "Syracuse", 16, 392, 640},
    {90, "TP", "Trapani", 16, 272, 592},
    {91, "AR", "Arezzo", 17, 240, 232},
    {92, "FI", "Florence", 17, 216, 216},
    {93, "GR", "Grosseto", 17, 200, 272},
    {94, "LI", "Livourne", 17, 176, 240},
    {95, "LU", "Lucques", 17, 168, 200},
    {96, "MS", "Massa Carrara", 17, 160, 184},
    {97, "PI", "Pise", 17, 176, 224},
    {98, "PT", "Pistoria", 17, 216, 200},
    {99, "PO", "Prato", 17, 192, 200},
    {100, "SI", "Sienne", 17, 216, 240},
    {101, "BZ", "Bolzano Bozen", 18, 216, 40},
    {102, "TN", "Trente", 18, 200, 64},
    {103, "BL", "Belluno", 19, 256, 56},
    {104, "PD", "Padoue", 19, 224, 112},
    {105, "RO", "Rovigo", 19, 224, 128},
    {106, "TV", "Trevise", 19, 248, 96},
    {107, "VE", "Venise", 19, 248, 120},
    {108, "VR", "Verone", 19, 200, 112},
    {109, "VI", "Vicence", 19, 200, 96},
    {110, "AO", "Aoste", 20, 32, 80},
}};

// Both ends of a range belong to the region, and the ranges follow one another without a gap from
// 1 to 110. Calabre, for example, runs from 7 to 11, the rows CZ to VV, which carry region 3.
// Moving or inserting a province therefore means changing these bounds, the region in its row and
// the numeros after it together.
const std::array<Region, 20> Table_Regions{{
    {1, 1, 4, "Abruzzes", "Abruzzes", "AZ", "Abruzzes", 312, 312, 57, 16},
    {2, 5, 6, "Basilicate", "Basilicate", "BC", "Basilicate", 432, 424, 57, 16},
    {3, 7, 11, "Calabre", "Calabre", "KL", "Calabre", 456, 504, 49, 16},
    {4, 12, 16, "Campanie", "Campanie", "CP", "Campanie", 352, 392, 65, 16},
    {5, 17, 25, "Emilie Romagne", "Emilie", "EM", "Emilie Romagne", 160, 160, 97, 16},
    {6, 26, 29, " Frioul Venetie Julienne", "Frioul Venetie", "FL", "Frioul Venetie Julienne", 256,
     56, 137, 20},
    {7, 30, 34, " Latium", "Latium", "LZ", "Latium", 272, 344, 49, 16},
    {8, 35, 38, "Liguria", "Ligurie", "LG", "Ligurie", 88, 176, 49, 16},
    {9, 39, 50, " Lombardie", "Lombardie", "LB", "Lombardie", 120, 96, 73, 16},
    {10, 51, 55, "Marches", "Marches", "MH", "Marches", 288, 240, 57, 16},
    {11, 56, 57, " Molise", "Molise", "ML", "Molise", 352, 344, 49, 16},
    {12, 58, 59, "Ombrie", "Ombrie", "UM", "Ombrie", 256, 280, 49, 16},
    {13, 60, 67, " Piemont", "Piemont", "PM", "Piemont", 40, 136, 57, 16},
    {14, 68, 73, " Pouilles", "Pouilles", "PL", "Pouilles", 448, 384, 57, 16},
    {15, 74, 81, "Sardaigne", "Sardaigne", "SD", "Sardaigne", 80, 416, 65, 16},
    {16, 82, 90, "Sicile", "Sicile", "SC", "Sicile", 344, 608, 41, 16},
    {17, 91, 100, "Toscane", "Toscane", "TC", "Toscane", 192, 232, 57, 16},
    {18, 101, 102, "Trentin Haut Adige", "Trentin Haut Adige", "TT", "Trentin Haut Adige", 160, 32,
     113, 16},
    {19, 103, 109, "Vénétie", "Venetie", "VA", "Venetie", 208, 104, 57, 16},
    {20, 110, 110, "Val d'Aoste", "Vallee d aoste", "AO", "Vallee d'Aoste", 16, 80, 73, 16},
}};

namespace {
// Every code is two capitals: one slot per pair of letters, 0 for none, else
// the province's numero.
constexpr std::array<unsigned char, 26 * 26> Index_Codes = [] {
    // The braces set all 676 slots to 0, which can mean "no province" because the numeros start at
    // 1. The highest numero, 110, fits in an unsigned char.
    std::array<unsigned char, 26 * 26> t{};
    // The first letter picks a block of 26 slots and the second a place in it: "TO" goes to 19 *
    // 26 + 14 = 508, which receives 66. If two rows had the same code, the later one would take
    // the slot without an error.
    for (const Province& p : Table_Provinces)
        t[size_t((p.code[0] - 'A') * 26 + (p.code[1] - 'A'))] =
            static_cast<unsigned char>(p.numero);
    return t;
}();

// Gives 0 for 'A', 25 for 'Z' and -1 for every other byte, lower case included. The -1 is what
// Dans_Index tests to refuse a pair.
constexpr int Rang_Capitale(char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}

// Both cases share one rank, so 'q' and 'Q' give 16. Only the plain letters are folded: an
// accented byte falls through to Rang_Capitale and gives -1.
constexpr int Rang_Lettre(char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' : Rang_Capitale(c);
}

// Expects ranks of -1 or 0 to 25, as the two functions above return them. The largest index is
// then 25 * 26 + 25 = 675, the last slot.
const Province* Dans_Index(int a, int b) {
    // Each rank is tested by itself, before the sum. With a = 1 and b = -1 the index would be 25,
    // the slot of "AZ", and a bad byte would pass for a letter.
    if (a < 0 || b < 0)
        return nullptr;
    // The slot holds a numero, one more than the row's index: "AO" reads slot 14, finds 110 and
    // returns the row at 109. The pointer goes into the constant table, so the caller must not
    // free it and may compare it with another result.
    const int n = Index_Codes[size_t(a * 26 + b)];
    return n ? &Table_Provinces[size_t(n - 1)] : nullptr;
}
} // namespace

// "AQ" finds Aquila, while "aq" and "Aq" give nullptr.
const Province* Province_Du_Code(char a, char b) {
    return Dans_Index(Rang_Capitale(a), Rang_Capitale(b));
}

// Each letter is folded separately, so "aq", "Aq" and "AQ" all reach the same row.
const Province* Province_Du_Code_Sans_Casse(char a, char b) {
    return Dans_Index(Rang_Lettre(a), Rang_Lettre(b));
}

// The size is tested first because both bytes are then read. An empty code, a single letter or a
// code with a space left on it, such as "AQ ", gives nullptr.
const Province* Cherche_Province(QByteArrayView code) {
    return code.size() == 2 ? Province_Du_Code(code[0], code[1]) : nullptr;
}

// The added first entry shifts the labels by one, so a position in this list cannot be used
// directly in Liste_Bandes().
QStringList Entrees_Filtre_Bandes() {
    return QStringList{QStringLiteral("Toutes")} + Liste_Bandes();
}

// Nothing is put in front, so a position here is the same as in Liste_Modes().
QStringList Entrees_Filtre_Modes() {
    return Liste_Modes();
}
