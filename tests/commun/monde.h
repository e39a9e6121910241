#pragma once
// A test's own world: a temporary program folder, settings in memory, a
// fixed clock, recorded messages and printing.
#include "commun/doubles.h"
#include "platform/contexte.h"
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"
#include "platform/imprimante.h"
#include "platform/lignes_log.h"
#include "platform/messages.h"
#include "platform/navigateur.h"
#include "platform/reglages.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

struct Monde {
    Monde();

    QTemporaryDir dossier;
    Reglages_Memoire reglages;
    Horloge_Fixe horloge;
    Messages_Double messages;
    Fichiers_Texte_En_Panne fichiers;
    Imprimante_Double imprimante;
    Navigateur_Double navigateur;
    Contexte ctx;

    QString Chemin(const QString& nom) const { return ctx.Chemin(nom); }
    // Sets the station in the settings and in the context.
    void Station(const QString& indicatif);
    void Ecrit_Fichier(const QString& nom, const QByteArray& octets) const;
    void Ecrit_Log(const QList<QByteArray>& lignes) const;
    QByteArray Lit_Fichier(const QString& nom) const;
    QByteArray Lit_Log() const;
    // Names of the files in the program folder, sorted.
    QStringList Fichiers_Presents() const;
};

// What a screen reader tells of a widget: its name, and the captions that
// label it.
struct Lu_Par_Lecteur {
    QString nom;
    QStringList legendes;
};
Lu_Par_Lecteur Lecteur_Ecran(QWidget* w);

// The display lines of a log, numbered from 1, as bytes.
QList<QByteArray> Affichages(const QList<QByteArray>& log);

// The ways a log file may end its lines: ours, another editor's, and a last
// line left without its end.
struct Fins_De_Ligne {
    const char* nom;
    QByteArray fin;
    bool apres_la_derniere;
};
inline const Fins_De_Ligne Toutes_Les_Fins[] = {
    {"CR LF", "\r\n", true},
    {"LF seul", "\n", true},
    {"CR seul", "\r", true},
    {"CR LF, derniere ligne sans fin", "\r\n", false},
};
// The lines as such a file holds them, then read in place.
Lignes_Log En_Place(const QList<QByteArray>& lignes,
                    const Fins_De_Ligne& fins = Toutes_Les_Fins[0]);

// A log of `n` contacts with distinct callsigns ("K" and the line's number)
// and references, all on 01/01/08 at 12:00 but the last, on 31/12/09 at 23:59.
QList<QByteArray> Log_Long(int n);

// A log line built field by field, for fixtures.
QByteArray Ligne_Test(const QByteArray& indicatif, const QByteArray& ref, const QByteArray& date,
                      const QByteArray& heure = "12:48", bool qsl = false,
                      const QByteArray& province = "MI", const QByteArray& bande = "14 Mhz",
                      const QByteArray& mode = "SSB");

// Five contacts of 2007 in time order, one town hall each (0001 to 0005).
QList<QByteArray> Cinq_Contacts();

// Whole files anywhere, for fixtures outside the program folder: the write
// makes the missing folders; the read gives "<absent>" for a missing file.
void Ecrit_Chemin(const QString& chemin, const QByteArray& octets);
QByteArray Lit_Chemin(const QString& chemin);
