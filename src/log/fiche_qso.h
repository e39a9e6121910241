#pragma once
#include <algorithm>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

class Lignes_Log;

// One logged contact; text fields are Windows-1252 bytes.
struct Fiche_QSO {
    QByteArray Indicatif_QSO;
    QByteArray Province;
    QByteArray Prenom;
    QByteArray Ref_Mairie;
    QByteArray Date_QSO;
    QByteArray Heure_QSO;
    QByteArray Mode_QSO;
    QByteArray Bande_QSO;
    QByteArray RST_Recu;
    QByteArray RST_Envoye;
    QByteArray Nom_Mairie;
    bool QSL_Recue = false;
    QByteArray Region;
};

inline constexpr int Longueur_Ligne_Log = 142;
inline constexpr int Longueur_Ligne_Affichage = 157;

// Columns of a log line (1-based, inclusive).
namespace Col {
struct Plage {
    int debut;
    int fin;
    constexpr int largeur() const { return fin - debut + 1; }
};
inline constexpr Plage Indicatif{1, 12}, Province{14, 17}, Prenom{19, 33}, Ref{35, 39},
    Date{41, 48}, Heure{50, 54}, Mode{56, 58}, Bande{60, 66}, RST_Recu{68, 70}, RST_Envoye{72, 74},
    Nom_Mairie{76, 135}, QSL{137, 137}, Region{139, 142};
// The reference's first four columns: what Ref_A takes and a duplicate is
// found by.
inline constexpr Plage Ref_Saisie{Ref.debut, Ref.fin - 1};
} // namespace Col

// The same fields in a display line of the main list (the number first).
namespace Col_Affichage {
using Col::Plage;
inline constexpr Plage Numero{1, 5}, Indicatif{8, 19}, Province{22, 25}, Prenom{27, 41},
    Ref{43, 47}, Date{50, 57}, Heure{60, 64}, Mode{67, 69}, Bande{72, 78}, RST_Recu{81, 83},
    RST_Envoye{86, 88}, Nom_Mairie{90, 149}, QSL{152, 152}, Region{154, 157};
inline constexpr Plage Ref_Saisie{Ref.debut, Ref.fin - 1};
} // namespace Col_Affichage

// Columns `debut` to `fin` (1-based, inclusive); a short line gives what it has.
QByteArray Colonnes(const QByteArray& ligne, int debut, int fin);
QString Colonnes(const QString& ligne, int debut, int fin);
// The same columns seen in place.
inline QByteArrayView Vue_Colonnes(QByteArrayView ligne, int debut, int fin) {
    if (debut > ligne.size() || fin < debut)
        return {};
    return ligne.sliced(debut - 1, std::min<qsizetype>(fin - debut + 1, ligne.size() - debut + 1));
}

// Leading and trailing spaces removed, and nothing else: the fields are
// padded with spaces, and a tab or line end in one is part of it.
QByteArray Rogne_Espaces(const QByteArray& texte);
QByteArrayView Rogne_Espaces(QByteArrayView texte);
QString Rogne_Espaces(const QString& texte);

// A field wider than its column in the log line, named for the user.
struct Champ_Trop_Long {
    QString nom;
    int largeur;
};
QList<Champ_Trop_Long> Champs_Trop_Longs(const Fiche_QSO& fiche);

// The 142-byte log line. A value longer than its column is cut to it so that
// the line never loses its layout; callers refuse such values beforehand.
QByteArray Formate_Ligne_Log(const Fiche_QSO& fiche);

// The five-character number field, then the display line of a log line.
QByteArray Numero_Affichage(int numero);
QByteArray Formate_Ligne_Affichage(const QByteArray& ligne_log, int numero);
// The display line of a row of the main list (numbered from 1): two spaces
// for the blank line of a first run, nothing for a row out of range.
QByteArray Formate_Ligne_Affichage(const Lignes_Log& lignes, int rang);
// A row's display line as the main list hands it out, decoded to text and
// back: a byte with no Windows-1252 character comes back as "?".
QByteArray Affichage_Comme_Liste(const Lignes_Log& lignes, int rang);
// Whether that display line holds this log line's columns at their fixed
// places, unchanged by the round trip: a whole record without any byte
// from 0x80 to 0x9F. Such a row can be read in place.
bool Affichage_Direct(QByteArrayView ligne_log);

// Columns of a display line. From 100000 on, the number is wider than the
// five columns kept for it and pushes the rest of its line right: columns
// from 6 on are read that much further, and a range from the number's
// columns takes the whole number.
QByteArray Colonnes_Affichage(const QByteArray& ligne_affichage, int debut, int fin);
QString Colonnes_Affichage(const QString& ligne_affichage, int debut, int fin);
template <class T> T Colonnes_Affichage(const T& ligne_affichage, Col::Plage p) {
    return Colonnes_Affichage(ligne_affichage, p.debut, p.fin);
}

// Gives back the log line that a display line shows.
QByteArray Reconstitue_Ligne_Log(const QByteArray& ligne_affichage);
