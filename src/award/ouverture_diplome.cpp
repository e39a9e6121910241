/*
 * Opens the two award windows through ctx.fenetres, each under its own fixed name, and adds the
 * menu entries that lead to them.
 */
#include "ouverture_diplome.h"

#include "fenetre_demande.h"

#include <QMenu>

void Ouvre_Demande_Diplome(Contexte& ctx) {
    ctx.fenetres.Montre(QStringLiteral("Demande_Diplome"),
                        [&ctx] { return new Fenetre_Demande(ctx, ctx.fenetre_principale); });
}

void Ouvre_Mairies_A_Contacter(Contexte& ctx, const Fenetre_A_Contacter::Reprise& reprend) {
    ctx.fenetres.Montre(QStringLiteral("Mairies_A_Contacter"), [&ctx, reprend] {
        return new Fenetre_A_Contacter(ctx, reprend, ctx.fenetre_principale);
    });
}

// The actions fire long after this returns: reprend is therefore captured by copy, while ctx is
// captured by reference and must outlive the menu. With the menu as context object, the
// connections end when it is destroyed.
void Ajoute_Menu_Diplome(QMenu* menu, Contexte& ctx, Fenetre_A_Contacter::Reprise reprend) {
    QAction* demande = menu->addAction(QString::fromUtf8("&Demande de diplôme"));
    demande->setObjectName(QStringLiteral("Mnu_Demande_Diplome"));
    QObject::connect(demande, &QAction::triggered, menu, [&ctx] { Ouvre_Demande_Diplome(ctx); });
    QAction* a_contacter = menu->addAction(QString::fromUtf8("&Mairies à contacter"));
    a_contacter->setObjectName(QStringLiteral("Mnu_Mairies_A_Contacter"));
    QObject::connect(a_contacter, &QAction::triggered, menu,
                     [&ctx, reprend] { Ouvre_Mairies_A_Contacter(ctx, reprend); });
}
