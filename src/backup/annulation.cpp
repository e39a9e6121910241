#include "annulation.h"

#include "log/fichier_log.h"

#include <QFileInfo>

Resultat Supprime_Annulable(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                            const QByteArray& ligne, Suppression& suppression) {
    suppression = {};
    const auto avant = f.Lit_Octets(chemin_log);
    const Resultat r = Supprime_Ligne_Log(f, dossier, chemin_log, ligne);
    if (!r || !avant)
        return r;
    // Scanned in place: a long log is not split into lines once more.
    int position = -1, i = 0;
    Parcourt_Lignes(*avant, [&](QByteArrayView l) {
        if (l == ligne)
            position = i;
        ++i;
        return position < 0;
    });
    const auto apres = f.Lit_Octets(chemin_log);
    if (position < 0 || !apres)
        return r;
    suppression = {chemin_log, *avant, *apres, position};
    return r;
}

Resultat Annule_Suppression(Fichiers_Texte& f, const QString& dossier, const Suppression& s) {
    const QString nom = QFileInfo(s.chemin_log).fileName();
    if (!s.Possible())
        return Resultat::Echec(QStringLiteral("Aucune suppression de QSO à annuler."));
    // Another change would be lost by writing the old bytes back.
    if (f.Lit_Octets(s.chemin_log) != s.apres)
        return Resultat::Echec(QStringLiteral("Le fichier %1 a changé depuis la suppression du "
                                              "QSO : elle ne peut plus être annulée.")
                                   .arg(nom));
    return f.Reecrit_Octets(s.chemin_log, dossier + QLatin1Char('/') + Temporaire_Log, s.avant);
}
