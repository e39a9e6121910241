#pragma once
#include "client_cluster.h"
#include "lien_saisie.h"
#include "marques.h"
#include "modele_spots.h"
#include "platform/contexte.h"
#include "reference_spot.h"

#include <memory>
#include <optional>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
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
    // Greys and removes the spots by the age of their arrival, at the clock's time.
    void Vieillit();
    // The line of the command field to the node, on the user's Enter.
    void Envoie_Commande();
    // The announce of the last contact made from a spot put in the command
    // field, for the user to send with Enter or to edit; never sent here.
    void Prepare_Annonce();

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
    void Repond(const QString& texte);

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
    QTimer vieillissement_;
    // The spot last taken to the entry, until the log holds one more
    // contact of its callsign; then the line announcing that contact.
    std::optional<Contact_Spot> spot_pris_;
    int contacts_avant_ = 0;
    QString annonce_;
    bool reponse_attendue_ = false;
};
