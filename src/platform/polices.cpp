/*
 * Builds fonts sized in pixels, so that screen density leaves them alone.
 */
#include "polices.h"

#include <QApplication>
#include <QFontDatabase>

QFont Police_Pixels(double points, bool gras, const QString& famille) {
    QFont f = famille.isEmpty() ? QApplication::font() : QFont(famille);
    // 9 points give 12 pixels; 10 give 13.33, rounded to 13.
    f.setPixelSize(qRound(points * 96.0 / 72.0));
    f.setBold(gras);
    return f;
}

QFont Police_Liste(int pixels) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setFamily(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(pixels);
    return f;
}
