#include "polices.h"

#include <QApplication>

QFont Police_Pixels(double points, bool gras, const QString& famille) {
    QFont f = famille.isEmpty() ? QApplication::font() : QFont(famille);
    f.setPixelSize(qRound(points * 96.0 / 72.0));
    f.setBold(gras);
    return f;
}
