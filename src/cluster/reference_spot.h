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

// The town hall of the list that a spot's comment names, -1 when none: a
// number of four digits standing alone, preferred when it follows the
// award's word or "Mairie" or "Comune" (any case, with or without a space,
// hyphen or colon between). A number after "QSY" or "QRG", in a decimal
// number, or glued to other letters is no reference.
int Reference_Spot(QStringView commentaire, QStringView mot_diplome, const Index_Mairies& mairies);
