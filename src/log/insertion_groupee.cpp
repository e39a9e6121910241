#include "insertion_groupee.h"

#include "fichier_log.h"

#include <iterator>
#include <list>
#include <map>

// One insertion goes before the first line whose instant is not earlier.
// That line is always one of the "peaks": lines later than every line before
// them. Keeping the peaks in a map by instant finds each place in log time,
// where repeated insertions would rescan the whole log each time.
QList<QByteArray> Place_Lignes(const QList<QByteArray>& log, const QList<QByteArray>& nouvelles) {
    std::list<const QByteArray*> suite;
    std::map<Instant_QSO, std::list<const QByteArray*>::iterator> pics;
    for (const QByteArray& l : log) {
        const auto it = suite.insert(suite.end(), &l);
        const Instant_QSO t = Instant_Ligne(l);
        if (pics.empty() || t > pics.rbegin()->first)
            pics.emplace(t, it);
    }
    for (const QByteArray& l : nouvelles) {
        const Instant_QSO t = Instant_Ligne(l);
        const auto pic = pics.lower_bound(t);
        const auto place = pic == pics.end() ? suite.end() : pic->second;
        const auto it = suite.insert(place, &l);
        // The new line is later than all before it: a peak. A peak of the
        // same instant now has an equal line before it and stops being one.
        if (pic != pics.end() && pic->first == t)
            pic->second = it;
        else
            pics.emplace_hint(pic, t, it);
    }
    QList<QByteArray> r;
    r.reserve(qsizetype(suite.size()));
    for (const QByteArray* l : suite)
        r.append(*l);
    return r;
}

Resultat Insere_Lignes_Log(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                           const QList<QByteArray>& nouvelles) {
    const auto lignes = f.Lit_Lignes(chemin_log);
    if (!lignes)
        return Resultat::Echec(
            QStringLiteral("Impossible de lire le fichier %1.\r\nLe fichier n'a pas été modifié.")
                .arg(chemin_log.section(QLatin1Char('/'), -1)));
    return f.Reecrit(chemin_log, dossier + QLatin1Char('/') + Temporaire_Insertion,
                     Place_Lignes(*lignes, nouvelles));
}
