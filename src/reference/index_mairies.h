#pragma once
#include "mairies.h"

#include <QHash>
#include <QList>
#include <QString>

class Fichiers_Texte;

// A town name made comparable: capitals, accents dropped (FORLÌ and Forli
// read alike), the few letters that are two (Œ, ß) as two, spaces trimmed
// and single. Every search by name and the import's names use it.
QString Nom_Plie(const QString& nom);

// The town-hall list read once from its bytes: the look-up of a typed
// reference, the spots, the import and the searches by name all read it.
// Copies share their data.
class Index_Mairies {
public:
    Index_Mairies() = default;
    explicit Index_Mairies(const QByteArray& contenu);

    struct Entree {
        QString reference;
        QString nom; // as the entry fields will show it
        QString province;
        QString pli;
        Fiche_Mairie fiche;
    };

    // No town hall at all.
    bool Vide() const { return fiches_.isEmpty(); }
    // The first line whose key (columns 5-8, trimmed) is `reference`
    // exactly: what the entry finds for Ref_A. nullptr when none.
    const Entree* Cherche_Reference(QByteArrayView reference) const;
    const Fiche_Mairie* Fiche(QByteArrayView reference) const;
    // By number, written as four digits (0 to 9999).
    const Fiche_Mairie* Fiche(int numero) const;
    QString Nom(int numero) const;
    QString Province(int numero) const;
    // The references of the town halls of that name, folded.
    QList<QByteArray> Par_Nom(const QString& nom) const;
    // The same for a name already folded by Nom_Plie.
    QList<QByteArray> Par_Pli(const QString& pli) const { return par_nom_.value(pli); }

    // The town halls that the search by name can offer: one per reference
    // (the one the look-up finds), four-character references only (the
    // revision line is none), sorted by name then reference.
    const QList<Entree>& Entrees() const { return offertes_; }
    // Positions in Entrees() of the names containing `texte`, case and
    // accents ignored: the names starting with it first, each group in
    // name order. An empty text finds every town hall.
    QList<int> Cherche(const QString& texte) const;

private:
    QList<Entree> fiches_; // in file order
    QHash<QByteArray, int> places_;
    QList<Entree> offertes_;
    QHash<QString, QList<QByteArray>> par_nom_;
};

// The list read from `dossier`; `lisible` false when it is missing or cannot
// be read. The index of the same bytes is built once and shared.
struct Lecture_Index {
    bool lisible = false;
    bool liste_vide = false; // the file holds no byte
    Index_Mairies index;
};
Lecture_Index Lit_Index_Mairies(const Fichiers_Texte& f, const QString& dossier);
// The index of a list's bytes, from the shared one when they are the same.
Index_Mairies Index_De_Liste(const QByteArray& contenu);

// The reference as four digits ("0042").
QByteArray Texte_Reference(int numero);
