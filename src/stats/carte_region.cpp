/*
 * Draws a map with one label per region, coloured from a tally that it shares with the region list
 * through Paire_Regions. The window signs up there when built and withdraws when destroyed. A
 * display passes the chosen band and mode to the shared tally and writes only the count and the
 * warning itself; the colours come in through Marque. The first display runs in the constructor,
 * and its messages wait for Signale_Ouverture.
 */
#include "carte_region.h"

#include "ui_carte_region.h"

#include "paire_regions.h"

#include "platform/messages.h"
#include "reference/provinces.h"

#include <QLabel>

Carte_Region::Carte_Region(Contexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ui_(std::make_unique<Ui::Carte_Region>()),
      avertissements_(ctx.messages) {
    ui_->setupUi(this);
    // The window is registered before it has labels. Marque goes by the size of dep_, so a call at
    // this stage would colour nothing.
    Paire_Regions::Inscrit(ctx_, this);
    setFont(Police_Pixels(8.25, false));
    fond_ordinaire_ = palette().color(QPalette::Window);
    carte_absente_ = Pose_Carte(ui_->Carte, ctx_);

    // Children of the picture at its pixel positions: nothing stretches or moves them.
    for (const Region& r : Table_Regions) {
        // The label's position in dep_ is also its index in the marks, so the table must run by
        // region number from 1.
        auto* l = new QLabel(QString::fromUtf8(r.libelle_carte), ui_->Carte);
        l->setObjectName(QStringLiteral("Dep_%1").arg(r.numero));
        l->setGeometry(r.x, r.y, r.largeur, r.hauteur);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(Police_Etiquette_Carte(true));
        l->setMargin(0);
        l->setIndent(0);
        dep_.append(l);
    }

    for (QWidget* cadre : {ui_->Frame1, ui_->Frame2})
        Colore_Fond(cadre, Qt::white);
    for (QLabel* l : {ui_->Libelle_Bande, ui_->Libelle_Mode})
        l->setFont(Police_Pixels(8.25, true));
    for (QComboBox* b : {ui_->Bande_A, ui_->Mode_AX})
        Prepare_Boite_Filtre(b, ui_->Afficher);
    ui_->NbReg->setFont(Police_Pixels(8.25, true));
    // The caption names the count, whose own text a screen reader reads out.
    ui_->Libelle_Contactees->setBuddy(ui_->NbReg);
    connect(ui_->Afficher, &QPushButton::clicked, this, [this] { Afficher_Carte_Regions(); });

    setFixedSize(Largeur_Carte, Hauteur_Carte);
    Prepare_Fenetre_Secondaire(this);
    Remplit_Filtres(ui_->Bande_A, ui_->Mode_AX);
    Selectionne_Reglages(ctx_, ui_->Bande_A, ui_->Mode_AX);
    // The labels get the ordinary background first, because the display below returns early when
    // no band is selected and would leave them uncoloured.
    Marque({});
    Afficher_Carte_Regions();
}

Carte_Region::~Carte_Region() {
    // Without this, the shared tally would keep a pointer to a destroyed window.
    Paire_Regions::Retire(ctx_, this);
}

void Carte_Region::Afficher_Carte_Regions() {
    const QString bande = ui_->Bande_A->currentText();
    // Without a band nothing is counted, and the colours and the number of the last tally stay on
    // screen.
    if (bande.isEmpty()) {
        avertissements_.Dit(QStringLiteral("Selectionnez une bande"));
        return;
    }
    const Paire_Regions::Resultat r =
        Paire_Regions::Compte(ctx_, bande, ui_->Mode_AX->currentText());
    ui_->NbReg->setText(QString::number(r.nombre));
    avertissements_.Dit(r.avertissement);
}

void Carte_Region::Marque(const Marques_Regions& marques) {
    // Regions without a mark are painted too, which wipes what an earlier tally left.
    for (int k = 0; k < dep_.size(); ++k)
        Colore_Fond(dep_[k], marques[k] ? Marque_Contacte : fond_ordinaire_);
}

void Carte_Region::Signale_Ouverture() {
    avertissements_.Libere(this);
    // The exchange empties the text before the message is shown, so it is said only once.
    if (!carte_absente_.isEmpty())
        ctx_.messages.Affiche_Dans(this, std::exchange(carte_absente_, QString()));
}
