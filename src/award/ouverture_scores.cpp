/*
 * Opens the scores window and, when this call is the one that created it, shows the warning its
 * count left.
 */
#include "ouverture_scores.h"

#include "fenetre_scores.h"

#include "platform/messages.h"

void Ouvre_Scores(Contexte& ctx) {
    const QString nom = QStringLiteral("Scores");
    // Open already: brought forward as it is, without counting again.
    const bool deja_ouverte = ctx.fenetres.Ouverte(nom) != nullptr;
    // Ouverte had to be asked before this call, which makes the window exist either way.
    QWidget* w = ctx.fenetres.Montre(
        nom, [&ctx] { return new Fenetre_Scores(ctx, ctx.fenetre_principale); });
    auto* scores = qobject_cast<Fenetre_Scores*>(w);
    if (!deja_ouverte && scores && !scores->Avertissement().isEmpty())
        ctx.messages.Affiche_Dans(scores, scores->Avertissement());
}
