/*
 * Gets the Multi_QSL window from ctx.fenetres, then gives it the callsign and the confirmations
 * callback.
 */
#include "ouverture_qsl.h"

#include "fenetre_multi_qsl.h"

void Ouvre_Multi_QSL(Contexte& ctx, const QString& indicatif, std::function<void()> confirmations) {
    QWidget* w = ctx.fenetres.Montre(QStringLiteral("Multi_QSL"), [&ctx] {
        return new Fenetre_Multi_QSL(ctx, ctx.fenetre_principale);
    });
    // Montre returns a plain QWidget; the cast skips both calls when it is null or of another
    // class.
    if (auto* qsl = qobject_cast<Fenetre_Multi_QSL*>(w)) {
        qsl->Indicatif(indicatif);
        qsl->Confirmations_En_Ligne(std::move(confirmations));
    }
}
