/*
 * Declares the one call that opens the search window.
 */
#pragma once
#include "platform/contexte.h"

void Ouvre_Recherche_Indicatif(Contexte& ctx);
