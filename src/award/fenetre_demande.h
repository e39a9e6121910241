#pragma once
#include "demande_diplome.h"
#include "platform/contexte.h"

#include <memory>
#include <optional>
#include <QWidget>

namespace Ui {
class Fenetre_Demande;
}
class Lignes_Log;
class Modele_Tableau;

// The award application: the level, the contacts that count, the applicant,
// its outputs, and the record of the applications sent.
class Fenetre_Demande final : public QWidget {
    Q_OBJECT
public:
    explicit Fenetre_Demande(Contexte& ctx, QWidget* parent = nullptr);
    ~Fenetre_Demande() override;

    void Actualise();
    void Imprime();
    void Enregistre_PDF();
    void Enregistre_CSV();
    void Exporte_ADIF();
    void Marque_Envoyee();
    void Marque_Accordee();

    const Demande& Demande_Montree() const { return demande_; }
    Entete_Demande Entete() const;
    Niveau_Diplome Niveau_Choisi() const;

private:
    // The log's rows as the main list holds them; nullopt when unreadable
    // (the user has been told).
    std::optional<Lignes_Log> Lit_Log();
    void Lit_Station();
    void Lit_Demandes_Envoyees();
    void Garde_Demandeur();
    bool Seulement_Nouvelles() const;

    Contexte& ctx_;
    std::unique_ptr<Ui::Fenetre_Demande> ui_;
    Modele_Tableau* modele_;
    Demande demande_;
    QString station_; // whose details and applications the window holds
    QList<Demande_Envoyee> envoyees_;
    bool demandes_lisibles_ = true;
};
