#include "ouverture_stats.h"

// Not built yet: the menu item does nothing.
void Ouvre_Regions_Contacte(Contexte&) {}
void Ouvre_Province_Contacte(Contexte&) {}
void Ouvre_Carte_Region(Contexte&) {}
void Ouvre_Carte_Province(Contexte&) {}
