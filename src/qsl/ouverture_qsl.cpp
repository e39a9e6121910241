#include "ouverture_qsl.h"

// Not built yet: the menu item does nothing.
void Ouvre_Multi_QSL(Contexte&, const QString&) {}
