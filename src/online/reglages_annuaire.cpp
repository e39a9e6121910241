/*
 * Loads and stores the callbook settings in the station's section, replacing absent or unusable
 * values by the defaults of Reglages_Annuaire.
 */
#include "reglages_annuaire.h"

#include "log/parametres.h"

namespace {
// These are the keys in the users' stored settings: renaming one leaves the values saved under the
// former name unread.
const QString Cle_Ordre = QStringLiteral("Annuaire Ordre");
const QString Cle_Compte_QRZ = QStringLiteral("Annuaire QRZ Compte");
const QString Cle_Adresse_QRZ = QStringLiteral("Annuaire QRZ Adresse");
const QString Cle_Compte_HamQTH = QStringLiteral("Annuaire HamQTH Compte");
const QString Cle_Adresse_HamQTH = QStringLiteral("Annuaire HamQTH Adresse");
} // namespace

Reglages_Annuaire Lit_Reglages_Annuaire(const Reglages& r, const QString& indicatif) {
    const QString section = Section_Station(indicatif);
    Reglages_Annuaire a;
    bool ok = false;
    // Text that is no number, or a number outside 0 to 3, leaves the order at Aucun: "2" gives
    // HamQTH, "7" and "abc" give no look-up.
    const int ordre = r.Lit(section, Cle_Ordre, QStringLiteral("0")).trimmed().toInt(&ok);
    if (ok && ordre >= 0 && ordre <= 3)
        a.ordre = Ordre_Annuaires(ordre);
    a.compte_qrz = r.Lit(section, Cle_Compte_QRZ, {}).trimmed();
    a.compte_hamqth = r.Lit(section, Cle_Compte_HamQTH, {}).trimmed();
    // A value mended by hand that is no web address falls back to the default.
    const QString qrz = r.Lit(section, Cle_Adresse_QRZ, a.adresse_qrz).trimmed();
    if (Adresse_Web_Valide(qrz))
        a.adresse_qrz = qrz;
    const QString hamqth = r.Lit(section, Cle_Adresse_HamQTH, a.adresse_hamqth).trimmed();
    if (Adresse_Web_Valide(hamqth))
        a.adresse_hamqth = hamqth;
    return a;
}

void Ecrit_Reglages_Annuaire(Reglages& r, const QString& indicatif, const Reglages_Annuaire& a) {
    // Compares with the settings as read, after trimming and fallback. A malformed stored address
    // is therefore left in place when `a` holds the default and the rest is equal.
    if (Lit_Reglages_Annuaire(r, indicatif) == a)
        return;
    const QString section = Section_Station(indicatif);
    r.Ecrit(section, Cle_Ordre, QString::number(int(a.ordre)));
    r.Ecrit(section, Cle_Compte_QRZ, a.compte_qrz);
    r.Ecrit(section, Cle_Adresse_QRZ, a.adresse_qrz);
    r.Ecrit(section, Cle_Compte_HamQTH, a.compte_hamqth);
    r.Ecrit(section, Cle_Adresse_HamQTH, a.adresse_hamqth);
}
