/*
 * Opens the ADIF import window, or shows a message while the station callsign is still the
 * default. Whether the window is already open is read before Montre, so the file dialog is queued
 * for a new window only.
 */
#include "ouverture_import.h"

#include "fenetre_import.h"
#include "log/parametres.h"
#include "platform/messages.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

void Ouvre_Import_ADIF(Contexte& ctx) {
    if (ctx.Indicatif_Station == Indicatif_Par_Defaut) {
        ctx.messages.Affiche(Texte_Premiere_Installation);
        return;
    }
    const bool nouvelle = !ctx.fenetres.Ouverte(QStringLiteral("Import_ADIF"));
    QWidget* w = ctx.fenetres.Montre(QStringLiteral("Import_ADIF"), [&ctx] {
        auto* f = new Fenetre_Import(ctx, ctx.fenetre_principale);
        f->show();
        return f;
    });
    if (nouvelle)
        QTimer::singleShot(0, w, [w] { static_cast<Fenetre_Import*>(w)->Choisit_Fichier(); });
}

QAction* Ajoute_Menu_Import(QMenu* menu, QAction* apres, Contexte& ctx) {
    auto* a = new QAction(QStringLiteral("&Importer un fichier ADIF"), menu);
    a->setObjectName(QStringLiteral("Mnu_Import_Adif"));
    const QList<QAction*> actions = menu->actions();
    const qsizetype i = actions.indexOf(apres);
    // A null position makes insertAction append at the end, which covers both `apres` being last
    // and `apres` not being in the menu.
    menu->insertAction(i >= 0 && i + 1 < actions.size() ? actions.at(i + 1) : nullptr, a);
    QObject::connect(a, &QAction::triggered, menu, [&ctx] { Ouvre_Import_ADIF(ctx); });
    return a;
}
