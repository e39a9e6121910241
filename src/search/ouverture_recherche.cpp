#include "ouverture_recherche.h"

// Not built yet: the menu item does nothing.
void Ouvre_Recherche_Indicatif(Contexte&) {}
