/*
 * Shows the log's QSOs by town hall in a list, with two buttons to choose all of them or the
 * confirmed ones. The constructor sets up fonts, header and connections once, then calls Affiche,
 * which runs again at each click on a choice and reads the log afresh. Saving and printing take
 * their lines from the model, so they use what the last Affiche loaded, together with the choice
 * now checked.
 */
#include "fenetre_aff_contacte.h"
#include "platform/polices.h"

#include "ui_fenetre_aff_contacte.h"

#include "log/parametres.h"
#include "modele_aff_contacte.h"
#include "sorties.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QFontMetricsF>

// ctx is kept by reference and must outlive the window. The button group and the model have the
// window as parent, and Qt deletes them with it.
Fenetre_Aff_Contacte::Fenetre_Aff_Contacte(Contexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ui_(std::make_unique<Ui::Fenetre_Aff_Contacte>()),
      option1_(new QButtonGroup(this)), modele_(new Modele_Aff_Contacte(this)) {
    ui_->setupUi(this);
    setFont(Police_Pixels(9, false));
    ui_->Nb_C->setFont(Police_Pixels(12, true));
    ui_->Label1->setFont(Police_Pixels(12, true));
    ui_->Label2->setFont(Police_Pixels(9, false));
    // The list's columns need a fixed pitch: 110 characters fit its width.
    const QFont fixe = Police_Liste(12);
    auto* vue = ui_->Liste_QSO_Contacte;
    vue->setModel(modele_);
    vue->setFont(fixe);
    vue->setUniformItemSizes(true);
    vue->setSelectionMode(QAbstractItemView::SingleSelection);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->Label2->setBuddy(ui_->Liste_QSO_Contacte);
    // The header's words over the list's columns.
    for (const auto& [mot, colonne] : {std::pair{"REF", 1},
                                       {"nom", 12},
                                       {"Date", 70},
                                       {"Indicatif", 80},
                                       {"Bande", 94},
                                       {"Mode", 103},
                                       {"QSL", 108}})
        ui_->Label2->Ancre(QString::fromLatin1(mot), colonne);
    const auto* liste = ui_->Liste_QSO_Contacte;
    // Any character would do for the width, since the pitch is fixed. The difference of the two x
    // values turns the list's position into the label's coordinates. This is worked out once, so a
    // later change of the list's font or place needs another call to Grille.
    ui_->Label2->Grille(QFontMetricsF(fixe).horizontalAdvance(QLatin1Char('M')),
                        liste->x() - ui_->Label2->x() + liste->frameWidth() + 3);
    ui_->Liste_QSO_Contacte->setAccessibleName(QStringLiteral("Mairies Italiennes"));

    option1_->setObjectName(QStringLiteral("Option1"));
    // Choix() relies on these ids: 2 means confirmed, and anything else, even no button checked,
    // means all.
    option1_->addButton(ui_->Option1_1, 1);
    option1_->addButton(ui_->Option1_2, 2);
    connect(option1_, &QButtonGroup::idClicked, this, [this] { Affiche(); });
    connect(ui_->Enregistrer, &QPushButton::clicked, this, [this] { Enregistre(); });
    connect(ui_->Imprimer, &QPushButton::clicked, this, [this] { Imprime(); });

    Prepare_Fenetre_Secondaire(this);
    // setChecked does not emit idClicked, so the first fill needs its own call to Affiche, made
    // after the choice is set.
    ui_->Option1_1->setChecked(true);
    Affiche();
}

// Defined here, where the Ui class is complete, because the unique_ptr must be able to delete it.
Fenetre_Aff_Contacte::~Fenetre_Aff_Contacte() = default;

Choix_Contacte Fenetre_Aff_Contacte::Choix() const {
    return option1_->checkedId() == 2 ? Choix_Contacte::Confirmes : Choix_Contacte::Contactes;
}

void Fenetre_Aff_Contacte::Affiche() {
    ui_->Label2->setText(Entete_Contacte);
    setWindowTitle(Titre_Contacte(Choix()));
    // When the log cannot be read the old lines are removed, so the list never shows a stale
    // choice under the new title, and the count below is taken after either branch.
    if (auto log = Lit_Octets_Log_Rapport(
            ctx_, QStringLiteral("La liste des Mairies ne peut pas être affichée.")))
        modele_->Charge(std::move(*log), Choix());
    else
        modele_->Vide();
    ui_->Nb_C->setText(QString::number(modele_->rowCount()));
}

QList<QByteArray> Fenetre_Aff_Contacte::Lignes() const {
    return modele_->Lignes();
}

void Fenetre_Aff_Contacte::Enregistre() {
    // The date is read once, so the file name and the heading agree even if midnight passes
    // between them.
    const QString date = Date_Du_Jour(ctx_.horloge);
    Ecrit_Sortie(ctx_, Nom_Fichier_Contacte(ctx_.Indicatif_Station, Choix(), date),
                 Contenu_Fichier_Contacte(Indicatif_Lisible(ctx_.Indicatif_Station), Choix(), date,
                                          modele_->Lignes_Log()),
                 QStringLiteral("Le log a été enregistré sous le nom : "));
}

void Fenetre_Aff_Contacte::Imprime() {
    // Printing takes the composed list lines, whereas Enregistre hands over log lines that
    // Contenu_Fichier_Contacte composes itself.
    Imprime_Lignes(ctx_.imprimante, this,
                   Impression_Contacte(Indicatif_Lisible(ctx_.Indicatif_Station), Choix(),
                                       Date_Du_Jour(ctx_.horloge), Lignes()),
                   &ctx_.messages);
}
