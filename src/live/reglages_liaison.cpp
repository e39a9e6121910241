/*
 * Reads and writes the link's settings in the section of the given station. Reading starts from a
 * default Reglages_Liaison, and a port or address that is missing or fails its check leaves the
 * default in place. Writing reads the section first and stores nothing when no setting differs.
 */
#include "reglages_liaison.h"

#include "log/parametres.h"

#include <QHostAddress>

namespace {
const QString Cle_WSJTX = QStringLiteral("Liaison WSJTX");
const QString Cle_Port_WSJTX = QStringLiteral("Liaison Port WSJTX");
const QString Cle_ADIF = QStringLiteral("Liaison ADIF");
const QString Cle_Port_ADIF = QStringLiteral("Liaison Port ADIF");
const QString Cle_Adresse = QStringLiteral("Liaison Adresse");
const QString Cle_Groupe = QStringLiteral("Liaison Groupe");
const QString Cle_Auto = QStringLiteral("Liaison Validation Auto");

// Empty text, letters or a number outside 1 to 65535 give defaut: " 2237 " is read as 2237, while
// "70000" is not taken.
int Port(const QString& texte, int defaut) {
    bool ok = false;
    const int p = texte.trimmed().toInt(&ok);
    return ok && p >= 1 && p <= 65535 ? p : defaut;
}
} // namespace

Reglages_Liaison Lit_Reglages_Liaison(const Reglages& r, const QString& indicatif) {
    const QString section = Section_Station(indicatif);
    Reglages_Liaison l;
    const auto lit = [&](const QString& cle, const QString& defaut) {
        return r.Lit(section, cle, defaut);
    };
    l.wsjtx = lit(Cle_WSJTX, Texte_Oui_Non(l.wsjtx)) == QStringLiteral("1");
    l.port_wsjtx = Port(lit(Cle_Port_WSJTX, {}), l.port_wsjtx);
    l.adif = lit(Cle_ADIF, Texte_Oui_Non(l.adif)) == QStringLiteral("1");
    l.port_adif = Port(lit(Cle_Port_ADIF, {}), l.port_adif);
    // A value mended by hand that is no address falls back to the default.
    const QString adresse = lit(Cle_Adresse, l.adresse).trimmed();
    if (!QHostAddress(adresse).isNull())
        l.adresse = adresse;
    // Empty text and an ordinary address are not multicast, so groupe then stays empty, which
    // means unicast.
    const QString groupe = lit(Cle_Groupe, {}).trimmed();
    if (QHostAddress(groupe).isMulticast())
        l.groupe = groupe;
    l.validation_auto = lit(Cle_Auto, Texte_Oui_Non(l.validation_auto)) == QStringLiteral("1");
    return l;
}

void Ecrit_Reglages_Liaison(Reglages& r, const QString& indicatif, const Reglages_Liaison& l) {
    const QString section = Section_Station(indicatif);
    // The comparison covers every member, so a new setting joins it by itself, but it still needs
    // its own key and a line both in the reading and below.
    const Reglages_Liaison avant = Lit_Reglages_Liaison(r, indicatif);
    if (avant == l)
        return;
    r.Ecrit(section, Cle_WSJTX, Texte_Oui_Non(l.wsjtx));
    r.Ecrit(section, Cle_Port_WSJTX, QString::number(l.port_wsjtx));
    r.Ecrit(section, Cle_ADIF, Texte_Oui_Non(l.adif));
    r.Ecrit(section, Cle_Port_ADIF, QString::number(l.port_adif));
    r.Ecrit(section, Cle_Adresse, l.adresse);
    r.Ecrit(section, Cle_Groupe, l.groupe);
    r.Ecrit(section, Cle_Auto, Texte_Oui_Non(l.validation_auto));
}
