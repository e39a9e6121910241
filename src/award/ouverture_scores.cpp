#include "ouverture_scores.h"

// Not built yet: the menu item does nothing.
void Ouvre_Scores(Contexte&) {}
