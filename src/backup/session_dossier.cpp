#include "session_dossier.h"

#include "log/fiche_qso.h"
#include "log/fichier_log.h"
#include "log/parametres.h"
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"
#include "platform/messages.h"
#include "reference/prenoms.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <cstdio>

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
                                       "log (du %1 UTC, %2 QSO) ?")
                            .arg(Moment_Texte(s.moment))
                            .arg(a.contacts)))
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
    const QStringList noms{Temporaire_Log, QStringLiteral("Temporaire4.txt"), Temporaire_Insertion};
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
        QFile::remove(t);
    }
    if (log_absent)
        Propose_Reprise(ctx, indicatif, reste, contacts_reste);
}

Session_Dossier::Session_Dossier(Contexte& ctx, std::unique_ptr<QLockFile> verrou)
    : verrou_(std::move(verrou)), sauvegardes_(ctx) {}

Session_Dossier::~Session_Dossier() {
    sauvegardes_.Fermeture();
}

std::unique_ptr<Session_Dossier> Ouvre_Dossier_Programme(Contexte& ctx) {
    auto verrou = std::make_unique<QLockFile>(Dans(ctx.Dossier_Programme, Nom_Verrou));
    // A run lasts hours: age says nothing. The lock is stale only when the
    // copy that wrote it is gone (its process ended, or the machine restarted).
    verrou->setStaleLockTime(0);
    if (!verrou->tryLock(0)) {
        if (verrou->error() == QLockFile::LockFailedError) {
            qint64 pid = 0;
            QString machine, programme;
            verrou->getLockInfo(&pid, &machine, &programme);
            QString texte = QStringLiteral("QEL_VKR est déjà ouvert sur ces fichiers (dossier "
                                           "%1).\r\nUtilisez la fenêtre déjà ouverte : un seul "
                                           "QEL_VKR à la fois peut travailler dans ce dossier.")
                                .arg(ctx.Dossier_Programme);
            if (!machine.isEmpty() && machine != QSysInfo::machineHostName())
                texte += QStringLiteral("\r\n(Il est ouvert sur l'ordinateur %1.)").arg(machine);
            ctx.messages.Affiche(texte);
            return nullptr;
        }
        // A folder the user cannot write: no copy can change anything there,
        // so the program still opens and each change says why it fails.
        ctx.messages.Affiche(QStringLiteral("Le dossier %1 ne peut pas être réservé à ce "
                                            "QEL_VKR (droits d'écriture ?).\r\nVérifiez qu'aucun "
                                            "autre QEL_VKR n'y est ouvert.")
                                 .arg(ctx.Dossier_Programme));
        verrou.reset();
    }
    Range_Temporaires(ctx, Lit_Indicatif_Station(ctx.reglages));
    return std::make_unique<Session_Dossier>(ctx, std::move(verrou));
}
