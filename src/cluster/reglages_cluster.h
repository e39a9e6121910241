#pragma once
#include "platform/reglages.h"

#include <QString>
#include <QStringList>

// The cluster window's settings, kept in the section "Setup ".
struct Reglages_Cluster {
    QString hote;
    int port = 7300;
    QString indicatif; // empty: the station callsign, "/" in place of "_"
    QString commandes; // separated by ";"
    QString mot_diplome = QStringLiteral("VKR");
    bool alerte = true;
    bool necessaires_seuls = false;
    QString bande;        // a label of Liste_Bandes; empty for all
    QString mode;         // a label of Liste_Modes; empty for all
    int age_minutes = 30; // a spot is greyed after this, removed after twice this
};

Reglages_Cluster Lit_Reglages_Cluster(const Reglages& r);
void Ecrit_Reglages_Cluster(Reglages& r, const Reglages_Cluster& c);

// The login a node gets by default: "F4ABC_P" logs in as "F4ABC/P"; none
// before a station is set.
QString Indicatif_Connexion_Station(const QString& indicatif_station);
QStringList Decoupe_Commandes(const QString& commandes);
