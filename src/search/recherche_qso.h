#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

class Lignes_Log;

// The three ways of finding a QSO in the main list; the values are the ids
// of the option buttons.
enum class Genre_Recherche { Indicatif = 1, Date = 2, Reference = 3 };

inline constexpr int Longueur_Ligne_Resultat = 106;

// The header over the result lines.
inline const QString Entete_Resultats = QString::fromUtf8(
    "      N°   Indicatif                Date    N° VKR                   Nom de la Mairie       "
    "                                                  QSL Reg ");

// The 106-byte line that shows a display line among the results (a byte
// more for each digit of a number past 99999). A short display line gives
// spaces for the columns it lacks, so the columns hold.
QByteArray Ligne_Resultat(const QByteArray& ligne_affichage);

// What a search of this kind compares in a display line.
QByteArray Cle_Recherche(const QByteArray& ligne_affichage, Genre_Recherche genre);

// Result lines of the display lines that match, in their order. `texte` is
// the search text already in capitals.
QList<QByteArray> Resultats_Recherche(const QList<QByteArray>& lignes_affichage,
                                      Genre_Recherche genre, const QByteArray& texte);

// A result and the row of the main list it shows.
struct Trouve {
    QByteArray ligne;
    int rang;
};
// The same search over the main list's rows, read in place.
QList<Trouve> Resultats_Recherche(const Lignes_Log& lignes, Genre_Recherche genre,
                                  const QByteArray& texte);
// The first row whose result line is `resultat`, or -1.
int Rang_Du_Resultat(const Lignes_Log& lignes, const QByteArray& resultat);

// The refusal of Enter in each box, or an empty text when the search may run.
QString Refus_Indicatif(const QString& texte);
QString Refus_Date(const QString& texte);
QString Refus_Reference(const QString& texte);

// Shown when the box of the chosen kind is empty.
QString Message_Boite_Vide(Genre_Recherche genre);

inline const QString Message_Pas_De_QSO = QStringLiteral("Pas de QSO trouvé");
