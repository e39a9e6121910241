/*
 * Loads and saves a station's confirmation settings as text values under fixed keys. Reading
 * starts from the defaults in the struct's initialisers and replaces them with what is stored,
 * trimmed and checked. Writing first reads the stored settings the same way, then stores just the
 * values that differ.
 */
#include "reglages_confirm.h"

#include "log/parametres.h"

namespace {
// These strings are what is stored in the settings: changing one makes the value saved under the
// old key unread, and the default comes back.
const QString Cle_Compte_LoTW = QStringLiteral("Confirmations Compte LoTW");
const QString Cle_Compte_eQSL = QStringLiteral("Confirmations Compte eQSL");
const QString Cle_Adresse_LoTW = QStringLiteral("Confirmations Adresse LoTW");
const QString Cle_Adresse_eQSL_Reception = QStringLiteral("Confirmations Adresse eQSL Reception");
const QString Cle_Adresse_eQSL_Envoi = QStringLiteral("Confirmations Adresse eQSL Envoi");
const QString Cle_TQSL = QStringLiteral("Confirmations Chemin TQSL");
const QString Cle_Lieu = QStringLiteral("Confirmations Lieu TQSL");
const QString Cle_Papier = QStringLiteral("Confirmations Accepte Papier");
const QString Cle_LoTW = QStringLiteral("Confirmations Accepte LoTW");
const QString Cle_eQSL = QStringLiteral("Confirmations Accepte eQSL");
const QString Cle_Depuis_LoTW = QStringLiteral("Confirmations Depuis LoTW");
const QString Cle_Depuis_eQSL = QStringLiteral("Confirmations Depuis eQSL");

// A value mended by hand that is no web address falls back to the default.
QString Adresse(const QString& texte, const QString& defaut) {
    return Adresse_Web_Valide(texte) ? texte.trimmed() : defaut;
}
} // namespace

Reglages_Confirmations Lit_Reglages_Confirmations(const Reglages& r, const QString& indicatif) {
    const QString section = Section_Station(indicatif);
    Reglages_Confirmations c;
    const auto lit = [&](const QString& cle, const QString& defaut) {
        return r.Lit(section, cle, defaut);
    };
    c.compte_lotw = lit(Cle_Compte_LoTW, {}).trimmed();
    c.compte_eqsl = lit(Cle_Compte_eQSL, {}).trimmed();
    // At this point the field still holds the struct's default, so it serves twice: as the answer
    // for a missing key and as the fallback for an invalid address. The assignment replaces it
    // only afterwards.
    c.adresse_lotw = Adresse(lit(Cle_Adresse_LoTW, c.adresse_lotw), c.adresse_lotw);
    c.adresse_eqsl_reception = Adresse(lit(Cle_Adresse_eQSL_Reception, c.adresse_eqsl_reception),
                                       c.adresse_eqsl_reception);
    c.adresse_eqsl_envoi =
        Adresse(lit(Cle_Adresse_eQSL_Envoi, c.adresse_eqsl_envoi), c.adresse_eqsl_envoi);
    const QString tqsl = lit(Cle_TQSL, c.chemin_tqsl).trimmed();
    // A blank path keeps the default "tqsl", so the path read is never empty.
    if (!tqsl.isEmpty())
        c.chemin_tqsl = tqsl;
    c.lieu_tqsl = lit(Cle_Lieu, {}).trimmed();
    // Only the exact text "1" means yes; "true" or "oui" read as no. For a missing key the default
    // passes through Texte_Oui_Non and the same test, so that function must give "1" for true.
    c.cartes_papier = lit(Cle_Papier, Texte_Oui_Non(c.cartes_papier)) == QStringLiteral("1");
    c.lotw = lit(Cle_LoTW, Texte_Oui_Non(c.lotw)) == QStringLiteral("1");
    c.eqsl = lit(Cle_eQSL, Texte_Oui_Non(c.eqsl)) == QStringLiteral("1");
    c.depuis_lotw = lit(Cle_Depuis_LoTW, {}).trimmed();
    c.depuis_eqsl = lit(Cle_Depuis_eQSL, {}).trimmed();
    return c;
}

void Ecrit_Reglages_Confirmations(Reglages& r, const QString& indicatif,
                                  const Reglages_Confirmations& c) {
    const QString section = Section_Station(indicatif);
    // The comparison is with what a read gives, defaults included. A station that never stored an
    // address and keeps the default one therefore gets no entry, and would follow a later change
    // of the default.
    const Reglages_Confirmations avant = Lit_Reglages_Confirmations(r, indicatif);
    const auto ecrit = [&](const QString& cle, const QString& v, const QString& v_avant) {
        // If only `eqsl` goes from false to true, a single key is written. An emptied text differs
        // from the old one, so it is stored as empty.
        if (v != v_avant)
            r.Ecrit(section, cle, v);
    };
    ecrit(Cle_Compte_LoTW, c.compte_lotw, avant.compte_lotw);
    ecrit(Cle_Compte_eQSL, c.compte_eqsl, avant.compte_eqsl);
    ecrit(Cle_Adresse_LoTW, c.adresse_lotw, avant.adresse_lotw);
    ecrit(Cle_Adresse_eQSL_Reception, c.adresse_eqsl_reception, avant.adresse_eqsl_reception);
    ecrit(Cle_Adresse_eQSL_Envoi, c.adresse_eqsl_envoi, avant.adresse_eqsl_envoi);
    ecrit(Cle_TQSL, c.chemin_tqsl, avant.chemin_tqsl);
    ecrit(Cle_Lieu, c.lieu_tqsl, avant.lieu_tqsl);
    ecrit(Cle_Papier, Texte_Oui_Non(c.cartes_papier), Texte_Oui_Non(avant.cartes_papier));
    ecrit(Cle_LoTW, Texte_Oui_Non(c.lotw), Texte_Oui_Non(avant.lotw));
    ecrit(Cle_eQSL, Texte_Oui_Non(c.eqsl), Texte_Oui_Non(avant.eqsl));
    ecrit(Cle_Depuis_LoTW, c.depuis_lotw, avant.depuis_lotw);
    ecrit(Cle_Depuis_eQSL, c.depuis_eqsl, avant.depuis_eqsl);
}
