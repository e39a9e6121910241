/*
 * Lists the provinces contacted under a band and a mode filter, and opens the contacts behind a
 * chosen one. The display button, or Enter in a filter, reads the log again, marks the provinces
 * and fills the list with the sorted lines. Activating a line goes the other way: the province
 * number is found from the line's text, and the rows are picked from a fresh read of the log. No
 * tally is kept between the two.
 */
#include "province_contacte.h"

#include "ui_province_contacte.h"

#include "comptes.h"
#include "contacts_zone.h"
#include "fenetres_stats.h"

#include "platform/messages.h"

Province_Contacte::Province_Contacte(Contexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ui_(std::make_unique<Ui::Province_Contacte>()) {
    ui_->setupUi(this);
    setFont(Police_Pixels(8.25, false));
    ui_->Titre->setFont(Police_Pixels(12, true));
    for (QComboBox* b : {ui_->Bande_A, ui_->Mode_AX})
        Prepare_Boite_Filtre(b, ui_->Afficher);
    ui_->Provinces->setFont(Police_Liste_Stats());
    ui_->Provinces->setUniformItemSizes(true);
    Colore_Saisie(ui_->Provinces, Jaune_Stats);
    ui_->Provinces->setAccessibleName(ui_->Titre->text());
    connect(ui_->Afficher, &QPushButton::clicked, this, [this] { Afficher(); });
    // Enter or a double click on a province: its contacts, with the filters shown.
    connect(ui_->Provinces, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The number comes from the text because sorting the lines breaks any link between row and
        // province number. A line naming no province gives 0 and opens nothing.
        const int province = Province_De_Ligne(item->text());
        if (!province)
            return;
        // One Log_Lu serves both the row search and the new window, since row numbers mean
        // something only in the lines they were found in.
        const Log_Lu log = Lit_Log_Station(ctx_);
        Ouvre_Contacts_Zone(ctx_, item->text().trimmed(), log.lignes,
                            Rangs_Zone(*log.lignes, Liste_Zone::Provinces, province,
                                       Filtre_De(ui_->Bande_A->currentText()),
                                       Filtre_De(ui_->Mode_AX->currentText())));
    });

    Prepare_Fenetre_Secondaire(this);
    // The boxes are filled before an index is set; on an empty box index 0 would select nothing.
    Remplit_Filtres(ui_->Bande_A, ui_->Mode_AX);
    ui_->Mode_AX->setCurrentIndex(0);
    ui_->Bande_A->setCurrentIndex(0);
    ui_->Provinces->clear();
}

Province_Contacte::~Province_Contacte() = default;

void Province_Contacte::Afficher() {
    ui_->Provinces->clear();
    const Log_Lu log = Lit_Log_Station(ctx_);
    const Marques_Provinces m =
        Compte_Provinces_Liste(*log.lignes, Filtre_De(ui_->Bande_A->currentText()),
                               Filtre_De(ui_->Mode_AX->currentText()));
    Remplit_Liste(ui_->Provinces, Lignes_Provinces_Contactees(m));
    // The warning comes last, when the list already shows the new result, empty if the log could
    // not be read.
    if (!log.avertissement.isEmpty())
        ctx_.messages.Affiche(log.avertissement);
}
