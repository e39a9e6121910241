/*
 * Ties each of the four statistics windows to its registered name and its opening function.
 * Ouvre() opens one in the bench's context, then fetches it back by name, so both switches must
 * agree. A window not found ends the run.
 */
#include "banc_stats.h"

#include "stats/ouverture_stats.h"

const char* Nom_Fenetre(Fenetre_Stats f) {
    switch (f) {
    case Fenetre_Stats::Liste_Regions:
        return "Regions_Contacte";
    case Fenetre_Stats::Carte_Regions:
        return "Carte_Region";
    case Fenetre_Stats::Liste_Provinces:
        return "Province_Contacte";
    // Shares the final return, so the function has a result on every path.
    case Fenetre_Stats::Carte_Provinces:
        break;
    }
    return "Carte_Province";
}

QWidget* Ouvre(Banc_Stats& b, Fenetre_Stats f) {
    switch (f) {
    case Fenetre_Stats::Liste_Regions:
        Ouvre_Regions_Contacte(b.m.ctx);
        break;
    case Fenetre_Stats::Carte_Regions:
        Ouvre_Carte_Region(b.m.ctx);
        break;
    case Fenetre_Stats::Liste_Provinces:
        Ouvre_Province_Contacte(b.m.ctx);
        break;
    case Fenetre_Stats::Carte_Provinces:
        Ouvre_Carte_Province(b.m.ctx);
        break;
    }
    QWidget* w = b.Ouverte(Nom_Fenetre(f));
    if (!w)
        qFatal("fenetre absente: %s", Nom_Fenetre(f));
    return w;
}
