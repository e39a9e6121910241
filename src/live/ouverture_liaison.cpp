/*
 * Adds the menu entry and creates the link behind it, then opens the link's window on request
 * through ctx.fenetres.
 */
#include "ouverture_liaison.h"

#include "fenetre_liaison.h"
#include "reception_liaison.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

Reception_Liaison* Branche_Liaison(Contexte& ctx, QMenu& menu, Saisie_Liaison* saisie) {
    auto* reception = new Reception_Liaison(
        ctx, saisie, saisie ? static_cast<QObject*>(saisie) : static_cast<QObject*>(&menu));
    auto* action = new QAction(QString::fromUtf8("&Liaison avec un autre logiciel…"), &menu);
    action->setObjectName(QStringLiteral("Mnu_Liaison"));
    menu.addAction(action);
    // With the reception as context the connection ends when it is destroyed, so the lambda never
    // uses a deleted one; ctx must outlive both.
    QObject::connect(action, &QAction::triggered, reception,
                     [&ctx, reception] { Ouvre_Liaison(ctx, *reception); });
    return reception;
}

void Ouvre_Liaison(Contexte& ctx, Reception_Liaison& reception) {
    ctx.fenetres.Montre(QStringLiteral("Liaison"), [&ctx, &reception] {
        return new Fenetre_Liaison(ctx, reception, ctx.fenetre_principale);
    });
}
