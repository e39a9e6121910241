#pragma once
#include "flux_cluster.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QTcpSocket;

struct Parametres_Cluster {
    QString hote;
    quint16 port = 7300;
    QString indicatif;     // sent at the login prompt
    QStringList commandes; // sent after the login, one a line
};

// The node's prompts, as the client recognises them.
bool Est_Invite_Connexion(QStringView texte);
bool Est_Invite_Mot_De_Passe(QStringView texte);
// Letters, digits, "/" and "-": nothing that could end the line or add a command.
bool Indicatif_Connexion_Valide(const QString& indicatif);
bool Commande_Valide(const QString& commande);

// A telnet connection to a DX cluster node on the event loop of its thread:
// nothing waits, every step is a signal or a timer. It sends only the
// login, the user's commands and "bye" when it closes, and reconnects with
// a growing delay when the node drops.
class Client_Cluster final : public QObject {
    Q_OBJECT
public:
    enum class Etat { Deconnecte, Connexion, Attente_Invite, Identifie, Attente_Reprise };

    struct Delais {
        int reprise_ms = 2000;      // first wait before reconnecting, doubled each time
        int reprise_max_ms = 60000; // ... up to this
        int connexion_ms = 15000;   // for the node to accept the connection
        int invite_ms = 15000;      // for its login prompt
        int commandes_ms = 3000;    // for its first line after the login
        int stable_ms = 60000;      // a connection that held this long starts the delays afresh
    };

    explicit Client_Cluster(QObject* parent = nullptr);
    ~Client_Cluster() override;

    // Connects with these settings, dropping any connection first. False,
    // with the state text saying why, when the settings cannot be used.
    bool Connecte(const Parametres_Cluster& p);
    // Says "bye" when logged in and closes; no reconnection follows.
    void Deconnecte();
    // One line to the node, once logged in; false, nothing sent, otherwise
    // or when it is not one printable line.
    bool Envoie_Commande(const QString& commande);

    Etat Etat_Courant() const { return etat_; }
    QString Texte_Etat() const { return texte_; }
    // The wait before the next attempt, while one is planned.
    int Attente_Ms() const { return attente_ms_; }
    void Regle_Delais(const Delais& d) { delais_ = d; }

signals:
    void Etat_Change();
    void Lignes_Recues(const QStringList& lignes);
    // Something received and thrown away, for the user to know.
    void Avertissement(const QString& texte);

private:
    void Lance();
    void Recoit();
    void Perdue(const QString& raison);
    void Garde_Expiree();
    void Envoie_Login();
    void Envoie_Commandes();
    void Envoie(const QString& ligne);
    void Change(Etat e, const QString& texte);
    QString Noeud() const;

    QTcpSocket* socket_;
    Flux_Cluster flux_;
    Parametres_Cluster p_;
    Delais delais_;
    QTimer reprise_, garde_, commandes_;
    QElapsedTimer duree_;
    Etat etat_ = Etat::Deconnecte;
    QString texte_ = QStringLiteral("Déconnecté");
    bool actif_ = false;
    bool login_envoye_ = false;
    bool commandes_envoyees_ = false;
    bool octets_recus_ = false;
    int delai_ms_ = 0;
    int attente_ms_ = 0;
};
