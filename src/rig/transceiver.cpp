/*
 * Starts the rig link from the saved settings when built, and configures that same link again
 * whenever the settings window hands a new configuration back through its callback. The menu
 * entry, the window and Applique all act on the one link owned here.
 */
#include "transceiver.h"

#include "fenetre_rig.h"
#include "liaison_rig.h"
#include "suiveur_rig.h"

#include <QAction>
#include <QMenu>

Transceiver::Transceiver(Contexte& ctx, std::unique_ptr<Cible_Rig> cible, QObject* parent)
    : QObject(parent), ctx_(ctx), cible_(std::move(cible)),
      suiveur_(std::make_unique<Suiveur_Rig>(*cible_)), liaison_(std::make_unique<Liaison_Rig>()) {
    setObjectName(QStringLiteral("Transceiver"));
    // The follower is tied to the link before the link is first configured, so that it is in place
    // for whatever that configuration sets off.
    suiveur_->Suit(*liaison_);
    liaison_->Configure(Lit_Config_Rig(ctx_.reglages));
}

Transceiver::~Transceiver() = default;

QAction* Transceiver::Ajoute_Au_Menu(QMenu& menu) {
    auto* a = new QAction(QString::fromUtf8("&Transceiver…"), &menu);
    a->setObjectName(QStringLiteral("Mnu_Transceiver"));
    menu.addAction(a);
    connect(a, &QAction::triggered, this, [this] { Ouvre_Fenetre(); });
    return a;
}

void Transceiver::Ouvre_Fenetre() {
    ctx_.fenetres.Montre(QStringLiteral("Transceiver"), [this] {
        return new Fenetre_Rig(
            ctx_, *liaison_, [this](const Config_Rig& c) { Applique(c); }, ctx_.fenetre_principale);
    });
}

void Transceiver::Applique(const Config_Rig& c) {
    liaison_->Configure(c);
}
