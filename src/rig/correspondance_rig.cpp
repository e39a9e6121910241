/*
 * Translates the radio's frequencies and Hamlib modes to and from the program's band and mode
 * lists. Modes pass through Hamlib's text names both ways: Nom_Hamlib gives a mode's name, and
 * Mode_De_Nom finds the mode again by comparing names.
 */
#include "correspondance_rig.h"

#include "log/bandes_modes.h"

#include <hamlib/rig.h>

namespace {
// Hamlib's own name of a mode, as the mode table knows it; DD has none in
// Hamlib 4.5.
QByteArrayView Nom_Hamlib(rmode_t mode) {
    if (mode == RIG_MODE_DD)
        return "DD";
    return mode == RIG_MODE_NONE ? QByteArrayView() : QByteArrayView(rig_strrmode(mode));
}

rmode_t Mode_De_Nom(QByteArrayView nom) {
    // Tries one bit at a time; shifting out the top bit leaves 0, which ends the loop.
    for (rmode_t m = 1; m; m <<= 1)
        if (!nom.isEmpty() && Nom_Hamlib(m) == nom)
            return m;
    return RIG_MODE_NONE;
}
} // namespace

int Position_Bande(std::int64_t hz) {
    const QString libelle = Libelle_Bande(double(hz));
    return libelle.isEmpty() ? -1 : Liste_Bandes().indexOf(libelle);
}

int Position_Mode(std::uint64_t mode_hamlib) {
    const Nom_Mode* n = Nom_De_Mode(Nom_Hamlib(mode_hamlib), Source_Mode::Radio);
    return n && n->boite ? Liste_Modes().indexOf(QLatin1String(n->boite)) : -1;
}

std::uint64_t Mode_Hamlib(const QString& mode_liste, std::int64_t hz) {
    // 7,100,000 Hz gives LSB; exactly 10 MHz already gives USB.
    if (mode_liste == QLatin1String("SSB"))
        return hz < 10'000'000 ? RIG_MODE_LSB : RIG_MODE_USB;
    const Mode_Enumeration* m = Mode_De_Libelle(mode_liste.toLatin1());
    return m && m->hamlib ? Mode_De_Nom(m->hamlib) : RIG_MODE_NONE;
}

bool Meme_Mode(std::uint64_t radio, std::uint64_t voulu) {
    if (radio == voulu)
        return true;
    const int p = Position_Mode(voulu);
    // Modes that share a list item count as equal, except when a sideband is wanted: LSB must not
    // pass for USB.
    return p >= 0 && p == Position_Mode(radio) && voulu != RIG_MODE_USB && voulu != RIG_MODE_LSB;
}

QString Texte_Frequence(std::int64_t hz) {
    if (hz < 0)
        return {};
    const std::int64_t khz = hz / 1000;
    // 14,074,900 Hz gives 14074 kHz, then 14 and 074; without the zero padding it would read
    // "14.74".
    return QStringLiteral("%1.%2 MHz").arg(khz / 1000).arg(khz % 1000, 3, 10, QLatin1Char('0'));
}
