/*
 * Plays a script to one TCP client at a time, on a loopback port picked by the system. A new
 * connection drops the former one, restarts the script and opens a fresh entry in recus; the bytes
 * received go there, and Avance then plays the steps whose line count is reached. It needs a
 * running event loop.
 */
#include "noeud_factice.h"

QList<Etape_Noeud> Noeud_Factice::Script(const QByteArray& spots, int commandes, bool couper) {
    return {{0, "login: "},
            {1, "Hello, this is GB7QEL in Testville\r\nF4ABC de GB7QEL 12-May-2007 1248Z >\r\n"},
            {1 + commandes, spots, couper}};
}

Noeud_Factice::Noeud_Factice(QList<Etape_Noeud> script) : script_(std::move(script)) {
    connect(&serveur_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = serveur_.nextPendingConnection()) {
            if (client_)
                client_->abort();
            client_ = s;
            ++connexions;
            recus.append(QByteArray());
            etape_ = 0;
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                if (s != client_)
                    return;
                recus.last() += s->readAll();
                Avance();
            });
            Avance();
        }
    });
    if (!serveur_.listen(QHostAddress::LocalHost, 0))
        qFatal("le noeud factice ne peut pas ecouter");
}

void Noeud_Factice::Avance() {
    // Line ends are counted since the connection opened, not since the last step: with one
    // command, the spots of Script wait for 2.
    while (client_ && etape_ < script_.size() &&
           recus.last().count("\r\n") >= script_[etape_].lignes_recues) {
        // The index moves on before the write, so a step is played once per connection.
        const Etape_Noeud e = script_[etape_++];
        client_->write(e.envoi);
        client_->flush();
        if (e.couper) {
            Coupe();
            return;
        }
    }
}

void Noeud_Factice::Envoie(const QByteArray& octets) {
    if (client_) {
        client_->write(octets);
        client_->flush();
    }
}

void Noeud_Factice::Coupe() {
    if (client_)
        client_->disconnectFromHost();
}

quint16 Port_Ferme() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}
