/*
 * Draws a label word by word so that chosen words stand over the columns of a fixed-pitch list.
 * Ancre and Grille may be called in either order; until there is an anchor and a positive pitch,
 * the label is painted as a plain QLabel.
 */
#include "entete_colonnes.h"

#include <QPainter>

#include <algorithm>

void Entete_Colonnes::Ancre(const QString& mot, int colonne) {
    ancres_.append({mot, colonne});
    update();
}

void Entete_Colonnes::Grille(double chasse, double debut) {
    chasse_ = chasse;
    debut_ = debut;
    update();
}

void Entete_Colonnes::paintEvent(QPaintEvent* e) {
    if (chasse_ <= 0 || ancres_.isEmpty()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    const QFontMetricsF m(font());
    // drawText takes the baseline, not the top, so the ascent is added to the top of the centred
    // line.
    const double base = (height() - m.height()) / 2 + m.ascent();
    const double espace = m.horizontalAdvance(QLatin1Char(' '));
    double x = debut_;
    for (const QString& mot : text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto a = std::find_if(ancres_.cbegin(), ancres_.cend(),
                                    [&mot](const Ancrage& c) { return c.mot == mot; });
        // With debut_ 10 and chasse_ 8, an anchor at column 12 puts its word at 10 + 12 * 8 = 106,
        // wherever the word before it ended.
        if (a != ancres_.cend())
            x = debut_ + a->colonne * chasse_;
        p.drawText(QPointF(x, base), mot);
        x += m.horizontalAdvance(mot) + espace;
    }
}
