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
    const auto lignes = f.Lit_Lignes(Chemin_Liste(dossier));
    if (!lignes)
        return r;
    for (const QByteArray& l : *lignes) {
        if (Rogne_Espaces(Colonnes(l, 1, 12)) == indicatif) {
            r.trouve = true;
            r.prenom = Majuscules_1252(l.mid(16));
        }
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
    QList<QByteArray> lignes;
    if (auto lu = f.Lit_Lignes(chemin))
        lignes = std::move(*lu);
    else if (f.Existe(chemin))
        return Resultat::Echec(QStringLiteral("Impossible de lire le fichier Liste_Prenom.txt : "
                                              "le prenom n'a pas ete memorise."));
    const QByteArray cle = ligne.left(12);
    bool remplace = false;
    for (QByteArray& l : lignes) {
        if (l.left(12) == cle) {
            l = ligne;
            remplace = true;
        }
    }
    if (!remplace)
        lignes.append(ligne);
    return f.Reecrit(chemin, dossier + QLatin1Char('/') + Temporaire_Log, lignes);
}
