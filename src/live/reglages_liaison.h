#pragma once
#include "platform/reglages.h"

#include <QString>

// The link's settings, kept in the station's section ("Setup " + callsign).
struct Reglages_Liaison {
    bool wsjtx = false; // WSJT-X and JTDX
    int port_wsjtx = 2237;
    bool adif = false; // ADIF over UDP
    int port_adif = 2333;
    QString adresse = QStringLiteral("127.0.0.1");
    QString groupe; // a multicast group to join; empty for unicast on `adresse`
    bool validation_auto = false;

    bool Active() const { return wsjtx || adif; }
    bool operator==(const Reglages_Liaison&) const = default;
};

Reglages_Liaison Lit_Reglages_Liaison(const Reglages& r, const QString& indicatif);
void Ecrit_Reglages_Liaison(Reglages& r, const QString& indicatif, const Reglages_Liaison& l);
