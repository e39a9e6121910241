/*
 * Reads, appends to, replaces and deletes files with POSIX calls, and turns the errno of a failure
 * into a French message. Lit_Lignes goes through Lit_Octets and Decoupe_Lignes; Reecrit and
 * Reecrit_Octets both end in Reecrit_Flux, which fills a temporary file and renames it over the
 * target. A change is first checked for refusal, then framed by one Previens_Avant and one
 * Previens_Apres, on success and failure alike. These steps share errno, so it must be read before
 * a follower or a clean-up call can overwrite it.
 */
#include "fichiers_texte.h"

#include "raisons_systeme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString Nom(const QString& chemin) {
    return QFileInfo(chemin).fileName();
}

QString Raison(int erreur) {
    return Raison_Systeme(erreur);
}

// A rename is an entry in the folder, so the folder needs its own fsync to keep it through a power
// cut. Errors are ignored: the new file is already in place by then.
void Synchronise_Dossier(const QString& chemin) {
    const QByteArray dossier = QFile::encodeName(QFileInfo(chemin).absolutePath());
    const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// What a write must know of the file it is about to change.
struct Etat_Cible {
    bool existe = false;
    struct stat st {};
    int erreur = 0; // errno of a stat that failed for another reason than absence
};

// stat follows links, so a link whose target is missing counts as an absent file, not as an error.
Etat_Cible Etat_De(const QByteArray& chemin) {
    Etat_Cible e;
    if (::stat(chemin.constData(), &e.st) == 0)
        e.existe = true;
    else if (errno != ENOENT)
        e.erreur = errno;
    return e;
}

// Mode bits first: root may write anything, but 0444 still says "hands off".
bool Lecture_Seule(const Etat_Cible& e, const QByteArray& chemin) {
    // Mode 0444 has none of the 0222 bits and is refused at once; 0644 passes the first test, and
    // access then tells whether this user may write. Needs a filled `st`, hence the `existe` test
    // in Refus before the call.
    return (e.st.st_mode & 0222) == 0 || ::access(chemin.constData(), W_OK) != 0;
}

// The refusals shared by every write; an empty text when the write may go on.
QString Refus(const Etat_Cible& e, const QByteArray& chemin, const QString& nom,
              const QString& suite) {
    if (e.erreur)
        return QStringLiteral("Impossible d'accéder au fichier %1 :\r\n%2\r\n%3")
            .arg(nom, Raison(e.erreur), suite);
    if (!e.existe)
        return {};
    if (!S_ISREG(e.st.st_mode))
        return QStringLiteral("Le fichier %1 n'est pas un fichier ordinaire (c'est un dossier ou "
                              "un périphérique).\r\n%2")
            .arg(nom, suite);
    if (Lecture_Seule(e, chemin))
        return QStringLiteral("Le fichier %1 est en lecture seule.\r\n%2").arg(nom, suite);
    return {};
}

const QString Pas_Modifie = QStringLiteral("Le fichier n'a pas été modifié.");
const QString Rien_Enregistre = QStringLiteral("Rien n'a été enregistré.");

// Works on the temporary file's descriptor, before the rename, so the target never appears under
// its name with other rights. The mask 07777 keeps the permission bits and drops the file type.
void Garde_Proprietaire(int fd, const struct stat& st) {
    // Only root may give a file away; a group the user belongs to is still kept.
    if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
        ::fchown(fd, st.st_uid, st.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), st.st_gid);
    // After chown, which may clear some bits.
    ::fchmod(fd, st.st_mode & 07777);
}
} // namespace

QString Chemin_Reel(const QString& chemin) {
    QString courant = QFileInfo(chemin).absoluteFilePath();
    // The bound ends a loop of links; the path reached by then is returned. canonicalFilePath
    // would not do here, as it gives an empty text when the final target does not exist.
    for (int i = 0; i < 40; ++i) {
        const QFileInfo fi(courant);
        if (!fi.isSymLink())
            return courant;
        const QByteArray nom = QFile::encodeName(courant);
        char lu[4096];
        // readlink adds no terminating zero, so the length `n` is what delimits the text.
        const ssize_t n = ::readlink(nom.constData(), lu, sizeof lu - 1);
        if (n <= 0)
            return courant;
        const QString vers = QFile::decodeName(QByteArray(lu, n));
        // A relative target counts from the link's own folder: /a/liste.txt pointing to ../b/x.txt
        // gives /b/x.txt.
        courant =
            QDir::cleanPath(QDir::isAbsolutePath(vers) ? vers : fi.absolutePath() + '/' + vers);
    }
    return courant;
}

