#pragma once
#include "platform/contexte.h"

#include <QString>

class Carte_Region;
class Regions_Contacte;

// The region list and the region map of one program share one tally: a
// display in either rewrites the list's lines and the map's labels. When one
// of the two is not open, the tally first creates it, hidden, with its own
// opening steps; it then waits hidden for its menu item.
//
// Each window enters itself here, under its Contexte, for as long as it
// lives; nothing else is kept, so the pair ends with the windows.
namespace Paire_Regions {

void Inscrit(const Contexte& ctx, Regions_Contacte* liste);
void Inscrit(const Contexte& ctx, Carte_Region* carte);
void Retire(const Contexte& ctx, const Regions_Contacte* liste);
void Retire(const Contexte& ctx, const Carte_Region* carte);

// The window that exists, shown or hidden, or nullptr.
Regions_Contacte* Liste(const Contexte& ctx);
Carte_Region* Carte(const Contexte& ctx);

struct Resultat {
    int nombre = 0;        // regions marked
    QString avertissement; // why the log was not read, for the caller to tell
};

// Runs the tally with the filters as typed and writes it into both windows.
Resultat Compte(Contexte& ctx, const QString& bande, const QString& mode);

} // namespace Paire_Regions
