/*
 * Cuts the fixed columns of the town-hall list into fields, looks up one reference, and finds the
 * first contact in a log with a given reference. Lit_Fiche_Mairie supplies the fields from which
 * Index_Mairies is built, and Cherche_Mairie asks that index after a fresh read of the file.
 * Est_Ligne_Mairie is the stricter test, used by Avis_Liste_Mairies to tell whether the file is
 * such a list at all. The remaining functions word the French messages about a list that cannot
 * serve and about its revision.
 */
#include "mairies.h"

#include "index_mairies.h"
#include "platform/lignes_log.h"

#include "log/fiche_qso.h"
#include "platform/fichiers_texte.h"
#include "platform/texte_1252.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>

namespace {
QByteArrayView Morceau(QByteArrayView l, Col_Mairie::Plage p) {
    return Vue_Colonnes(l, p.debut, p.fin);
}

// Plain ASCII ranges, so accented Windows-1252 letters are refused whatever the locale.
bool Lettre_Ou_Chiffre(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool Lettre(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
} // namespace

bool Est_Ligne_Mairie(QByteArrayView l) {
    // Must come first: columns 50 and 51 are read by index at the end. In the loop below, the
    // unsigned cast keeps accented letters (0x80 and up) from passing for control bytes where char
    // is signed.
    if (l.size() < Col_Mairie::Province.fin)
        return false;
    // Text only: a binary file shows control bytes in nearly every line.
    for (const char c : l)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
            return false;
    // Four characters must remain after trimming, so a shorter reference fails, and so does one
    // with a space inside, such as "AB 1".
    const QByteArrayView ref = Rogne_Espaces(Morceau(l, Col_Mairie::Ref));
    if (ref.size() != 4 || !std::all_of(ref.begin(), ref.end(), Lettre_Ou_Chiffre))
        return false;
    // Both province columns must hold a letter. The region is not tested, so a line may end at
    // column 51.
    return !Rogne_Espaces(Morceau(l, Col_Mairie::Nom)).isEmpty() &&
           Lettre(l[Col_Mairie::Province.debut - 1]) && Lettre(l[Col_Mairie::Province.fin - 1]);
}

QString Avis_Liste_Mairies(const Fichiers_Texte& f, const QString& dossier) {
    const QString chemin = dossier + QLatin1Char('/') + Nom_Liste_Mairies;
    const QString nom = QDir::toNativeSeparators(chemin);
    const QString suite = QStringLiteral("\r\nSans la liste des Mairies, aucune référence ne peut "
                                         "être trouvée : remettez-la à cet endroit.");
    // The tests go from the file itself to its content, so the user gets the first reason that
    // applies: refused, absent, unreadable, then without a town hall.
    if (const QString refus = Refus_Lecture(chemin); !refus.isEmpty())
        return refus + suite;
    if (!QFileInfo::exists(chemin))
        return QStringLiteral("Le fichier %1 est absent.").arg(nom) + suite;
    const auto contenu = f.Lit_Octets(chemin);
    if (!contenu)
        return QStringLiteral("Le fichier %1 ne peut pas être lu.").arg(nom) + suite;
    bool mairie = false;
    Parcourt_Lignes(*contenu, [&](QByteArrayView l) {
        // Returning false ends the scan, so it stops at the first good line and `mairie` stays
        // true. With no line to scan it keeps its initial false.
        mairie = Est_Ligne_Mairie(l);
        return !mairie;
    });
    if (mairie)
        return {};
    return QStringLiteral("Le fichier %1 ne contient aucune ligne de Mairie (il est vide, ou ce "
                          "n'est pas la liste des Mairies).")
               .arg(nom) +
           suite;
}

QString Message_Liste_Illisible(const QString& dossier) {
    // The precise reason is preferred when there is one; the general text covers the other cases.
    const QString refus = Refus_Lecture(dossier + QLatin1Char('/') + Nom_Liste_Mairies);
    if (!refus.isEmpty())
        return refus + QStringLiteral("\r\nEntrez le nom, la province et la region a la main.");
    return QStringLiteral("Le fichier Liste_Mairie.txt est absent ou illisible : la reference "
                          "n'a pas pu etre cherchee.\r\nEntrez le nom, la province et la region "
                          "a la main.");
}

// Nothing is rejected here: a blank reference comes out empty and the index passes over it. Only
// the name is put in capitals; the reference keeps its case, so a search for "a123" does not find
// "A123".
Fiche_Mairie Lit_Fiche_Mairie(const QByteArray& ligne) {
    const auto colonnes = [&](Col_Mairie::Plage p) { return Colonnes(ligne, p.debut, p.fin); };
    return {Rogne_Espaces(colonnes(Col_Mairie::Ref)),
            Rogne_Espaces(Majuscules_1252(colonnes(Col_Mairie::Nom))),
            Rogne_Espaces(colonnes(Col_Mairie::Province)),
            Rogne_Espaces(colonnes(Col_Mairie::Region))};
}

Recherche_Mairie Cherche_Mairie(const Fichiers_Texte& f, const QString& dossier,
                                const QByteArray& reference) {
    // The file is read at each look-up, so that a list replaced while the
    // program runs is the one used; its index is built once per content.
    const Lecture_Index lu = Lit_Index_Mairies(f, dossier);
    Recherche_Mairie r;
    r.lisible = lu.lisible;
    r.liste_vide = lu.liste_vide;
    // Copied, because the pointer leads into `lu`, which ends with this call. An unreadable list
    // gives an empty index, hence no record, and `lisible` tells that from an unknown reference.
    if (const Fiche_Mairie* fiche = lu.index.Fiche(reference))
        r.fiche = *fiche;
    return r;
}

Doublon Cherche_Doublon(const Fichiers_Texte& f, const QString& chemin_log,
                        const QByteArray& reference) {
    const auto contenu = f.Lit_Octets(chemin_log);
    // An unreadable log is told apart from one without a duplicate by `lisible` being false.
    if (!contenu)
        return {false, false, {}};
    return Cherche_Doublon(Lignes_Log(*contenu), reference);
}

Doublon Cherche_Doublon(const Lignes_Log& lignes, const QByteArray& reference) {
    Doublon d;
    for (const QByteArrayView l : lignes) {
        // The four bytes of columns 35-38 are compared as they stand: a three-character reference
        // matches only if passed with its padding. Lines ending before column 38 are skipped.
        if (l.size() < Col::Ref_Saisie.fin ||
            Vue_Colonnes(l, Col::Ref_Saisie.debut, Col::Ref_Saisie.fin) != reference)
            continue;
        d.trouve = true;
        // An own copy, since the view leads into the rows, and the overload above passes temporary
        // ones.
        d.date = Vue_Colonnes(l, Col::Date.debut, Col::Date.fin).toByteArray();
        break;
    }
    return d;
}

QString Texte_Revision(const QList<QByteArray>& lignes) {
    // last() needs at least one element, so an empty list is read as an empty line.
    const QByteArray derniere = lignes.isEmpty() ? QByteArray() : lignes.last();
    return QStringLiteral("Nom du Fichier       : Liste_Mairie.txt\r\n") +
           QStringLiteral("Revision du fichier : ") + De_1252(Colonnes(derniere, 7, 12)) +
           QStringLiteral("\r\n") + QString::fromUtf8("Date de révision    : ") +
           De_1252(Colonnes(derniere, 15, 24));
}

QString Message_Revision_Liste(const Fichiers_Texte& f, const QString& dossier) {
    // Only a failed read gives the message below; a file without lines goes on to Texte_Revision.
    const auto lignes = f.Lit_Lignes(dossier + QLatin1Char('/') + Nom_Liste_Mairies);
    if (!lignes)
        return QStringLiteral(
            "Le fichier Liste_Mairie.txt est absent ou illisible dans le dossier des fichiers "
            "(menu Fichier, Ouvrir le dossier des fichiers).");
    return Texte_Revision(*lignes);
}
