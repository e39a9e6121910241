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

void Sauvegardes_Auto::Sauvegarde(const Famille_Sauvegarde& famille, bool du_jour) {
    const QDateTime maintenant = ctx_.horloge.Maintenant_UTC();
    if (du_jour && jour_fait_.value(famille.source) == maintenant.date())
        return;
    en_cours_ = true;
    const Issue_Sauvegarde issue =
        Sauvegarde_Fichier(ctx_.fichiers, ctx_.Dossier_Programme, famille, maintenant);
    en_cours_ = false;
    if (issue.resultat) {
        jour_fait_.insert(famille.source, maintenant.date());
        signale_ = false;
        return;
    }
    // Tried again at the next change, silently until one succeeds.
    if (signale_)
        return;
    signale_ = true;
    ctx_.messages.Affiche(issue.resultat.erreur +
                          QStringLiteral("\r\n\r\nVos QSO sont enregistrés normalement, mais sans "
                                         "sauvegarde pour l'instant."));
}

void Sauvegardes_Auto::Avant_Changement(const QString& chemin) {
    if (en_cours_)
        return;
    const auto famille = Famille_De(chemin);
    if (!famille)
        return;
    // The log and the list change together at each commit: copy both as they were.
    Sauvegarde(*famille, true);
    if (famille->source != Nom_Liste_Prenoms)
        Sauvegarde(Famille_Prenoms(), true);
    else if (ctx_.Indicatif_Station != Indicatif_Par_Defaut)
        Sauvegarde(Famille_Log(ctx_.Indicatif_Station), true);
}

void Sauvegardes_Auto::Apres_Changement(const QString& chemin, bool fait) {
    if (en_cours_ || !fait)
        return;
    if (const auto famille = Famille_De(chemin))
        changes_.insert(famille->source, *famille);
}

void Sauvegardes_Auto::Fermeture() {
    const auto changes = std::exchange(changes_, {});
    for (const Famille_Sauvegarde& f : changes)
        Sauvegarde(f, false);
}
