/*
 * Matches the index of town halls against the log, then filters, summarises and formats those not
 * contacted. Calcule_Mairies builds the sorted Bilan_Mairies, and Mairies_A_Contacter returns
 * positions in its list. Those positions mean something only with that same Bilan_Mairies, which
 * must therefore also be the one given to Lignes_Mairies_A_Contacter. QSL_A_Recevoir works from
 * the log alone.
 */
#include "mairies_a_contacter.h"

#include "log/fiche_qso.h"
#include "platform/lignes_log.h"
#include "platform/texte_1252.h"
#include "reference/index_mairies.h"
#include "reference/provinces.h"
#include "reports/textes_rapports.h"

#include <algorithm>
#include <QSet>

namespace {
// References are digits and ASCII letters: capitals of a to z are enough.
QByteArray Reference_Du_Contact(QByteArrayView l) {
    // The contacted set and the confirmed set both take their keys from here, so two spellings
    // that differ by case or outer spaces fall together.
    return Rogne_Espaces(Vue_Colonnes(l, Col::Ref.debut, Col::Ref.fin)).toByteArray().toUpper();
}
} // namespace

// Reducing the log to a set of references first makes ten contacts with one town hall count once,
// and leaves one lookup per index entry.
Bilan_Mairies Calcule_Mairies(const Index_Mairies& index, const Lignes_Log& log) {
    QSet<QByteArray> contactees;
    for (const QByteArrayView l : log)
        contactees.insert(Reference_Du_Contact(l));

    Bilan_Mairies b;
    b.mairies.reserve(index.Entrees().size());
    for (const Index_Mairies::Entree& e : index.Entrees()) {
        // A province that is not found gives region 0: the town hall still counts in the list's
        // total, and in slot 0 of par_region.
        const Province* p = Cherche_Province(e.province.toLatin1());
        Mairie_Liste m{e.reference,       e.nom, e.province,
                       p ? p->region : 0, e.pli, contactees.contains(e.reference.toLatin1())};
        // The same 0 or 1 goes into the list, region and province counts, which keeps the three in
        // step.
        const int c = m.contactee ? 1 : 0;
        b.liste.contactees += c;
        ++b.liste.total;
        b.par_region[size_t(m.region)].contactees += c;
        ++b.par_region[size_t(m.region)].total;
        // operator[] creates a zero count the first time a province is met. The counts read m, so
        // it is moved into the list only after them.
        Compte_Mairies& cp = b.par_province[m.province];
        cp.contactees += c;
        ++cp.total;
        b.mairies.append(std::move(m));
    }
    std::sort(b.mairies.begin(), b.mairies.end(), [](const Mairie_Liste& x, const Mairie_Liste& y) {
        // Unknown provinces after the twenty regions.
        const int rx = x.region ? x.region : 99, ry = y.region ? y.region : 99;
        if (rx != ry)
            return rx < ry;
        if (x.province != y.province)
            return x.province < y.province;
        // References compare as text, so "A10" would come before "A9".
        return x.reference < y.reference;
    });
    return b;
}

QList<int> Mairies_A_Contacter(const Bilan_Mairies& b, const Filtre_Mairies& f) {
    // The search text is folded once here and compared with the already folded m.pli, so both must
    // have gone through the same folding.
    const QString pli = Nom_Plie(f.nom);
    QList<int> r;
    for (int i = 0; i < b.mairies.size(); ++i) {
        const Mairie_Liste& m = b.mairies[i];
        // The criteria add up: a town hall must pass all of them. Region 0, an empty province and
        // a name that folds to nothing each let everything through.
        if (m.contactee || (f.region && m.region != f.region) ||
            (!f.province.isEmpty() && m.province != f.province) ||
            (!pli.isEmpty() && !m.pli.contains(pli)))
            continue;
        r.append(i);
    }
    return r;
}

QString Texte_Compte(const Compte_Mairies& c) {
    return QString::fromUtf8("%1 contactées sur %2").arg(c.contactees).arg(c.total);
}

