#include "reference_spot.h"

#include "platform/fichiers_texte.h"
#include "platform/texte_1252.h"

#include <array>

namespace {

bool Chiffre(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool Alphanumerique(QChar c) {
    return c.isLetterOrNumber();
}

bool Separateur(QChar c) {
    return c == u' ' || c == u'\t' || c == u'-' || c == u'_' || c == u':' || c == u'#' ||
           c == u'.' || c == u'=';
}

// The four digits of a list key (columns 5-8, trimmed), or -1.
int Numero_Cle(QByteArrayView l) {
    if (l.size() < 8)
        return -1;
    int n = 0;
    for (qsizetype i = 4; i < 8; ++i) {
        const char c = l[i];
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// `texte` ends with `mot` as a word of its own.
bool Finit_Par_Mot(QStringView texte, QStringView mot) {
    if (mot.isEmpty() || !texte.endsWith(mot, Qt::CaseInsensitive))
        return false;
    const qsizetype d = texte.size() - mot.size();
    return d == 0 || !Alphanumerique(texte[d - 1]);
}

enum class Sorte { Aucune, Simple, Preferee };

// What the four digits at [d, f) of `c` are worth as a reference.
Sorte Sorte_Nombre(QStringView c, qsizetype d, qsizetype f, QStringView mot_diplome) {
    // Part of a decimal number ("7025.5", "14.1234") or followed by letters ("1412Z").
    if (f < c.size() &&
        (Alphanumerique(c[f]) || (c[f] == u'.' && f + 1 < c.size() && Chiffre(c[f + 1]))))
        return Sorte::Aucune;
    if (d >= 2 && c[d - 1] == u'.' && Chiffre(c[d - 2]))
        return Sorte::Aucune;
    qsizetype a = d;
    while (a > 0 && Separateur(c[a - 1]))
        --a;
    const QStringView avant = c.first(a);
    static const std::array<QStringView, 2> mots_mairie{u"MAIRIE", u"COMUNE"};
    for (QStringView m : mots_mairie)
        if (Finit_Par_Mot(avant, m))
            return Sorte::Preferee;
    if (Finit_Par_Mot(avant, mot_diplome))
        return Sorte::Preferee;
    if (Finit_Par_Mot(avant, u"QSY") || Finit_Par_Mot(avant, u"QRG"))
        return Sorte::Aucune;
    // Glued to a word that is not one of the above: part of a callsign or a locator.
    if (a == d && d > 0 && Alphanumerique(c[d - 1]))
        return Sorte::Aucune;
    return Sorte::Simple;
}

} // namespace

Index_Mairies::Index_Mairies(const QByteArray& contenu) {
    fiches_.reserve(size_t(contenu.size() / 66 + 1));
    Parcourt_Lignes(contenu, [this](QByteArrayView l) {
        const int n = Numero_Cle(l);
        // Trimmed keys of fewer digits can never match a reference of four.
        if (n >= 0 && places_[size_t(n)] < 0) {
            places_[size_t(n)] = int(fiches_.size());
            Fiche_Mairie f = Lit_Fiche_Mairie(l.toByteArray());
            const QString nom = De_1252(f.nom), province = De_1252(f.province);
            fiches_.push_back({std::move(f), nom, province});
        }
        return true;
    });
}

const Index_Mairies::Entree* Index_Mairies::Cherche(int numero) const {
    if (numero < 0 || numero >= int(places_.size()) || places_[size_t(numero)] < 0)
        return nullptr;
    return &fiches_[size_t(places_[size_t(numero)])];
}

const Fiche_Mairie* Index_Mairies::Fiche(int numero) const {
    const Entree* e = Cherche(numero);
    return e ? &e->fiche : nullptr;
}

QString Index_Mairies::Nom(int numero) const {
    const Entree* e = Cherche(numero);
    return e ? e->nom : QString();
}

QString Index_Mairies::Province(int numero) const {
    const Entree* e = Cherche(numero);
    return e ? e->province : QString();
}

QByteArray Texte_Reference(int numero) {
    return QByteArray::number(numero).rightJustified(4, '0');
}

int Reference_Spot(QStringView c, QStringView mot_diplome, const Index_Mairies& mairies) {
    int simple = -1;
    const char16_t* const t = c.utf16();
    const qsizetype n = c.size();
    qsizetype p = 0;
    while (p < n) {
        if (t[p] < u'0' || t[p] > u'9') {
            ++p;
            continue;
        }
        const qsizetype d = p;
        while (p < n && t[p] >= u'0' && t[p] <= u'9')
            ++p;
        if (p - d != 4)
            continue;
        const int numero = (t[d] - u'0') * 1000 + (t[d + 1] - u'0') * 100 + (t[d + 2] - u'0') * 10 +
                           (t[d + 3] - u'0');
        if (!mairies.Fiche(numero))
            continue;
        const Sorte s = Sorte_Nombre(c, d, p, mot_diplome);
        if (s == Sorte::Preferee)
            return numero;
        if (s == Sorte::Simple && simple < 0)
            simple = numero;
    }
    return simple;
}
