#include "mairies.h"
void Affiche_Revision_Liste(Contexte&) {}