QString Temporaire_Pour(const QString& cible, const QString& temporaire) {
    const QString reel = Chemin_Reel(cible);
    if (reel == QFileInfo(cible).absoluteFilePath())
        return temporaire;
    // rename cannot cross file systems, so the temporary must lie in the real file's folder. With
    // /b/x.txt as the real file and a temporary named liste.tmp, this gives /b/.x.txt.liste.tmp.
    const QFileInfo fi(reel);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QLatin1Char('.') +
           Nom(temporaire);
}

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

QString Message_Lecture_Impossible(const QString& nom_fichier, const QString& suite) {
    const QString m = QStringLiteral("Impossible de lire le fichier %1.").arg(nom_fichier);
    return suite.isEmpty() ? m : m + QStringLiteral("\r\n") + suite;
}

QList<QByteArray> Decoupe_Lignes(const QByteArray& contenu) {
    QList<QByteArray> lignes;
    // Merely sizes the first allocation; the list grows by itself when lines are shorter than
    // that.
    lignes.reserve(contenu.size() / 144 + 1);
    Parcourt_Lignes(contenu, [&](QByteArrayView l) {
        // The view points into `contenu`, so each line is copied to outlive it.
        lignes.append(l.toByteArray());
        return true;
    });
    return lignes;
}

// Followers are not owned: one must be withdrawn with Retire_Suivi before it is destroyed. Adding
// it twice has no effect, so it hears of each change once.
void Fichiers_Texte::Ajoute_Suivi(Suivi_Fichiers* suivi) {
    if (!suivis_.contains(suivi))
        suivis_.append(suivi);
}

void Fichiers_Texte::Retire_Suivi(Suivi_Fichiers* suivi) {
    suivis_.removeAll(suivi);
}

QString Fichiers_Texte::Fin_Groupe(bool fait) {
    // Groups nest: after two Debut_Groupe the first call goes from 2 to 1 and returns nothing, the
    // second reaches 0 and tells the followers. They receive the `fait` of that outermost call
    // alone. Without an open group the count stays at 0 and the followers are still told.
    if (groupe_ > 0 && --groupe_ > 0)
        return {};
    QStringList r;
    for (Suivi_Fichiers* s : QList<Suivi_Fichiers*>(suivis_))
        if (const QString t = s->Fin_Groupe(fait); !t.isEmpty())
            r.append(t);
    return r.join(QStringLiteral("\r\n\r\n"));
}

void Fichiers_Texte::Previens_Avant(const QString& chemin) const {
    // Loops over a copy of the list, so a follower may add or withdraw one during the call.
    for (Suivi_Fichiers* s : QList<Suivi_Fichiers*>(suivis_))
        s->Avant_Changement(chemin);
}

void Fichiers_Texte::Previens_Apres(const QString& chemin, bool fait) const {
    for (Suivi_Fichiers* s : QList<Suivi_Fichiers*>(suivis_))
        s->Apres_Changement(chemin, fait);
}

