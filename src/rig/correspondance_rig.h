#pragma once
#include <cstdint>
#include <QString>

// Position in Liste_Bandes of the band that holds `hz`, by the ADIF band
// edges (both included); -1 outside them or for a band the list lacks.
int Position_Bande(std::int64_t hz);

// Position in Liste_Modes for a Hamlib mode (one RIG_MODE_* value); -1 for a
// mode the list has no item for.
int Position_Mode(std::uint64_t mode_hamlib);

// "14.074 MHz": whole kHz, the Hz below dropped so that a frequency shown
// inside a band never reads as outside it.
QString Texte_Frequence(std::int64_t hz);
