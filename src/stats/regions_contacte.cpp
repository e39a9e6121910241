/*
 * Lists the contacted regions and opens the contacts behind a chosen one. A display does not count
 * by itself: it hands the typed filters to Paire_Regions, which runs one tally, recolours the map
 * and calls Remplit back on this window. For that the window is entered in the pair from its
 * construction to its destruction. A tally asked for in the map arrives through Remplit as well.
 */
#include "regions_contacte.h"

#include "ui_regions_contacte.h"

#include "comptes.h"
#include "contacts_zone.h"
#include "fenetres_stats.h"
#include "paire_regions.h"

#include "platform/messages.h"

Regions_Contacte::Regions_Contacte(Contexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ui_(std::make_unique<Ui::Regions_Contacte>()) {
    ui_->setupUi(this);
    // Paire_Regions::Compte creates a missing window and then looks it up again in the pair, so a
    // window that did not enter itself here would leave it with nullptr.
    Paire_Regions::Inscrit(ctx_, this);
    setFont(Police_Pixels(8.25, false));
    ui_->Titre->setFont(Police_Pixels(12, true));
    for (QComboBox* b : {ui_->Bande_A, ui_->Mode_AX})
        Prepare_Boite_Filtre(b, ui_->Afficher);
    ui_->Regions->setFont(Police_Liste_Stats());
    ui_->Regions->setUniformItemSizes(true);
    Colore_Saisie(ui_->Regions, Jaune_Stats);
    ui_->Regions->setAccessibleName(ui_->Titre->text());
    connect(ui_->Afficher, &QPushButton::clicked, this, [this] { Afficher(); });
    // Enter or a double click on a region: its contacts, with the filters shown.
    connect(ui_->Regions, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Lines are sorted by text, so the region number is read from the line and not from its
        // row; 0 means the line names none.
        const int region = Region_De_Ligne(item->text());
        if (!region)
            return;
        const Log_Lu log = Lit_Log_Station(ctx_);
        Ouvre_Contacts_Zone(ctx_, item->text().trimmed(), log.lignes,
                            Rangs_Zone(*log.lignes, Liste_Zone::Regions, region,
                                       Filtre_De(ui_->Bande_A->currentText()),
                                       Filtre_De(ui_->Mode_AX->currentText())));
    });

    Prepare_Fenetre_Secondaire(this);
    Remplit_Filtres(ui_->Bande_A, ui_->Mode_AX);
    ui_->Mode_AX->setCurrentIndex(0);
    ui_->Bande_A->setCurrentIndex(0);
    // Empty until the user asks: opening runs no tally.
    ui_->Regions->clear();
}

// The entry is a plain pointer; left behind, it would make the next tally write into a destroyed
// window.
Regions_Contacte::~Regions_Contacte() {
    Paire_Regions::Retire(ctx_, this);
}

void Regions_Contacte::Remplit(const QStringList& lignes) {
    Remplit_Liste(ui_->Regions, lignes);
}

void Regions_Contacte::Afficher() {
    const QString bande = ui_->Bande_A->currentText();
    // An empty band stops here, before the old lines are cleared and before a map could be
    // created. The mode is not checked and may be empty.
    if (bande.isEmpty()) {
        ctx_.messages.Affiche(QStringLiteral("Selectionnez une bande"));
        return;
    }
    ui_->Regions->clear();
    // The list is already refilled when this returns, through Remplit; only the warning is left to
    // tell here.
    const Paire_Regions::Resultat r =
        Paire_Regions::Compte(ctx_, bande, ui_->Mode_AX->currentText());
    if (!r.avertissement.isEmpty())
        ctx_.messages.Affiche(r.avertissement);
}
