/*
 * Creates the password store and the callbook look-up, adds their menu entry, and opens their
 * window through the register of windows in Contexte. The lambdas keep `ctx` by reference, so it
 * must outlive the services and the menu action.
 */
#include "ouverture_services.h"

#include "annuaire.h"
#include "coffre.h"
#include "fenetre_services.h"

#include <QAction>
#include <QMenu>

Services_En_Ligne::Services_En_Ligne(Contexte& ctx, QObject* parent)
    : QObject(parent), coffre_(new Coffre(this)) {
    // The settings are passed as a function rather than a copy, so each call reads the values last
    // saved for the station current at that time. The Coffre must already exist, as it is
    // dereferenced here.
    annuaire_ =
        new Annuaire([&ctx] { return Lit_Reglages_Annuaire(ctx.reglages, ctx.Indicatif_Station); },
                     *coffre_, ctx.fichiers, ctx.Dossier_Programme, ctx.horloge, this);
}

Services_En_Ligne* Branche_Services(Contexte& ctx, QMenu& menu, QObject* parent) {
    auto* services = new Services_En_Ligne(ctx, parent);
    auto* action = new QAction(QString::fromUtf8("&Services en ligne…"), &menu);
    action->setObjectName(QStringLiteral("Mnu_Services"));
    menu.addAction(action);
    QObject::connect(action, &QAction::triggered, services,
                     [&ctx, services] { Ouvre_Services(ctx, *services); });
    return services;
}

void Ouvre_Services(Contexte& ctx, Services_En_Ligne& services) {
    ctx.fenetres.Montre(QStringLiteral("Services"), [&ctx, &services] {
        return new Fenetre_Services(ctx, services.Coffre_Mots_De_Passe(),
                                    services.Annuaire_Indicatifs(), ctx.fenetre_principale);
    });
}
