#include "session_dossier.h"

#include "log/fiche_qso.h"
#include "log/fichier_log.h"
#include "log/parametres.h"
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"
#include "platform/messages.h"
#include "reference/mairies.h"
#include "reference/prenoms.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
QString Dans(const QString& dossier, const QString& nom) {
    return dossier + QLatin1Char('/') + nom;
}

// Every line a 142-byte record ended by CR LF: what a rewrite of a log
// writes, so the file was complete when the program stopped.
bool Log_Complet(const QByteArray& octets) {
    if (octets.isEmpty() || !octets.endsWith("\r\n"))
        return false;
    bool complet = true;
    Parcourt_Lignes(octets, [&](QByteArrayView l) {
        complet = l.size() == Longueur_Ligne_Log;
        return complet;
    });
    return complet;
}

QString Moment_Texte(const QDateTime& utc) {
    return utc.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
           utc.toString(QStringLiteral("HH:mm"));
}

// Moves a leftover that may be the only copy of a log out of the way of the
// next rewrite; empty when it cannot be moved (it then stays where it is).
QString Met_De_Cote(const QString& dossier, const QString& temporaire, const QDateTime& utc) {
    const QString rangement = Chemin_Sauvegardes(dossier);
    if (!QDir().mkpath(rangement))
        return {};
    const QString base = QStringLiteral("Reste_") + QFileInfo(temporaire).completeBaseName() +
                         QLatin1Char('_') + utc.toString(QStringLiteral("yyyy-MM-dd_HHmm"));
    QString cible = Dans(rangement, base + QStringLiteral(".txt"));
    for (int i = 2; QFileInfo::exists(cible) || QFileInfo(cible).isSymLink(); ++i)
        cible =
            Dans(rangement, base + QLatin1Char('-') + QString::number(i) + QStringLiteral(".txt"));
    if (std::rename(QFile::encodeName(temporaire).constData(),
                    QFile::encodeName(cible).constData()))
        return {};
    return cible;
}

// What stands where the lock goes when it is no file a copy writes: the
// user is told what to remove. None of these is ever removed by the program:
// a folder may hold the user's files, a link points at something else.
QString Refus_Verrou(const QString& chemin) {
    const QFileInfo fi(chemin);
    const QString nom = QDir::toNativeSeparators(chemin);
    const QString seul = QStringLiteral("QEL_VKR ne peut pas démarrer : %1 est %2, à la place du "
                                        "fichier de verrou que QEL_VKR crée lui-même.\r\n");
    if (fi.isSymLink())
        return seul.arg(nom, QStringLiteral("un lien symbolique")) +
               QStringLiteral("Supprimez ce lien (ce vers quoi il mène n'est pas touché), puis "
                              "relancez QEL_VKR.");
    if (fi.isDir())
        return seul.arg(nom, QStringLiteral("un dossier")) +
               QStringLiteral("Déplacez ce dossier ailleurs ou supprimez-le, puis relancez "
                              "QEL_VKR.");
    if (fi.exists() && !fi.isFile())
        return seul.arg(nom, QStringLiteral("un tube nommé ou un périphérique")) +
               QStringLiteral("Supprimez-le, puis relancez QEL_VKR.");
    return {};
}

enum class Verrou_Abime {
    Retire,     // no copy holds it: removed
    Tenu,       // a copy holds it
    Relu,       // it now reads as a lock: a copy has just written it
    Illisible,  // it cannot be opened, so nothing says whether a copy holds it
    Non_Retire, // no copy holds it, but the folder does not let it go
};

