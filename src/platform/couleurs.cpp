/*
 * Keeps text readable on its background by measuring their contrast and changing the text where it
 * falls short of Contraste_Lisible. Fixe_Fond imposes a background and adjusts the text role that
 * goes with it; Texte_Colore and Fixe_Texte_Colore take the background as given and adjust a
 * coloured text. All of them rest on Luminance and Contraste.
 */
#include "couleurs.h"

#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QWidget>

namespace {
// Relative luminance, from 0 for black to 1 for white. The sRGB channels are made linear before
// they are weighted, and the weights add up to 1.
double Luminance(const QColor& c) {
    const auto canal = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

// Above this luminance black reads better than white.
constexpr double Luminance_Mediane = 0.179;

QColor Melange(const QColor& de, const QColor& vers, double part) {
    return QColor::fromRgbF(float(de.redF() + (vers.redF() - de.redF()) * part),
                            float(de.greenF() + (vers.greenF() - de.greenF()) * part),
                            float(de.blueF() + (vers.blueF() - de.blueF()) * part));
}

// `texte` moved toward black or white, whichever the background calls for,
// by the least step that makes it readable.
QColor Rapproche(const QColor& texte, const QColor& fond) {
    // At the 0.179 threshold both extremes give about the same contrast: 0.229 / 0.05 with black
    // and 1.05 / 0.229 with white, near 4.58.
    const QColor extreme = Luminance(fond) > Luminance_Mediane ? Qt::black : Qt::white;
    // Goes from the text unchanged (0) to pure black or white (20) in steps of 5 %.
    for (int pas = 0; pas <= 20; ++pas) {
        const QColor c = Melange(texte, extreme, pas / 20.0);
        if (Contraste(c, fond) >= Contraste_Lisible)
            return c;
    }
    return extreme;
}

QPalette::ColorRole Role_Texte(QPalette::ColorRole fond) {
    switch (fond) {
    case QPalette::Base:
        return QPalette::Text;
    case QPalette::Button:
        return QPalette::ButtonText;
    default:
        return QPalette::WindowText;
    }
}
} // namespace

double Contraste(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Runs from 1 for equal luminances to 21 for black and white, 1.05 / 0.05, whichever colour
    // comes first.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void Fixe_Fond(QWidget* w, QPalette::ColorRole fond, const QColor& couleur) {
    // The text colour starts from the application's palette, not the widget's, so one forced by an
    // earlier call does not carry over to a new background.
    const QPalette theme = QApplication::palette(w);
    const QPalette::ColorRole texte = Role_Texte(fond);
    QPalette p = w->palette();
    for (const auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(groupe, fond, couleur);
        QColor t = theme.color(groupe, texte);
        // Active and inactive text goes straight to black or white, while disabled text moves only
        // as far as it must, to stay distinct from them where it can.
        if (Contraste(t, couleur) < Contraste_Lisible)
            t = groupe == QPalette::Disabled             ? Rapproche(t, couleur)
                : Luminance(couleur) > Luminance_Mediane ? QColor(Qt::black)
                                                         : QColor(Qt::white);
        p.setColor(groupe, texte, t);
    }
    w->setPalette(p);
}

QColor Texte_Colore(const QColor& couleur, const QColor& fond) {
    // On a light background the colour is returned as it is, whatever its contrast; only dark
    // backgrounds lead to a correction.
    if (Luminance(fond) > Luminance_Mediane || Contraste(couleur, fond) >= Contraste_Lisible)
        return couleur;
    return Rapproche(couleur, fond);
}

void Fixe_Texte_Colore(QWidget* w, const QColor& couleur) {
    QPalette p = w->palette();
    for (const auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(groupe, QPalette::WindowText,
                   Texte_Colore(couleur, p.color(groupe, QPalette::Window)));
    w->setPalette(p);
}
