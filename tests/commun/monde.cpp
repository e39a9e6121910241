/*
 * Gives a test its temporary program folder, its context wired to the doubles, and helpers that
 * write fixtures there and read back what the program left. Log helpers take the file's name from
 * the callsign the context holds at that moment, so Station comes before Ecrit_Log or Lit_Log. The
 * free functions build log lines with the program's own formatters, so that fixtures keep its
 * column layout.
 */
#include "monde.h"

#include "log/fiche_qso.h"
#include "log/parametres.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// The context is the last member declared, so the folder and the doubles handed to it here are
// already constructed.
Monde::Monde()
    : ctx{dossier.path(),
          QStringLiteral("FXXXX"),
          reglages,
          horloge,
          messages,
          fichiers,
          imprimante,
          navigateur,
          {},
          nullptr,
          nullptr} {
    // The note of the first run is a test of its own.
    reglages.Ecrit(Section_Setup, Cle_Note_Liste, QStringLiteral("1"));
}

// With "F4ABC", later log calls address F4ABC_VKR.log; a log written under the former callsign
// keeps its old name.
void Monde::Station(const QString& indicatif) {
    reglages.Ecrit(Section_Setup, Cle_Indicatif_Station, indicatif);
    ctx.Indicatif_Station = indicatif;
}

void Monde::Ecrit_Fichier(const QString& nom, const QByteArray& octets) const {
    QFile f(Chemin(nom));
    // Truncating leaves no tail of a longer earlier file, and a fixture that cannot be written
    // ends the run.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("fixture illisible");
    f.write(octets);
}

void Monde::Ecrit_Log(const QList<QByteArray>& lignes) const {
    Ecrit_Fichier(ctx.Indicatif_Station + QStringLiteral("_VKR.log"), Joint_Lignes(lignes));
}

// A file that cannot be opened reads as empty; Fichiers_Presents tells it from a file that is
// really empty.
QByteArray Monde::Lit_Fichier(const QString& nom) const {
    QFile f(Chemin(nom));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray Monde::Lit_Log() const {
    return Lit_Fichier(ctx.Indicatif_Station + QStringLiteral("_VKR.log"));
}

QStringList Monde::Fichiers_Presents() const {
    QStringList l = QDir(dossier.path()).entryList(QDir::Files);
    l.sort();
    return l;
}

Lu_Par_Lecteur Lecteur_Ecran(QWidget* w) {
    Lu_Par_Lecteur r;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (!i)
        return r;
    r.nom = i->text(QAccessible::Name);
    for (const auto& [autre, relation] : i->relations(QAccessible::Label))
        r.legendes.append(autre->text(QAccessible::Name));
    return r;
}

QList<QByteArray> Affichages(const QList<QByteArray>& log) {
    QList<QByteArray> r;
    int n = 1;
    for (const QByteArray& l : log)
        r.append(Formate_Ligne_Affichage(l, n++));
    return r;
}

Lignes_Log En_Place(const QList<QByteArray>& lignes, const Fins_De_Ligne& fins) {
    QByteArray octets = lignes.join(fins.fin);
    // Lines "a" and "b" with LF give "a\nb\n", or "a\nb" without the last end; an empty list gives
    // no byte at all.
    if (fins.apres_la_derniere && !lignes.isEmpty())
        octets += fins.fin;
    return Lignes_Log(std::move(octets));
}

QList<QByteArray> Log_Long(int n) {
    QList<QByteArray> r;
    r.reserve(n);
    for (int i = 1; i <= n; ++i) {
        const bool dernier = i == n;
        // Contact 7 gets reference 0007 and contact 10000 gets 0000, so references repeat from
        // contact 10001 on.
        r.append(Ligne_Test("K" + QByteArray::number(i),
                            QByteArray::number(i % 10000).rightJustified(4, '0'),
                            dernier ? "31/12/09" : "01/01/08", dernier ? "23:59" : "12:00"));
    }
    return r;
}

// Name, reports, town and region are the same in each line; two fixtures differ by the arguments
// alone.
QByteArray Ligne_Test(const QByteArray& indicatif, const QByteArray& ref, const QByteArray& date,
                      const QByteArray& heure, bool qsl, const QByteArray& province,
                      const QByteArray& bande, const QByteArray& mode) {
    Fiche_QSO f;
    f.Indicatif_QSO = indicatif;
    f.Province = province;
    f.Prenom = "MARIO";
    f.Ref_Mairie = ref;
    f.Date_QSO = date;
    f.Heure_QSO = heure;
    f.Mode_QSO = mode;
    f.Bande_QSO = bande;
    f.RST_Recu = "59";
    f.RST_Envoye = "59";
    f.Nom_Mairie = "MILANO";
    f.QSL_Recue = qsl;
    f.Region = "LO";
    return Formate_Ligne_Log(f);
}

void Ecrit_Chemin(const QString& chemin, const QByteArray& octets) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("fixture illisible");
    f.write(octets);
}

QByteArray Lit_Chemin(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

QList<QByteArray> Cinq_Contacts() {
    return {Ligne_Test("IK2AAA", "0001", "10/05/07", "10:00"),
            Ligne_Test("IK2BBB", "0002", "11/05/07", "11:00"),
            Ligne_Test("IK2CCC", "0003", "13/05/07", "13:00"),
            Ligne_Test("IK2DDD", "0004", "14/05/07", "14:00"),
            Ligne_Test("IK2EEE", "0005", "15/05/07", "15:00")};
}
