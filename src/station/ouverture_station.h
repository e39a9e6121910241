/*
 * Declares the one call that opens the station window.
 */
#pragma once
#include "platform/contexte.h"

void Ouvre_Station(Contexte& ctx);
