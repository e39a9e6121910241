#pragma once
#include <QFont>
#include <QString>

// Sizes are given in points at 96 dpi and set in pixels: the windows have a
// fixed pixel geometry, which must not change with the screen's density.
QFont Police_Pixels(double points, bool gras = false, const QString& famille = {});
// The fixed-pitch font of the lists, whose columns must hold, at `pixels` high.
QFont Police_Liste(int pixels);
