#pragma once
// The UDP sockets of the link: they only ever receive.
#include "reglages_liaison.h"

#include <memory>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class QUdpSocket;
struct Message_WSJTX;

class Ecoute_Liaison final : public QObject {
    Q_OBJECT
public:
    explicit Ecoute_Liaison(QObject* parent = nullptr);
    ~Ecoute_Liaison() override;

    // Closes what is open and listens as `r` says. False when a port could
    // not be opened: Erreur() says why, in French, and the other port is
    // still listened to.
    bool Demarre(const Reglages_Liaison& r);
    void Arrete();
    bool En_Ecoute() const;
    // The port actually bound (a test asks for port 0).
    quint16 Port_WSJTX() const;
    quint16 Port_ADIF() const;

    // "connecté à WSJT-X 2.6", "en attente de WSJT-X ou JTDX"...
    QString Etat() const;
    const QString& Indicatif_DX() const { return indicatif_dx_; }
    const QString& Erreur() const { return erreur_; }
    quint64 Rejetes() const { return rejetes_; }
    const QString& Derniere_Faute() const { return derniere_faute_; }
    quint64 Recus() const { return recus_; }

    // Handles one datagram as if it came from that port's socket.
    void Traite_WSJTX(const QByteArray& d);
    void Traite_ADIF(const QByteArray& d);

signals:
    // A logged contact, as one ADIF record; a contact sent twice (WSJT-X's
    // "QSO Logged" then "Logged ADIF") comes out once.
    void Contact(const QByteArray& adif);
    // The state, the DX callsign or the count of dropped datagrams changed.
    void Etat_Modifie();

private:
    void Lit_Socket(QUdpSocket* s, bool wsjtx);
    void Rejette(const QString& faute);
    void Contact_Recu(const QByteArray& adif);
    void Silence();

    std::unique_ptr<QUdpSocket> wsjtx_;
    std::unique_ptr<QUdpSocket> adif_;
    QString client_; // "WSJT-X 2.6" after a heartbeat
    QString indicatif_dx_;
    QString erreur_;
    QString derniere_faute_;
    quint64 rejetes_ = 0;
    quint64 recus_ = 0;
    QList<QByteArray> recents_; // keys of the last contacts
    QTimer silence_;
};
