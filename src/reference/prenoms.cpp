#include "prenoms.h"

#include "log/fiche_qso.h"
#include "log/fichier_log.h"
#include "platform/texte_1252.h"

#include <optional>

namespace {
QString Chemin_Liste(const QString& dossier) {
    return dossier + QLatin1Char('/') + Nom_Liste_Prenoms;
}
} // namespace

namespace {
bool Est_Fin_De_Ligne(char c) {
    return c == '\r' || c == '\n';
}

bool Du_Indicatif(QByteArrayView ligne, const QByteArray& indicatif) {
    return Rogne_Espaces(Vue_Colonnes(ligne, 1, 12)) == indicatif;
}

// The last line whose first twelve columns hold the callsign and spaces.
// The callsign's bytes are searched for, not the lines split: a line of it
// starts with it, after spaces at most.
std::optional<QByteArrayView> Derniere_Ligne_De(const QByteArray& contenu,
                                                const QByteArray& indicatif) {
    std::optional<QByteArrayView> r;
    if (indicatif.isEmpty() || indicatif.contains(' ') || indicatif.contains('\r') ||
        indicatif.contains('\n')) {
        // Such a key is no word to search for: every line is read.
        Parcourt_Lignes(contenu, [&](QByteArrayView l) {
            if (Du_Indicatif(l, indicatif))
                r = l;
            return true;
        });
        return r;
    }
    const char* const d = contenu.data();
    const qsizetype n = contenu.size();
    const QByteArrayView tout(contenu);
    for (qsizetype p = tout.indexOf(indicatif); p >= 0; p = tout.indexOf(indicatif, p + 1)) {
        qsizetype debut = p;
        while (debut > 0 && d[debut - 1] == ' ')
            --debut;
        if (debut > 0 && !Est_Fin_De_Ligne(d[debut - 1]))
            continue;
        qsizetype fin = p;
        while (fin < n && !Est_Fin_De_Ligne(d[fin]))
            ++fin;
        const QByteArrayView l(d + debut, fin - debut);
        if (Du_Indicatif(l, indicatif))
            r = l;
    }
    return r;
}
} // namespace

Prenom_Trouve Cherche_Prenom(const Fichiers_Texte& f, const QString& dossier,
                             const QByteArray& indicatif) {
    Prenom_Trouve r;
    const auto contenu = f.Lit_Octets(Chemin_Liste(dossier));
    if (!contenu)
        return r;
    // Read in place; only the line that decides is copied, once.
    if (const auto l = Derniere_Ligne_De(*contenu, indicatif)) {
        r.trouve = true;
        r.prenom = Majuscules_1252(Vue_Colonnes(*l, 17, int(l->size())).toByteArray());
    }
    return r;
}

QByteArray Ligne_Prenom(const QByteArray& indicatif, const QByteArray& prenom) {
    QByteArray l = indicatif;
    if (l.size() < 13)
        l.append(13 - l.size(), ' ');
    return l + "   " + prenom;
}

Resultat Memorise_Prenom(Fichiers_Texte& f, const QString& dossier, const QByteArray& ligne) {
    const QString chemin = Chemin_Liste(dossier);
    std::optional<QByteArray> lu = f.Lit_Octets(chemin);
    if (const QString refus = Refus_Lecture(chemin); !lu && !refus.isEmpty())
        return Resultat::Echec(refus + QStringLiteral("\r\nLe prenom n'a pas ete memorise."));
    if (!lu && f.Existe(chemin))
        return Resultat::Echec(QStringLiteral("Impossible de lire le fichier Liste_Prenom.txt : "
                                              "le prenom n'a pas ete memorise."));
    const QByteArray contenu = std::move(lu).value_or(QByteArray());
    // The new list built in one buffer, each line copied from the old bytes.
    QByteArray nouveau;
    nouveau.reserve(contenu.size() + ligne.size() + 4);
    const QByteArrayView cle = QByteArrayView(ligne).first(std::min<qsizetype>(12, ligne.size()));
    bool remplace = false;
    Parcourt_Lignes(contenu, [&](QByteArrayView l) {
        if (l.first(std::min<qsizetype>(12, l.size())) == cle) {
            nouveau.append(ligne);
            remplace = true;
        } else {
            nouveau.append(l);
        }
        nouveau.append("\r\n", 2);
        return true;
    });
    if (!remplace)
        nouveau.append(ligne).append("\r\n", 2);
    return f.Reecrit_Octets(chemin, dossier + QLatin1Char('/') + Temporaire_Log, nouveau);
}
