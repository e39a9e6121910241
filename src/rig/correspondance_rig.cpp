#include "correspondance_rig.h"

#include "log/bandes_modes.h"

#include <hamlib/rig.h>

namespace {

struct Bande {
    std::int64_t bas;
    std::int64_t haut;
    const char* libelle;
};

// ADIF Band enumeration, 160m to 70cm, restricted to the bands of the list.
constexpr Bande Bandes[] = {
    {1'800'000, 2'000'000, "1.8 Mhz"},     {3'500'000, 4'000'000, "3.5 Mhz"},
    {7'000'000, 7'300'000, "7.0 Mhz"},     {10'100'000, 10'150'000, "10 Mhz"},
    {14'000'000, 14'350'000, "14 Mhz"},    {18'068'000, 18'168'000, "18 Mhz"},
    {21'000'000, 21'450'000, "21 Mhz"},    {24'890'000, 24'990'000, "24 Mhz"},
    {28'000'000, 29'700'000, "28 Mhz"},    {50'000'000, 54'000'000, "50 Mhz"},
    {144'000'000, 148'000'000, "144 Mhz"}, {420'000'000, 450'000'000, "432 Mhz"},
};

struct Mode {
    rmode_t hamlib;
    const char* libelle;
};

// Narrow variants count as their mode; data modes all go to the list's
// digital item. AM, digital voice and receiving-only modes have no item.
constexpr Mode Modes[] = {
    {RIG_MODE_USB, "SSB"},   {RIG_MODE_LSB, "SSB"},    {RIG_MODE_CW, "CW"},
    {RIG_MODE_CWR, "CW"},    {RIG_MODE_CWN, "CW"},     {RIG_MODE_RTTY, "TTY"},
    {RIG_MODE_RTTYR, "TTY"}, {RIG_MODE_PKTUSB, "PSK"}, {RIG_MODE_PKTLSB, "PSK"},
    {RIG_MODE_PKTFM, "PSK"}, {RIG_MODE_PKTFMN, "PSK"}, {RIG_MODE_PKTAM, "PSK"},
    {RIG_MODE_PSK, "PSK"},   {RIG_MODE_PSKR, "PSK"},   {RIG_MODE_DD, "PSK"},
    {RIG_MODE_FM, "FM"},     {RIG_MODE_WFM, "FM"},     {RIG_MODE_FMN, "FM"},
};
} // namespace

int Position_Bande(std::int64_t hz) {
    for (const Bande& b : Bandes)
        if (hz >= b.bas && hz <= b.haut)
            return Liste_Bandes().indexOf(QLatin1String(b.libelle));
    return -1;
}

int Position_Mode(std::uint64_t mode_hamlib) {
    for (const Mode& m : Modes)
        if (m.hamlib == mode_hamlib)
            return Liste_Modes().indexOf(QLatin1String(m.libelle));
    return -1;
}

QString Texte_Frequence(std::int64_t hz) {
    if (hz < 0)
        return {};
    const std::int64_t khz = hz / 1000;
    return QStringLiteral("%1.%2 MHz").arg(khz / 1000).arg(khz % 1000, 3, 10, QLatin1Char('0'));
}
