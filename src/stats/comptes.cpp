#include "comptes.h"

#include "log/fiche_qso.h"
#include "reference/provinces.h"

#include <algorithm>

namespace {
const QByteArray Toutes = QByteArrayLiteral("Toutes");

struct Lecture {
    bool code_prepare; // trimmed and upper-cased before the look-up
    bool filtres_nets; // filter texts trimmed before they are compared
    bool toutes_net;   // "Toutes" recognised after trimming
};

constexpr Lecture Lecture_Regions{true, false, false};
constexpr Lecture Lecture_Liste_Provinces{false, true, false};
constexpr Lecture Lecture_Carte_Provinces{true, true, true};

bool Passe_Bande(const Filtre& filtre, const QByteArray& bande, const Lecture& l) {
    if (!filtre)
        return false;
    const QByteArray net = Rogne_Espaces(*filtre);
    if ((l.toutes_net ? net : *filtre) == Toutes)
        return true;
    return (l.filtres_nets ? net : *filtre) == bande;
}

bool Passe_Mode(const Filtre& filtre, const QByteArray& mode, const Lecture& l) {
    return filtre && (l.filtres_nets ? Rogne_Espaces(*filtre) : *filtre) == mode;
}

// The province of each line that passes both filters, in file order.
template <class F>
void Pour_Chaque_Province(const QList<QByteArray>& lignes, const Filtre& bande, const Filtre& mode,
                          const Lecture& l, F&& marque) {
    for (const QByteArray& ligne : lignes) {
        if (!Passe_Bande(bande, Rogne_Espaces(Colonnes(ligne, Col::Bande.debut, Col::Bande.fin)),
                         l) ||
            !Passe_Mode(mode, Rogne_Espaces(Colonnes(ligne, Col::Mode.debut, Col::Mode.fin)), l))
            continue;
        QByteArray code = Colonnes(ligne, Col::Province.debut, Col::Province.debut + 1);
        if (l.code_prepare)
            code = Rogne_Espaces(code).toUpper();
        if (const Province* p = Cherche_Province(code))
            marque(*p);
    }
}

Marques_Provinces Compte_Provinces(const QList<QByteArray>& lignes, const Filtre& bande,
                                   const Filtre& mode, const Lecture& l) {
    Marques_Provinces m{};
    Pour_Chaque_Province(lignes, bande, mode, l,
                         [&m](const Province& p) { m[p.numero - 1] = true; });
    return m;
}
} // namespace

Bilan_Regions Compte_Regions(const QList<QByteArray>& lignes, const Filtre& bande,
                             const Filtre& mode) {
    Bilan_Regions b;
    Pour_Chaque_Province(lignes, bande, mode, Lecture_Regions,
                         [&b](const Province& p) { b.marques[p.region - 1] = true; });
    b.nombre = Nombre_Marques(b.marques);
    return b;
}

Marques_Provinces Compte_Provinces_Liste(const QList<QByteArray>& lignes, const Filtre& bande,
                                         const Filtre& mode) {
    return Compte_Provinces(lignes, bande, mode, Lecture_Liste_Provinces);
}

Marques_Provinces Compte_Provinces_Carte(const QList<QByteArray>& lignes, const Filtre& bande,
                                         const Filtre& mode) {
    return Compte_Provinces(lignes, bande, mode, Lecture_Carte_Provinces);
}

void Trie_Comme_Liste(QStringList& lignes) {
    std::stable_sort(lignes.begin(), lignes.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

QStringList Lignes_Regions_Contactees(const Marques_Regions& marques) {
    QStringList l;
    for (const Region& r : Table_Regions)
        if (marques[r.numero - 1])
            l.append(QStringLiteral("    Region ") + QString::fromUtf8(r.nom_liste));
    Trie_Comme_Liste(l);
    return l;
}

QString Nom_Liste_Province(int numero) {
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
