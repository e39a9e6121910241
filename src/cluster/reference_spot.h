#pragma once
#include "reference/mairies.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

// The town-hall list by reference number, built once from the file's bytes
// so that no spot reads the file.
class Index_Mairies {
public:
    Index_Mairies() = default;
    explicit Index_Mairies(const QByteArray& contenu);

    // The first entry of the list with the reference `numero` (0 to 9999)
    // written as four digits; nullptr when the list has none.
    const Fiche_Mairie* Fiche(int numero) const;
    bool Vide() const { return fiches_.empty(); }
    // The name and province code as text, decoded once for every spot.
    QString Nom(int numero) const;
    QString Province(int numero) const;

private:
    struct Entree {
        Fiche_Mairie fiche;
        QString nom, province;
    };
    const Entree* Cherche(int numero) const;

    std::vector<int> places_ = std::vector<int>(10000, -1);
    std::vector<Entree> fiches_;
};

// The reference as four digits ("0042").
QByteArray Texte_Reference(int numero);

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
