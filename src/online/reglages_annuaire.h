#pragma once
#include "platform/reglages.h"

#include <QString>

// Which callbooks a callsign is looked up in, in that order.
enum class Ordre_Annuaires { Aucun = 0, QRZ = 1, HamQTH = 2, QRZ_Puis_HamQTH = 3 };

inline const QString Adresse_QRZ_Defaut = QStringLiteral("https://xmldata.qrz.com/xml/current/");
inline const QString Adresse_HamQTH_Defaut = QStringLiteral("https://www.hamqth.com/xml.php");

// The callbooks' settings, kept in the station's section ("Setup " + callsign).
// The passwords are never here: they live in the Coffre.
struct Reglages_Annuaire {
    Ordre_Annuaires ordre = Ordre_Annuaires::Aucun;
    QString compte_qrz;
    QString adresse_qrz = Adresse_QRZ_Defaut;
    QString compte_hamqth;
    QString adresse_hamqth = Adresse_HamQTH_Defaut;

    bool operator==(const Reglages_Annuaire&) const = default;
};

Reglages_Annuaire Lit_Reglages_Annuaire(const Reglages& r, const QString& indicatif);
void Ecrit_Reglages_Annuaire(Reglages& r, const QString& indicatif, const Reglages_Annuaire& a);
