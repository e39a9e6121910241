/*
 * Loads and stores the radio link's settings as text. Reading replaces an unusable number or port
 * with the default from a fresh Config_Rig; writing checks nothing, so callers validate first if
 * they want the same values back.
 */
#include "config_rig.h"

#include "log/parametres.h"
#include "platform/reglages.h"

namespace {
int Entier_Positif(const QString& texte, int defaut) {
    bool ok = false;
    const int v = texte.trimmed().toInt(&ok);
    // Empty text, "abc", "0" and "-5" all give the default; " 9600 " gives 9600.
    return ok && v > 0 ? v : defaut;
}
} // namespace

Config_Rig Lit_Config_Rig(const Reglages& r) {
    const Config_Rig d;
    Config_Rig c;
    // Only "1" turns the link on, whereas only "0" turns change_mode off: an unexpected text
    // leaves each at its default.
    c.actif =
        r.Lit(Section_Setup, Cle_Rig_Actif, QStringLiteral("0")).trimmed() == QLatin1String("1");
    c.modele = Entier_Positif(r.Lit(Section_Setup, Cle_Rig_Modele, QString()), d.modele);
    c.port = r.Lit(Section_Setup, Cle_Rig_Port, d.port).trimmed();
    // Measured in encoded bytes, since an accented letter can take more than one.
    if (c.port.isEmpty() || c.port.toLocal8Bit().size() > Longueur_Port_Max)
        c.port = d.port;
    c.vitesse = Entier_Positif(r.Lit(Section_Setup, Cle_Rig_Vitesse, QString()), d.vitesse);
    c.change_mode = r.Lit(Section_Setup, Cle_Rig_Change_Mode, QStringLiteral("1")).trimmed() !=
                    QLatin1String("0");
    return c;
}

void Ecrit_Config_Rig(Reglages& r, const Config_Rig& c) {
    r.Ecrit(Section_Setup, Cle_Rig_Actif, c.actif ? QStringLiteral("1") : QStringLiteral("0"));
    r.Ecrit(Section_Setup, Cle_Rig_Modele, QString::number(c.modele));
    r.Ecrit(Section_Setup, Cle_Rig_Port, c.port);
    r.Ecrit(Section_Setup, Cle_Rig_Vitesse, QString::number(c.vitesse));
    r.Ecrit(Section_Setup, Cle_Rig_Change_Mode,
            c.change_mode ? QStringLiteral("1") : QStringLiteral("0"));
}
