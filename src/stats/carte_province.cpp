/*
 * Draws a map with one label per province and colours those found in the station's log for the
 * chosen band and mode. The constructor lays out the labels, fills the two filters and runs a
 * first display, all before the window is shown. What these steps have to report waits for
 * Signale_Ouverture, which the opener must call once the window is visible. Later displays come
 * from the button and follow the same path.
 */
#include "carte_province.h"

#include "ui_carte_province.h"

#include "platform/messages.h"
#include "reference/provinces.h"

#include <QLabel>

Carte_Province::Carte_Province(Contexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ui_(std::make_unique<Ui::Carte_Province>()),
      avertissements_(ctx.messages) {
    ui_->setupUi(this);
    setFont(Police_Pixels(8.25, false));
    // Read once here, as the colour that a label gets back when its province is not marked.
    fond_ordinaire_ = palette().color(QPalette::Window);
    carte_absente_ = Pose_Carte(ui_->Carte, ctx_);

    // Children of the picture at its pixel positions: nothing stretches or moves them.
    for (const Province& p : Table_Provinces) {
        // Labels are kept in table order and coloured by position, while marks are stored at the
        // province number minus one. The table must therefore run by number from 1, or the wrong
        // labels would turn green.
        auto* l = new QLabel(QString::fromLatin1(p.code), ui_->Carte);
        l->setObjectName(QStringLiteral("Pro_%1").arg(p.numero));
        l->setGeometry(p.x, p.y, Largeur_Etiquette_Province, Hauteur_Etiquette_Province);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(Police_Etiquette_Carte(false));
        l->setMargin(0);
        l->setIndent(0);
        pro_.append(l);
    }

    for (QWidget* cadre : {ui_->Frame1, ui_->Frame2})
        Colore_Fond(cadre, Qt::white);
    for (QLabel* l : {ui_->Libelle_Bande, ui_->Libelle_Mode})
        l->setFont(Police_Pixels(8.25, true));
    for (QComboBox* b : {ui_->Bande_AX, ui_->Mode_A})
        Prepare_Boite_Filtre(b, ui_->Afficher);
    ui_->NbPro->setFont(Police_Pixels(8.25, true));
    // The caption names the count, whose own text a screen reader reads out.
    ui_->Libelle_Contactees->setBuddy(ui_->NbPro);
    connect(ui_->Afficher, &QPushButton::clicked, this,
            [this] { Afficher_Carte(ui_->Bande_AX, ui_->Mode_A); });

    setFixedSize(Largeur_Carte, Hauteur_Carte);
    Prepare_Fenetre_Secondaire(this);
    // The order matters: the boxes need their entries before one can be selected, and the display
    // reads the selected texts.
    Remplit_Filtres(ui_->Bande_AX, ui_->Mode_A);
    Selectionne_Reglages(ctx_, ui_->Bande_AX, ui_->Mode_A);
    Afficher_Carte(ui_->Bande_AX, ui_->Mode_A);
}

Carte_Province::~Carte_Province() = default;

void Carte_Province::Afficher_Carte(const QComboBox* Bande_Q, const QComboBox* Mode_Q) {
    // The lines are used through this result, so it has to stay alive until the count is done.
    const Log_Lu log = Lit_Log_Station(ctx_);
    const Marques_Provinces m = Compte_Provinces_Carte(
        *log.lignes, Filtre_De(Bande_Q->currentText()), Filtre_De(Mode_Q->currentText()));
    // Both cases set a colour, so that marks of the previous filters disappear.
    for (int k = 0; k < pro_.size(); ++k)
        Colore_Fond(pro_[k], m[k] ? Marque_Contacte : fond_ordinaire_);
    ui_->NbPro->setText(QString::number(Nombre_Marques(m)));
    avertissements_.Dit(log.avertissement);
}

void Carte_Province::Signale_Ouverture() {
    avertissements_.Libere(this);
    // The text is emptied as it is handed over, so a second call does not repeat it.
    if (!carte_absente_.isEmpty())
        ctx_.messages.Affiche_Dans(this, std::exchange(carte_absente_, QString()));
}
