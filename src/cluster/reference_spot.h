#pragma once
#include "reference/index_mairies.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

// How a comment names a town hall.
enum class Certitude {
    Aucune,   // no reference
    Inconnue, // after the award's word, but not in the list
    Probable, // a bare number from a station in Italy
    Sure      // after the award's word, "Mairie", "Comune" or "Municipio"
};

struct Reference_Reconnue {
    int numero = -1; // in the list for Sure and Probable, the digits read for Inconnue
    Certitude certitude = Certitude::Aucune;
    bool operator==(const Reference_Reconnue&) const = default;
};

// The callsign is heard from Italy: an Italian prefix, or an Italian
// portable prefix ("I/DL1ABC", "DL1ABC/IT9").
bool Opere_En_Italie(QStringView indicatif);

// The town hall that a spot's comment names. Four digits standing alone
// after the award's word or a town-hall word (any case; a space, hyphen or
// colon between, or none) name it whoever the station is. A bare number
// counts, as probable only, when the station operates in Italy, the comment
// holds no other number of the list, and it is neither a frequency (after
// QSX, UP..., or the spot's own), a quantity or a time ("1520 Hz", "1300
// UTC"), a report, nor another programme's reference. `khz` is the spot's frequency, 0 when
// unknown.
Reference_Reconnue Reconnait_Reference(QStringView commentaire, QStringView indicatif,
                                       QStringView mot_diplome, const Index_Mairies& mairies,
                                       double khz = 0);
