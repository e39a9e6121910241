#pragma once
#include "platform/contexte.h"
#include "reponses_annuaire.h"

#include <memory>
#include <QWidget>

namespace Ui {
class Fenetre_Services;
}
class Annuaire;
class Coffre;
class QLabel;
class QLineEdit;

// "Services en ligne…": which callbooks to look callsigns up in, each one's
// login, password and address, and a test of each login.
class Fenetre_Services final : public QWidget {
    Q_OBJECT
public:
    Fenetre_Services(Contexte& ctx, Coffre& coffre, Annuaire& annuaire, QWidget* parent = nullptr);
    ~Fenetre_Services() override;

private:
    struct Champs {
        Service_Annuaire service;
        QLineEdit* compte;
        QLineEdit* mot_de_passe;
        QLineEdit* adresse;
        QLabel* etat;
    };
    Champs Du_Service(Service_Annuaire s) const;
    void Montre_Reglages();
    void Montre_Mot_De_Passe_Garde(const Champs& c);
    void Montre_Note();
    bool Enregistre();
    void Teste(Service_Annuaire s);

    Contexte& ctx_;
    Coffre& coffre_;
    Annuaire& annuaire_;
    std::unique_ptr<Ui::Fenetre_Services> ui_;
    QString compte_qrz_, compte_hamqth_; // as saved
};
