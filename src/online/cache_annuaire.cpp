/*
 * Keeps the answers in a hash table backed by a tab-separated text file. The file is read once, at
 * the first `Cherche` or `Garde`; after that the table is the reference, and each `Garde` rewrites
 * the whole file from it.
 */
#include "cache_annuaire.h"

#include "platform/fichiers_texte.h"

#include <algorithm>
#include <QStringList>

namespace {
QString Propre(QString s) {
    // A field never breaks its line or its columns.
    for (QChar& c : s)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return s;
}

// With 30 days, an answer of 1 March serves up to 30 March (29 days) and is expired on the 31st.
bool Valide(const QDate& date, const QDate& aujourd_hui) {
    // A date ahead of today (a clock set back) counts as expired.
    return date.isValid() && date <= aujourd_hui && date.daysTo(aujourd_hui) < Duree_Cache_Jours;
}
} // namespace

Cache_Annuaire::Cache_Annuaire(Fichiers_Texte& fichiers, QString dossier)
    : fichiers_(fichiers), dossier_(std::move(dossier)) {}

void Cache_Annuaire::Charge() {
    if (charge_)
        return;
    // Set before reading, so a file that is missing or unreadable is not tried again at each
    // look-up.
    charge_ = true;
    const auto octets = fichiers_.Lit_Octets(dossier_ + QLatin1Char('/') + Nom_Cache_Annuaire);
    if (!octets)
        return;
    for (const QByteArray& ligne : octets->split('\n')) {
        const QStringList c = QString::fromUtf8(ligne.trimmed()).split(QLatin1Char('\t'));
        if (c.size() < 9 || c[0].isEmpty())
            continue; // a line mended by hand, or cut: forgotten
        Entree e;
        e.date = QDate::fromString(c[1], Qt::ISODate);
        e.service = c[2];
        // Same column order as in `Garde`; the two must change together.
        e.fiche = {c[3], c[4], c[5], c[6], c[7], c[8]};
        // Expired entries are loaded too: `Cherche` ignores them and the next `Garde` removes
        // them.
        if (e.date.isValid())
            entrees_.insert(c[0], e);
    }
}

std::optional<Cache_Annuaire::Entree> Cache_Annuaire::Cherche(const QString& indicatif,
                                                              const QDate& aujourd_hui) {
    Charge();
    const auto i = entrees_.constFind(indicatif);
    if (i == entrees_.constEnd() || !Valide(i->date, aujourd_hui))
        return std::nullopt;
    return *i;
}

Resultat Cache_Annuaire::Garde(const QString& indicatif, const Entree& e,
                               const QDate& aujourd_hui) {
    // Without this, a `Garde` before any `Cherche` would rewrite the file without the entries it
    // already holds.
    Charge();
    entrees_.insert(indicatif, e);
    // `erase` returns the following entry, so the loop steps forward itself only when it keeps
    // one.
    for (auto i = entrees_.begin(); i != entrees_.end();)
        i = Valide(i->date, aujourd_hui) ? std::next(i) : entrees_.erase(i);
    QStringList cles = entrees_.keys();
    // A hash table has no fixed order; sorting gives the file a stable one.
    std::sort(cles.begin(), cles.end());
    QByteArray contenu;
    for (const QString& k : cles) {
        const Entree& x = entrees_[k];
        const QStringList c{k,
                            x.date.toString(Qt::ISODate),
                            x.service,
                            x.fiche.indicatif,
                            x.fiche.prenom,
                            x.fiche.nom,
                            x.fiche.qth,
                            x.fiche.locator,
                            x.fiche.pays};
        QStringList p;
        // Cleaned only for the file: the entry in memory keeps its text as received.
        for (const QString& s : c)
            p.append(Propre(s));
        contenu += p.join(QLatin1Char('\t')).toUtf8() + "\r\n";
    }
    return fichiers_.Reecrit_Octets(dossier_ + QLatin1Char('/') + Nom_Cache_Annuaire,
                                    dossier_ + QLatin1Char('/') + Temporaire_Cache_Annuaire,
                                    contenu);
}
