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
