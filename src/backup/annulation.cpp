/*
 * Keeps the log's bytes from before and after a deletion, so that the earlier ones can be written
 * back. Annule_Suppression compares the log with the later bytes first, and goes on only if they
 * still match.
 */
#include "annulation.h"

#include "log/fichier_log.h"
#include "log/journal.h"

#include <QFileInfo>

Resultat Supprime_Annulable(Journal& journal, int rang, const QByteArray& ligne,
                            Suppression& suppression) {
    suppression = {};
    const auto avant = journal.A_Jour();
    // The row is looked up before the deletion, while its line is still there to be found; -1
    // leaves nothing to undo.
    const int position = avant ? journal.Rang_De(rang, ligne) : -1;
    const Resultat r = journal.Supprime(rang, ligne);
    if (!r || !avant || position < 0 || !journal.Lisible())
        return r;
    suppression = {journal.Chemin(), avant->Octets(), journal.Lignes()->Octets(), position};
    return r;
}

Resultat Annule_Suppression(Journal& journal, const Suppression& s) {
    const QString nom = QFileInfo(s.chemin_log).fileName();
    if (!s.Possible())
        return Resultat::Echec(QStringLiteral("Aucune suppression de QSO à annuler."));
    // Another change would be lost by writing the old bytes back.
    const auto lignes = journal.A_Jour();
    if (!lignes || lignes->Octets() != s.apres)
        return Resultat::Echec(QStringLiteral("Le fichier %1 a changé depuis la suppression du "
                                              "QSO : elle ne peut plus être annulée.")
                                   .arg(nom));
    return journal.Reecrit_Octets(s.avant, Temporaire_Log);
}
