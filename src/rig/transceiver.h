#pragma once
#include "config_rig.h"
#include "platform/contexte.h"

#include <memory>
#include <QObject>

class Cible_Rig;
class Liaison_Rig;
class Suiveur_Rig;
class QAction;
class QMenu;

// The rig link of the program: started from the settings, following the
// radio into `cible`, and its settings window behind "Transceiver…".
class Transceiver final : public QObject {
    Q_OBJECT
public:
    Transceiver(Contexte& ctx, std::unique_ptr<Cible_Rig> cible, QObject* parent = nullptr);
    ~Transceiver() override;

    QAction* Ajoute_Au_Menu(QMenu& menu);
    void Ouvre_Fenetre();
    void Applique(const Config_Rig& c);
    Liaison_Rig& Liaison() { return *liaison_; }

private:
    Contexte& ctx_;
    // Destroyed link first, so that nothing reaches the follower or the target after.
    std::unique_ptr<Cible_Rig> cible_;
    std::unique_ptr<Suiveur_Rig> suiveur_;
    std::unique_ptr<Liaison_Rig> liaison_;
};
