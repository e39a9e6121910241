#include "ouverture_station.h"

// Not built yet: the menu item does nothing.
void Ouvre_Station(Contexte&) {}
