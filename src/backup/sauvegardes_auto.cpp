/*
 * Backs up the log and the first-name list around the changes made to them. Avant_Changement reads
 * the files into preparees_ before a write; Apres_Changement, or Fin_Groupe after several writes,
 * stores those bytes if the change took place. jour_fait_ keeps this to one successful backup a
 * day for each file. Fermeture then copies the files changed since, as they stand. Conclut turns
 * the failures gathered in a Bilan into one message.
 */
#include "sauvegardes_auto.h"

#include "log/parametres.h"
#include "platform/horloge.h"
#include "platform/messages.h"
#include "reference/prenoms.h"

#include <QDir>
#include <QFileInfo>

Sauvegardes_Auto::Sauvegardes_Auto(Contexte& ctx) : ctx_(ctx) {
    ctx_.fichiers.Ajoute_Suivi(this);
}

Sauvegardes_Auto::~Sauvegardes_Auto() {
    ctx_.fichiers.Retire_Suivi(this);
}

// Only files directly in the program folder have a family, so the copies in its subfolder do not.
// "F4ABC_VKR.log" loses "_VKR.log" and leaves F4ABC, which must be a valid callsign.
std::optional<Famille_Sauvegarde> Sauvegardes_Auto::Famille_De(const QString& chemin) const {
    const QFileInfo fi(chemin);
    if (QDir::cleanPath(fi.absolutePath()) !=
        QDir::cleanPath(QFileInfo(ctx_.Dossier_Programme).absoluteFilePath()))
        return std::nullopt;
    const QString nom = fi.fileName();
    if (nom == Nom_Liste_Prenoms)
        return Famille_Prenoms();
    static const QString fin = QStringLiteral("_VKR.log");
    if (nom.endsWith(fin)) {
        const QString indicatif = nom.chopped(fin.size());
        if (Indicatif_Station_Valide(indicatif))
            return Famille_Log(indicatif);
    }
    return std::nullopt;
}

void Sauvegardes_Auto::Prepare(const Famille_Sauvegarde& famille) {
    const QDateTime maintenant = ctx_.horloge.Maintenant_UTC();
    // A file not yet backed up has no date in the map, and an invalid date never equals today's.
    if (jour_fait_.value(famille.source) == maintenant.date())
        return;
    for (const Preparee& p : preparees_)
        if (p.famille.source == famille.source)
            return; // the first read of the change holds the file as it was
    const QString source = ctx_.Chemin(famille.source);
    if (!ctx_.fichiers.Existe(source))
        return;
    // An unreadable file is added too, without contents: Ecrit reports it once the change is made.
    preparees_.append({famille, ctx_.fichiers.Lit_Octets(source), Droits_De(source), maintenant});
}

void Sauvegardes_Auto::Ecrit(const Preparee& p, Bilan& bilan) {
    if (!p.contenu) {
        bilan.echecs.append(
            Echec_Sauvegarde(p.famille, QStringLiteral("le fichier est illisible.")).erreur);
        return;
    }
    // While this is set, Avant_Changement and Apres_Changement return at once, so writing a backup
    // does not start another.
    en_cours_ = true;
    const Issue_Sauvegarde issue = Sauvegarde_Contenu(ctx_.fichiers, ctx_.Dossier_Programme,
                                                      p.famille, *p.contenu, p.droits, p.moment);
    en_cours_ = false;
    if (!issue.resultat) {
        bilan.echecs.append(issue.resultat.erreur);
        return;
    }
    // Only a success marks the day, and it is the day the bytes were read, even if midnight has
    // passed since.
    jour_fait_.insert(p.famille.source, p.moment.date());
    ++bilan.faites;
    if (!issue.elagage.isEmpty())
        bilan.elagages.append(issue.elagage);
}

// One failure makes the whole round a failed one, even if another file was copied. A round with
// neither failure nor copy leaves signale_ as it was.
QString Sauvegardes_Auto::Conclut(const Bilan& bilan) {
    QStringList dire;
    if (!bilan.echecs.isEmpty()) {
        // Tried again at the next change, silently until one succeeds.
        if (!signale_)
            dire.append(bilan.echecs.join(QStringLiteral("\r\n")) +
                        QStringLiteral("\r\n\r\nVos QSO sont enregistrés normalement, mais sans "
                                       "sauvegarde pour l'instant."));
        signale_ = true;
    } else if (bilan.faites > 0) {
        signale_ = false;
    }
    if (!bilan.elagages.isEmpty() && !elagage_signale_) {
        elagage_signale_ = true;
        dire.append(bilan.elagages.first());
    }
    return dire.join(QStringLiteral("\r\n\r\n"));
}

QString Sauvegardes_Auto::Ecrit_Preparees(bool fait) {
    // Emptied in both cases, so the next change reads the files afresh.
    const QList<Preparee> preparees = std::exchange(preparees_, {});
    if (!fait)
        return {}; // the file is as it was: its backup is still due
    Bilan bilan;
    for (const Preparee& p : preparees)
        Ecrit(p, bilan);
    return Conclut(bilan);
}

// Copies the file as it is now, without looking at jour_fait_: the day's first backup holds the
// state before the changes, this one the state after them.
void Sauvegardes_Auto::Sauvegarde(const Famille_Sauvegarde& famille) {
    const QString source = ctx_.Chemin(famille.source);
    if (!ctx_.fichiers.Existe(source))
        return;
    Bilan bilan;
    Ecrit({famille, ctx_.fichiers.Lit_Octets(source), Droits_De(source),
           ctx_.horloge.Maintenant_UTC()},
          bilan);
    if (const QString dire = Conclut(bilan); !dire.isEmpty())
        ctx_.messages.Affiche(dire);
}

void Sauvegardes_Auto::Avant_Changement(const QString& chemin) {
    if (en_cours_)
        return;
    const auto famille = Famille_De(chemin);
    if (!famille)
        return;
    // The log and the list change together at each commit: copy both as they were.
    Prepare(*famille);
    if (famille->source != Nom_Liste_Prenoms)
        Prepare(Famille_Prenoms());
    else if (ctx_.Indicatif_Station != Indicatif_Par_Defaut)
        Prepare(Famille_Log(ctx_.Indicatif_Station));
}

void Sauvegardes_Auto::Apres_Changement(const QString& chemin, bool fait) {
    if (en_cours_)
        return;
    if (fait)
        if (const auto famille = Famille_De(chemin))
            changes_.insert(famille->source, *famille);
    // Within a change of several writes, the copies wait for its end.
    if (ctx_.fichiers.En_Groupe())
        return;
    if (const QString dire = Ecrit_Preparees(fait); !dire.isEmpty())
        ctx_.messages.Affiche(dire);
}

QString Sauvegardes_Auto::Fin_Groupe(bool fait) {
    // The message is returned, not shown as in Apres_Changement: showing it is left to the caller.
    return Ecrit_Preparees(fait);
}

void Sauvegardes_Auto::Fermeture() {
    // Taken out of the map first, so a second call without new changes does nothing.
    const auto changes = std::exchange(changes_, {});
    for (const Famille_Sauvegarde& f : changes)
        Sauvegarde(f);
}
