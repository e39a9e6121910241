#pragma once
// A real rigctld with Hamlib's dummy rig on 127.0.0.1, on a free port of its
// own, driven with rigctl the way a user's other programs would.
#include "rig/config_rig.h"

#include <QProcess>
#include <QStringList>

// A TCP port of 127.0.0.1 that nothing listens on now.
int Port_Libre();

class Rigctld {
public:
    explicit Rigctld(int port = Port_Libre());
    ~Rigctld();
    Rigctld(const Rigctld&) = delete;
    Rigctld& operator=(const Rigctld&) = delete;

    // Starts it (again, on the same port) and waits until it listens.
    bool Demarre();
    void Arrete();
    // Frozen: connections are accepted by the system but never answered.
    void Gele();
    void Degele();

    int Port() const { return port_; }
    QString Adresse() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    // The link's settings for this rigctld.
    Config_Rig Config() const;
    // rigctl with these arguments ("F", "14074000"); true when it succeeded.
    bool Commande(const QStringList& arguments) const;
    // What rigctl answers ("f" gives "14074000"); empty when it failed.
    QString Lit(const QStringList& arguments) const;

private:
    QProcess processus_;
    int port_ = 0;
};

// A serial port with no radio behind it: a pseudo-terminal whose other end
// the test holds and never answers on.
class Port_Muet {
public:
    Port_Muet();
    ~Port_Muet();
    Port_Muet(const Port_Muet&) = delete;
    Port_Muet& operator=(const Port_Muet&) = delete;

    const QString& Chemin() const { return chemin_; }
    // Another program keeps the port open, as a second logbook would.
    bool Occupe();

private:
    int maitre_ = -1;
    QString chemin_;
    QProcess autre_;
};
