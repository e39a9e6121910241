/*
 * Runs the report commands on the current log: export, listing to a file, printing, and the window
 * of contacted town halls. The two that write a file take the log as bytes and give Ecrit_Sortie a
 * function that produces the content in pieces, while printing takes separate lines. When the log
 * cannot be read, they stop without a message of their own, since the reading function has already
 * told the user.
 */
#include "ouverture_rapports.h"

#include "adif/ecriture_adif.h"
#include "fenetre_aff_contacte.h"
#include "listing_log.h"
#include "log/parametres.h"
#include "sorties.h"

#include "platform/lignes_log.h"
#include "platform/liste_principale.h"

void Exporte_ADIF(Contexte& ctx) {
    auto octets = Lit_Octets_Log_Rapport(ctx, QStringLiteral("Le fichier ADIF n'a pas été écrit."));
    if (!octets)
        return;
    // Written as it is made: the file, larger than the log, never stands whole in memory.
    const Lignes_Log log(std::move(*octets));
    const QString indicatif = Indicatif_Lisible(ctx.Indicatif_Station);
    // The lambda refers to the locals `indicatif` and `log`, so it must not be kept beyond this
    // call.
    Ecrit_Sortie(
        ctx, Nom_Fichier_ADIF(ctx.Indicatif_Station),
        [&](const std::function<bool(const QByteArray&)>& ecrit) {
            return Ecrit_ADIF(indicatif, log, ecrit);
        },
        QStringLiteral("Le fichier a été enregistré sous le nom : "));
}

void Ouvre_Aff_Contacte(Contexte& ctx) {
    ctx.fenetres.Montre(QStringLiteral("Aff_Contacte"),
                        [&ctx] { return new Fenetre_Aff_Contacte(ctx, ctx.fenetre_principale); });
}

void Enregistre_Log(Contexte& ctx) {
    auto octets = Lit_Octets_Log_Rapport(ctx, QStringLiteral("La liste n'a pas été enregistrée."));
    if (!octets)
        return;
    // Taken once, so that the file name and the listing carry the same day even when midnight
    // passes.
    const QString date = Date_Du_Jour(ctx.horloge);
    const Lignes_Log log(std::move(*octets));
    Ecrit_Sortie(
        ctx, Nom_Fichier_Listing(ctx.Indicatif_Station, date),
        [&](const std::function<bool(const QByteArray&)>& ecrit) {
            return Ecrit_Listing(Indicatif_Lisible(ctx.Indicatif_Station), date, log, ecrit);
        },
        QStringLiteral("Le log a été enregistré sous le nom : "));
}

void Imprime_Log(Contexte& ctx) {
    const auto log = Lit_Log_Rapport(ctx, QStringLiteral("Rien n'a été imprimé."));
    if (!log)
        return;
    Imprime_Lignes(ctx.imprimante, ctx.fenetre_principale,
                   Impression_Listing(Indicatif_Lisible(ctx.Indicatif_Station),
                                      Date_Du_Jour(ctx.horloge), *log),
                   &ctx.messages);
}
