/*
 * Declares the call that opens the award scores window.
 */
#pragma once
#include "platform/contexte.h"

void Ouvre_Scores(Contexte& ctx);
