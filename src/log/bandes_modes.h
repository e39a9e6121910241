#pragma once
#include <QStringList>

// Labels offered by the band and mode boxes; the settings store their positions.
inline const QStringList& Liste_Bandes() {
    static const QStringList l{"1.8 Mhz", "3.5 Mhz", "7.0 Mhz", "10 Mhz", "14 Mhz",  "18 Mhz",
                               "21 Mhz",  "24 Mhz",  "28 Mhz",  "50 Mhz", "144 Mhz", "432 Mhz"};
    return l;
}

inline const QStringList& Liste_Modes() {
    static const QStringList l{"SSB", "CW", "FM", "TTY", "PSK"};
    return l;
}
