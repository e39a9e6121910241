#pragma once
#include "lien_saisie.h"

#include <QPointer>
#include <QWidget>

class QComboBox;

// The main window's entry area reached through its own fields, keys sent as
// the user would type them, until the entry chain has an interface of its own.
class Saisie_Fenetre_Main final : public Lien_Saisie {
    Q_OBJECT
public:
    explicit Saisie_Fenetre_Main(QWidget* fenetre_main);

    bool Saisie_En_Cours() const override;
    void Saisit_Contact(const Contact_Spot& contact) override;
    // No rig link in this window yet.
    bool Accorde(const Contact_Spot&) override { return false; }

private:
    template <class W = QWidget> W* Champ(const char* nom) const;
    void Entree(QWidget* champ) const;
    bool En_Attente(const char* nom) const;
    static bool Choisit(QComboBox* boite, const QString& libelle);

    QPointer<QWidget> main_;
    QString indicatif_du_spot_; // the last callsign put there by a spot
};
