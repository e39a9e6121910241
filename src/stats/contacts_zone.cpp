/*
 * Shows the contacts counted behind one line of a statistics list and leads from any of them to
 * the main list. The window keeps a shared snapshot of the log and the row numbers chosen in it,
 * and its list box holds one line per row number, in the same order. A click or Enter gives a
 * position, which becomes a row of the snapshot and then a row of the main list's current log.
 * Opening another line's contacts destroys the previous window first.
 */
#include "contacts_zone.h"

#include "ui_contacts_zone.h"

#include "fenetres_stats.h"
#include "log/fiche_qso.h"
#include "platform/lignes_log.h"
#include "platform/liste_principale.h"
#include "platform/polices.h"
#include "platform/texte_1252.h"
#include "search/recherche_qso.h"

Fenetre_Contacts_Zone::Fenetre_Contacts_Zone(Contexte& ctx, const QString& titre,
                                             std::shared_ptr<const Lignes_Log> lignes,
                                             QList<int> rangs, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ui_(std::make_unique<Ui::Contacts_Zone>()),
      lignes_(std::move(lignes)), rangs_(std::move(rangs)) {
    ui_->setupUi(this);
    setWindowTitle(QStringLiteral("Contacts : ") + titre);
    ui_->Titre->setFont(Police_Pixels(12, true));
    ui_->Titre->setText(titre);
    QFont entete = Police_Pixels(9, false);
    entete.setWordSpacing(3);
    ui_->Entete->setFont(entete);
    ui_->Entete->setText(Entete_Resultats);
    ui_->Entete->setBuddy(ui_->QSO_Zone);
    auto* liste = ui_->QSO_Zone;
    QFont fixe = Police_Liste_Stats();
    fixe.setPixelSize(11);
    liste->setFont(fixe);
    liste->setUniformItemSizes(true);
    liste->setAccessibleName(titre);
    QStringList textes;
    textes.reserve(rangs_.size());
    // Line k of the list box stands for rangs_[k], and Choisit relies on it: sorting or filtering
    // the box would open the wrong contact.
    for (const int r : rangs_)
        textes.append(De_1252(Ligne_Resultat(Affichage_Comme_Liste(*lignes_, r))));
    liste->addItems(textes);
    const int n = int(rangs_.size());
    ui_->Nombre->setText(n == 0   ? QStringLiteral("Aucun QSO")
                         : n == 1 ? QStringLiteral("1 QSO")
                                  : QStringLiteral("%1 QSO").arg(n));
    // A current row from the start lets Enter work without first moving the selection.
    if (n > 0)
        liste->setCurrentRow(0);
    connect(liste, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Choisit(ui_->QSO_Zone->row(item)); });
    connect(liste, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Choisit(ui_->QSO_Zone->row(item)); });
    Prepare_Fenetre_Secondaire(this);
    liste->setFocus();
}

Fenetre_Contacts_Zone::~Fenetre_Contacts_Zone() = default;

// Turns a list position into a main-list selection: with rangs_ {4, 9, 15}, position 1 gives row
// 9. Nothing happens for a position out of range or when there is no main list.
void Fenetre_Contacts_Zone::Choisit(int position) {
    if (position < 0 || position >= rangs_.size() || !ctx_.liste)
        return;
    const int rang = rangs_.at(position);
    // The comparison is of pointers, not contents: the row number is reused only while the main
    // list still holds the very snapshot this window was built from.
    const auto lignes = ctx_.liste->Lignes_Octets();
    // The log changed since: the same line is looked for again.
    const int i =
        lignes == lignes_
            ? rang
            : Rang_Du_Resultat(*lignes, Ligne_Resultat(Affichage_Comme_Liste(*lignes_, rang)));
    if (i >= 0)
        ctx_.liste->Selectionne_Ligne(i);
}

void Ouvre_Contacts_Zone(Contexte& ctx, const QString& titre,
                         std::shared_ptr<const Lignes_Log> lignes, QList<int> rangs) {
    // The name is the window's key, so the old window must be gone before Montre is asked for the
    // new one. Deleting nullptr, when none is open, does nothing.
    const QString nom = QStringLiteral("Contacts_Zone");
    // Another line asked for: its own list in place of the one shown.
    delete ctx.fenetres.Ouverte(nom);
    ctx.fenetres.Montre(nom, [&] {
        return new Fenetre_Contacts_Zone(ctx, titre, std::move(lignes), std::move(rangs),
                                         ctx.fenetre_principale);
    });
}
