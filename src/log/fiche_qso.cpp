/*
 * Moves a contact between three shapes: the fields of a Fiche_QSO, the fixed-width log line, and
 * the wider display line that starts with a row number. Formate_Ligne_Log builds the log line,
 * Formate_Ligne_Affichage spreads its columns out for the list, and Reconstitue_Ligne_Log closes
 * them up again. The two piece tables list the fields in the same order, so a change of layout has
 * to touch the header's columns, both tables, the widths in Champs_Trop_Longs and
 * Formate_Ligne_Log together.
 */
#include "fiche_qso.h"

#include "platform/lignes_log.h"
#include "platform/texte_1252.h"

#include <cstdint>
#include <cstring>

namespace {
// Cutting first keeps the padding count from going negative, so exactly `largeur` bytes are added:
// "F4ABC" in 12 gives five letters and seven spaces.
void Ajoute_Cadre(QByteArray& r, const QByteArray& valeur, int largeur) {
    const QByteArray v = valeur.left(largeur);
    r.append(v);
    r.append(largeur - v.size(), ' ');
}

// Display line pieces: log columns and the gap put before each.
struct Piece {
    int espaces_avant;
    Col::Plage log;
};
// Number field, gaps and column widths must add up to Longueur_Ligne_Affichage: 5 + 22 + 130 =
// 157. The fast path of Formate_Ligne_Affichage writes into a buffer of that size without
// checking.
constexpr Piece Pieces[] = {
    {2, Col::Indicatif}, {2, Col::Province},   {1, Col::Prenom},     {1, Col::Ref},
    {2, Col::Date},      {2, Col::Heure},      {2, Col::Mode},       {2, Col::Bande},
    {2, Col::RST_Recu},  {2, Col::RST_Envoye}, {1, Col::Nom_Mairie}, {2, Col::QSL},
    {1, Col::Region},
};
// Display columns of the same thirteen pieces.
namespace A = Col_Affichage;
// These places must agree with the gaps in Pieces: Indicatif starts at 5 + 2 + 1 = 8, and Province
// at 19 + 2 + 1 = 22.
constexpr Col::Plage Pieces_Affichage[] = {
    A::Indicatif, A::Province, A::Prenom,     A::Ref,        A::Date, A::Heure,  A::Mode,
    A::Bande,     A::RST_Recu, A::RST_Envoye, A::Nom_Mairie, A::QSL,  A::Region,
};
} // namespace

// mid() stops at the end of the line, so columns 41 to 54 of a 50-byte line give the ten bytes
// from 41 to 50.
QByteArray Colonnes(const QByteArray& ligne, int debut, int fin) {
    if (debut > ligne.size() || fin < debut)
        return {};
    return ligne.mid(debut - 1, fin - debut + 1);
}

QString Colonnes(const QString& ligne, int debut, int fin) {
    if (debut > ligne.size() || fin < debut)
        return {};
    return ligne.mid(debut - 1, fin - debut + 1);
}

namespace {
// Returns the start and the length, not the end: "  AB " gives {2, 2}. In a text of spaces alone
// the first loop reaches the end, and the length is 0.
template <class T> std::pair<qsizetype, qsizetype> Bornes_Sans_Espaces(const T& t) {
    qsizetype debut = 0, fin = t.size();
    while (debut < fin && t[debut] == ' ')
        ++debut;
    while (fin > debut && t[fin - 1] == ' ')
        --fin;
    return {debut, fin - debut};
}
} // namespace

QByteArray Rogne_Espaces(const QByteArray& t) {
    const auto [debut, longueur] = Bornes_Sans_Espaces(t);
    return t.mid(debut, longueur);
}

// The result points into the caller's bytes and is valid only as long as they are.
QByteArrayView Rogne_Espaces(QByteArrayView t) {
    const auto [debut, longueur] = Bornes_Sans_Espaces(t);
    return t.sliced(debut, longueur);
}

QString Rogne_Espaces(const QString& t) {
    const auto [debut, longueur] = Bornes_Sans_Espaces(t);
    return t.mid(debut, longueur);
}

