#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <array>

class Index_Mairies;
class Lignes_Log;

// The town halls of the list not contacted yet, per region and province, and
// the contacted ones whose QSL has not come.

struct Mairie_Liste {
    QString reference;
    QString nom;
    QString province; // its code
    int region = 0;   // 1 to 20, 0 when the province is unknown
    QString pli;      // the name as the search compares it
    bool contactee = false;
};

struct Compte_Mairies {
    int contactees = 0;
    int total = 0;
};

struct Bilan_Mairies {
    // One per reference of the list, by region, province, reference.
    QList<Mairie_Liste> mairies;
    Compte_Mairies liste;
    std::array<Compte_Mairies, 21> par_region{}; // index = region number, 0 unknown
    QHash<QString, Compte_Mairies> par_province;
};

// A contact counts for the town hall of its reference (columns 35-39,
// trimmed, either case); references not in the list count for none.
Bilan_Mairies Calcule_Mairies(const Index_Mairies& index, const Lignes_Log& log);

struct Filtre_Mairies {
    int region = 0;   // 0: all
    QString province; // empty: all
    QString nom;      // part of the name, case and accents ignored
};
// Positions in `mairies` of the town halls not contacted that the filter keeps.
QList<int> Mairies_A_Contacter(const Bilan_Mairies& b, const Filtre_Mairies& f);

// "N contactées sur M".
QString Texte_Compte(const Compte_Mairies& c);
// The summary lines: the whole list, then the region and the province chosen.
QStringList Resume_Mairies(const Bilan_Mairies& b, const Filtre_Mairies& f);

// The region's name, "" for 0.
QString Nom_Region(int region);

// The saved and printed list: title, summary, then one line per town hall
// shown. Windows-1252 bytes.
QList<QByteArray> Lignes_Mairies_A_Contacter(const QString& indicatif, const QString& date_du_jour,
                                             const Bilan_Mairies& b, const Filtre_Mairies& f,
                                             const QList<int>& montrees);
QString Nom_Fichier_A_Contacter(const QString& indicatif_station, const QString& date_du_jour);

// The contacts of the town halls contacted but never confirmed, by
// reference then in log order.
QList<QByteArray> QSL_A_Recevoir(const Lignes_Log& log);
