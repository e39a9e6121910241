#include "correspondance_rig.h"

#include "adif/bandes_adif.h"
#include "log/bandes_modes.h"

#include <hamlib/rig.h>

namespace {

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
    const QString libelle = Libelle_Bande(double(hz));
    return libelle.isEmpty() ? -1 : Liste_Bandes().indexOf(libelle);
}

int Position_Mode(std::uint64_t mode_hamlib) {
    for (const Mode& m : Modes)
        if (m.hamlib == mode_hamlib)
            return Liste_Modes().indexOf(QLatin1String(m.libelle));
    return -1;
}

std::uint64_t Mode_Hamlib(const QString& mode_liste, std::int64_t hz) {
    if (mode_liste == QLatin1String("SSB"))
        return hz < 10'000'000 ? RIG_MODE_LSB : RIG_MODE_USB;
    if (mode_liste == QLatin1String("CW"))
        return RIG_MODE_CW;
    if (mode_liste == QLatin1String("FM"))
        return RIG_MODE_FM;
    if (mode_liste == QLatin1String("TTY"))
        return RIG_MODE_RTTY;
    if (mode_liste == QLatin1String("PSK"))
        return RIG_MODE_PKTUSB;
    return RIG_MODE_NONE;
}

bool Meme_Mode(std::uint64_t radio, std::uint64_t voulu) {
    if (radio == voulu)
        return true;
    const int p = Position_Mode(voulu);
    return p >= 0 && p == Position_Mode(radio) && voulu != RIG_MODE_USB && voulu != RIG_MODE_LSB;
}

QString Texte_Frequence(std::int64_t hz) {
    if (hz < 0)
        return {};
    const std::int64_t khz = hz / 1000;
    return QStringLiteral("%1.%2 MHz").arg(khz / 1000).arg(khz % 1000, 3, 10, QLatin1Char('0'));
}
