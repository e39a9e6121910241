#pragma once
#include "sauvegardes.h"

#include "platform/contexte.h"
#include "platform/fichiers_texte.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

// The automatic backups: of the first change of each UTC day of a log or of
// the first-name list (the current station's log and the list are then
// copied together), and at the close for whatever changed. The files are
// read as they stand before the change, and their copies written once it
// is made: a change never fails for the room its backup took, and a change
// that failed makes no backup. A backup that fails is told once and never
// stops the change the user asked for.
class Sauvegardes_Auto final : public Suivi_Fichiers {
public:
    explicit Sauvegardes_Auto(Contexte& ctx);
    ~Sauvegardes_Auto() override;
    Sauvegardes_Auto(const Sauvegardes_Auto&) = delete;
    Sauvegardes_Auto& operator=(const Sauvegardes_Auto&) = delete;

    void Avant_Changement(const QString& chemin) override;
    void Apres_Changement(const QString& chemin, bool fait) override;
    QString Fin_Groupe(bool fait) override;

    // The backups of the close: every file changed since the start.
    void Fermeture();

private:
    // The family of a file the backups follow; nullopt for any other.
    std::optional<Famille_Sauvegarde> Famille_De(const QString& chemin) const;
    struct Preparee {
        Famille_Sauvegarde famille;
        std::optional<QByteArray> contenu; // nullopt: the file could not be read
        unsigned droits = 0600;
        QDateTime moment;
    };
    struct Bilan {
        QStringList echecs, elagages;
        int faites = 0;
    };
    // Reads the family's file for the day's backup, when one is due.
    void Prepare(const Famille_Sauvegarde& famille);
    // Writes what was read (nothing when the change failed); returns what
    // the user must be told, empty when nothing.
    QString Ecrit_Preparees(bool fait);
    void Ecrit(const Preparee& p, Bilan& bilan);
    QString Conclut(const Bilan& bilan);
    void Sauvegarde(const Famille_Sauvegarde& famille);

    Contexte& ctx_;
    QHash<QString, QDate> jour_fait_; // source name -> UTC day of this run's backup
    QHash<QString, Famille_Sauvegarde> changes_;
    QList<Preparee> preparees_;    // read before the change under way
    bool en_cours_ = false;        // the backups' own writes are no user change
    bool signale_ = false;         // a failure was told; told again only after a success
    bool elagage_signale_ = false; // old backups that stay are told once a run
};
