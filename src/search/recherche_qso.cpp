/*
 * Finds the log rows whose callsign, date or reference matches a text and builds the line that
 * shows each of them. A callsign matches when it contains the text, a date or a reference only
 * when it equals it. The search over Lignes_Log reads ordinary rows in place and formats them only
 * once they match; the other rows are turned into their display line first. Both paths must give
 * the same key and the same result line for a row, since Rang_Du_Resultat later compares whole
 * lines. The refusals for the entry boxes are here too.
 */
#include "recherche_qso.h"

#include "log/fiche_qso.h"
#include "platform/lignes_log.h"

namespace {
// Display columns, padded to their width when the line is short.
void Ajoute(QByteArray& r, const QByteArray& ligne, int debut, int fin) {
    // Both ends are included: columns 1 to 20 ask for 20 bytes, so a piece of 13 is followed by 7
    // spaces. The lower bound of 0 keeps a longer piece from giving a negative count.
    const QByteArray piece = Colonnes_Affichage(ligne, debut, fin);
    r.append(piece);
    r.append(std::max<qsizetype>(0, fin - debut + 1 - piece.size()), ' ');
}
} // namespace

QByteArray Ligne_Resultat(const QByteArray& l) {
    QByteArray r;
    // The parts are 20, 8, 5 and 67 bytes wide, and the three gaps of two bring the line to 106.
    r.reserve(Longueur_Ligne_Resultat);
    Ajoute(r, l, 1, 20);
    r.append("  ");
    Ajoute(r, l, Col_Affichage::Date.debut, Col_Affichage::Date.fin);
    r.append("  ");
    Ajoute(r, l, Col_Affichage::Ref.debut, Col_Affichage::Ref.fin);
    r.append("  ");
    Ajoute(r, l, 90, 156);
    return r;
}

// Callsign and date lose their padding, so that a short value can equal or contain what was typed.
// The reference is compared with its spaces, as it stands in its columns.
QByteArray Cle_Recherche(const QByteArray& l, Genre_Recherche genre) {
    switch (genre) {
    case Genre_Recherche::Indicatif:
        return Rogne_Espaces(Colonnes_Affichage(l, Col_Affichage::Indicatif));
    case Genre_Recherche::Date:
        return Rogne_Espaces(Colonnes_Affichage(l, Col_Affichage::Date));
    case Genre_Recherche::Reference:
        return Colonnes_Affichage(l, Col_Affichage::Ref_Saisie);
    }
    return {};
}

QList<QByteArray> Resultats_Recherche(const QList<QByteArray>& lignes, Genre_Recherche genre,
                                      const QByteArray& texte) {
    QList<QByteArray> r;
    for (const QByteArray& l : lignes) {
        const QByteArray cle = Cle_Recherche(l, genre);
        // An empty text is contained in any callsign and would match every line, so the caller has
        // to refuse it first.
        const bool trouve =
            genre == Genre_Recherche::Indicatif ? cle.contains(texte) : cle == texte;
        if (trouve)
            r.append(Ligne_Resultat(l));
    }
    return r;
}

namespace {
// This must stay the same rule as in the search over display lines above, or the two would find
// different rows.
bool Correspond(QByteArrayView cle, Genre_Recherche genre, const QByteArray& texte) {
    return genre == Genre_Recherche::Indicatif ? cle.contains(texte) : cle == texte;
}

// The key of a row that can be read in place: display columns 8-19, 50-57
// and 43-46 are log columns 1-12, 41-48 and 35-38.
QByteArrayView Cle_Directe(QByteArrayView l, Genre_Recherche genre) {
    // The view returned points into the row itself, so it must not outlive the rows.
    switch (genre) {
    case Genre_Recherche::Indicatif:
        return Rogne_Espaces(Vue_Colonnes(l, Col::Indicatif.debut, Col::Indicatif.fin));
    case Genre_Recherche::Date:
        return Rogne_Espaces(Vue_Colonnes(l, Col::Date.debut, Col::Date.fin));
    case Genre_Recherche::Reference:
        return Vue_Colonnes(l, Col::Ref_Saisie.debut, Col::Ref_Saisie.fin);
    }
    return {};
}

QByteArray Resultat_Direct(QByteArrayView l, int rang) {
    // fromRawData borrows the row's bytes without copying them, which holds because the row
    // outlives this call. Rows count from 0 and the number given to the formatter from 1: row 0 is
    // formatted with 1.
    return Ligne_Resultat(
        Formate_Ligne_Affichage(QByteArray::fromRawData(l.data(), l.size()), rang + 1));
}
} // namespace

QList<Trouve> Resultats_Recherche(const Lignes_Log& lignes, Genre_Recherche genre,
                                  const QByteArray& texte) {
    QList<Trouve> r;
    for (int rang = 0; rang < lignes.Nombre(); ++rang) {
        const QByteArrayView l = lignes.Ligne(rang);
        // The key is tested before the result line is built, so a row that does not match costs no
        // formatting.
        if (Affichage_Direct(l)) {
            if (Correspond(Cle_Directe(l, genre), genre, texte))
                r.append({Resultat_Direct(l, rang), rang});
            continue;
        }
        // A short, long or odd line: its display line as the list shows it.
        const QByteArray a = Affichage_Comme_Liste(lignes, rang);
        if (Correspond(Cle_Recherche(a, genre), genre, texte))
            r.append({Ligne_Resultat(a), rang});
    }
    return r;
}

int Rang_Du_Resultat(const Lignes_Log& lignes, const QByteArray& resultat) {
    for (int rang = 0; rang < lignes.Nombre(); ++rang) {
        const QByteArrayView l = lignes.Ligne(rang);
        // Each line is rebuilt by the same two paths as in the search, so an unchanged row at the
        // same place gives the same bytes.
        const QByteArray ligne = Affichage_Direct(l)
                                     ? Resultat_Direct(l, rang)
                                     : Ligne_Resultat(Affichage_Comme_Liste(lignes, rang));
        if (ligne == resultat)
            return rang;
    }
    return -1;
}

QString Refus_Indicatif(const QString& texte) {
    // Twelve characters pass and thirteen are refused.
    if (texte.size() > 12)
        return QStringLiteral("Attention 12 caracteres maxi pour l'indicatif");
    if (texte.isEmpty())
        return QStringLiteral("Entrez un indicatif");
    return {};
}

QString Refus_Date(const QString& texte) {
    // The slashes must be the 3rd and 6th characters: 01/02/24 passes, while 01/02/2024 has them
    // in place but is refused below for its 10 characters. Digits are not looked at here.
    if (Colonnes(texte, 3, 3) != QLatin1String("/") || Colonnes(texte, 6, 6) != QLatin1String("/"))
        return QStringLiteral("Attention le format date doit etre JJ/MM/AA");
    if (texte.size() >= 9)
        return QStringLiteral("Attention 8 caracteres maxi pour la date (format jj/mm/aa)");
    return {};
}

QString Refus_Reference(const QString& texte) {
    // Only the length counts: any four characters pass, and an empty text is refused like any
    // other length.
    if (texte.size() != 4)
        return QStringLiteral("Attention 4 caracteres pour la reference");
    return {};
}

QString Message_Boite_Vide(Genre_Recherche genre) {
    switch (genre) {
    case Genre_Recherche::Indicatif:
        return QStringLiteral("Entrez un indicatif");
    case Genre_Recherche::Date:
        return QStringLiteral("Entrez une date");
    case Genre_Recherche::Reference:
        return QStringLiteral("Entrez un departement");
    }
    return {};
}
