/*
 * Opens the search window under a fixed name, as a child of the main window.
 */
#include "ouverture_recherche.h"

#include "fenetre_recherche.h"

void Ouvre_Recherche_Indicatif(Contexte& ctx) {
    ctx.fenetres.Montre(QStringLiteral("Recherche_Indicatif"),
                        [&ctx] { return new Fenetre_Recherche(ctx, ctx.fenetre_principale); });
}
