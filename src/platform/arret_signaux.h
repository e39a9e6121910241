#pragma once
#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) ask the
// program to end as its own "Quitter" does: the handler only writes a byte
// to a pipe, and `Arret_Demande` is emitted from the event loop.
class Arret_Signaux final : public QObject {
    Q_OBJECT
public:
    explicit Arret_Signaux(QObject* parent = nullptr);
    ~Arret_Signaux() override;

    // A signal came, even before the event loop ran.
    bool Recu() const { return recu_; }

signals:
    void Arret_Demande(int signal);

private:
    void Lit();

    QSocketNotifier* notifieur_ = nullptr;
    bool recu_ = false;
};
