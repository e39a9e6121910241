#include "saisie_fenetre_main.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Saisie_Fenetre_Main::Saisie_Fenetre_Main(QWidget* fenetre_main)
    : Lien_Saisie(fenetre_main), main_(fenetre_main) {
    // Every change of the log reloads the main list from the file.
    if (auto* liste = Champ<QAbstractItemView>("Liste_QSO"); liste && liste->model())
        connect(liste->model(), &QAbstractItemModel::modelReset, this, &Lien_Saisie::Log_Modifie);
}

template <class W> W* Saisie_Fenetre_Main::Champ(const char* nom) const {
    return main_ ? main_->findChild<W*>(QString::fromLatin1(nom)) : nullptr;
}

void Saisie_Fenetre_Main::Entree(QWidget* champ) const {
    if (!champ)
        return;
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(champ, &e);
}

// The chain has moved on to that field: the Enter before it was accepted.
bool Saisie_Fenetre_Main::En_Attente(const char* nom) const {
    QWidget* w = Champ(nom);
    return w && main_->focusWidget() &&
           (main_->focusWidget() == w || w->isAncestorOf(main_->focusWidget()));
}

bool Saisie_Fenetre_Main::Choisit(QComboBox* boite, const QString& libelle) {
    if (!boite || libelle.isEmpty())
        return false;
    const int i = boite->findText(libelle, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0)
        return false;
    boite->setCurrentIndex(i);
    // As a pick in the list: the box then stores a position, not typed text.
    emit boite->activated(i);
    return true;
}

bool Saisie_Fenetre_Main::Saisie_En_Cours() const {
    const auto* mode = Champ<QLabel>("Mode_Aff");
    const auto* ind = Champ<QLineEdit>("Ind_A");
    if (!mode || !ind)
        return false;
    if (mode->text() == QStringLiteral("Modification QSO"))
        return true;
    if (mode->text() == QStringLiteral("Affichage QSO"))
        return false; // a logged contact shown, nothing typed
    for (const char* rapport : {"RST_A", "RSTE_A"})
        if (const auto* e = Champ<QLineEdit>(rapport); e && e->text() != QStringLiteral("59"))
            return true;
    return !ind->text().isEmpty() && ind->text() != indicatif_du_spot_;
}

void Saisie_Fenetre_Main::Saisit_Contact(const Contact_Spot& c) {
    auto* ind = Champ<QLineEdit>("Ind_A");
    auto* ref = Champ<QLineEdit>("Ref_A");
    auto* efface = Champ<QPushButton>("Efface_A");
    if (!ind || !ref || !efface)
        return;
    main_->raise();
    main_->activateWindow();
    efface->click();
    ind->setText(c.indicatif);
    Entree(ind);
    if (!En_Attente("Prenom_A"))
        return; // refused: the chain has said why
    indicatif_du_spot_ = c.indicatif;
    auto* bande = Champ<QComboBox>("Bande_A");
    auto* mode = Champ<QComboBox>("Mode_A");
    Entree(Champ("Prenom_A"));
    // The band is shown even where the chain stops before it.
    Choisit(bande, c.bande);
    if (!En_Attente("Ref_A") || c.reference.isEmpty())
        return;
    ref->setText(c.reference);
    Entree(ref);
    if (!En_Attente("Mode_A") || !Choisit(mode, c.mode))
        return;
    Entree(mode);
    if (En_Attente("Bande_A") && Choisit(bande, c.bande))
        Entree(bande);
}
