/*
 * Entry points for exporting, listing, saving and printing the log.
 */
#pragma once
#include "platform/contexte.h"

void Exporte_ADIF(Contexte& ctx);
void Ouvre_Aff_Contacte(Contexte& ctx);
void Enregistre_Log(Contexte& ctx);
void Imprime_Log(Contexte& ctx);
