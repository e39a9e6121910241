#pragma once
#include <QString>

#include <optional>
#include <QByteArray>
#include <QList>

class Fichiers_Texte;

inline const QString Nom_Liste_Mairies = QStringLiteral("Liste_Mairie.txt");

// Columns of a line of Liste_Mairie.txt (1-based, inclusive).
namespace Col_Mairie {
struct Plage {
    int debut;
    int fin;
};
inline constexpr Plage Ref{5, 8}, Nom{16, 48}, Province{50, 51}, Region{62, 64};
} // namespace Col_Mairie

struct Fiche_Mairie {
    QByteArray reference;
    QByteArray nom; // upper case, trimmed
    QByteArray province;
    QByteArray region;
};

struct Recherche_Mairie {
    bool lisible = true;     // false: the list file is missing or unreadable
    bool liste_vide = false; // the file holds no line at all
    std::optional<Fiche_Mairie> fiche;
};

// The first entry of the list whose key (columns 5-8, trimmed) equals the
// reference exactly, in the list as the file holds it now.
Recherche_Mairie Cherche_Mairie(const Fichiers_Texte& f, const QString& dossier,
                                const QByteArray& reference);
Fiche_Mairie Lit_Fiche_Mairie(const QByteArray& ligne);

class Lignes_Log;

struct Doublon {
    bool lisible = true;
    bool trouve = false;
    QByteArray date; // of the first contact in log order
};
// An earlier contact with the same town hall (columns 35-38, untrimmed).
Doublon Cherche_Doublon(const Fichiers_Texte& f, const QString& chemin_log,
                        const QByteArray& reference);
// The same over the journal's rows.
Doublon Cherche_Doublon(const Lignes_Log& lignes, const QByteArray& reference);

// The three-line revision text read from the list's last line.
QString Texte_Revision(const QList<QByteArray>& lignes);
// What "Révision de la liste" tells: the revision text of the list in
// `dossier`, or why it cannot be read.
QString Message_Revision_Liste(const Fichiers_Texte& f, const QString& dossier);

// The list of `dossier` could not be read: what the look-up tells.
QString Message_Liste_Illisible(const QString& dossier);

// A line that the look-up can find: text, a reference of four letters or
// digits (columns 5-8), a name (16-48) and a province code (50-51).
bool Est_Ligne_Mairie(QByteArrayView ligne);
// What the user is told at start when the list of `dossier` cannot serve:
// missing, no plain file, unreadable, or without a single town-hall line
// (empty, binary, another file). Empty when it holds at least one.
QString Avis_Liste_Mairies(const Fichiers_Texte& f, const QString& dossier);