// A lock file that does not read as a lock (empty, cut short, garbage) is
// no copy's, unless a copy holds it: every copy keeps an flock(2) on its lock
// file for as long as it runs (QLockFile takes one), older copies too. A copy
// that is starting creates the file, then writes its lines at once: a file
// younger than a second is given that second first.
Verrou_Abime Retire_Verrou_Abime(const QString& chemin) {
    const QByteArray nom = QFile::encodeName(chemin);
    const int fd = ::open(nom.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Verrou_Abime::Relu : Verrou_Abime::Illisible;
    const auto fin = [fd](Verrou_Abime v) {
        ::close(fd);
        return v;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return fin(Verrou_Abime::Illisible);
    using namespace std::chrono;
    const auto ecrit = system_clock::time_point(duration_cast<system_clock::duration>(
        seconds(st.st_mtim.tv_sec) + nanoseconds(st.st_mtim.tv_nsec)));
    const auto age = system_clock::now() - ecrit;
    if (age >= system_clock::duration::zero() && age < seconds(1)) {
        std::this_thread::sleep_for(seconds(1) - age);
        qint64 pid = 0;
        QString machine, programme;
        if (QLockFile(chemin).getLockInfo(&pid, &machine, &programme))
            return fin(Verrou_Abime::Relu);
    }
    // Where flock(2) is not offered, the content alone decides.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return fin(Verrou_Abime::Tenu);
    struct stat ici {};
    if (::lstat(nom.constData(), &ici) != 0)
        return fin(Verrou_Abime::Relu);
    // Replaced meanwhile: that one is judged afresh.
    if (ici.st_dev != st.st_dev || ici.st_ino != st.st_ino)
        return fin(Verrou_Abime::Relu);
    return fin(::unlink(nom.constData()) == 0 ? Verrou_Abime::Retire : Verrou_Abime::Non_Retire);
}

void Propose_Reprise(Contexte& ctx, const QString& indicatif, const QString& reste,
                     int contacts_reste) {
    const QString log = Nom_Fichier_Log(indicatif);
    const QString chemin_log = Dans(ctx.Dossier_Programme, log);
    QString texte =
        QStringLiteral("Le log %1 est absent du dossier %2.").arg(log, ctx.Dossier_Programme);
    if (!reste.isEmpty())
        texte += QStringLiteral("\r\nUn fichier temporaire complet (%1 QSO), laissé par un arrêt "
                                "brutal du programme, est conservé dans %2 sous le nom %3.")
                     .arg(contacts_reste)
                     .arg(Dossier_Sauvegardes, QFileInfo(reste).fileName());
    const QList<Sauvegarde> sauvegardes =
        Liste_Sauvegardes(ctx.Dossier_Programme, Famille_Log(indicatif));
    Resultat r;
    if (!sauvegardes.isEmpty()) {
        const Sauvegarde& s = sauvegardes.first();
        const Apercu_Sauvegarde a = Apercu(ctx.fichiers, s.chemin);
        if (!ctx.messages.Demande(
                texte + QStringLiteral("\r\n\r\nVoulez vous restaurer la dernière sauvegarde du "
                                       "log (du %1 UTC, %2) ?")
                            .arg(Moment_Texte(s.moment), Description(a))))
            return;
        r = Restaure_Sauvegarde(ctx.fichiers, ctx.Dossier_Programme, indicatif, s.chemin,
                                ctx.horloge.Maintenant_UTC());
    } else if (!reste.isEmpty()) {
        if (!ctx.messages.Demande(texte + QStringLiteral("\r\nAucune sauvegarde de ce log "
                                                         "n'existe.\r\n\r\nVoulez vous reprendre "
                                                         "ce fichier temporaire comme log ?")))
            return;
        const auto octets = ctx.fichiers.Lit_Octets(reste);
        r = octets
                ? ctx.fichiers.Reecrit_Octets(chemin_log,
                                              Dans(ctx.Dossier_Programme, Temporaire_Log), *octets)
                : Resultat::Echec(QStringLiteral("Impossible de lire le fichier %1.").arg(reste));
    } else {
        return;
    }
    if (!r)
        ctx.messages.Affiche(r.erreur);
}
} // namespace

QStringList Temporaires_Possibles(const QString& dossier, const QString& indicatif) {
    // The QSL marks, the import and the reports' outputs name theirs in
    // their own folders, above this one.
    const QStringList noms{Temporaire_Log,
                           QStringLiteral("Temporaire4.txt"),
                           Temporaire_Insertion,
                           QStringLiteral("Temporaire_Import.txt"),
                           QStringLiteral("Temporaire_Export.txt"),
                           QStringLiteral("Temporaire_Demandes.txt"),
                           QStringLiteral("Temporaire_QSL_Envoyees.txt"),
                           QStringLiteral("Temporaire_Etiquettes.pdf"),
                           QStringLiteral("Temporaire_Confirmations.txt"),
                           QStringLiteral("Temporaire_Envois.txt"),
                           QStringLiteral("Temporaire_LoTW.adi"),
                           QStringLiteral("Temporaire_Non_Appariees.adi"),
                           QStringLiteral("Temporaire_Annuaire.txt"),
                           QStringLiteral("Contacts_Recus.tmp")};
    QStringList r;
    for (const QString& n : noms)
        r.append(Dans(dossier, n));
    r.append(Dans(Chemin_Sauvegardes(dossier), Temporaire_Sauvegarde));
    QStringList cibles{Dans(dossier, Nom_Liste_Prenoms)};
    if (Indicatif_Station_Valide(indicatif))
        cibles.append(Dans(dossier, Nom_Fichier_Log(indicatif)));
    for (const QString& c : cibles)
        for (const QString& n : noms) {
            const QString t = Temporaire_Pour(c, Dans(dossier, n));
            if (!r.contains(t))
                r.append(t);
        }
    return r;
}

void Range_Temporaires(Contexte& ctx, const QString& indicatif) {
    const QDateTime maintenant = ctx.horloge.Maintenant_UTC();
    const bool station = indicatif != Indicatif_Par_Defaut && Indicatif_Station_Valide(indicatif);
    const bool log_absent =
        station && !QFileInfo::exists(Dans(ctx.Dossier_Programme, Nom_Fichier_Log(indicatif)));
    QString reste;
    int contacts_reste = 0;
    QStringList restes; // why each leftover that stays could not be removed
    for (const QString& t : Temporaires_Possibles(ctx.Dossier_Programme, indicatif)) {
        const QFileInfo fi(t);
        // Only what a rewrite leaves: a plain file or a link, never a folder.
        if (!fi.isSymLink() && !fi.isFile())
            continue;
        if (log_absent && reste.isEmpty() && !fi.isSymLink()) {
            const auto octets = ctx.fichiers.Lit_Octets(t);
            if (octets && Log_Complet(*octets)) {
                contacts_reste = int(octets->count("\r\n"));
                reste = Met_De_Cote(ctx.Dossier_Programme, t, maintenant);
                if (!reste.isEmpty())
                    continue;
                // It could not be moved: left where it is rather than lost.
                reste = t;
                continue;
            }
        }
        if (const Resultat r = ctx.fichiers.Supprime(t); !r)
            restes.append(r.erreur + QStringLiteral("\r\n(%1)").arg(t));
    }
    // Each rewrite through a leftover would fail: say which, and where.
    if (!restes.isEmpty())
        ctx.messages.Affiche(
            (restes.size() == 1
                 ? QStringLiteral("Un fichier temporaire laissé par un arrêt brutal du programme "
                                  "n'a pas pu être effacé :\r\n%1\r\nEffacez-le vous-même : "
                                  "tant qu'il est là, les modifications qui passent par lui "
                                  "échouent.")
                 : QStringLiteral("Des fichiers temporaires laissés par un arrêt brutal du "
                                  "programme n'ont pas pu être effacés :\r\n%1\r\nEffacez-les "
                                  "vous-même : tant qu'ils sont là, les modifications qui "
                                  "passent par eux échouent."))
                .arg(restes.join(QStringLiteral("\r\n"))));
    if (log_absent)
        Propose_Reprise(ctx, indicatif, reste, contacts_reste);
}

void Signale_Listes(Contexte& ctx) {
    if (const QString avis = Avis_Liste_Mairies(ctx.fichiers, ctx.Dossier_Programme);
        !avis.isEmpty())
        ctx.messages.Affiche(avis);
    if (const QString refus = Refus_Lecture(Dans(ctx.Dossier_Programme, Nom_Liste_Prenoms));
        !refus.isEmpty())
        ctx.messages.Affiche(refus + QStringLiteral("\r\nLes prénoms des correspondants ne seront "
                                                    "ni retrouvés ni mémorisés."));
}

Session_Dossier::Session_Dossier(Contexte& ctx, std::unique_ptr<QLockFile> verrou)
    : verrou_(std::move(verrou)), sauvegardes_(ctx) {}

Session_Dossier::~Session_Dossier() {
    sauvegardes_.Fermeture();
}

std::unique_ptr<Session_Dossier> Ouvre_Dossier_Programme(Contexte& ctx) {
    const QString chemin_verrou = Dans(ctx.Dossier_Programme, Nom_Verrou);
    // Looked at before QLockFile reads it: a named pipe there would hold the
    // start for ever.
    if (const QString refus = Refus_Verrou(chemin_verrou); !refus.isEmpty()) {
        ctx.messages.Affiche(refus);
        return nullptr;
    }
    auto verrou = std::make_unique<QLockFile>(chemin_verrou);
    // A run lasts hours: age says nothing. The lock is stale only when the
    // copy that wrote it is gone (its process ended, or the machine restarted).
    verrou->setStaleLockTime(0);
    const QString sans_verrou =
        QStringLiteral("Le dossier %1 ne peut pas être réservé à ce "
                       "QEL_VKR (droits d'écriture ?).\r\nVérifiez qu'aucun "
                       "autre QEL_VKR n'y est ouvert.")
            .arg(ctx.Dossier_Programme);
    for (bool abime_vu = false; !verrou->tryLock(0);) {
        if (verrou->error() != QLockFile::LockFailedError) {
            // A folder the user cannot write: no copy can change anything
            // there, so the program still opens and each change says why it
            // fails.
            ctx.messages.Affiche(sans_verrou);
            verrou.reset();
            break;
        }
        qint64 pid = 0;
        QString machine, programme;
        // QLockFile has judged a lock it can read; one it cannot read is
        // judged here, once.
        if (!verrou->getLockInfo(&pid, &machine, &programme) && !abime_vu) {
            abime_vu = true;
            const Verrou_Abime v = Retire_Verrou_Abime(chemin_verrou);
            if (v == Verrou_Abime::Retire || v == Verrou_Abime::Relu)
                continue;
            if (v == Verrou_Abime::Non_Retire) {
                ctx.messages.Affiche(sans_verrou);
                verrou.reset();
                break;
            }
            if (v == Verrou_Abime::Illisible) {
                ctx.messages.Affiche(
                    QStringLiteral("Le fichier de verrou %1 ne peut pas être lu.\r\nSi aucun "
                                   "QEL_VKR n'est ouvert sur ce dossier, supprimez ce fichier, "
                                   "puis relancez QEL_VKR.")
                        .arg(QDir::toNativeSeparators(chemin_verrou)));
                return nullptr;
            }
        }
        QString texte = QStringLiteral("QEL_VKR est déjà ouvert sur ces fichiers (dossier "
                                       "%1).\r\nUtilisez la fenêtre déjà ouverte : un seul "
                                       "QEL_VKR à la fois peut travailler dans ce dossier.")
                            .arg(ctx.Dossier_Programme);
        if (!machine.isEmpty() && machine != QSysInfo::machineHostName())
            texte += QStringLiteral("\r\n(Il est ouvert sur l'ordinateur %1.)").arg(machine);
        ctx.messages.Affiche(texte);
        return nullptr;
    }
    Range_Temporaires(ctx, Lit_Indicatif_Station(ctx.reglages));
    Signale_Listes(ctx);
    return std::make_unique<Session_Dossier>(ctx, std::move(verrou));
}
