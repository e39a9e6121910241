#pragma once
// A small DX cluster node on 127.0.0.1, on a free port: it plays a script
// of what real nodes send and keeps every byte it receives.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

struct Etape_Noeud {
    int lignes_recues; // played once the client has sent this many lines
    QByteArray envoi;
    bool couper = false; // then drop the connection
};

class Noeud_Factice final : public QObject {
    Q_OBJECT
public:
    // The usual script: login prompt, a welcome once logged in, `spots`
    // once the commands are in (or at once when `commandes` is 0), then drop.
    static QList<Etape_Noeud> Script(const QByteArray& spots, int commandes = 1,
                                     bool couper = true);

    explicit Noeud_Factice(QList<Etape_Noeud> script = {});
    quint16 Port() const { return serveur_.serverPort(); }
    void Joue(QList<Etape_Noeud> script) { script_ = std::move(script); }
    // Sends to the connection in progress.
    void Envoie(const QByteArray& octets);
    void Coupe();

    int connexions = 0;
    QList<QByteArray> recus; // one per connection

private:
    void Avance();

    QTcpServer serveur_;
    QList<Etape_Noeud> script_;
    QPointer<QTcpSocket> client_;
    int etape_ = 0;
};

// A port on which nothing listens: the connection is refused.
quint16 Port_Ferme();
