#include "prenoms_groupes.h"

#include "log/fichier_log.h"
#include "prenoms.h"

#include <QHash>
#include <QSet>

// Each memorisation replaces every line of its callsign (first 12 bytes) or
// appends one: in the end a callsign's lines all hold its last name given,
// and a callsign new to the list stands once, where it first came.
QList<QByteArray> Fusionne_Prenoms(QList<QByteArray> liste, const QList<QByteArray>& lignes) {
    QHash<QByteArray, QByteArray> dernier;
    QList<QByteArray> ordre;
    for (const QByteArray& l : lignes) {
        const QByteArray cle = l.left(12);
        if (!dernier.contains(cle))
            ordre.append(cle);
        dernier.insert(cle, l);
    }
    QSet<QByteArray> presentes;
    for (QByteArray& l : liste) {
        const auto it = dernier.constFind(l.left(12));
        if (it != dernier.constEnd()) {
            l = *it;
            presentes.insert(it.key());
        }
    }
    for (const QByteArray& cle : ordre)
        if (!presentes.contains(cle))
            liste.append(dernier.value(cle));
    return liste;
}

Resultat Memorise_Prenoms(Fichiers_Texte& f, const QString& dossier,
                          const QList<QByteArray>& lignes) {
    if (lignes.isEmpty())
        return Resultat::Succes();
    const QString chemin = dossier + QLatin1Char('/') + Nom_Liste_Prenoms;
    QList<QByteArray> liste;
    if (auto lu = f.Lit_Lignes(chemin))
        liste = std::move(*lu);
    else if (const QString refus = Refus_Lecture(chemin); !refus.isEmpty())
        return Resultat::Echec(refus + QStringLiteral("\r\nLes prenoms n'ont pas ete memorises."));
    else if (f.Existe(chemin))
        return Resultat::Echec(QStringLiteral("Impossible de lire le fichier Liste_Prenom.txt : "
                                              "les prenoms n'ont pas ete memorises."));
    return f.Reecrit(chemin, dossier + QLatin1Char('/') + Temporaire_Log,
                     Fusionne_Prenoms(std::move(liste), lignes));
}
