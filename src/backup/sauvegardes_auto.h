#pragma once
#include "sauvegardes.h"

#include "platform/contexte.h"
#include "platform/fichiers_texte.h"

#include <QDate>
#include <QHash>
#include <QSet>

// The automatic backups: before the first change of each UTC day of a log
// or of the first-name list (the current station's log and the list are
// then copied together), and at the close for whatever changed. A backup
// that fails is told once and never stops the change the user asked for.
class Sauvegardes_Auto final : public Suivi_Fichiers {
public:
    explicit Sauvegardes_Auto(Contexte& ctx);
    ~Sauvegardes_Auto() override;
    Sauvegardes_Auto(const Sauvegardes_Auto&) = delete;
    Sauvegardes_Auto& operator=(const Sauvegardes_Auto&) = delete;

    void Avant_Changement(const QString& chemin) override;
    void Apres_Changement(const QString& chemin, bool fait) override;

    // The backups of the close: every file changed since the start.
    void Fermeture();

private:
    // The family of a file the backups follow; nullopt for any other.
    std::optional<Famille_Sauvegarde> Famille_De(const QString& chemin) const;
    void Sauvegarde(const Famille_Sauvegarde& famille, bool du_jour);

    Contexte& ctx_;
    QHash<QString, QDate> jour_fait_; // source name -> UTC day of this run's backup
    QHash<QString, Famille_Sauvegarde> changes_;
    bool en_cours_ = false; // the backups' own writes are no user change
    bool signale_ = false;  // a failure was told; told again only after a success
};
