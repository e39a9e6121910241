/*
 * Opens the help pages through ctx.fenetres, under a name and with a lambda that builds the
 * window, and shows the short texts through ctx.messages. The lambdas and the windows keep a
 * reference to ctx, so it must outlive them.
 */
#include "ouverture_aide.h"

#include "fenetre_page.h"
#include "log/parametres.h"
#include "pages_aide.h"
#include "platform/messages.h"

void Ouvre_Reglement(Contexte& ctx) {
    ctx.fenetres.Montre(QStringLiteral("Reglement"), [&ctx] {
        return new Fenetre_Page(ctx, QStringLiteral("Reglement"), QStringLiteral("Règlement"),
                                Adresse_Reglement(ctx), Page_Livree(ctx, Page_Reglement),
                                ctx.fenetre_principale);
    });
}

void Affiche_Historique(Contexte& ctx) {
    ctx.messages.Affiche(Texte_Historique);
}

void Affiche_Mode_Emploi(Contexte& ctx) {
    ctx.fenetres.Montre(QStringLiteral("Mode_Emploi"), [&ctx] {
        const QUrl page = Page_Livree(ctx, Page_Mode_Emploi);
        // The page is its own fallback, which Fenetre_Page treats as having none.
        return new Fenetre_Page(ctx, QStringLiteral("Mode_Emploi"), QStringLiteral("Mode d'emploi"),
                                {page.toLocalFile(), page}, page, ctx.fenetre_principale);
    });
}

void Affiche_A_Propos(Contexte& ctx) {
    ctx.messages.Affiche(Texte_A_Propos());
}
