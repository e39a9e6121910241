#pragma once
#include "platform/fichiers_texte.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

class Fichiers_Texte;
class Lignes_Log;

inline const QString Temporaire_QSL = QStringLiteral("Temporaire4.txt");

// The QSO number of a display line (its five first columns), or 0 when
// they hold no number, as the blank line of a first run.
int Numero_QSO(const QByteArray& ligne_affichage);

// Display lines to offer for `texte` (already in capitals): numbered lines
// without the QSL mark whose callsign contains the text, in their order.
QList<QByteArray> Cherche_QSO_Sans_QSL(const QByteArray& texte,
                                       const QList<QByteArray>& lignes_affichage);

// The same over the main list's rows, read in place.
QList<QByteArray> Cherche_QSO_Sans_QSL(const QByteArray& texte, const Lignes_Log& lignes);
// The rows (from 0) of those lines, so that a window shows them without a copy each.
std::vector<int> Rangs_QSO_Sans_QSL(const QByteArray& texte, const Lignes_Log& lignes);
// The display line offered for a row, as the main list hands it out.
QByteArray Ligne_Offerte(const Lignes_Log& lignes, int rang);

// The log lines with the QSL mark set on records `numeros` (positions from
// 1): "*" in column 137, every other byte kept. A line that is not a 142-byte
// record is left as it is (see Ligne_Non_Marquable).
QList<QByteArray> Marque_QSL(QList<QByteArray> lignes_log, const QList<int>& numeros);

// The first of `numeros` whose line is no 142-byte record (mended by hand,
// glued to another), or 0 when every one can take the mark.
int Ligne_Non_Marquable(const QList<QByteArray>& lignes_log, const QList<int>& numeros);

// What became of the ticked QSOs.
struct Issue_QSL {
    enum Etat {
        Enregistre, // every ticked QSO is marked
        Log_Change, // the log no longer holds the lines shown: nothing written
        Echec,      // reading or rewriting failed, or a line is no record: nothing written
    };
    Etat etat = Enregistre;
    QString erreur; // French, for the user
};

// Marks every ticked display line in the log of `Ind` in one rewrite, so the
// log gets all the marks or none. Each line must still be what the log's
// record of that number shows, or no mark is written.
Issue_QSL Enregistre_QSL(Fichiers_Texte& f, const QString& dossier, const QString& Ind,
                         const QList<QByteArray>& lignes_cochees);
// The same through the journal of the station's log.
class Journal;
Issue_QSL Enregistre_QSL(Journal& journal, const QList<QByteArray>& lignes_cochees);
