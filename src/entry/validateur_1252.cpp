/*
 * Accepts text that Windows-1252 can represent; otherwise beeps and returns Invalid, which makes a
 * Qt input field reject the change.
 */
#include "validateur_1252.h"

#include "platform/texte_1252.h"

#include <QApplication>

QValidator::State Validateur_1252::validate(QString& texte, int&) const {
    if (Representable_1252(texte))
        return Acceptable;
    QApplication::beep();
    return Invalid;
}
