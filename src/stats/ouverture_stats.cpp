/*
 * Opens the four statistics windows, each under its own fixed name in the Contexte's window
 * registry. Montre receives that name and a function that supplies the window. For the two region
 * windows that function first asks Paire_Regions for a hidden one; the province windows have no
 * such partner and are simply created. The two maps get one more call once Montre has returned.
 */
#include "ouverture_stats.h"

#include "carte_province.h"
#include "carte_region.h"
#include "paire_regions.h"
#include "province_contacte.h"
#include "regions_contacte.h"

// The two region windows may already exist, hidden, created by a display in
// the other one: their menu item then only shows them.

void Ouvre_Regions_Contacte(Contexte& ctx) {
    ctx.fenetres.Montre(QStringLiteral("Regions_Contacte"), [&ctx]() -> QWidget* {
        // Creating a second list here would take over the entry in Paire_Regions, and later
        // tallies would no longer reach the first one.
        if (Regions_Contacte* cachee = Paire_Regions::Liste(ctx))
            return cachee;
        return new Regions_Contacte(ctx, ctx.fenetre_principale);
    });
}

void Ouvre_Province_Contacte(Contexte& ctx) {
    ctx.fenetres.Montre(QStringLiteral("Province_Contacte"),
                        [&ctx] { return new Province_Contacte(ctx, ctx.fenetre_principale); });
}

void Ouvre_Carte_Region(Contexte& ctx) {
    QWidget* w = ctx.fenetres.Montre(QStringLiteral("Carte_Region"), [&ctx]() -> QWidget* {
        if (Carte_Region* cachee = Paire_Regions::Carte(ctx))
            return cachee;
        return new Carte_Region(ctx, ctx.fenetre_principale);
    });
    // Signale_Ouverture comes after Montre, never from the constructor, because a map may also be
    // created hidden by a tally. The cast gives nullptr for any other widget, and the call is then
    // skipped.
    if (auto* carte = qobject_cast<Carte_Region*>(w))
        carte->Signale_Ouverture();
}

void Ouvre_Carte_Province(Contexte& ctx) {
    QWidget* w = ctx.fenetres.Montre(QStringLiteral("Carte_Province"), [&ctx] {
        return new Carte_Province(ctx, ctx.fenetre_principale);
    });
    if (auto* carte = qobject_cast<Carte_Province*>(w))
        carte->Signale_Ouverture();
}
