/*
 * Reads the stored station settings, giving a default for values that do not fit, and turns the
 * clock's time into fixed-width date and time texts.
 */
#include "parametres.h"

#include "platform/horloge.h"

bool Indicatif_Station_Valide(const QString& indicatif) {
    if (indicatif.isEmpty() || indicatif.size() > 12)
        return false;
    for (const QChar c : indicatif) {
        const char16_t u = c.unicode();
        // Explicit ranges, because isLetter() would also let accented letters through. Lower case
        // and "/" are refused, so callers must convert them first.
        if (!((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'))
            return false;
    }
    return true;
}

QString Lit_Indicatif_Station(const Reglages& r) {
    const QString v = r.Lit(Section_Setup, Cle_Indicatif_Station, Indicatif_Par_Defaut);
    return Indicatif_Station_Valide(v) ? v : Indicatif_Par_Defaut;
}

Position_Lue Lit_Position(const Reglages& r, const QString& indicatif, const QString& cle) {
    bool ok = false;
    // A missing key reads as position 0 with `ok` true. The range is not checked here: "-3" comes
    // back as -3, also with `ok` true.
    const int p = r.Lit(Section_Station(indicatif), cle, QStringLiteral("0")).trimmed().toInt(&ok);
    return ok ? Position_Lue{p, true} : Position_Lue{0, false};
}

namespace {
// Pads but does not cut, which is why Date_UTC takes the year modulo 100: 2007 gives 7, then "07".
QString Deux(int v) {
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}
QString Heure(const QTime& t) {
    return Deux(t.hour()) + QLatin1Char(':') + Deux(t.minute()) + QLatin1Char(':') +
           Deux(t.second());
}
} // namespace

QString Date_UTC(const Horloge& h) {
    const QDate d = h.Maintenant_UTC().date();
    return Deux(d.day()) + QLatin1Char('/') + Deux(d.month()) + QLatin1Char('/') +
           Deux(d.year() % 100);
}

QString Heure_UTC(const Horloge& h) {
    return Heure(h.Maintenant_UTC().time());
}

QString Heure_Locale(const Horloge& h) {
    return Heure(h.Maintenant_Local().time());
}

QString Date_Du_Jour(const Horloge& h) {
    const QDate d = h.Maintenant_Local().date();
    return Deux(d.day()) + QLatin1Char('/') + Deux(d.month()) + QLatin1Char('/') +
           QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
}
