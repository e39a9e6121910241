#pragma once
#include "marques.h"
#include "reference_spot.h"
#include "spot.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// A spot as the window shows it: what the node said, what the town-hall
// list and the log make of it. The town hall's name and the date of its
// first contact stay in the indexes: marking writes two numbers only.
struct Spot_Marque {
    Spot spot;
    QDateTime moment; // UTC
    QString bande;
    QString mode;
    int numero = -1; // town hall of the list named, -1 for none
    Certitude certitude = Certitude::Aucune;
    int inconnue = -1; // the number after the award's word when the list lacks it
    Marque marque = Marque::Sans_Reference;
};

// When a spot was made. A live spot gives only its time: it is of today,
// or of yesterday when that time is more than an hour ahead of `maintenant`.
QDateTime Moment_Spot(const Spot& s, const QDateTime& maintenant);

// The town hall of the list that the comment names.
void Reconnait(Spot_Marque& s, QStringView mot_diplome, const Index_Mairies& mairies);
void Marque_Selon_Log(Spot_Marque& s, const Index_Log& log);

// The spots among received lines, recognised and marked; the other lines
// are left out, or put in `autres` when given.
std::vector<Spot_Marque> Spots_Des_Lignes(const QStringList& lignes, const QDateTime& maintenant,
                                          QStringView mot_diplome, const Index_Mairies& mairies,
                                          const Index_Log& log, QStringList* autres = nullptr);

// "Nécessaire", "Nécessaire ?" (guessed from a bare number), "Contactée le
// 12/05/07" (the first contact, as the duplicate check gives it),
// "Référence inconnue 9999", "Sans référence".
QString Texte_Marque(const Spot_Marque& s, const Index_Log& log);
