#include "index_mairies.h"

#include "platform/fichiers_texte.h"
#include "platform/texte_1252.h"

#include <algorithm>
#include <QSet>

QString Nom_Plie(const QString& nom) {
    QString r;
    r.reserve(nom.size());
    for (const QChar c : nom.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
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
    return r;
}

Index_Noms_Mairies::Index_Noms_Mairies(const QList<QByteArray>& lignes) {
    QSet<QByteArray> vues;
    entrees_.reserve(lignes.size());
    for (const QByteArray& l : lignes) {
        const Fiche_Mairie f = Lit_Fiche_Mairie(l);
        // Ref_A takes four characters; a later line with the same reference
        // is never the one its look-up finds.
        if (f.reference.size() != 4 || f.nom.isEmpty() || vues.contains(f.reference))
            continue;
        vues.insert(f.reference);
        const QString nom = De_1252(f.nom);
        entrees_.append({De_1252(f.reference), nom, De_1252(f.province), Nom_Plie(nom)});
    }
    std::stable_sort(entrees_.begin(), entrees_.end(), [](const Entree& a, const Entree& b) {
        return a.pli != b.pli ? a.pli < b.pli : a.reference < b.reference;
    });
}

QList<int> Index_Noms_Mairies::Cherche(const QString& texte) const {
    const QString pli = Nom_Plie(texte);
    QList<int> debut, dedans;
    for (int i = 0; i < entrees_.size(); ++i) {
        const int ou = entrees_[i].pli.indexOf(pli);
        if (ou == 0)
            debut.append(i);
        else if (ou > 0)
            dedans.append(i);
    }
    debut += dedans;
    return debut;
}

Lecture_Index Lit_Index_Noms_Mairies(const Fichiers_Texte& f, const QString& dossier) {
    const QString chemin = dossier + QLatin1Char('/') + Nom_Liste_Mairies;
    const auto contenu = f.Lit_Octets(chemin);
    if (!contenu)
        return {};
    // Folding 8,000 names is most of the cost of a window that opens on the
    // list: the index of the same bytes is kept, and shared.
    struct Dernier {
        QString chemin;
        QByteArray octets;
        Index_Noms_Mairies index;
    };
    static Dernier dernier;
    if (dernier.chemin != chemin || dernier.octets != *contenu)
        dernier = {chemin, *contenu, Index_Noms_Mairies(Decoupe_Lignes(*contenu))};
    return {true, dernier.index};
}
