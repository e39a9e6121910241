#include "fichier_log.h"

#include "fiche_qso.h"

namespace {
int Nombre(const QByteArray& ligne, int debut, int fin) {
    bool ok = false;
    const int v = Colonnes(ligne, debut, fin).toInt(&ok);
    return ok ? v : 0;
}

QString Dans(const QString& dossier, const QString& nom) {
    return dossier + QLatin1Char('/') + nom;
}

Resultat Lecture_Impossible(const QString& chemin) {
    return Resultat::Echec(
        QStringLiteral("Impossible de lire le fichier %1.\r\nLe fichier n'a pas été modifié.")
            .arg(chemin.section(QLatin1Char('/'), -1)));
}
} // namespace

QString Nom_Fichier_Log(const QString& indicatif) {
    return indicatif + QStringLiteral("_VKR.log");
}

Resultat Creer_Fichier_Log(Fichiers_Texte& f, const QString& dossier, const QString& indicatif) {
    return f.Ecrit_Lignes(Dans(dossier, Nom_Fichier_Log(indicatif)), {});
}

Resultat Ajoute_Ligne_Log(Fichiers_Texte& f, const QString& chemin_log, const QByteArray& ligne) {
    return f.Ajoute_Ligne(chemin_log, ligne);
}

Resultat Modifie_Ligne_Log(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                           const QByteArray& nouvelle, const QByteArray& ancienne) {
    auto lignes = f.Lit_Lignes(chemin_log);
    if (!lignes)
        return Lecture_Impossible(chemin_log);
    const qsizetype i = lignes->indexOf(ancienne);
    if (i >= 0)
        (*lignes)[i] = nouvelle;
    else
        lignes->append(nouvelle);
    return f.Reecrit(chemin_log, Dans(dossier, Temporaire_Log), *lignes);
}

Resultat Supprime_Ligne_Log(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                            const QByteArray& ligne) {
    auto lignes = f.Lit_Lignes(chemin_log);
    if (!lignes)
        return Lecture_Impossible(chemin_log);
    lignes->removeAll(ligne);
    return f.Reecrit(chemin_log, Dans(dossier, Temporaire_Log), *lignes);
}

Resultat Insere_Ligne_Log(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                          const QByteArray& nouvelle) {
    auto lignes = f.Lit_Lignes(chemin_log);
    if (!lignes)
        return Lecture_Impossible(chemin_log);
    const Instant_QSO instant = Instant_Ligne(nouvelle);
    qsizetype place = lignes->size();
    for (qsizetype i = 0; i < lignes->size(); ++i) {
        if (Instant_Ligne(lignes->at(i)) >= instant) {
            place = i;
            break;
        }
    }
    lignes->insert(place, nouvelle);
    return f.Reecrit(chemin_log, Dans(dossier, Temporaire_Insertion), *lignes);
}

Instant_QSO Instant_Ligne(const QByteArray& ligne) {
    const int aa = Nombre(ligne, 47, 48);
    const int annee = aa >= 50 ? 1900 + aa : 2000 + aa;
    return {annee, Nombre(ligne, 44, 45), Nombre(ligne, 41, 42), Nombre(ligne, 50, 51),
            Nombre(ligne, 53, 54)};
}
