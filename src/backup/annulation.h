#pragma once
#include "platform/fichiers_texte.h"

#include <QByteArray>
#include <QString>

// What a deletion changed in a log, to put it back.
struct Suppression {
    QString chemin_log; // empty: nothing to undo
    QByteArray avant;   // the log's bytes before and after the deletion
    QByteArray apres;
    int position = -1; // 0-based line of the first contact removed
    bool Possible() const { return !chemin_log.isEmpty(); }
};

class Journal;

// Deletes row `rang` holding `ligne`, as Journal::Supprime does, and returns
// in `suppression` what undoes it (nothing when no line was removed).
Resultat Supprime_Annulable(Journal& journal, int rang, const QByteArray& ligne,
                            Suppression& suppression);

// Puts the log back as it was before the deletion, byte for byte, through the
// rewrite; refused when the log has changed since.
Resultat Annule_Suppression(Journal& journal, const Suppression& suppression);
