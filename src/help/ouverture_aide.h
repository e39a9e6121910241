/*
 * Entry points for the help pages and message boxes, each working through the given context.
 */
#pragma once
#include "platform/contexte.h"

void Ouvre_Reglement(Contexte& ctx);
void Affiche_Historique(Contexte& ctx);
void Affiche_Mode_Emploi(Contexte& ctx);
void Affiche_A_Propos(Contexte& ctx);
