#pragma once
#include "sauvegardes_auto.h"

#include "platform/contexte.h"

#include <memory>
#include <QLockFile>
#include <QStringList>

inline const QString Nom_Verrou = QStringLiteral("QEL_VKR.lock");

// The program folder held for one run: the lock that keeps a second copy
// out, and the automatic backups. When the run ends the close's backups are
// made, then the lock is released.
class Session_Dossier {
public:
    Session_Dossier(Contexte& ctx, std::unique_ptr<QLockFile> verrou);
    ~Session_Dossier();
    Session_Dossier(const Session_Dossier&) = delete;
    Session_Dossier& operator=(const Session_Dossier&) = delete;

    Sauvegardes_Auto& Sauvegardes() { return sauvegardes_; }

private:
    std::unique_ptr<QLockFile> verrou_; // null when the folder could not be locked
    Sauvegardes_Auto sauvegardes_;
};

// Takes the program folder before anything touches it: the lock (a lock left
// by a copy that is no longer running, or one that reads as no lock and that
// no copy holds, is taken over), then the leftovers of an interrupted rewrite
// (Range_Temporaires), then tells of lists that cannot serve
// (Signale_Listes). Null when another copy holds the folder, or when a
// folder, a link or a pipe stands where the lock goes: the user has been
// told what to do and no file was touched.
std::unique_ptr<Session_Dossier> Ouvre_Dossier_Programme(Contexte& ctx);

// Tells the user of a reference list that cannot serve (missing, no plain
// file, without a town-hall line) and of a first-name list that is no plain
// file; the entry goes on without them.
void Signale_Listes(Contexte& ctx);

// The names of the temporary files that the rewrites use, in the program
// folder (and for a log kept as a link, beside the file it points to).
QStringList Temporaires_Possibles(const QString& dossier, const QString& indicatif);

// Removes the temporary files a crash or a power cut left, so the log is used
// as it stands. When the station's log is missing, a temporary file holding a
// complete log is kept in Sauvegardes, and the user is offered the newest
// backup (or, with none, that file).
void Range_Temporaires(Contexte& ctx, const QString& indicatif);