QString Refus_Lecture(const QString& chemin) {
    struct stat st {};
    // A path that cannot be examined also gives an empty text, so an empty result does not mean
    // the file can be read.
    if (::stat(QFile::encodeName(chemin).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    const QString sorte = S_ISDIR(st.st_mode)    ? QStringLiteral("un dossier")
                          : S_ISFIFO(st.st_mode) ? QStringLiteral("un tube nommé")
                          : S_ISSOCK(st.st_mode) ? QStringLiteral("une socket")
                                                 : QStringLiteral("un périphérique");
    return QStringLiteral("Le fichier %1 n'est pas un fichier ordinaire (c'est %2) : QEL_VKR ne "
                          "peut pas le lire.")
        .arg(QDir::toNativeSeparators(chemin), sorte);
}

std::optional<QByteArray> Fichiers_Texte::Lit_Octets(const QString& chemin) const {
    const QByteArray nom_c = QFile::encodeName(chemin);
    // Only plain files are read: opening a named pipe waits for a writer that
    // never comes, a device never ends. What stands there is looked at first,
    // and the open itself never waits, in case it was swapped in between.
    struct stat st {};
    if (::stat(nom_c.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    const int fd = ::open(nom_c.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    // Checked again on the descriptor, which can no longer change to another file, unlike the
    // path.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QByteArray contenu;
    // The extra byte leaves room for the read that finds the end: a file of 100 bytes gets a
    // buffer of 101, the first read fills 100 and the second returns 0 without any growth. It also
    // keeps the buffer of an empty file from having size 0, which doubling could not enlarge.
    contenu.resize(qsizetype(st.st_size) + 1);
    qsizetype lu = 0;
    for (;;) {
        // Reached when the file holds more than stat announced, for instance because it is
        // growing.
        if (lu == contenu.size())
            contenu.resize(contenu.size() * 2);
        const ssize_t n = ::read(fd, contenu.data() + lu, size_t(contenu.size() - lu));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        lu += n;
    }
    ::close(fd);
    // Drops the unused tail of the buffer, which would otherwise pass for content.
    contenu.truncate(lu);
    return contenu;
}

std::optional<QList<QByteArray>> Fichiers_Texte::Lit_Lignes(const QString& chemin) const {
    const auto contenu = Lit_Octets(chemin);
    if (!contenu)
        return std::nullopt;
    // An empty file gives an empty list, which callers can tell from the nullopt of a failed read.
    return Decoupe_Lignes(*contenu);
}

bool Fichiers_Texte::Existe(const QString& chemin) const {
    return QFileInfo(chemin).isFile();
}

bool Fichiers_Texte::Ecrit_Octets(int fd, const QByteArray& octets) {
    const char* p = octets.constData();
    qsizetype reste = octets.size();
    while (reste > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
        // interrupted by a signal is simply made again.
        const ssize_t n = ::write(fd, p, size_t(reste));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of 0 sets no errno, yet callers build their message from it, so a value is
            // supplied here.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        p += n;
        reste -= n;
    }
    return true;
}

bool Fichiers_Texte::Synchronise(int fd) {
    return ::fsync(fd) == 0;
}

bool Fichiers_Texte::Renomme(const QString& de, const QString& vers) {
    // rename replaces an existing `vers` in one step: a reader finds the old file or the new one,
    // never a mix.
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(vers).constData()) == 0;
}

bool Fichiers_Texte::Tronque(int fd, qint64 taille) {
    return ::ftruncate(fd, off_t(taille)) == 0;
}

Resultat Fichiers_Texte::Ecrit_Lignes(const QString& chemin, const QList<QByteArray>& lignes) {
    const QByteArray nom_c = QFile::encodeName(chemin);
    const QString refus = Refus(Etat_De(nom_c), nom_c, Nom(chemin), Pas_Modifie);
    if (!refus.isEmpty())
        return Resultat::Echec(refus);
    // Comes after the refusals, so followers hear nothing of a write that was never tried.
    Previens_Avant(chemin);
    const int fd = ::open(nom_c.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int e = errno;
        Previens_Apres(chemin, false);
        return Resultat::Echec(QStringLiteral("Impossible de créer le fichier %1 :\r\n%2")
                                   .arg(Nom(chemin), Raison(e)));
    }
    const bool ok = Ecrit_Octets(fd, Joint_Lignes(lignes)) && Synchronise(fd);
    // The && above stops at the first failure, so this is the errno of the step that failed; it
    // has no meaning when `ok` is true.
    int e = errno;
    const bool ferme = ::close(fd) == 0;
    // Read before the followers run: their own writes set errno again.
    if (ok && !ferme)
        e = errno;
    // True even when the write failed: O_TRUNC had already emptied the file, so it is no longer as
    // it was.
    Previens_Apres(chemin, true);
    if (!ok || !ferme)
        return Resultat::Echec(QStringLiteral("Impossible d'écrire le fichier %1 :\r\n%2")
                                   .arg(Nom(chemin), Raison(e)));
    return Resultat::Succes();
}

Resultat Fichiers_Texte::Ajoute_Ligne(const QString& chemin, const QByteArray& ligne) {
    const QByteArray nom_c = QFile::encodeName(chemin);
    const QString nom = Nom(chemin);
    const QString refus = Refus(Etat_De(nom_c), nom_c, nom, Rien_Enregistre);
    if (!refus.isEmpty())
        return Resultat::Echec(refus);
    Previens_Avant(chemin);
    // Read and write: the last byte tells whether the last line was ended.
    const int fd = ::open(nom_c.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int e = errno;
        Previens_Apres(chemin, false);
        return Resultat::Echec(
            QStringLiteral("Impossible d'ouvrir le fichier %1 :\r\n%2").arg(nom, Raison(e)));
    }
    struct stat st {};
    // The path was checked before the open; this looks at what was really opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Previens_Apres(chemin, false);
        return Resultat::Echec(QStringLiteral("Le fichier %1 n'est pas un fichier ordinaire.\r\n%2")
                                   .arg(nom, Rien_Enregistre));
    }
    // Serves twice: to find the last byte, and as the length to return to if the write fails.
    const qint64 avant = st.st_size;
    QByteArray octets;
    octets.reserve(ligne.size() + 4);
    // Starting from a line end means that an empty file, or a last byte that cannot be read, gets
    // no extra CR LF. A file holding "ab" that receives "cd" gets CR LF, "cd", CR LF, sent as one
    // buffer.
    char dernier = '\n';
    if (avant > 0 && ::pread(fd, &dernier, 1, off_t(avant - 1)) == 1 && dernier != '\n' &&
        dernier != '\r')
        octets.append("\r\n", 2); // a line mended by hand without its end keeps its bytes
    octets.append(ligne);
    octets.append("\r\n", 2);
    if (Ecrit_Octets(fd, octets) && Synchronise(fd)) {
        const bool ferme = ::close(fd) == 0;
        const int e = errno; // before the followers, whose writes set it again
        Previens_Apres(chemin, true);
        if (ferme)
            return Resultat::Succes();
        return Resultat::Echec(
            QStringLiteral("Impossible d'écrire dans le fichier %1 :\r\n%2").arg(nom, Raison(e)));
    }
    // Kept before the cut and the flush below, which may set errno again.
    const int e = errno;
    // A half-written line would corrupt the log: cut back to what it was, and
    // look at the size afterwards rather than trust the cut.
    const bool coupe = Tronque(fd, avant);
    ::fsync(fd);
    struct stat apres {};
    const bool remis = coupe && ::fstat(fd, &apres) == 0 && apres.st_size == avant;
    ::close(fd);
    // A file put back to its former length counts as unchanged; if the cut failed, followers are
    // told that it did change.
    Previens_Apres(chemin, !remis);
    QString message =
        QStringLiteral("Impossible d'écrire dans le fichier %1 :\r\n%2\r\n").arg(nom, Raison(e));
    if (remis)
        message += Rien_Enregistre;
    else
        message += QStringLiteral("Le fichier n'a pas pu être remis à sa taille d'avant (%1 "
                                  "octets) : sa dernière ligne est incomplète, retirez-la avant "
                                  "de continuer.")
                       .arg(avant);
    return Resultat::Echec(message);
}

Resultat Fichiers_Texte::Reecrit(const QString& cible, const QString& temporaire,
                                 const QList<QByteArray>& lignes) {
    return Reecrit_Octets(cible, temporaire, Joint_Lignes(lignes));
}

Resultat Fichiers_Texte::Reecrit_Octets(const QString& cible, const QString& temporaire,
                                        const QByteArray& contenu) {
    return Reecrit_Flux(cible, temporaire,
                        [&contenu](const Ecrivain& ecrit) { return ecrit(contenu); });
}

Resultat Fichiers_Texte::Reecrit_Flux(const QString& cible, const QString& temporaire,
                                      const std::function<bool(const Ecrivain&)>& produit) {
    // Followers and messages use the name the caller gave, while the file work is done on the real
    // file behind it.
    const QString reel = Chemin_Reel(cible);
    const QByteArray reel_c = QFile::encodeName(reel);
    const Etat_Cible etat = Etat_De(reel_c);
    const QString refus = Refus(etat, reel_c, Nom(cible), Pas_Modifie);
    if (!refus.isEmpty())
        return Resultat::Echec(refus);
    const QString tmp = Temporaire_Pour(cible, temporaire);
    const QByteArray tmp_c = QFile::encodeName(tmp);
    // `cree` says whether the temporary was made by this call; when the exclusive open failed,
    // there is nothing of ours to remove. Callers work out `raison` before any close, since close
    // and unlink can change errno.
    const auto echec = [&](const QString& raison, bool cree) {
        if (cree)
            ::unlink(tmp_c.constData());
        Previens_Apres(cible, false);
        return Resultat::Echec(
            QStringLiteral("Impossible de mettre à jour le fichier %1 :\r\n%2\r\n%3")
                .arg(Nom(cible), raison, Pas_Modifie));
    };
    Previens_Avant(cible);
    // A leftover (or a planted link) is removed, never opened: the file is
    // made anew, and a link there is not followed.
    ::unlink(tmp_c.constData());
    // O_EXCL refuses a name that exists again since the unlink. When replacing a file, 0600 keeps
    // the content from other users until Garde_Proprietaire copies the real mode; a new file gets
    // 0666 less the umask.
    const int fd = ::open(tmp_c.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          etat.existe ? 0600 : 0666);
    if (fd < 0)
        return echec(Raison(errno), false);
    // A false from `produit` gives up the whole rewrite; the pieces already written went to the
    // temporary, so the target has not been touched.
    if (!produit([this, fd](const QByteArray& piece) { return Ecrit_Octets(fd, piece); })) {
        const QString r = Raison(errno);
        ::close(fd);
        return echec(r, true);
    }
    // Done before the flush, so that the owner and mode reach the disk along with the content.
    if (etat.existe)
        Garde_Proprietaire(fd, etat.st);
    // Must precede the rename: otherwise a power cut could leave the target's name on a file whose
    // content never reached the disk.
    if (!Synchronise(fd)) {
        ::close(fd);
        return echec(QStringLiteral("écriture sur le disque impossible"), true);
    }
    // close can report a late write error, and this is the last moment when the old file is still
    // in place.
    if (::close(fd) != 0)
        return echec(Raison(errno), true);
    if (!Renomme(tmp, reel))
        return echec(QStringLiteral("remplacement impossible"), true);
    Synchronise_Dossier(reel);
    Previens_Apres(cible, true);
    return Resultat::Succes();
}

bool Fichiers_Texte::Retire(const QString& chemin) {
    return ::unlink(QFile::encodeName(chemin).constData()) == 0;
}

Resultat Fichiers_Texte::Supprime(const QString& chemin) {
    const QFileInfo fi(chemin);
    // exists() follows links, so a link to a missing file would look absent; testing the link
    // itself lets it be removed.
    if (!fi.isSymLink() && !fi.exists())
        return Resultat::Succes();
    Previens_Avant(chemin);
    // A folder is never removed here (unlink refuses it).
    const bool fait = Retire(chemin);
    const int e = errno;
    Previens_Apres(chemin, fait);
    if (fait)
        return Resultat::Succes();
    return Resultat::Echec(QStringLiteral("Impossible de supprimer le fichier %1 :\r\n%2")
                               .arg(Nom(chemin), Raison(e)));
}

// Followers are not told of a change of rights. chmod follows a link and acts on the file it
// points to.
bool Fichiers_Texte::Change_Droits(const QString& chemin, unsigned mode) {
    return ::chmod(QFile::encodeName(chemin).constData(), mode_t(mode)) == 0;
}
