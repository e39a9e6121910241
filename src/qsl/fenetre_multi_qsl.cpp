#include "fenetre_multi_qsl.h"
#include "platform/polices.h"

#include "ui_fenetre_multi_qsl.h"

#include "fenetre_qsl_envoi.h"
#include "log/journal.h"
#include "marquage_qsl.h"
#include "modele_multi_qsl.h"

#include "platform/lignes_log.h"
#include "platform/liste_principale.h"
#include "platform/messages.h"
#include "platform/texte_1252.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>

Fenetre_Multi_QSL::Fenetre_Multi_QSL(Contexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ui_(std::make_unique<Ui::Fenetre_Multi_QSL>()),
      modele_(new Modele_Multi_QSL(this)) {
    ui_->setupUi(this);
    setFont(Police_Pixels(9, false));
    ui_->Label1->setFont(Police_Pixels(12, true));
    ui_->Indicatif->setFont(Police_Pixels(9.75, true));
    ui_->Label2->setBuddy(ui_->Indicatif);
    ui_->Label4->setBuddy(ui_->Liste_QSO);
    ui_->Indicatif->installEventFilter(this);

    // The main list's lines, in the main list's font, so the columns hold.
    const QFont fixe = Police_Liste(9);
    ui_->Liste_QSO->setModel(modele_);
    ui_->Liste_QSO->setFont(fixe);
    ui_->Liste_QSO->setUniformItemSizes(true);
    ui_->Liste_QSO->setSelectionMode(QAbstractItemView::NoSelection);
    ui_->Liste_QSO->setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(ui_->Recherche, &QPushButton::clicked, this, [this] { Recherche(); });
    connect(ui_->Enregistre, &QPushButton::clicked, this, [this] { Enregistre(); });
    connect(ui_->Quitter, &QPushButton::clicked, this, [this] { close(); });
    // The cards to send have their own window; this one, modal, gives way.
    connect(ui_->QSL_A_Envoyer, &QPushButton::clicked, this, [this] {
        close();
        Ouvre_QSL_Envoi(ctx_);
    });
    ui_->Enregistre->setEnabled(false);
    // Online confirmations live beyond this folder: the opener hands their window.
    ui_->Confirmations_En_Ligne->hide();
    connect(ui_->Confirmations_En_Ligne, &QPushButton::clicked, this, [this] {
        const auto ouvre = confirmations_;
        close();
        if (ouvre)
            ouvre();
    });

    Prepare_Fenetre_Secondaire(this);
    // The main window must not change under the list while it is up.
    setWindowModality(Qt::ApplicationModal);
    ui_->Indicatif->setFocus();
}

Fenetre_Multi_QSL::~Fenetre_Multi_QSL() = default;

void Fenetre_Multi_QSL::Indicatif(const QString& indicatif) {
    ui_->Indicatif->setText(indicatif);
}

void Fenetre_Multi_QSL::Confirmations_En_Ligne(std::function<void()> ouvre) {
    confirmations_ = std::move(ouvre);
    ui_->Confirmations_En_Ligne->setVisible(bool(confirmations_));
}

bool Fenetre_Multi_QSL::eventFilter(QObject* objet, QEvent* e) {
    if (objet != ui_->Indicatif || e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objet, e);
    const auto* touche = static_cast<QKeyEvent*>(e);
    if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
        Recherche();
        return true;
    }
    const QString t = touche->text();
    if (t.size() == 1 && t.at(0) >= QLatin1Char('a') && t.at(0) <= QLatin1Char('z')) {
        ui_->Indicatif->insert(t.toUpper());
        return true;
    }
    return false;
}

void Fenetre_Multi_QSL::Recherche() {
    ui_->Enregistre->setEnabled(true);
    const Texte_1252 texte = Vers_1252(ui_->Indicatif->text().toUpper());
    // A character the log cannot hold is in none of its callsigns.
    std::shared_ptr<const Lignes_Log> lignes = ctx_.liste ? ctx_.liste->Lignes_Octets() : nullptr;
    if (!texte.ok || !lignes) {
        modele_->Vide();
        return;
    }
    // The rows only: each line is made when the view shows it.
    std::vector<int> rangs = Rangs_QSO_Sans_QSL(texte.octets, *lignes);
    modele_->Charge(std::move(lignes), std::move(rangs));
}

void Fenetre_Multi_QSL::Enregistre() {
    const QList<QByteArray> cochees = modele_->Cochees();
    if (cochees.isEmpty()) {
        ctx_.messages.Affiche(QStringLiteral("Selectionnez un ou plusieurs QSO"));
        return;
    }
    if (!ctx_.journal)
        return;
    const Issue_QSL issue = Enregistre_QSL(*ctx_.journal, cochees);
    if (issue.etat == Issue_QSL::Echec) {
        // The log is as it was: the ticks stay for another try.
        ctx_.messages.Affiche(issue.erreur);
        return;
    }
    if (issue.etat == Issue_QSL::Log_Change)
        ctx_.messages.Affiche(issue.erreur);
    // The main list has followed the journal; the rows shown here are the old ones.
    modele_->Vide();
    if (ctx_.liste)
        ctx_.liste->Selectionne_Ligne(ctx_.liste->Nombre_Lignes() - 1);
}
