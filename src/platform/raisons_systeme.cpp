/*
 * Turns an errno value into a French sentence fragment, without a final full stop, through a
 * single switch with no state. Values outside the list fall back on the system's own text.
 */
#include "raisons_systeme.h"

#include <cerrno>
#include <cstring>

// Takes the number rather than reading errno, which later calls may overwrite: the caller saves it
// right after the failure.
QString Raison_Systeme(int erreur) {
    switch (erreur) {
    case ENOSPC:
        return QStringLiteral("Plus de place sur le disque");
    // A quota can be reached while the disk still has room, hence words apart from ENOSPC.
    case EDQUOT:
        return QStringLiteral("Quota d'espace disque atteint");
    case EFBIG:
        return QStringLiteral("Fichier trop grand (limite de taille atteinte)");
    case EROFS:
        return QStringLiteral("Disque en lecture seule");
    case EACCES:
        return QStringLiteral("Accès refusé (droits insuffisants)");
    case EPERM:
        return QStringLiteral("Opération non permise");
    case EIO:
        return QStringLiteral("Erreur de lecture ou d'écriture sur le disque");
    case ENOENT:
        return QStringLiteral("Fichier ou dossier introuvable");
    case EEXIST:
        return QStringLiteral("Le fichier existe déjà");
    case EISDIR:
        return QStringLiteral("C'est un dossier, pas un fichier");
    case ENOTDIR:
        return QStringLiteral("Une partie du chemin n'est pas un dossier");
    case EMFILE:
        return QStringLiteral("Trop de fichiers ouverts par le programme");
    case ENFILE:
        return QStringLiteral("Trop de fichiers ouverts sur l'ordinateur");
    case ENAMETOOLONG:
        return QStringLiteral("Nom de fichier trop long");
    case ELOOP:
        return QStringLiteral("Trop de liens symboliques à suivre");
    case EBUSY:
        return QStringLiteral("Fichier ou périphérique occupé");
    case ETXTBSY:
        return QStringLiteral("Fichier en cours d'utilisation");
    case ENOTEMPTY:
        return QStringLiteral("Le dossier n'est pas vide");
    // Typically a rename between two file systems, which the kernel cannot do in one step.
    case EXDEV:
        return QStringLiteral("Le fichier est sur un autre disque");
    case ENOMEM:
        return QStringLiteral("Mémoire insuffisante");
    case EINVAL:
        return QStringLiteral("Opération refusée par le système de fichiers");
    // On Linux EWOULDBLOCK has this same value, and ENOTSUP that of EOPNOTSUPP below: a second
    // label for either would not compile.
    case EAGAIN:
        return QStringLiteral("Ressource momentanément indisponible");
    case EINTR:
        return QStringLiteral("Opération interrompue");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("Périphérique absent");
    case ESTALE:
        return QStringLiteral("Le disque réseau n'est plus accessible");
    case ETIMEDOUT:
        return QStringLiteral("Délai dépassé");
    case EOVERFLOW:
        return QStringLiteral("Fichier trop grand pour être lu");
    case EOPNOTSUPP:
        return QStringLiteral("Opération impossible sur ce disque");
    default:
        // strerror follows the locale and may reuse its buffer; fromLocal8Bit decodes it into a
        // string of our own at once. The number keeps the cause identifiable whatever the
        // language.
        return QStringLiteral("%1 (erreur %2)")
            .arg(QString::fromLocal8Bit(std::strerror(erreur)))
            .arg(erreur);
    }
}
