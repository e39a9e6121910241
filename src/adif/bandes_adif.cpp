/*
 * Holds two constant tables, ADIF bands and log modes, and finds entries by frequency, name or
 * label. A search walks its table from the top and returns a pointer into it, or nullptr, so a
 * result stays valid for the whole run and is not to be freed. Bande_De_Liste tries typed text as
 * an ADIF name through Bande_De_Nom, then as the number in a label; a band without a label never
 * answers there.
 */
#include "bandes_adif.h"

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

// The log's text can change on its way out: "TTY" becomes MODE RTTY with no SUBMODE, while FT4,
// JS8 and Q65 become MFSK with one. Labels must stay distinct, as the search stops at the first
// match.
constexpr Mode_Enumeration Modes[] = {
    {"SSB", "SSB", nullptr},  {"CW", "CW", nullptr},   {"FM", "FM", nullptr},
    {"TTY", "RTTY", nullptr}, {"PSK", "PSK", nullptr}, {"AM", "AM", nullptr},
    {"FT8", "FT8", nullptr},  {"FT4", "MFSK", "FT4"},  {"JS8", "MFSK", "JS8"},
    {"Q65", "MFSK", "Q65"},   {"JT9", "JT9", nullptr}, {"JT4", "JT4", nullptr},
};
} // namespace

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

const Bande_Enumeration* Bande_De_Frequence(double hz) {
    // Whole Hz: an edge written in MHz or kHz lands on the edge, whatever
    // the rounding of its decimal digits.
    if (!(hz >= 0 && hz < 1e15))
        return nullptr;
    // The test above has refused NaN, negative values and anything too large for the integer.
    // Rounding also closes the gap between 6m and 5m: 54'000'000.4 stays in 6m, and 54'000'000.5
    // becomes 54'000'001, the first Hz of 5m.
    const std::int64_t f = std::llround(hz);
    for (const Bande_Enumeration& b : Table)
        if (f >= b.bas_hz && f <= b.haut_hz)
            return &b;
    return nullptr;
}

const Bande_Enumeration* Bande_De_Nom(QByteArrayView nom) {
    for (const Bande_Enumeration& b : Table)
        if (nom.compare(QByteArrayView(b.nom), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

const Bande_Enumeration* Bande_De_Libelle(QByteArrayView libelle) {
    // The first byte sorts most labels out before their length is counted.
    const char premier = libelle.isEmpty() ? '\0' : libelle.front();
    // A band without a label holds nullptr, so that is tested before its first byte is read. An
    // empty argument gives '\0', which begins no label here, and finds nothing.
    for (const Bande_Enumeration& b : Table)
        if (b.libelle && b.libelle[0] == premier && libelle == QByteArrayView(b.libelle))
            return &b;
    return nullptr;
}

QString Libelle_Bande(double hz) {
    const Bande_Enumeration* b = Bande_De_Frequence(hz);
    return b && b->libelle ? QString::fromLatin1(b->libelle) : QString();
}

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
    // A frequency inside a band is not enough: "7.1" equals no label's number and gives an empty
    // text.
    return {};
}
