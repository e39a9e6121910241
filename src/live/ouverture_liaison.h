#pragma once
#include "platform/contexte.h"

class QAction;
class QMenu;
class Reception_Liaison;
class Saisie_Liaison;

// Puts "Liaison avec un autre logiciel…" at the end of `menu`; the link
// listens once told the station (Applique_Reglages). The link lives as long as `saisie`
// (the main window's entry area), or as the menu without one.
Reception_Liaison* Branche_Liaison(Contexte& ctx, QMenu& menu, Saisie_Liaison* saisie);
void Ouvre_Liaison(Contexte& ctx, Reception_Liaison& reception);
