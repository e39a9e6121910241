/*
 * Works out where the user's files and the program's files live, then readies the user's folder.
 * Choisit_Dossiers computes paths and creates nothing; its result goes to Prepare_Dossier_Donnees,
 * which makes the folder and puts the starting lists in it. The results of the copy and of the
 * empty list are dropped, so neither can stop the start.
 */
#include "dossiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// A relative path is taken from the current directory at the time of the call. cleanPath works on
// the text alone, so links are not followed.
QString Propre(const QString& chemin) {
    return QDir::cleanPath(QDir(chemin).absolutePath());
}

// A partly copied list must never pass for the user's own: write it whole,
// then rename.
bool Copie_Entiere(const QString& source, const QString& cible) {
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly))
        return false;
    QSaveFile sortie(cible);
    if (!sortie.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile remembers a failed write: commit() then returns false and `cible` is left as it
    // was.
    sortie.write(entree.readAll());
    return sortie.commit();
}
} // namespace

Dossiers Choisit_Dossiers(const QString& variable_dossier, const QString& dossier_executable,
                          const QString& donnees_utilisateur, const QString& partage_relatif) {
    const QString executable = Propre(dossier_executable);
    const bool installe_en_dossier =
        QFileInfo(QDir(executable).filePath(QString::fromLatin1(Marque_Dossier_Programme)))
            .isFile();
    // Propre folds the ".." away: /usr/bin with ../share/qel-vkr gives /usr/share/qel-vkr.
    const QString programme =
        installe_en_dossier ? executable : Propre(QDir(executable).filePath(partage_relatif));
    // An empty value is taken as unset, never as the current directory.
    if (!variable_dossier.trimmed().isEmpty())
        return {Propre(variable_dossier), programme};
    if (installe_en_dossier)
        return {executable, programme};
    const QString base = donnees_utilisateur.isEmpty()
                             ? QDir::home().filePath(QStringLiteral(".local/share"))
                             : donnees_utilisateur;
    return {Propre(QDir(base).filePath(QString::fromLatin1(Nom_Dossier_Utilisateur))), programme};
}

Resultat Prepare_Dossier_Donnees(const Dossiers& dossiers) {
    const QDir donnees(dossiers.donnees);
    if (!QDir().mkpath(dossiers.donnees) || !QFileInfo(dossiers.donnees).isDir())
        return Resultat::Echec(
            QStringLiteral("Le dossier des fichiers ne peut pas être créé :\r\n%1\r\n\r\n"
                           "Choisissez un autre dossier avec la variable QEL_VKR_DOSSIER.")
                .arg(QDir::toNativeSeparators(dossiers.donnees)));
    const QString liste = donnees.filePath(QStringLiteral("Liste_Mairie.txt"));
    const QString livree = QDir(dossiers.programme).filePath(QStringLiteral("Liste_Mairie.txt"));
    // A missing copy only means no lookup finds a reference; the program
    // says so at each one.
    if (!QFileInfo::exists(liste) && QFileInfo(livree).isFile())
        Copie_Entiere(livree, liste);
    // NewOnly makes the open fail, not empty the file, if one appears after the exists() test.
    QFile prenoms(donnees.filePath(QStringLiteral("Liste_Prenom.txt")));
    if (!prenoms.exists())
        prenoms.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    return Resultat::Succes();
}
