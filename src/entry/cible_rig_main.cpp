#include "cible_rig_main.h"

#include "fenetre_main.h"

#include "log/parametres.h"
#include "platform/couleurs.h"
#include "platform/polices.h"
#include "platform/reglages.h"
#include "rig/transceiver.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScopedValueRollback>

Cible_Rig_Main::Cible_Rig_Main(Contexte& ctx, Chaine_Saisie& saisie, QComboBox& bande,
                               QComboBox& mode, QWidget& haut)
    : ctx_(ctx), saisie_(saisie), bande_{&bande, Chaine_Saisie::Champ::Bande_A, Cle_Bande},
      mode_{&mode, Chaine_Saisie::Champ::Mode_A, Cle_Mode} {
    Surveille(bande_);
    Surveille(mode_);
    // Between the station's callsign and the clock.
    cadre_ = new QFrame(&haut);
    cadre_->setObjectName(QStringLiteral("Cadre_Radio"));
    cadre_->setFrameShape(QFrame::Panel);
    cadre_->setFrameShadow(QFrame::Sunken);
    cadre_->setGeometry(694, 4, 108, 34);
    radio_ = new QLabel(cadre_);
    radio_->setObjectName(QStringLiteral("Radio_A"));
    radio_->setGeometry(2, 2, 104, 30);
    radio_->setAlignment(Qt::AlignCenter);
    radio_->setWordWrap(true);
    radio_->setAccessibleName(QStringLiteral("Transceiver"));
    radio_->setAccessibleDescription(QStringLiteral("Transceiver"));
    cadre_->hide();
}

bool Cible_Rig_Main::Nouveau_Contact() const {
    return saisie_.Nouveau_QSO() && !saisie_.Edition_En_Cours();
}

void Cible_Rig_Main::Surveille(Boite& b) {
    // A pick in the list (popup, arrow keys, wheel) is the user's own act:
    // Qt tells it apart from a change by the program (a spot, the settings).
    // What the user types in the box the chain tells; both count until the
    // next commit or clear, which disables the box.
    connect(b.boite, &QComboBox::activated, this, [this, &b] {
        if (!propose_)
            b.choisie = true;
    });
    b.boite->installEventFilter(this);
}

bool Cible_Rig_Main::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::EnabledChange)
        for (Boite* b : {&bande_, &mode_})
            if (objet == b->boite && !b->boite->isEnabled())
                b->choisie = false;
    return QObject::eventFilter(objet, e);
}

void Cible_Rig_Main::Propose(Boite& b, int position) {
    QComboBox* c = b.boite;
    if (position < 0 || position >= c->count())
        return;
    // A pick from the list, remembered so the next contact starts there; the
    // settings are written only when something changes.
    const bool montre = c->currentIndex() == position && c->currentText() == c->itemText(position);
    if (montre && ctx_.reglages.Lit(Section_Station(ctx_.Indicatif_Station), b.cle, QString()) ==
                      QString::number(position))
        return;
    const QScopedValueRollback garde(propose_, true);
    saisie_.Choisit(b.champ, position);
}

void Cible_Rig_Main::Montre_Radio(const QString& texte, bool alerte, const QString& raison) {
    // Too small for the reason: it is in the tip, and read out with the text.
    const QString complet = raison.isEmpty() ? texte : texte + QStringLiteral(" : ") + raison;
    radio_->setToolTip(raison.isEmpty() ? QString() : complet);
    radio_->setAccessibleName(texte.isEmpty() ? QStringLiteral("Transceiver") : complet);
    if (texte == radio_->text() && cadre_->isVisibleTo(cadre_->parentWidget()) == !texte.isEmpty())
        return;
    // A warning is two short lines in red; a frequency one bold line.
    radio_->setFont(alerte ? Police_Pixels(8.25, false) : Police_Pixels(10, true));
    radio_->setPalette(cadre_->palette());
    if (alerte)
        Fixe_Texte_Colore(radio_, Qt::red);
    radio_->setText(texte);
    cadre_->setVisible(!texte.isEmpty());
}

Transceiver* Branche_Transceiver(Contexte& ctx, Fenetre_Main& fenetre, QMenu& station,
                                 QComboBox& bande, QComboBox& mode) {
    auto* t = new Transceiver(ctx,
                              std::make_unique<Cible_Rig_Main>(ctx, fenetre.Saisie(), bande, mode,
                                                               *fenetre.centralWidget()),
                              &fenetre);
    t->Ajoute_Au_Menu(station);
    return t;
}
