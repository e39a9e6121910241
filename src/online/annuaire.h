#pragma once
#include "cache_annuaire.h"
#include "reglages_annuaire.h"
#include "reponses_annuaire.h"

#include <functional>
#include <memory>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class Coffre;
class Fichiers_Texte;
class Horloge;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// What a look-up ends with: the record found, or why none was.
struct Resultat_Annuaire {
    QString indicatif; // as it was asked for
    bool trouve = false;
    Fiche_Annuaire fiche;
    // One short French line: the record's, or what went wrong.
    QString ligne;
};

// The callbook look-up: in the background, each service given 3 s for its
// whole exchange (login, look-up, a renewed session), the session keys kept
// for the session, the answers kept in the data folder for 30 days.
class Annuaire final : public QObject {
    Q_OBJECT
public:
    // `reglages` is read at each look-up: a change in the window counts at once.
    Annuaire(std::function<Reglages_Annuaire()> reglages, Coffre& coffre, Fichiers_Texte& fichiers,
             QString dossier, const Horloge& horloge, QObject* parent = nullptr);
    ~Annuaire() override;

    // Starts looking `indicatif` up; one already running is dropped. False
    // when no callbook is chosen (nothing will be said).
    bool Cherche(const QString& indicatif);
    // Logs in to one service with these values, for the window's "Tester":
    // `fin` gets a French sentence and whether the login was accepted.
    void Teste(Service_Annuaire s, const QString& adresse, const QString& compte,
               const QString& mot_de_passe, std::function<void(bool, QString)> fin);

    // The session keys forgotten: a login or password changed.
    void Oublie_Sessions();

    static constexpr int Delai_Ms = 3000;

signals:
    // Along the way ("Recherche…", a service that failed before the next one).
    void Etat(const QString& indicatif, const QString& ligne);
    void Termine(const Resultat_Annuaire& r);

private:
    struct Session;
    struct Recherche;
    void Suivant(const std::shared_ptr<Recherche>& r);
    void Demarre_Service(const std::shared_ptr<Recherche>& r, const QString& mot_de_passe);
    void Connecte(const std::shared_ptr<Recherche>& r);
    void Interroge(const std::shared_ptr<Recherche>& r);
    void Echec(const std::shared_ptr<Recherche>& r, const QString& ligne);
    void Reussite(const std::shared_ptr<Recherche>& r, const Reponse_Annuaire& rep, bool a_garder);
    // One GET; `fin` gets the body, or nullopt with the French reason.
    QNetworkReply* Envoie(const QUrl& url,
                          std::function<void(std::optional<QByteArray>, QString)> fin);

    std::function<Reglages_Annuaire()> reglages_;
    Coffre& coffre_;
    const Horloge& horloge_;
    Cache_Annuaire cache_;
    QNetworkAccessManager* reseau_;
    QHash<QString, QString> cles_; // session keys by service, address and login
    std::shared_ptr<Recherche> en_cours_;
};

// The login and look-up addresses of each service's XML interface.
QUrl Adresse_Connexion(Service_Annuaire s, const QString& adresse, const QString& compte,
                       const QString& mot_de_passe);
QUrl Adresse_Recherche(Service_Annuaire s, const QString& adresse, const QString& cle,
                       const QString& indicatif);
