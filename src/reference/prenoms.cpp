#include "prenoms.h"

#include "log/fiche_qso.h"
#include "log/fichier_log.h"
#include "platform/texte_1252.h"

namespace {
QString Chemin_Liste(const QString& dossier) {
    return dossier + QLatin1Char('/') + Nom_Liste_Prenoms;
}
} // namespace

Prenom_Trouve Cherche_Prenom(const Fichiers_Texte& f, const QString& dossier,
                             const QByteArray& indicatif) {
    Prenom_Trouve r;
    const auto contenu = f.Lit_Octets(Chemin_Liste(dossier));
    if (!contenu)
        return r;
    // Read in place; only the last matching line is copied, once.
    QByteArrayView derniere;
    Parcourt_Lignes(*contenu, [&](QByteArrayView l) {
        if (Rogne_Espaces(Vue_Colonnes(l, 1, 12)) == indicatif) {
            r.trouve = true;
            derniere = l;
        }
        return true;
    });
    if (r.trouve)
        r.prenom = Majuscules_1252(Vue_Colonnes(derniere, 17, int(derniere.size())).toByteArray());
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
