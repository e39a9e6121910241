/*
 * Writes an award output under the data folder and reports the outcome in a single message; the
 * overload taking bytes wraps them in a producer for the streaming one.
 */
#include "sortie_diplome.h"

#include "platform/messages.h"
#include "reports/textes_rapports.h"

#include <QDir>

bool Ecrit_Sortie_Diplome(Contexte& ctx, const QString& nom_fichier,
                          const std::function<bool(const Fichiers_Texte::Ecrivain&)>& produit,
                          const QString& message) {
    const QString chemin = ctx.Chemin(nom_fichier);
    const Resultat r = ctx.fichiers.Reecrit_Flux(chemin, ctx.Chemin(Temporaire_Export), produit);
    // Success and failure are both announced here, so callers need only the returned value.
    ctx.messages.Affiche(r ? message + QDir::toNativeSeparators(chemin) : r.erreur);
    return r.ok;
}

bool Ecrit_Sortie_Diplome(Contexte& ctx, const QString& nom_fichier, const QByteArray& contenu,
                          const QString& message) {
    return Ecrit_Sortie_Diplome(
        ctx, nom_fichier,
        [&contenu](const Fichiers_Texte::Ecrivain& ecrit) { return ecrit(contenu); }, message);
}
