#pragma once
#include <QColor>
#include <QPalette>

class QWidget;

// Contrast ratio of two colours as WCAG 2 defines it, from 1 to 21.
double Contraste(const QColor& a, const QColor& b);

// What a text needs against its background to be read comfortably.
inline constexpr double Contraste_Lisible = 4.5;

// Gives `w` a fixed background in role `fond` (Base, Window or Button) and,
// in every colour group, a text colour readable on it: the theme's own
// when it is, else black or white for enabled text, and the theme's
// disabled text darkened or lightened just enough for disabled text.
void Fixe_Fond(QWidget* w, QPalette::ColorRole fond, const QColor& couleur);

// A coloured text (the red of the station's callsign) on a background of
// the theme: the colour as it is on a light background, and lightened
// until it reads on a dark one.
QColor Texte_Colore(const QColor& couleur, const QColor& fond);
// The same set on `w`'s WindowText, against its window background.
void Fixe_Texte_Colore(QWidget* w, const QColor& couleur);
