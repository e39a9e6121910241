/*
 * Tallies the provinces and regions found in a log for a band and a mode, and converts between
 * those marks and the lines of the lists. Each tally picks a Lecture, the rules by which it reads
 * filters and codes, and goes through Pour_Chaque_Province, the one loop that filters the lines
 * and looks up their code. That loop is a template, so a plain list of lines and a Lignes_Log are
 * counted alike. Marks are indexed by number minus one, and 0 stands for no region or province.
 */
#include "comptes.h"

#include "log/fiche_qso.h"
#include "platform/lignes_log.h"
#include "reference/provinces.h"

#include <algorithm>

namespace {
const QByteArray Toutes = QByteArrayLiteral("Toutes");

// The points on which the tallies differ. Take the band "Toutes " with a space after it: the
// province map trims it and passes every band. The province list looks for a band named "Toutes".
// The regions keep the space and match nothing, since a trimmed field cannot end in one.
struct Lecture {
    bool code_prepare;         // trimmed and upper-cased before the look-up
    bool filtres_nets;         // filter texts trimmed before they are compared
    bool toutes_net;           // "Toutes" recognised after trimming
    bool sans_filtres = false; // every band and mode, as the scores count
};

// The values follow the order of the fields above; a field added in the middle would shift their
// meaning.
constexpr Lecture Lecture_Regions{true, false, false};
constexpr Lecture Lecture_Liste_Provinces{false, true, false};
constexpr Lecture Lecture_Carte_Provinces{true, true, true};
constexpr Lecture Lecture_Scores{true, false, false, true};

// A filter made ready once for the whole log: nothing passes, everything
// passes, or the field must equal `valeur` once its spaces are trimmed.
struct Filtre_Pret {
    enum { Rien, Tout, Egal } genre = Rien;
    QByteArray valeur;

    bool Passe(QByteArrayView champ) const {
        // Only the field is trimmed here. Whether the filter text was trimmed is settled when
        // `valeur` is prepared.
        return genre == Tout || (genre == Egal && Rogne_Espaces(champ) == valeur);
    }
};

Filtre_Pret Prepare_Bande(const Filtre& filtre, const Lecture& l) {
    // A filter without a value lets nothing through; it does not mean every band.
    if (!filtre)
        return {};
    const QByteArray net = Rogne_Espaces(*filtre);
    if ((l.toutes_net ? net : *filtre) == Toutes)
        return {Filtre_Pret::Tout, {}};
    return {Filtre_Pret::Egal, l.filtres_nets ? net : *filtre};
}

// There is no word for every mode here: "Toutes" would be compared with the field like any other
// text.
Filtre_Pret Prepare_Mode(const Filtre& filtre, const Lecture& l) {
    if (!filtre)
        return {};
    return {Filtre_Pret::Egal, l.filtres_nets ? Rogne_Espaces(*filtre) : *filtre};
}

// The province of each line that passes both filters, in file order.
template <class Lignes, class F>
void Pour_Chaque_Province(const Lignes& lignes, const Filtre& bande, const Filtre& mode,
                          const Lecture& l, F&& marque) {
    const Filtre_Pret b =
        l.sans_filtres ? Filtre_Pret{Filtre_Pret::Tout, {}} : Prepare_Bande(bande, l);
    const Filtre_Pret m =
        l.sans_filtres ? Filtre_Pret{Filtre_Pret::Tout, {}} : Prepare_Mode(mode, l);
    // One filter that passes nothing settles the result, so the log is not read at all.
    if (b.genre == Filtre_Pret::Rien || m.genre == Filtre_Pret::Rien)
        return;
    // Columns count from 1 and bytes from 0, hence the 1 taken off.
    constexpr qsizetype Code = Col::Province.debut - 1;
    int rang = -1;
    for (const QByteArrayView ligne : lignes) {
        ++rang;
        // The line must reach the second letter of the code, or the two reads below would run past
        // its end.
        if (ligne.size() < Code + 2 ||
            !b.Passe(Vue_Colonnes(ligne, Col::Bande.debut, Col::Bande.fin)) ||
            !m.Passe(Vue_Colonnes(ligne, Col::Mode.debut, Col::Mode.fin)))
            continue;
        // A code is two letters: trimming a space off leaves no code, and
        // upper-casing touches only letters.
        const char c1 = ligne[Code], c2 = ligne[Code + 1];
        // An unknown code gives a null pointer, and the line is passed over in silence.
        if (const Province* p =
                l.code_prepare ? Province_Du_Code_Sans_Casse(c1, c2) : Province_Du_Code(c1, c2))
            marque(*p, rang);
    }
}

template <class Lignes>
Marques_Provinces Compte_Provinces(const Lignes& lignes, const Filtre& bande, const Filtre& mode,
                                   const Lecture& l) {
    // All marks start off, and a province met again only sets its mark again: this tells which
    // were contacted, not how often.
    Marques_Provinces m{};
    Pour_Chaque_Province(lignes, bande, mode, l,
                         [&m](const Province& p, int) { m[p.numero - 1] = true; });
    return m;
}

template <class Lignes>
Bilan_Regions Regions(const Lignes& lignes, const Filtre& bande, const Filtre& mode) {
    Bilan_Regions b;
    // Provinces of one region share a mark. Two lines from different provinces of region 3 both
    // set marques[2] and add 1 to the count, not 2.
    Pour_Chaque_Province(lignes, bande, mode, Lecture_Regions,
                         [&b](const Province& p, int) { b.marques[p.region - 1] = true; });
    b.nombre = Nombre_Marques(b.marques);
    return b;
}
} // namespace

