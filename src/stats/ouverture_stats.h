/*
 * Declares one opening function per statistics window, each needing only the Contexte.
 */
#pragma once
#include "platform/contexte.h"

void Ouvre_Regions_Contacte(Contexte& ctx);
void Ouvre_Province_Contacte(Contexte& ctx);
void Ouvre_Carte_Region(Contexte& ctx);
void Ouvre_Carte_Province(Contexte& ctx);
