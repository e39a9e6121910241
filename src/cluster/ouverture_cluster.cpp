/*
 * Adds the menu entry and opens the cluster window through the context's window manager, handing
 * it a builder to call.
 */
#include "ouverture_cluster.h"

#include "alerte.h"
#include "fenetre_cluster.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

QAction* Ajoute_Menu_Cluster(Contexte& ctx, QMenu* menu, Lien_Saisie* lien) {
    auto* action = new QAction(QStringLiteral("&Cluster"), menu);
    action->setObjectName(QStringLiteral("Mnu_Cluster"));
    menu->addAction(action);
    // The guarded pointer turns null if the entry area is destroyed before the click; ctx is held
    // by reference and must outlive the menu.
    QObject::connect(action, &QAction::triggered, menu,
                     [&ctx, l = QPointer<Lien_Saisie>(lien)] { Ouvre_Cluster(ctx, l); });
    return action;
}

void Ouvre_Cluster(Contexte& ctx, Lien_Saisie* lien) {
    static Alerte_Bureau alerte;
    ctx.fenetres.Montre(QStringLiteral("Cluster"), [&ctx, lien] {
        return new Fenetre_Cluster(ctx, lien, alerte, ctx.fenetre_principale);
    });
}
