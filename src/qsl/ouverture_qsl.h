#pragma once
#include "platform/contexte.h"

#include <functional>

// `confirmations` opens the online confirmations from the window; none, no button.
void Ouvre_Multi_QSL(Contexte& ctx, const QString& indicatif,
                     std::function<void()> confirmations = {});
