#pragma once
// A small log and list for the award application and the town halls to contact.
#include "commun/monde.h"
#include "log/fiche_qso.h"

#include <QByteArray>
#include <QList>

namespace diplome {

inline QByteArray QSO(const QByteArray& indicatif, const QByteArray& ref, const QByteArray& prov,
                      const QByteArray& nom, bool qsl, const QByteArray& date = "12/05/07",
                      const QByteArray& heure = "12:48", const QByteArray& bande = "14 Mhz",
                      const QByteArray& mode = "SSB") {
    Fiche_QSO f;
    f.Indicatif_QSO = indicatif;
    f.Province = prov;
    f.Prenom = "MARIO";
    f.Ref_Mairie = ref;
    f.Date_QSO = date;
    f.Heure_QSO = heure;
    f.Mode_QSO = mode;
    f.Bande_QSO = bande;
    f.RST_Recu = "57";
    f.RST_Envoye = "59";
    f.Nom_Mairie = nom;
    f.QSL_Recue = qsl;
    f.Region = "XX";
    return Formate_Ligne_Log(f);
}

// Six town halls of five regions and one unknown province, Milano twice (the
// second contact confirmed), and a line without a reference.
inline QList<QByteArray> Log_Fixture() {
    return {
        QSO("IK2AAA", "4783", "MI", "MILANO", false, "10/05/07", "10:00"),
        QSO("IK4FFF", "1475", "FC", "FORL\xCC", false, "11/05/07", "11:00", "7 Mhz", "CW"),
        QSO("IK2BBB", "4783", "MI", "MILANO", true, "12/05/07", "12:00"),
        QSO("I6AAA", "0001", "AQ", "ACCIANO", true, "13/05/07", "13:00"),
        QSO("IK2CCC", "0100", "BG", "CASTRO", false, "14/05/07", "14:00"),
        QSO("IX1AAA", "7904", "AO", "VILLENEUVE", true, "15/05/07", "15:00", "21 Mhz"),
        QSO("IK0ZZZ", "", "RM", "", true, "16/05/07", "16:00"),
        QSO("IZ9ZZZ", "9999", "XX", "NULLE PART", true, "17/05/07", "17:00"),
    };
}

inline QByteArray Ligne_Liste(const QByteArray& ref, const QByteArray& nom, const QByteArray& prov,
                              const QByteArray& reg) {
    return "    " + ref + " 000000" + nom.leftJustified(33, ' ') + " " + prov + " " + prov +
           QByteArray(7, ' ') + reg + " \r\n";
}

// Nine town halls, three of them in the log above.
inline QByteArray Liste_Fixture() {
    return Ligne_Liste("1475", "Forl\xEC", "FC", "EM") +
           Ligne_Liste("1476", "Forlimpopoli", "FC", "EM") +
           Ligne_Liste("4383", "Forl\xEC del Sannio", "IS", "ML") +
           Ligne_Liste("0100", "Castro", "BG", "LB") + Ligne_Liste("0500", "Castro", "LE", "PL") +
           Ligne_Liste("4783", "Milano", "MI", "LB") + Ligne_Liste("4784", "Monza", "MB", "LB") +
           Ligne_Liste("4790", "Abbiategrasso", "MI", "LB") +
           Ligne_Liste("0002", "Aielli", "AQ", "AZ") + "      1       21/12/2026\r\n";
}

} // namespace diplome
