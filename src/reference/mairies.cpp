#include "mairies.h"

#include "log/fiche_qso.h"
#include "platform/fichiers_texte.h"
#include "platform/messages.h"
#include "platform/texte_1252.h"

namespace {
// Upper case letter by letter, so that the name keeps one byte per letter.
QByteArray Majuscules_1252(const QByteArray& octets) {
    QString s = De_1252(octets);
    for (QChar& c : s) {
        const QChar m = c.toUpper();
        if (Representable_1252(QString(m)))
            c = m;
    }
    return Vers_1252(s).octets;
}
} // namespace

QString Message_Liste_Illisible() {
    return QStringLiteral("Le fichier Liste_Mairie.txt est absent ou illisible : la reference "
                          "n'a pas pu etre cherchee.\r\nEntrez le nom, la province et la region "
                          "a la main.");
}

Fiche_Mairie Lit_Fiche_Mairie(const QByteArray& ligne) {
    return {Colonnes(ligne, 5, 8).trimmed(), Majuscules_1252(Colonnes(ligne, 16, 48)).trimmed(),
            Colonnes(ligne, 50, 51).trimmed(), Colonnes(ligne, 62, 64).trimmed()};
}

Recherche_Mairie Cherche_Mairie(const Fichiers_Texte& f, const QString& dossier,
                                const QByteArray& reference) {
    Recherche_Mairie r;
    const auto lignes = f.Lit_Lignes(dossier + QLatin1Char('/') + Nom_Liste_Mairies);
    if (!lignes) {
        r.lisible = false;
        return r;
    }
    r.liste_vide = lignes->isEmpty();
    for (const QByteArray& l : *lignes) {
        if (Colonnes(l, 5, 8).trimmed() == reference) {
            r.fiche = Lit_Fiche_Mairie(l);
            break;
        }
    }
    return r;
}

Doublon Cherche_Doublon(const QList<QByteArray>& lignes, const QByteArray& reference) {
    Doublon d;
    for (const QByteArray& l : lignes) {
        if (l.size() >= 38 && Colonnes(l, 35, 38) == reference) {
            d.trouve = true;
            d.date = Colonnes(l, 41, 48);
            break;
        }
    }
    return d;
}

Doublon Cherche_Doublon(const Fichiers_Texte& f, const QString& chemin_log,
                        const QByteArray& reference) {
    const auto lignes = f.Lit_Lignes(chemin_log);
    if (!lignes) {
        Doublon d;
        d.lisible = false;
        return d;
    }
    return Cherche_Doublon(*lignes, reference);
}

QString Texte_Revision(const QList<QByteArray>& lignes) {
    const QByteArray derniere = lignes.isEmpty() ? QByteArray() : lignes.last();
    return QStringLiteral("Nom du Fichier       : Liste_Mairie.txt\r\n") +
           QStringLiteral("Revision du fichier : ") + De_1252(Colonnes(derniere, 7, 12)) +
           QStringLiteral("\r\n") + QString::fromUtf8("Date de révision    : ") +
           De_1252(Colonnes(derniere, 15, 24));
}

void Affiche_Revision_Liste(Contexte& ctx) {
    const auto lignes = ctx.fichiers.Lit_Lignes(ctx.Chemin(Nom_Liste_Mairies));
    if (!lignes) {
        ctx.messages.Affiche(QStringLiteral(
            "Le fichier Liste_Mairie.txt est absent ou illisible dans le dossier du programme."));
        return;
    }
    ctx.messages.Affiche(Texte_Revision(*lignes));
}
