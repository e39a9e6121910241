#pragma once
#include "mairies.h"

#include <QList>
#include <QString>

class Fichiers_Texte;

// A name made comparable for a search by name: capitals, accents dropped
// (FORLÌ and Forli read alike), and the few letters that are two (Œ, ß) as
// two.
QString Nom_Plie(const QString& nom);

// The town halls of the list that the search by name can offer: one per
// reference, the first of the file as the reference's look-up finds it,
// four-character references only (the revision line is none), sorted by
// name then reference.
class Index_Noms_Mairies {
public:
    Index_Noms_Mairies() = default;
    explicit Index_Noms_Mairies(const QList<QByteArray>& lignes);

    struct Entree {
        QString reference;
        QString nom; // as the entry fields will show it
        QString province;
        QString pli;
    };
    const QList<Entree>& Entrees() const { return entrees_; }
    // Positions in Entrees() of the names containing `texte`, case and
    // accents ignored: the names starting with it first, each group in
    // name order. An empty text finds every town hall.
    QList<int> Cherche(const QString& texte) const;

private:
    QList<Entree> entrees_;
};

// The list read from `dossier`; `lisible` false when it is missing or cannot
// be read.
struct Lecture_Index {
    bool lisible = false;
    Index_Noms_Mairies index;
};
Lecture_Index Lit_Index_Noms_Mairies(const Fichiers_Texte& f, const QString& dossier);
