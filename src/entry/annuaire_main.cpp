#include "annuaire_main.h"

#include "chaine_saisie.h"
#include "ui_fenetre_main.h"

#include "log/fiche_qso.h"
#include "online/annuaire.h"
#include "platform/texte_1252.h"

#include <QLabel>
#include <QLineEdit>

Annuaire_Main::Annuaire_Main(Chaine_Saisie& saisie, Ui::Fenetre_Main& ui, Annuaire& annuaire,
                             QObject* parent)
    : QObject(parent), saisie_(saisie), annuaire_(annuaire), ligne_(new QLabel(ui.Frame3)) {
    ligne_->setObjectName(QStringLiteral("Annuaire_A"));
    // The callbook's words are shown as they are, never read as markup.
    ligne_->setTextFormat(Qt::PlainText);
    // Below the second row of fields, the width of the entry area.
    ligne_->setGeometry(10, 135, 742, 14);
    connect(&saisie, &Chaine_Saisie::Indicatif_Accepte, this, &Annuaire_Main::Cherche);
    connect(&annuaire, &Annuaire::Etat, this, &Annuaire_Main::Montre);
    connect(&annuaire, &Annuaire::Termine, this, &Annuaire_Main::Termine);
    // Another callsign, or none after a commit: the line no longer speaks of it.
    connect(ui.Ind_A, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != indicatif_) {
            indicatif_.clear();
            ligne_->clear();
            ligne_->setToolTip({});
        }
    });
}

void Annuaire_Main::Cherche(const QString& indicatif, bool prenom_connu) {
    indicatif_ = indicatif;
    prenom_connu_ = prenom_connu;
    ligne_->clear();
    ligne_->setToolTip({});
    annuaire_.Cherche(indicatif);
}

void Annuaire_Main::Montre(const QString& indicatif, const QString& ligne) {
    if (indicatif != indicatif_)
        return;
    ligne_->setText(ligne);
    ligne_->setToolTip(ligne);
}

void Annuaire_Main::Termine(const Resultat_Annuaire& r) {
    if (r.indicatif != indicatif_)
        return;
    Montre(r.indicatif, r.ligne);
    using C = Chaine_Saisie::Champ;
    // Only a new contact's first name left empty: the memory's or the user's stands.
    if (!r.trouve || prenom_connu_ || !saisie_.Nouveau_QSO() ||
        saisie_.Texte(C::Ind_A) != r.indicatif || !saisie_.Texte(C::Prenom_A).isEmpty())
        return;
    const QString prenom =
        Majuscules_1252(r.fiche.prenom.simplified()).left(Col::Prenom.largeur()).trimmed();
    if (!prenom.isEmpty())
        saisie_.Ecrit(C::Prenom_A, prenom);
}
