/*
 * Opens the station window under a fixed name, as a child of the main window.
 */
#include "ouverture_station.h"

#include "fenetre_station.h"

void Ouvre_Station(Contexte& ctx) {
    ctx.fenetres.Montre(QStringLiteral("Station"),
                        [&ctx] { return new Fenetre_Station(ctx, ctx.fenetre_principale); });
}