QList<Champ_Trop_Long> Champs_Trop_Longs(const Fiche_QSO& f) {
    // The widths repeat those of Formate_Ligne_Log; one that is larger here would let a value
    // through that is then cut without a word. The values are held by reference, so the fields are
    // not copied.
    const struct {
        const QByteArray& valeur;
        const char* nom;
        int largeur;
    } champs[] = {
        {f.Indicatif_QSO, "Indicatif", 12},
        {f.Province, "Province", 4},
        {f.Prenom, "Prenom", 15},
        {f.Ref_Mairie, "Ref Mairie", 5},
        {f.Date_QSO, "Date", 8},
        {f.Heure_QSO, "Heure UTC", 5},
        {f.Mode_QSO, "Mode", 3},
        {f.Bande_QSO, "QRG", 7},
        {f.RST_Recu, "RST R", 3},
        {f.RST_Envoye, "RST E", 3},
        {f.Nom_Mairie, "Nom de la Mairie", 56},
        {f.Region, "Region", 4},
    };
    QList<Champ_Trop_Long> r;
    for (const auto& c : champs)
        if (c.valeur.size() > c.largeur)
            r.append({QString::fromLatin1(c.nom), c.largeur});
    return r;
}

QByteArray Formate_Ligne_Log(const Fiche_QSO& f) {
    QByteArray r;
    r.reserve(Longueur_Ligne_Log);
    Ajoute_Cadre(r, f.Indicatif_QSO, 12);
    r.append(' ');
    Ajoute_Cadre(r, f.Province, 4);
    r.append(' ');
    Ajoute_Cadre(r, f.Prenom, 15);
    r.append(' ');
    Ajoute_Cadre(r, f.Ref_Mairie, 5);
    r.append(' ');
    Ajoute_Cadre(r, f.Date_QSO, 8);
    r.append(' ');
    Ajoute_Cadre(r, f.Heure_QSO, 5);
    r.append(' ');
    Ajoute_Cadre(r, f.Mode_QSO, 3);
    r.append(' ');
    Ajoute_Cadre(r, f.Bande_QSO, 7);
    r.append(' ');
    Ajoute_Cadre(r, f.RST_Recu, 3);
    r.append(' ');
    Ajoute_Cadre(r, f.RST_Envoye, 3);
    r.append(' ');
    // With the separator before them, these put the name at columns 80 to 135. Col::Nom_Mairie
    // starts at 76, so a value read through it begins with these four spaces.
    r.append("    ");
    Ajoute_Cadre(r, f.Nom_Mairie, 56);
    r.append(' ');
    // The mark is column 137; the second character is the separator before Region at 139.
    r.append(f.QSL_Recue ? "* " : "  ");
    Ajoute_Cadre(r, f.Region, 4);
    return r;
}

QByteArray Numero_Affichage(int n) {
    const QByteArray chiffres = QByteArray::number(n);
    // From 10000 on the digits fill the field, so text order stays file order.
    if (chiffres.size() >= 5)
        return chiffres;
    // One to four digits are left here, so the repeat count is never negative: 42 becomes three
    // spaces and "42".
    return QByteArray(4 - chiffres.size(), ' ') + ' ' + chiffres;
}

QByteArray Formate_Ligne_Affichage(const QByteArray& ligne, int numero) {
    // The usual case, a whole line: the pieces go straight to their places,
    // which keeps loading a long log cheap.
    if (ligne.size() >= Longueur_Ligne_Log && numero > 0 && numero < 100000) {
        // Filled with spaces at once, so the gaps need no writing of their own.
        QByteArray r(Longueur_Ligne_Affichage, ' ');
        char* d = r.data();
        // Digits go in from the right: 42 puts '2' at offset 4 and '4' at 3. The limit of 100000
        // on the number keeps `i` from passing below 0.
        for (int n = numero, i = 4; n > 0; n /= 10, --i)
            d[i] = char('0' + n % 10);
        int colonne = 5;
        for (const Piece& p : Pieces) {
            colonne += p.espaces_avant;
            // Copies without a bounds check, which holds only because the line has all 142 bytes.
            std::memcpy(d + colonne, ligne.constData() + p.log.debut - 1, size_t(p.log.largeur()));
            colonne += p.log.largeur();
        }
        return r;
    }
    // Short lines and numbers outside 1 to 99999 are built piece by piece. The piece where a short
    // line ends is cut and the later ones are empty, though their gaps are still added.
    QByteArray r;
    r.reserve(Longueur_Ligne_Affichage);
    r.append(Numero_Affichage(numero));
    for (const Piece& p : Pieces) {
        r.append(p.espaces_avant, ' ');
        r.append(Colonnes(ligne, p.log.debut, p.log.fin));
    }
    return r;
}

