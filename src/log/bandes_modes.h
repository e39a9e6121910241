#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Labels offered by the band and mode boxes; the settings store their positions.
inline const QStringList& Liste_Bandes() {
    static const QStringList l{"1.8 Mhz", "3.5 Mhz", "7.0 Mhz", "10 Mhz", "14 Mhz",  "18 Mhz",
                               "21 Mhz",  "24 Mhz",  "28 Mhz",  "50 Mhz", "144 Mhz", "432 Mhz"};
    return l;
}

// The settings keep positions: a new mode only ever goes at the end.
inline const QStringList& Liste_Modes() {
    static const QStringList l{"SSB", "CW", "FM", "TTY", "PSK", "FT8", "FT4"};
    return l;
}

// The label of the list that a typed band names: "14", "14 mhz", "14MHz",
// "20m", "70 cm" all name "14 Mhz" or "432 Mhz"; empty when it names none.
inline QString Bande_De_Liste(const QString& texte) {
    static const struct {
        const char* longueur;
        int position;
    } longueurs[] = {{"160m", 0}, {"80m", 1}, {"40m", 2}, {"30m", 3}, {"20m", 4}, {"17m", 5},
                     {"15m", 6},  {"12m", 7}, {"10m", 8}, {"6m", 9},  {"2m", 10}, {"70cm", 11}};
    QString t = texte.toLower();
    t.remove(QLatin1Char(' '));
    for (const auto& l : longueurs)
        if (t == QLatin1String(l.longueur))
            return Liste_Bandes().at(l.position);
    if (t.endsWith(QLatin1String("mhz")))
        t.chop(3);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool nombre = false;
    const double mhz = t.toDouble(&nombre);
    if (!nombre)
        return {};
    for (const QString& b : Liste_Bandes())
        if (qFuzzyCompare(b.section(QLatin1Char(' '), 0, 0).toDouble(), mhz))
            return b;
    return {};
}

// The label of the list that a typed mode names ("ssb", "usb", "rtty" for
// "TTY", "psk31" for "PSK"); empty when it names none.
inline QString Mode_De_Liste(const QString& texte) {
    static const struct {
        const char* nom;
        const char* libelle;
    } noms[] = {{"SSB", "SSB"},   {"USB", "SSB"},    {"LSB", "SSB"},   {"BLU", "SSB"},
                {"CW", "CW"},     {"FM", "FM"},      {"TTY", "TTY"},   {"RTTY", "TTY"},
                {"PSK", "PSK"},   {"BPSK", "PSK"},   {"PSK31", "PSK"}, {"BPSK31", "PSK"},
                {"PSK63", "PSK"}, {"BPSK63", "PSK"}, {"FT8", "FT8"},   {"FT4", "FT4"}};
    const QString t = texte.trimmed().toUpper();
    for (const auto& n : noms)
        if (t == QLatin1String(n.nom))
            return QString::fromLatin1(n.libelle);
    return {};
}
