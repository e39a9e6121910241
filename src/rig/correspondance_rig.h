#pragma once
#include <cstdint>
#include <QString>

// Position in Liste_Bandes of the band that holds `hz`, by the ADIF band
// edges (both included); -1 outside them or for a band the list lacks.
int Position_Bande(std::int64_t hz);

// Position in Liste_Modes for a Hamlib mode (one RIG_MODE_* value); -1 for a
// mode the list has no item for.
int Position_Mode(std::uint64_t mode_hamlib);

// The Hamlib mode (RIG_MODE_*) to set the radio to for an item of
// Liste_Modes at `hz`, such that the radio read back gives that item again:
// SSB on the band plan's sideband (LSB below 10 MHz, USB above), the data
// item as PKTUSB. RIG_MODE_NONE for an item it cannot set.
std::uint64_t Mode_Hamlib(const QString& mode_liste, std::int64_t hz);

// The radio, in `radio`, is already in `voulu` as far as the list tells:
// the same item, with SSB's sideband as asked.
bool Meme_Mode(std::uint64_t radio, std::uint64_t voulu);

// "14.074 MHz": whole kHz, the Hz below dropped so that a frequency shown
// inside a band never reads as outside it.
QString Texte_Frequence(std::int64_t hz);
