/*
 * Holds the tables of bands and modes and the searches that translate between frequencies, ADIF
 * names, typed text and the labels of the entry boxes. The searches that return a row give a
 * pointer into a constant table, valid for the whole run and not to be deleted, or null when
 * nothing matches. A band with a null label can be found by frequency or ADIF name but is not
 * offered in the box.
 */
#include "bandes_modes.h"

#include <cmath>

namespace {
// Band enumeration of ADIF 3.1 (adif.org), edges in Hz.
constexpr Bande_Enumeration Table[] = {
    {"2190m", 135'700, 137'800, nullptr},
    {"630m", 472'000, 479'000, nullptr},
    {"560m", 501'000, 504'000, nullptr},
    {"160m", 1'800'000, 2'000'000, "1.8 Mhz"},
    {"80m", 3'500'000, 4'000'000, "3.5 Mhz"},
    {"60m", 5'060'000, 5'450'000, nullptr},
    {"40m", 7'000'000, 7'300'000, "7.0 Mhz"},
    {"30m", 10'100'000, 10'150'000, "10 Mhz"},
    {"20m", 14'000'000, 14'350'000, "14 Mhz"},
    {"17m", 18'068'000, 18'168'000, "18 Mhz"},
    {"15m", 21'000'000, 21'450'000, "21 Mhz"},
    {"12m", 24'890'000, 24'990'000, "24 Mhz"},
    {"10m", 28'000'000, 29'700'000, "28 Mhz"},
    {"8m", 40'000'000, 45'000'000, nullptr},
    {"6m", 50'000'000, 54'000'000, "50 Mhz"},
    {"5m", 54'000'001, 69'900'000, nullptr},
    {"4m", 70'000'000, 71'000'000, nullptr},
    {"2m", 144'000'000, 148'000'000, "144 Mhz"},
    {"1.25m", 222'000'000, 225'000'000, nullptr},
    {"70cm", 420'000'000, 450'000'000, "432 Mhz"},
    {"33cm", 902'000'000, 928'000'000, nullptr},
    {"23cm", 1'240'000'000, 1'300'000'000, nullptr},
    {"13cm", 2'300'000'000, 2'450'000'000, nullptr},
    {"9cm", 3'300'000'000, 3'500'000'000, nullptr},
    {"6cm", 5'650'000'000, 5'925'000'000, nullptr},
    {"3cm", 10'000'000'000, 10'500'000'000, nullptr},
    {"1.25cm", 24'000'000'000, 24'250'000'000, nullptr},
    {"6mm", 47'000'000'000, 47'200'000'000, nullptr},
    {"4mm", 75'500'000'000, 81'000'000'000, nullptr},
    {"2.5mm", 119'980'000'000, 123'000'000'000, nullptr},
    {"2mm", 134'000'000'000, 149'000'000'000, nullptr},
    {"1mm", 241'000'000'000, 250'000'000'000, nullptr},
    {"submm", 300'000'000'000, 7'500'000'000'000, nullptr},
};

// FT4, JS8 and Q65 pair MFSK with their own name because ADIF makes them submodes of MFSK, while
// FT8, JT9 and JT4 are modes in their own right.
constexpr Mode_Enumeration Modes[] = {
    {"SSB", "SSB", nullptr, "USB"},    {"CW", "CW", nullptr, "CW"},
    {"FM", "FM", nullptr, "FM"},       {"TTY", "RTTY", nullptr, "RTTY"},
    {"PSK", "PSK", nullptr, "PKTUSB"}, {"AM", "AM", nullptr, nullptr},
    {"FT8", "FT8", nullptr, nullptr},  {"FT4", "MFSK", "FT4", nullptr},
    {"JS8", "MFSK", "JS8", nullptr},   {"Q65", "MFSK", "Q65", nullptr},
    {"JT9", "JT9", nullptr, nullptr},  {"JT4", "JT4", nullptr, nullptr},
};

// Source_Mode values are combined and tested as bits, so a new source needs a bit of its own.
// PSK31 has Tape, Adif and Spot, so a search for Radio passes it over.
constexpr unsigned Tape = unsigned(Source_Mode::Tape), Adif = unsigned(Source_Mode::Adif),
                   Spot = unsigned(Source_Mode::Spot), Radio = unsigned(Source_Mode::Radio),
                   Partout = Tape | Adif | Spot | Radio;

// Narrow and reversed variants count as their mode; the radio's data modes
// and the data modes a spot names go to the box's digital item, except the
// two the box holds. Radio names are Hamlib's ("FM-D" is its PKTFM).
constexpr Nom_Mode Noms[] = {
    {"SSB", "SSB", "SSB", Partout},
    {"USB", "SSB", "SSB", Partout},
    {"LSB", "SSB", "SSB", Partout},
    {"BLU", "SSB", "SSB", Tape},
    {"CW", "CW", "CW", Partout},
    {"CWR", "CW", "CW", Radio},
    {"CWN", "CW", "CW", Radio},
    {"FM", "FM", "FM", Partout},
    {"WFM", "FM", "FM", Radio},
    {"FMN", "FM", "FM", Radio},
    {"RTTY", "TTY", "TTY", Partout},
    {"RTTYR", "TTY", "TTY", Radio},
    {"TTY", "TTY", "TTY", Tape | Adif | Spot},
    {"PSK", "PSK", "PSK", Partout},
    {"PSK31", "PSK", "PSK", Tape | Adif | Spot},
    {"PSK63", "PSK", "PSK", Tape | Adif | Spot},
    {"PSK125", "PSK", "PSK", Tape | Adif | Spot},
    {"BPSK", "PSK", "PSK", Tape | Adif | Spot},
    {"BPSK31", "PSK", "PSK", Tape | Adif | Spot},
    {"BPSK63", "PSK", "PSK", Tape | Adif | Spot},
    {"PSKR", "PSK", "PSK", Radio},
    {"PKTUSB", "PSK", "PSK", Radio},
    {"PKTLSB", "PSK", "PSK", Radio},
    {"FM-D", "PSK", "PSK", Radio},
    {"PKTFMN", "PSK", "PSK", Radio},
    {"AM-D", "PSK", "PSK", Radio},
    {"DD", "PSK", "PSK", Radio},
    {"FT8", "FT8", "FT8", Tape | Adif | Spot},
    {"FT4", "FT4", "FT4", Tape | Adif | Spot},
    {"AM", "AM", nullptr, Adif | Spot | Radio},
    {"JT65", nullptr, "PSK", Spot},
    {"JT9", nullptr, "PSK", Spot},
    {"JS8", nullptr, "PSK", Spot},
    {"Q65", nullptr, "PSK", Spot},
    {"MSK144", nullptr, "PSK", Spot},
    {"FST4", nullptr, "PSK", Spot},
    {"OLIVIA", nullptr, "PSK", Spot},
    {"MFSK", nullptr, "PSK", Spot},
    {"HELL", nullptr, "PSK", Spot},
    {"WSPR", nullptr, "PSK", Spot},
    {"DIGI", nullptr, "PSK", Spot},
    {"PACKET", nullptr, "PSK", Spot},
    {"SSTV", nullptr, nullptr, Spot},
    {"DSTAR", nullptr, nullptr, Spot},
    {"DMR", nullptr, nullptr, Spot},
    {"C4FM", nullptr, nullptr, Spot},
    {"ATV", nullptr, nullptr, Spot},
};
} // namespace

// Built on the first call from the rows with a label, so the box follows the table's order, from
// 1.8 Mhz up to 432 Mhz.
const QStringList& Liste_Bandes() {
    static const QStringList l = [] {
        QStringList r;
        for (const Bande_Enumeration& b : Table)
            if (b.libelle)
                r << QString::fromLatin1(b.libelle);
        return r;
    }();
    return l;
}

// The box labels in Noms all come from this list. An item added here needs a row in Noms with the
// Tape bit, or Mode_De_Liste will not recognise it when typed.
const QStringList& Liste_Modes() {
    static const QStringList l{"SSB", "CW", "FM", "TTY", "PSK", "FT8", "FT4"};
    return l;
}

std::span<const Nom_Mode> Noms_Modes() {
    return Noms;
}

// Compares exactly against names in capitals, so the caller must trim and upper-case first. A name
// held only for another source counts as unknown: BLU is found for Tape but not for Spot.
const Nom_Mode* Nom_De_Mode(QByteArrayView nom, Source_Mode source) {
    for (const Nom_Mode& n : Noms)
        if ((n.sources & unsigned(source)) && nom == QByteArrayView(n.nom))
            return &n;
    return nullptr;
}

// " usb " becomes USB and gives SSB; "rtty" gives TTY. AM has no Tape bit, so it gives an empty
// text.
QString Mode_De_Liste(const QString& texte) {
    const Nom_Mode* n = Nom_De_Mode(texte.trimmed().toUpper().toLatin1(), Source_Mode::Tape);
    return n ? QString::fromLatin1(n->boite) : QString();
}

std::span<const Mode_Enumeration> Modes_ADIF() {
    return Modes;
}

const Mode_Enumeration* Mode_De_Libelle(QByteArrayView libelle) {
    for (const Mode_Enumeration& m : Modes)
        if (libelle == QByteArrayView(m.libelle))
            return &m;
    return nullptr;
}

std::span<const Bande_Enumeration> Bandes_ADIF() {
    return Table;
}

// Both edges belong to the band, and no two rows overlap: 54'000'000 Hz is 6m and 54'000'001 Hz is
// 5m.
const Bande_Enumeration* Bande_De_Frequence(double hz) {
    // Whole Hz: an edge written in MHz or kHz lands on the edge, whatever
    // the rounding of its decimal digits.
    if (!(hz >= 0 && hz < 1e15))
        return nullptr;
    // The test above is written as a negation so that NaN fails it too; llround needs a finite
    // value that fits its result.
    const std::int64_t f = std::llround(hz);
    for (const Bande_Enumeration& b : Table)
        if (f >= b.bas_hz && f <= b.haut_hz)
            return &b;
    return nullptr;
}

// Case is ignored, so 20M finds 20m, but the whole name must match: 6m does not find 6mm.
const Bande_Enumeration* Bande_De_Nom(QByteArrayView nom) {
    for (const Bande_Enumeration& b : Table)
        if (nom.compare(QByteArrayView(b.nom), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

// The match is exact, case included. An empty label gives a zero first byte, which no label in the
// table starts with, so the result is null.
const Bande_Enumeration* Bande_De_Libelle(QByteArrayView libelle) {
    // The first byte sorts most labels out before their length is counted.
    const char premier = libelle.isEmpty() ? '\0' : libelle.front();
    for (const Bande_Enumeration& b : Table)
        if (b.libelle && b.libelle[0] == premier && libelle == QByteArrayView(b.libelle))
            return &b;
    return nullptr;
}

// Empty both outside the bands and in a band without a label: 10'120'000 Hz gives "10 Mhz", while
// 5'300'000 Hz lies in 60m and gives nothing.
QString Libelle_Bande(double hz) {
    const Bande_Enumeration* b = Bande_De_Frequence(hz);
    return b && b->libelle ? QString::fromLatin1(b->libelle) : QString();
}

// Accepts an ADIF name or the number of a label. "10m" is a name and gives "28 Mhz", while "10"
// and "10 MHz" are numbers and give "10 Mhz".
QString Bande_De_Liste(const QString& texte) {
    QString t = texte.toLower();
    t.remove(QLatin1Char(' '));
    // An ADIF name ("20m", "70cm") of one of the box's bands.
    if (const Bande_Enumeration* b = Bande_De_Nom(t.toLatin1()); b && b->libelle)
        return QString::fromLatin1(b->libelle);
    if (t.endsWith(QLatin1String("mhz")))
        t.chop(3);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool nombre = false;
    const double mhz = t.toDouble(&nombre);
    if (!nombre)
        return {};
    // The number of a label, as the box shows it ("7" and "7.0" are "7.0 Mhz").
    for (const Bande_Enumeration& b : Table)
        if (b.libelle &&
            qFuzzyCompare(QString::fromLatin1(b.libelle).section(QLatin1Char(' '), 0, 0).toDouble(),
                          mhz))
            return QString::fromLatin1(b.libelle);
    // Reached by a number that is no label's, such as 14.2, even though that frequency lies in the
    // 20m band.
    return {};
}
