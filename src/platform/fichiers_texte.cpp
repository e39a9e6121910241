#include "fichiers_texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
QString Nom(const QString& chemin) {
    return QFileInfo(chemin).fileName();
}

void Synchronise_Dossier(const QString& chemin) {
    const QByteArray dossier = QFile::encodeName(QFileInfo(chemin).absolutePath());
    const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

QByteArray Joint_Lignes(const QList<QByteArray>& lignes) {
    qsizetype taille = 0;
    for (const auto& l : lignes)
        taille += l.size() + 2;
    QByteArray r;
    r.reserve(taille);
    for (const auto& l : lignes) {
        r.append(l);
        r.append("\r\n", 2);
    }
    return r;
}

QList<QByteArray> Decoupe_Lignes(const QByteArray& contenu) {
    QList<QByteArray> lignes;
    lignes.reserve(contenu.size() / 144 + 1);
    Parcourt_Lignes(contenu, [&](QByteArrayView l) {
        lignes.append(l.toByteArray());
        return true;
    });
    return lignes;
}

std::optional<QByteArray> Fichiers_Texte::Lit_Octets(const QString& chemin) const {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray contenu = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return contenu;
}

std::optional<QList<QByteArray>> Fichiers_Texte::Lit_Lignes(const QString& chemin) const {
    const auto contenu = Lit_Octets(chemin);
    if (!contenu)
        return std::nullopt;
    return Decoupe_Lignes(*contenu);
}

bool Fichiers_Texte::Existe(const QString& chemin) const {
    return QFileInfo(chemin).isFile();
}

bool Fichiers_Texte::Ecrit_Octets(QFile& fichier, const QByteArray& octets) {
    return fichier.write(octets) == octets.size();
}

bool Fichiers_Texte::Synchronise(QFile& fichier) {
    return fichier.flush() && ::fsync(fichier.handle()) == 0;
}

bool Fichiers_Texte::Renomme(const QString& de, const QString& vers) {
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(vers).constData()) == 0;
}

Resultat Fichiers_Texte::Ecrit_Lignes(const QString& chemin, const QList<QByteArray>& lignes) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Resultat::Echec(QStringLiteral("Impossible de créer le fichier %1 :\r\n%2")
                                   .arg(Nom(chemin), f.errorString()));
    if (!Ecrit_Octets(f, Joint_Lignes(lignes)) || !Synchronise(f)) {
        const QString raison = f.errorString();
        f.close();
        return Resultat::Echec(
            QStringLiteral("Impossible d'écrire le fichier %1 :\r\n%2").arg(Nom(chemin), raison));
    }
    return Resultat::Succes();
}

Resultat Fichiers_Texte::Ajoute_Ligne(const QString& chemin, const QByteArray& ligne) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return Resultat::Echec(QStringLiteral("Impossible d'ouvrir le fichier %1 :\r\n%2")
                                   .arg(Nom(chemin), f.errorString()));
    const qint64 taille_avant = f.size();
    QByteArray octets = ligne;
    octets.append("\r\n", 2);
    if (!Ecrit_Octets(f, octets) || !Synchronise(f)) {
        const QString raison = f.errorString();
        // A half-written line would corrupt the log: cut back to what it was.
        f.resize(taille_avant);
        f.close();
        return Resultat::Echec(
            QStringLiteral("Impossible d'écrire dans le fichier %1 :\r\n%2\r\nRien n'a été "
                           "enregistré.")
                .arg(Nom(chemin), raison));
    }
    return Resultat::Succes();
}

Resultat Fichiers_Texte::Reecrit(const QString& cible, const QString& temporaire,
                                 const QList<QByteArray>& lignes) {
    const auto echec = [&](const QString& raison) {
        QFile::remove(temporaire);
        return Resultat::Echec(
            QStringLiteral("Impossible de mettre à jour le fichier %1 :\r\n%2\r\nLe fichier n'a "
                           "pas été modifié.")
                .arg(Nom(cible), raison));
    };
    {
        QFile tmp(temporaire);
        if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return echec(tmp.errorString());
        if (!Ecrit_Octets(tmp, Joint_Lignes(lignes)))
            return echec(tmp.errorString().isEmpty() ? QStringLiteral("écriture impossible")
                                                     : tmp.errorString());
        if (!Synchronise(tmp))
            return echec(QStringLiteral("écriture sur le disque impossible"));
        tmp.close();
    }
    if (!Renomme(temporaire, cible))
        return echec(QStringLiteral("remplacement impossible"));
    Synchronise_Dossier(cible);
    return Resultat::Succes();
}

Resultat Fichiers_Texte::Supprime(const QString& chemin) {
    QFile f(chemin);
    if (!f.exists() || f.remove())
        return Resultat::Succes();
    return Resultat::Echec(QStringLiteral("Impossible de supprimer le fichier %1 :\r\n%2")
                               .arg(Nom(chemin), f.errorString()));
}

std::optional<QList<QByteArray>> Fichiers_Texte_En_Panne::Lit_Lignes(const QString& chemin) const {
    if (panne_lecture)
        return std::nullopt;
    return Fichiers_Texte::Lit_Lignes(chemin);
}

std::optional<QByteArray> Fichiers_Texte_En_Panne::Lit_Octets(const QString& chemin) const {
    if (panne_lecture)
        return std::nullopt;
    return Fichiers_Texte::Lit_Octets(chemin);
}

bool Fichiers_Texte_En_Panne::Ecrit_Octets(QFile& fichier, const QByteArray& octets) {
    if (panne_ecriture) {
        fichier.write(octets.left(octets.size() / 2));
        return false;
    }
    return Fichiers_Texte::Ecrit_Octets(fichier, octets);
}

bool Fichiers_Texte_En_Panne::Synchronise(QFile& fichier) {
    return !panne_synchro && Fichiers_Texte::Synchronise(fichier);
}

bool Fichiers_Texte_En_Panne::Renomme(const QString& de, const QString& vers) {
    return !panne_renommage && Fichiers_Texte::Renomme(de, vers);
}
