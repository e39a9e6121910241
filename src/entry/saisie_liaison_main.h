#pragma once
#include "chaine_saisie.h"
#include "live/reception_liaison.h"

#include <QPointer>

class Lien_Saisie;

// The main window's entry area as the link sees it: a received contact is
// typed in through the entry chain, as an insertion at its own time.
class Saisie_Liaison_Main final : public Saisie_Liaison {
    Q_OBJECT
public:
    // `spot` tells whether the user is typing (the cluster's view of the same area).
    Saisie_Liaison_Main(Contexte& ctx, Chaine_Saisie& saisie, QWidget& fenetre, Lien_Saisie& spot);

    bool Saisie_En_Cours() const override;
    bool Saisit_Fiche(const Fiche_QSO& fiche, bool au_premier_plan) override;
    bool Valide_Sans_Question() override;
    void Cherche_Mairie(QWidget& fenetre, const QString& texte,
                        std::function<void(const QString&)> choisie) override;

private:
    Contexte& ctx_;
    Chaine_Saisie& saisie_;
    QWidget& fenetre_;
    QPointer<Lien_Saisie> spot_;
};
