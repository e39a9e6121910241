#pragma once
#include "platform/contexte.h"

void Affiche_Revision_Liste(Contexte& ctx);
