#pragma once
#include "confirmations.h"
#include "platform/contexte.h"
#include "platform/fichiers_texte.h"
#include "reglages_confirm.h"

#include <functional>
#include <memory>
#include <optional>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

namespace Ui {
class Fenetre_Confirmations;
}
class Lignes_Log;
class QProcess;
class Services_Confirmations;

// Where the passwords come from: asked, or from a store. `lit` answers
// nullopt when the user gives none; `oublie` drops one the service refused.
struct Secrets {
    std::function<void(const QString& service, const QString& compte,
                       std::function<void(std::optional<QString>)> reponse)>
        lit;
    std::function<void(const QString& service, const QString& compte)> oublie;
};

// Downloads LoTW's and eQSL's confirmations, shows how they match the log,
// marks them; uploads the contacts not yet sent.
class Fenetre_Confirmations final : public QWidget {
    Q_OBJECT
public:
    Fenetre_Confirmations(Contexte& ctx, Secrets secrets, QWidget* parent = nullptr);
    ~Fenetre_Confirmations() override;

    void Telecharge(Source_Confirmation source);
    void Marque();
    void Enregistre_Non_Appariees();
    void Envoie_LoTW();
    void Envoie_eQSL();
    // An address, login, or TQSL's timeout, as tests set them.
    Services_Confirmations& Services() { return *services_; }

    // What the list shows, in its order.
    struct Ligne {
        Confirmation confirmation;
        Rapprochement rapprochement;
        QString etat;
    };
    const std::vector<Ligne>& Lignes() const { return lignes_; }
    bool Occupee() const { return occupee_; }

signals:
    // A download, upload or marking is over (its message given).
    void Termine();

private:
    Reglages_Confirmations Reglages_Lus() const;
    void Sauve_Reglages();
    void Occupe(bool oui, const QString& etat = {});
    void Fin(const QString& etat, const QString& message = {});
    void Recoit(Source_Confirmation source, const QByteArray& adif);
    // Matches every confirmation held against the log's rows and fills the list.
    void Rapproche_Tout();
    void Demande_Secret(const QString& service, const QString& compte,
                        std::function<void(QString)> suite);
    Resultat Ajoute_Au_Fichier(const QString& nom, const QString& temporaire,
                               const QList<QByteArray>& lignes);

    Contexte& ctx_;
    Secrets secrets_;
    std::unique_ptr<Ui::Fenetre_Confirmations> ui_;
    Services_Confirmations* services_;
    QList<Confirmation> confirmations_;
    QList<std::pair<Source_Confirmation, QByteArray>> illisibles_;
    std::vector<Ligne> lignes_;
    // The next download's start, once what was downloaded is recorded.
    std::optional<QString> depuis_lotw_, depuis_eqsl_;
    bool occupee_ = false;
    QPointer<QWidget> focus_;
};
