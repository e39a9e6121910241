#pragma once
#include "platform/contexte.h"

#include <QSize>

class QMenu;

// "Taille du texte" at the end of the "Afficher" menu: 100 % to 200 %, the
// stored size ticked. A new choice is stored and the user told that it
// takes effect at the next start, and when the main window would then be
// larger than the screen.
QMenu* Ajoute_Menu_Taille_Texte(QMenu* afficher, Contexte& ctx);

// What the user is told for `taille`; `fenetre` and `ecran` are the main
// window at that size and the screen, in the screen's pixels.
QString Texte_Taille_Choisie(int taille, const QSize& fenetre, const QSize& ecran);
