#pragma once
#include "chaine_saisie.h"
#include "platform/contexte.h"
#include "reference/index_mairies.h"

#include <functional>
#include <memory>
#include <QDialog>

namespace Ui {
class Fenetre_Choix_Mairie;
class Fenetre_Main;
} // namespace Ui
class Modele_Choix_Mairie;

// Finds a town hall by part of its name, as it is typed; Enter or a double
// click chooses the highlighted one, Escape goes back with nothing chosen.
class Fenetre_Choix_Mairie final : public QDialog {
    Q_OBJECT
public:
    Fenetre_Choix_Mairie(Index_Mairies index, QWidget* parent = nullptr);
    ~Fenetre_Choix_Mairie() override;

    // Empty until a town hall is chosen.
    const QString& Reference_Choisie() const { return choisie_; }
    int Nombre_Trouvees() const;
    // The town hall on row `ligne` of the list.
    const Index_Mairies::Entree& Trouvee(int ligne) const;
    // Starts the search with `texte`, selected so that typing replaces it.
    void Propose(const QString& texte);

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void Cherche(const QString& texte);
    void Choisit();

    std::unique_ptr<Ui::Fenetre_Choix_Mairie> ui_;
    const Index_Mairies index_;
    Modele_Choix_Mairie* modele_;
    QString choisie_;
};

// The search by name over `fenetre`: `choisie` gets the reference chosen
// once the picker is gone, or an empty text when it was left by Escape.
void Cherche_Mairie_Par_Nom(Contexte& ctx, QWidget& fenetre, const QString& texte,
                            std::function<void(const QString&)> choisie);

// F2 in Ref_A and the small button beside it open the search by name; the
// reference chosen goes in Ref_A and on as Enter there does.
void Branche_Choix_Mairie(Contexte& ctx, Ui::Fenetre_Main& ui, Chaine_Saisie& saisie);
void Ouvre_Choix_Mairie(Contexte& ctx, Ui::Fenetre_Main& ui, Chaine_Saisie& saisie);

// A reference chosen in another window ("Mairies à contacter") goes in Ref_A
// and on as the picker's does; false, the user told why, when no new
// contact is at Ref_A.
bool Reprend_Reference(Contexte& ctx, Ui::Fenetre_Main& ui, Chaine_Saisie& saisie,
                       const QString& reference);