QByteArray Formate_Ligne_Affichage(const Lignes_Log& lignes, int rang) {
    if (lignes.Est_Blanche())
        return rang == 0 ? QByteArray("  ") : QByteArray();
    if (rang < 0 || rang >= lignes.Nombre())
        return {};
    const QByteArrayView l = lignes.Ligne(rang);
    // fromRawData wraps the row without copying it; the call copies what it needs into its result
    // before returning, so nothing keeps pointing into `lignes`.
    return Formate_Ligne_Affichage(QByteArray::fromRawData(l.data(), l.size()), rang + 1);
}

QByteArray Affichage_Comme_Liste(const Lignes_Log& lignes, int rang) {
    return Vers_1252(De_1252(Formate_Ligne_Affichage(lignes, rang))).octets;
}

bool Affichage_Direct(QByteArrayView l) {
    if (l.size() < Longueur_Ligne_Log)
        return false;
    // Eight bytes at a time: most lines are plain ASCII.
    const char* d = l.data();
    qsizetype i = 0;
    for (; i + 8 <= Longueur_Ligne_Log; i += 8) {
        std::uint64_t mot;
        // memcpy reads the eight bytes at any alignment.
        std::memcpy(&mot, d + i, 8);
        // The mask finds a byte with its top bit set. That only ends the fast loop, since bytes
        // from 0xA0 up are still accepted by the next one.
        if (mot & 0x8080808080808080u)
            break;
    }
    // Takes over at the word that stopped the first loop, or at offset 136 for the last six bytes.
    // Keeping the top three bits singles out 0x80 to 0x9F: 0x92 gives 0x80 and is refused, 0xE9
    // gives 0xE0 and passes.
    for (; i < Longueur_Ligne_Log; ++i)
        if ((static_cast<unsigned char>(d[i]) & 0xE0) == 0x80)
            return false;
    return true;
}

namespace {
// How far past column 5 the number of a display line reaches: its spaces
// and digits, less the five columns kept for them.
template <class T> int Debordement_Numero(const T& l) {
    // The gap after the number ends the count of digits: "   42" stops at 5 and gives 0, "123456"
    // stops at 6 and gives 1.
    qsizetype i = 0;
    while (i < l.size() && l[i] == ' ')
        ++i;
    while (i < l.size() && l[i] >= '0' && l[i] <= '9')
        ++i;
    return i > 5 ? int(i - 5) : 0;
}

template <class T> T Colonnes_Decalees(const T& l, int debut, int fin) {
    const int d = Debordement_Numero(l);
    // With a six-digit number, columns 8 to 19 are read at 9 to 20, while 1 to 5 become 1 to 6 and
    // so keep the last digit.
    return Colonnes(l, debut <= 5 ? debut : debut + d, fin + d);
}
} // namespace

QByteArray Colonnes_Affichage(const QByteArray& l, int debut, int fin) {
    return Colonnes_Decalees(l, debut, fin);
}

QString Colonnes_Affichage(const QString& l, int debut, int fin) {
    return Colonnes_Decalees(l, debut, fin);
}

// The number is dropped and the gaps of one or two spaces become the single space that separates
// columns in the log line. A display line cut short gives a result under 142 bytes.
QByteArray Reconstitue_Ligne_Log(const QByteArray& affichage) {
    QByteArray r;
    r.reserve(Longueur_Ligne_Log);
    const int d = Debordement_Numero(affichage);
    bool premier = true;
    for (const Col::Plage& p : Pieces_Affichage) {
        if (!premier)
            r.append(' ');
        premier = false;
        r.append(Colonnes(affichage, p.debut + d, p.fin + d));
    }
    return r;
}
