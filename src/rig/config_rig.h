#pragma once
#include <QString>

class Reglages;

// What the link needs to reach the radio; kept in the settings section "Setup ".
struct Config_Rig {
    bool actif = false;
    int modele = 2; // Hamlib's NET rigctl, for a rigctld the user already runs
    QString port = QStringLiteral("localhost:4532");
    int vitesse = 9600;
    // A spot taken sets the radio's mode as well as its frequency.
    bool change_mode = true;

    bool operator==(const Config_Rig&) const = default;
};

inline const QString Cle_Rig_Actif = QStringLiteral("Transceiver Actif");
inline const QString Cle_Rig_Modele = QStringLiteral("Transceiver Modele");
inline const QString Cle_Rig_Port = QStringLiteral("Transceiver Port");
inline const QString Cle_Rig_Vitesse = QStringLiteral("Transceiver Vitesse");
inline const QString Cle_Rig_Change_Mode = QStringLiteral("Transceiver Change Mode");

// Hamlib keeps a port name in 512 bytes, its end included.
constexpr int Longueur_Port_Max = 511;

// Stored values that make no sense give the defaults.
Config_Rig Lit_Config_Rig(const Reglages& r);
void Ecrit_Config_Rig(Reglages& r, const Config_Rig& c);
