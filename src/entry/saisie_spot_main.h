#pragma once
#include "chaine_saisie.h"
#include "cluster/lien_saisie.h"

#include <array>
#include <QPointer>

class QAbstractItemModel;
class Liaison_Rig;

// The main window's entry area and rig link as the cluster window sees them:
// a spot goes in through the entry chain, as the keyboard and the rig do.
class Saisie_Spot_Main final : public Lien_Saisie {
    Q_OBJECT
public:
    // `liste` is the main list, reloaded at every change of the log; `rig`
    // may be null (no rig link in this program).
    Saisie_Spot_Main(Contexte& ctx, Chaine_Saisie& saisie, QWidget& fenetre,
                     QAbstractItemModel& liste, Liaison_Rig* rig);

    bool Saisie_En_Cours() const override;
    void Saisit_Contact(const Contact_Spot& contact) override;
    bool Accorde(const Contact_Spot& contact) override;

private:
    using Textes = std::array<QString, 13>;
    Textes Lit_Champs() const;
    void Remplit(const Contact_Spot& contact);

    Contexte& ctx_;
    Chaine_Saisie& saisie_;
    QWidget& fenetre_;
    QPointer<Liaison_Rig> rig_;
    // The fields as the last spot left them: what differs since was typed.
    Textes laisse_par_spot_;
};
