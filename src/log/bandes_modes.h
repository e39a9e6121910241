#pragma once
// The one table of bands and modes: the labels of the band and mode boxes,
// the bands of ADIF 3.1 with their edges, and every name of a mode the
// program meets (typed, in an ADIF file, in a spot, from the radio) with
// what it becomes. The entry, the export, the import, the rig link and the
// cluster all read it.
#include <cstdint>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <span>

struct Bande_Enumeration {
    const char* nom;     // as ADIF writes it, lower case: "20m"
    std::int64_t bas_hz; // both edges belong to the band
    std::int64_t haut_hz;
    const char* libelle; // its label in Liste_Bandes, or nullptr
};

// From 2190m to submm, lowest first.
std::span<const Bande_Enumeration> Bandes_ADIF();

// Labels offered by the band box, lowest first; the settings store positions.
const QStringList& Liste_Bandes();

// The settings keep positions: a new mode only ever goes at the end.
const QStringList& Liste_Modes();

// The band holding a frequency in Hz, taken to the nearest Hz; nullptr
// outside every band (and for a frequency that is no number).
const Bande_Enumeration* Bande_De_Frequence(double hz);
// By ADIF name, any case ("70CM"); nullptr for a name ADIF lacks.
const Bande_Enumeration* Bande_De_Nom(QByteArrayView nom);
// By label of the band box ("14 Mhz", exact case); nullptr for any other text.
const Bande_Enumeration* Bande_De_Libelle(QByteArrayView libelle);

// The label of the band box whose band holds `hz`; empty outside them.
QString Libelle_Bande(double hz);

// The label of the band box that a typed band names: "14", "14 mhz",
// "14MHz", "20m", "70 cm" all name "14 Mhz" or "432 Mhz"; empty when it
// names none of the twelve.
QString Bande_De_Liste(const QString& texte);

// The labels the log's three-letter Mode column holds and how they leave
// the program: ADIF 3.1 files some under a family ("FT4" is MFSK with
// SUBMODE FT4); the radio is set to `hamlib` (Hamlib's name of the mode).
struct Mode_Enumeration {
    const char* libelle;   // in the log's Mode column
    const char* mode;      // ADIF MODE
    const char* sous_mode; // ADIF SUBMODE, or nullptr
    const char* hamlib;    // nullptr: a mode the radio is not set to
};
std::span<const Mode_Enumeration> Modes_ADIF();
// By the log's label, exact case; nullptr for a label the table lacks.
const Mode_Enumeration* Mode_De_Libelle(QByteArrayView libelle);

// Where a name of a mode was met; a name counts only where it is used so.
enum class Source_Mode : unsigned { Tape = 1, Adif = 2, Spot = 4, Radio = 8 };

struct Nom_Mode {
    const char* nom;     // upper case: "USB", "PSK31", "PKTUSB"
    const char* libelle; // the log's label it is written as, or nullptr
    const char* boite;   // the mode box's item, nullptr: the box has none (AM, SSTV)
    unsigned sources;    // Source_Mode bits
};
std::span<const Nom_Mode> Noms_Modes();
// The row of a name met from `source`, upper case exact; nullptr when the
// name is not a mode there.
const Nom_Mode* Nom_De_Mode(QByteArrayView nom, Source_Mode source);

// The label of the list that a typed mode names ("ssb", "usb", "rtty" for
// "TTY", "psk31" for "PSK"); empty when it names none.
QString Mode_De_Liste(const QString& texte);
