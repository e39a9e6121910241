#include "ouverture_aide.h"

// Not built yet: the menu item does nothing.
void Ouvre_Reglement(Contexte&) {}
void Affiche_Historique(Contexte&) {}
void Affiche_Mode_Emploi(Contexte&) {}
void Affiche_A_Propos(Contexte&) {}
