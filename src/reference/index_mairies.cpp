/*
 * Builds from the bytes of the town-hall list an index that answers by reference, by whole name or
 * by part of a name. The constructor reads each line once into fiches_, with places_ giving a
 * reference's position there, then derives par_nom_ and the sorted offertes_. Stored names and
 * searched texts both go through Nom_Plie, so they compare alike. Lit_Index_Mairies reads the file
 * and takes the index from Index_De_Liste, which rebuilds it only when the bytes differ from the
 * last ones.
 */
#include "index_mairies.h"

#include "platform/fichiers_texte.h"
#include "platform/texte_1252.h"

#include <algorithm>
#include <mutex>

QString Nom_Plie(const QString& nom) {
    QString r;
    r.reserve(nom.size());
    // Form D splits an accented letter into its base and a combining mark, and the mark is
    // dropped: "Forlì" becomes "FORLI".
    for (const QChar c : nom.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // These letters have no such decomposition, so each needs its own case.
        switch (c.unicode()) {
        case 0x00C6: // Æ
        case 0x00E6:
            r += QStringLiteral("AE");
            break;
        case 0x0152: // Œ
        case 0x0153:
            r += QStringLiteral("OE");
            break;
        case 0x00DF: // ß
            r += QStringLiteral("SS");
            break;
        case 0x00D8: // Ø
        case 0x00F8:
            r += QLatin1Char('O');
            break;
        case 0x00D0: // Ð
        case 0x00F0:
            r += QLatin1Char('D');
            break;
        default:
            r += c.toUpper();
        }
    }
    return r.simplified();
}

Index_Mairies::Index_Mairies(const QByteArray& contenu) {
    // Only a capacity: a wrong estimate costs memory or a reallocation, not a line.
    fiches_.reserve(contenu.size() / 66 + 1);
    Parcourt_Lignes(contenu, [this](QByteArrayView l) {
        Fiche_Mairie f = Lit_Fiche_Mairie(l.toByteArray());
        // A later line with the same reference is never the one the look-up finds.
        if (f.reference.isEmpty() || places_.contains(f.reference))
            return true;
        // Taken before the append, the size is the position the new entry will have.
        places_.insert(f.reference, int(fiches_.size()));
        const QString nom = De_1252(f.nom);
        // Braces are evaluated from left to right: f must stay last, since the items before it
        // still read its fields.
        fiches_.append(
            {De_1252(f.reference), nom, De_1252(f.province), Nom_Plie(nom), std::move(f)});
        return true;
    });
    // An entry without a name stays reachable by reference but is left out of both name searches.
    for (const Entree& e : std::as_const(fiches_)) {
        if (e.nom.isEmpty())
            continue;
        par_nom_[e.pli].append(e.fiche.reference);
        // Ref_A takes four characters.
        if (e.fiche.reference.size() == 4)
            offertes_.append(e);
    }
    std::stable_sort(offertes_.begin(), offertes_.end(), [](const Entree& a, const Entree& b) {
        return a.pli != b.pli ? a.pli < b.pli : a.reference < b.reference;
    });
}

// The pointer leads into fiches_ and holds only while this index lives and is not assigned to.
const Index_Mairies::Entree* Index_Mairies::Cherche_Reference(QByteArrayView reference) const {
    const auto i = places_.constFind(reference.toByteArray());
    return i == places_.constEnd() ? nullptr : &fiches_[*i];
}

const Fiche_Mairie* Index_Mairies::Fiche(QByteArrayView reference) const {
    const Entree* e = Cherche_Reference(reference);
    return e ? &e->fiche : nullptr;
}

// The range keeps the key to four digits: 42 is sought as "0042", while 10000 would give five.
const Fiche_Mairie* Index_Mairies::Fiche(int numero) const {
    return numero >= 0 && numero <= 9999 ? Fiche(Texte_Reference(numero)) : nullptr;
}

QString Index_Mairies::Nom(int numero) const {
    const Entree* e =
        numero >= 0 && numero <= 9999 ? Cherche_Reference(Texte_Reference(numero)) : nullptr;
    return e ? e->nom : QString();
}

QString Index_Mairies::Province(int numero) const {
    const Entree* e =
        numero >= 0 && numero <= 9999 ? Cherche_Reference(Texte_Reference(numero)) : nullptr;
    return e ? e->province : QString();
}

QList<QByteArray> Index_Mairies::Par_Nom(const QString& nom) const {
    return par_nom_.value(Nom_Plie(nom));
}

// offertes_ is already in name order, so one pass fills both groups in order. For "roma", "ROMANO"
// matches at 0 and goes in the first group, "CASTEL ROMANO" at 7 in the second.
QList<int> Index_Mairies::Cherche(const QString& texte) const {
    const QString pli = Nom_Plie(texte);
    QList<int> debut, dedans;
    for (int i = 0; i < offertes_.size(); ++i) {
        const int ou = offertes_[i].pli.indexOf(pli);
        if (ou == 0)
            debut.append(i);
        else if (ou > 0)
            dedans.append(i);
    }
    debut += dedans;
    return debut;
}

Index_Mairies Index_De_Liste(const QByteArray& contenu) {
    // Folding 8,000 names is most of the cost of a window that opens on the
    // list: the index of the same bytes is kept and shared, the import's
    // thread included.
    static std::mutex garde;
    static QByteArray octets;
    static Index_Mairies index;
    // Held through the comparison, the rebuild and the copy returned, so a second thread waits
    // instead of reading a half-replaced index. Only the latest content is kept: two lists asked
    // in turn are rebuilt each time.
    const std::lock_guard verrou(garde);
    if (octets.isNull() || octets != contenu) {
        index = Index_Mairies(contenu);
        octets = contenu;
    }
    return index;
}

Lecture_Index Lit_Index_Mairies(const Fichiers_Texte& f, const QString& dossier) {
    const auto contenu = f.Lit_Octets(dossier + QLatin1Char('/') + Nom_Liste_Mairies);
    if (!contenu)
        return {};
    // An empty file is still readable: it gives liste_vide and an index without entries, unlike
    // the failure above.
    return {true, contenu->isEmpty(), Index_De_Liste(*contenu)};
}

QByteArray Texte_Reference(int numero) {
    return QByteArray::number(numero).rightJustified(4, '0');
}