QString Nom_Region(int region) {
    return region >= 1 && region <= 20
               ? QString::fromUtf8(Table_Regions[size_t(region - 1)].nom_score)
               : QString();
}

QStringList Resume_Mairies(const Bilan_Mairies& b, const Filtre_Mairies& f) {
    QStringList r{QStringLiteral("Liste : ") + Texte_Compte(b.liste)};
    // The region indexes par_region directly, so the filter must hold 0 to 20.
    if (f.region)
        r.append(Nom_Region(f.region) + QStringLiteral(" : ") +
                 Texte_Compte(b.par_region[size_t(f.region)]));
    if (!f.province.isEmpty()) {
        const Province* p = Cherche_Province(f.province.toLatin1());
        const QString nom =
            p && p->nom_liste ? QString::fromUtf8(p->nom_liste).trimmed() : QString();
        // value() gives "0 contactées sur 0" for a province with no town hall in the list, without
        // adding an entry.
        r.append(f.province + (nom.isEmpty() ? QString() : QLatin1Char(' ') + nom) +
                 QStringLiteral(" : ") + Texte_Compte(b.par_province.value(f.province)));
    }
    return r;
}

QString Nom_Fichier_A_Contacter(const QString& indicatif_station, const QString& date_du_jour) {
    return indicatif_station + QStringLiteral("_VKR_Mairies_a_contacter_") +
           Date_Nom_Fichier(date_du_jour) + QStringLiteral(".txt");
}

QList<QByteArray> Lignes_Mairies_A_Contacter(const QString& indicatif, const QString& date_du_jour,
                                             const Bilan_Mairies& b, const Filtre_Mairies& f,
                                             const QList<int>& montrees) {
    QStringList l{QString::fromUtf8("Mairies à contacter par ") + indicatif +
                  QStringLiteral(" le ") + date_du_jour};
    l += Resume_Mairies(b, f);
    if (!f.nom.isEmpty())
        l.append(QStringLiteral("Nom contenant : ") + f.nom);
    l.append(QString::fromUtf8("%1 Mairies à contacter").arg(montrees.size()));
    l.append(QString());
    l.append(QString::fromUtf8("REF  Nom de la Mairie                     Prov Région"));
    for (const int i : montrees) {
        const Mairie_Liste& m = b.mairies[i];
        // leftJustified pads but does not cut: a name of 40 characters pushes the province and
        // region 4 columns to the right on its line.
        l.append(m.reference.leftJustified(4) + QLatin1Char(' ') + m.nom.leftJustified(36) +
                 QLatin1Char(' ') + m.province.leftJustified(4) + QLatin1Char(' ') +
                 Nom_Region(m.region));
    }
    QList<QByteArray> r;
    r.reserve(l.size() + 2);
    for (const QString& s : l)
        r.append(Vers_1252(s).octets);
    r.append(QByteArray());
    r.append(Ligne_Credit());
    return r;
}

// Two passes are needed because the confirmation may come later in the log than other contacts
// with the same town hall. One confirmed contact removes them all.
QList<QByteArray> QSL_A_Recevoir(const Lignes_Log& log) {
    QSet<QByteArray> confirmees;
    // Column numbers start at 1, hence the - 1; the size test comes first because a short line may
    // end before the QSL column.
    for (const QByteArrayView l : log)
        if (l.size() >= Col::QSL.debut && l[Col::QSL.debut - 1] == '*')
            confirmees.insert(Reference_Du_Contact(l));
    QList<std::pair<QByteArray, QByteArray>> r;
    for (const QByteArrayView l : log) {
        QByteArray ref = Reference_Du_Contact(l);
        if (!ref.isEmpty() && !confirmees.contains(ref))
            r.append({std::move(ref), l.toByteArray()});
    }
    // Stability keeps the log order within a reference: contacts with B2, A1, B2 come out as A1,
    // then the first B2, then the second.
    std::stable_sort(r.begin(), r.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QByteArray> lignes;
    lignes.reserve(r.size());
    for (auto& [ref, ligne] : r)
        lignes.append(std::move(ligne));
    return lignes;
}
