#pragma once
#include "platform/contexte.h"

void Ouvre_Multi_QSL(Contexte& ctx, const QString& indicatif);
