#pragma once
#include "client_cluster.h"
#include "lien_saisie.h"
#include "marques.h"
#include "modele_spots.h"
#include "platform/contexte.h"
#include "reference_spot.h"

#include <memory>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

namespace Ui {
class Fenetre_Cluster;
}
class Alerte;

// The spots of a DX cluster node marked against the log: needed town halls
// stand out, and one key turns a spot into a contact in the entry area.
class Fenetre_Cluster final : public QWidget {
    Q_OBJECT
public:
    // `lien` may be null: the spots are then only shown.
    Fenetre_Cluster(Contexte& ctx, Lien_Saisie* lien, Alerte& alerte, QWidget* parent = nullptr);
    ~Fenetre_Cluster() override;

    // With the settings of the fields, which are kept first.
    void Connecte();
    void Deconnecte();
    void Recoit(const QStringList& lignes);
    void Log_Modifie();
    void Saisit_Spot_Courant();

    Client_Cluster& Client() { return client_; }
    // The spots shown, in the order shown.
    int Nombre_Affiches() const;
    const Spot_Marque& Affiche(int ligne) const;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void Applique_Filtres();
    void Retiens_Reglages();
    void Change_Mot_Diplome();
    bool Charge_Mairies();
    void Charge_Log();
    void Montre_Etat();
    void Montre_Avis();

    Contexte& ctx_;
    std::unique_ptr<Ui::Fenetre_Cluster> ui_;
    QPointer<Lien_Saisie> lien_;
    Alerte& alerte_;
    Client_Cluster client_;
    Index_Mairies mairies_;
    Index_Log log_;
    Modele_Spots modele_{mairies_, log_};
    Filtre_Spots filtre_;
    // The town-hall list as last read, to read it again when it is replaced.
    QDateTime date_liste_;
    qint64 taille_liste_ = -1;
    bool liste_a_relire_ = true;
    QString avis_liste_, avis_log_;
    QString mot_diplome_;
};
