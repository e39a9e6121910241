#include "ouverture_rapports.h"

// Not built yet: the menu item does nothing.
void Exporte_ADIF(Contexte&) {}
void Ouvre_Aff_Contacte(Contexte&) {}
void Enregistre_Log(Contexte&) {}
void Imprime_Log(Contexte&) {}
