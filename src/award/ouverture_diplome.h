#pragma once
#include "fenetre_a_contacter.h"
#include "platform/contexte.h"

class QMenu;

void Ouvre_Demande_Diplome(Contexte& ctx);
void Ouvre_Mairies_A_Contacter(Contexte& ctx, const Fenetre_A_Contacter::Reprise& reprend);

// Puts "Demande de diplôme" and "Mairies à contacter" at the end of `menu`.
void Ajoute_Menu_Diplome(QMenu* menu, Contexte& ctx, Fenetre_A_Contacter::Reprise reprend);
