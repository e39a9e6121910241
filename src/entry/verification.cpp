/*
 * Checks fixed-width date and time text by length, then digit positions, then separators, then
 * upper bounds. The length test must come first, because the later steps index into the string
 * directly.
 */
#include "verification.h"

namespace {
bool Chiffre(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
// Needs two digits at i, checked beforehand: "23:59" at 3 gives 5 * 10 + 9 = 59.
int Nombre(const QString& t, int i) {
    return (t[i].unicode() - '0') * 10 + (t[i + 1].unicode() - '0');
}
} // namespace

bool Verifie_Date(const QString& t) {
    if (t.size() != 8)
        return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!Chiffre(t[i]))
            return false;
    if (t[2] != QLatin1Char('/') || t[5] != QLatin1Char('/'))
        return false;
    return Nombre(t, 0) <= 31 && Nombre(t, 3) <= 12;
}

bool Verifie_Heure(const QString& t) {
    if (t.size() != 5)
        return false;
    for (int i : {0, 1, 3, 4})
        if (!Chiffre(t[i]))
            return false;
    if (t[2] != QLatin1Char(':'))
        return false;
    return Nombre(t, 0) <= 23 && Nombre(t, 3) <= 59;
}
