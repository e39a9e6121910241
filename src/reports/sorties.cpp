/*
 * Reads the log for the reports, writes their output files and prints their lines. Lit_Log_Rapport
 * only splits what Lit_Octets_Log_Rapport returns, so both give the same messages. The
 * Ecrit_Sortie overloads differ in the form of the content alone; they share one temporary file,
 * so two outputs must not be written at the same time.
 */
#include "sorties.h"

#include "platform/fichiers_texte.h"
#include "platform/imprimante.h"
#include "platform/lignes_log.h"
#include "platform/liste_principale.h"
#include "platform/messages.h"
#include "platform/texte_1252.h"
#include "textes_rapports.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Every message that names a file says where it is (or would have been).
QString Avec_Dossier(const Contexte& ctx, const QString& message) {
    return message + QStringLiteral("\r\nDossier : ") +
           QDir::toNativeSeparators(ctx.Dossier_Programme);
}
} // namespace

std::optional<QByteArray> Lit_Octets_Log_Rapport(Contexte& ctx, const QString& suite) {
    const QString chemin = ctx.Chemin_Log();
    const QString nom = QFileInfo(chemin).fileName();
    // The main list's bytes while they still are the file's: shared, not read again.
    if (ctx.liste)
        if (const auto lignes = ctx.liste->Lignes_Du_Fichier(chemin))
            return lignes->Octets();
    // Checked apart from the read, so that a missing file and an unreadable one get different
    // messages.
    if (!ctx.fichiers.Existe(chemin)) {
        ctx.messages.Affiche(Avec_Dossier(
            ctx, QStringLiteral("Le fichier log %1 est introuvable.\r\n%2").arg(nom, suite)));
        return std::nullopt;
    }
    auto octets = ctx.fichiers.Lit_Octets(chemin);
    if (!octets)
        ctx.messages.Affiche(Avec_Dossier(
            ctx, QStringLiteral("Impossible de lire le fichier log %1.\r\n%2").arg(nom, suite)));
    // Still nullopt after a failed read, which is how callers know to stop.
    return octets;
}

std::optional<QList<QByteArray>> Lit_Log_Rapport(Contexte& ctx, const QString& suite) {
    const auto octets = Lit_Octets_Log_Rapport(ctx, suite);
    if (!octets)
        return std::nullopt;
    return Decoupe_Lignes(*octets);
}

bool Ecrit_Sortie(Contexte& ctx, const QString& nom_fichier, const QList<QByteArray>& lignes,
                  const QString& message) {
    const Resultat r =
        ctx.fichiers.Reecrit(ctx.Chemin(nom_fichier), ctx.Chemin(Temporaire_Export), lignes);
    // `message` runs straight into the file name, so it must bring its own separator, as "sous le
    // nom : " does. On failure it is not used: the error text takes its place.
    ctx.messages.Affiche(Avec_Dossier(ctx, r ? message + nom_fichier : r.erreur));
    return r.ok;
}

bool Ecrit_Sortie(Contexte& ctx, const QString& nom_fichier, const QByteArray& contenu,
                  const QString& message) {
    const Resultat r = ctx.fichiers.Reecrit_Octets(ctx.Chemin(nom_fichier),
                                                   ctx.Chemin(Temporaire_Export), contenu);
    ctx.messages.Affiche(Avec_Dossier(ctx, r ? message + nom_fichier : r.erreur));
    return r.ok;
}

bool Ecrit_Sortie(Contexte& ctx, const QString& nom_fichier,
                  const std::function<bool(const std::function<bool(const QByteArray&)>&)>& produit,
                  const QString& message) {
    // The outcome is shown only after Reecrit_Flux returns, so `produit` needs no message of its
    // own for success.
    const Resultat r =
        ctx.fichiers.Reecrit_Flux(ctx.Chemin(nom_fichier), ctx.Chemin(Temporaire_Export), produit);
    ctx.messages.Affiche(Avec_Dossier(ctx, r ? message + nom_fichier : r.erreur));
    return r.ok;
}

bool Imprime_Lignes(Imprimante& imprimante, QWidget* parent, const QList<QByteArray>& lignes,
                    Messages* messages) {
    // Read before the change below, as the former font could not be known afterwards.
    const Police_Impression avant = imprimante.Police();
    imprimante.Change_Police({QStringLiteral("Courier New"), 9.0, true});
    const bool accepte = imprimante.Dialogue(parent);
    // Cancelling skips the lines and the end of the document but still reaches the font's
    // restoration below.
    if (accepte) {
        for (const QByteArray& l : lignes)
            imprimante.Imprime_Ligne(De_1252(l));
        const Resultat r = imprimante.Fin_Document();
        // A printing error is shown only if the caller gave `messages`. The function still returns
        // true then, because its result tells whether the dialog was accepted.
        if (!r && messages)
            messages->Affiche(r.erreur);
    }
    imprimante.Change_Police({avant.nom, avant.taille, false});
    return accepte;
}