Bilan_Regions Compte_Regions(const QList<QByteArray>& lignes, const Filtre& bande,
                             const Filtre& mode) {
    return Regions(lignes, bande, mode);
}

Bilan_Regions Compte_Regions(const Lignes_Log& lignes, const Filtre& bande, const Filtre& mode) {
    return Regions(lignes, bande, mode);
}

Marques_Provinces Compte_Provinces_Liste(const QList<QByteArray>& lignes, const Filtre& bande,
                                         const Filtre& mode) {
    // The list tally looks the code up as written in the log, while the map tally below ignores
    // its case, so the two may differ on one log.
    return Compte_Provinces(lignes, bande, mode, Lecture_Liste_Provinces);
}

Marques_Provinces Compte_Provinces_Liste(const Lignes_Log& lignes, const Filtre& bande,
                                         const Filtre& mode) {
    return Compte_Provinces(lignes, bande, mode, Lecture_Liste_Provinces);
}

Marques_Provinces Compte_Provinces_Carte(const QList<QByteArray>& lignes, const Filtre& bande,
                                         const Filtre& mode) {
    return Compte_Provinces(lignes, bande, mode, Lecture_Carte_Provinces);
}

Marques_Provinces Compte_Provinces_Carte(const Lignes_Log& lignes, const Filtre& bande,
                                         const Filtre& mode) {
    return Compte_Provinces(lignes, bande, mode, Lecture_Carte_Provinces);
}

void Trie_Comme_Liste(QStringList& lignes) {
    // The sort is stable: lines that differ only in case keep the order in which they were added.
    std::stable_sort(lignes.begin(), lignes.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

QStringList Lignes_Regions_Contactees(const Marques_Regions& marques) {
    QStringList l;
    // The mark is found by the region's number, so the order of the table has no effect here, and
    // the lines are sorted afterwards.
    for (const Region& r : Table_Regions)
        if (marques[r.numero - 1])
            l.append(QStringLiteral("    Region ") + QString::fromUtf8(r.nom_liste));
    Trie_Comme_Liste(l);
    return l;
}

QString Nom_Liste_Province(int numero) {
    // `numero` starts at 1, and the entry at `numero` - 1 must be that province, so the table has
    // to stay in number order.
    const Province& p = Table_Provinces.at(numero - 1);
    if (p.nom_liste)
        return QString::fromUtf8(p.nom_liste);
    // The table gives these two no list name; the list shows their own.
    if (QByteArrayView(p.code) == "MB")
        return QStringLiteral("Monza et Brianza");
    if (QByteArrayView(p.code) == "FM")
        return QStringLiteral("Fermo");
    return {};
}

QStringList Lignes_Provinces_Contactees(const Marques_Provinces& marques) {
    QStringList l;
    for (const Province& p : Table_Provinces)
        if (marques[p.numero - 1])
            l.append(QStringLiteral("    Province ") + QString::fromLatin1(p.code) +
                     QStringLiteral("  ") + Nom_Liste_Province(p.numero));
    Trie_Comme_Liste(l);
    return l;
}

QList<int> Rangs_Zone(const Lignes_Log& lignes, Liste_Zone liste, int numero, const Filtre& bande,
                      const Filtre& mode) {
    QList<int> r;
    // `numero` is a province number for the province list and a region number for the others. The
    // scores also ignore both filters, so their rows come from the whole log.
    const bool province = liste == Liste_Zone::Provinces;
    const Lecture& l = liste == Liste_Zone::Regions     ? Lecture_Regions
                       : liste == Liste_Zone::Provinces ? Lecture_Liste_Provinces
                                                        : Lecture_Scores;
    Pour_Chaque_Province(lignes, bande, mode, l, [&](const Province& p, int rang) {
        if ((province ? p.numero : p.region) == numero)
            r.append(rang);
    });
    return r;
}

int Region_De_Ligne(const QString& ligne) {
    // The first word is cut off and all the rest kept, so a name with spaces stays whole: "
    // Region A B" gives "A B".
    const QString nom = ligne.trimmed().section(QLatin1Char(' '), 1);
    for (const Region& r : Table_Regions)
        if (nom == QString::fromUtf8(r.nom_liste))
            return r.numero;
    // Region numbers start at 1, so 0 can tell that the line names none.
    return 0;
}

int Province_De_Ligne(const QString& ligne) {
    // Only the second word is taken: "    Province MI  Milano" gives "MI", whatever name follows.
    const QString code = ligne.trimmed().section(QLatin1Char(' '), 1, 1);
    const Province* p = Cherche_Province(code.toLatin1());
    return p ? p->numero : 0;
}
