#pragma once
// The band table of ADIF 3.1: every band's name and edges, and the label of
// the band box for the twelve bands it offers. The import, the rig link and
// the cluster all put a frequency in a band with it.
#include <cstdint>
#include <QByteArrayView>
#include <QString>
#include <span>

struct Bande_Enumeration {
    const char* nom;     // as ADIF writes it, lower case: "20m"
    std::int64_t bas_hz; // both edges belong to the band
    std::int64_t haut_hz;
    const char* libelle; // its label in Liste_Bandes, or nullptr
};

// From 2190m to submm, lowest first.
std::span<const Bande_Enumeration> Bandes_ADIF();

// The band holding a frequency in Hz, taken to the nearest Hz; nullptr
// outside every band (and for a frequency that is no number).
const Bande_Enumeration* Bande_De_Frequence(double hz);
// By ADIF name, any case ("70CM"); nullptr for a name ADIF lacks.
const Bande_Enumeration* Bande_De_Nom(QByteArrayView nom);
// By label of the band box ("14 Mhz", exact case); nullptr for any other text.
const Bande_Enumeration* Bande_De_Libelle(QByteArrayView libelle);

// The label of the band box whose band holds `hz`; empty outside them.
QString Libelle_Bande(double hz);

// The modes the log's three-letter column holds and their ADIF 3.1 names:
// a mode that ADIF files under a family is written as that MODE with its
// SUBMODE ("FT4" is MFSK with SUBMODE FT4).
struct Mode_Enumeration {
    const char* libelle;   // in the log's Mode column
    const char* mode;      // ADIF MODE
    const char* sous_mode; // ADIF SUBMODE, or nullptr
};
std::span<const Mode_Enumeration> Modes_ADIF();
// By the log's label, exact case; nullptr for a label the table lacks.
const Mode_Enumeration* Mode_De_Libelle(QByteArrayView libelle);

// The label of the band box that a typed band names: "14", "14 mhz",
// "14MHz", "20m", "70 cm" all name "14 Mhz" or "432 Mhz"; empty when it
// names none of the twelve.
QString Bande_De_Liste(const QString& texte);
