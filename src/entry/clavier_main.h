#pragma once

namespace Ui {
class Fenetre_Main;
}
class Fenetre_Main;

// The main window's keys: F1 "Mode d'emploi", Ctrl+F "Rechercher un QSO",
// Ctrl+Q quit, Escape "Effacer saisie en cours", F10 the menu bar. Each
// works while the main window is the active one, so a key meant for a
// message box or an open list never reaches them.
void Branche_Clavier(Fenetre_Main& fenetre, Ui::Fenetre_Main& ui);
