/*
 * Finds the log's QSOs that lack the QSL mark and whose callsign contains a text, then sets the
 * mark on the ticked ones. The search gives rows or display lines; ticked display lines come back
 * to Enregistre_QSL, which reads the QSO number in each and compares the line with the log's
 * present record of that number. The log is rewritten once through the journal, after every check
 * has passed, so a single refused line leaves it as it was.
 */
#include "marquage_qsl.h"

#include "log/fiche_qso.h"
#include "log/fichier_log.h"
#include "log/journal.h"
#include "platform/lignes_log.h"
#include "platform/texte_1252.h"

#include <QFileInfo>

namespace {
QString Dans(const QString& dossier, const QString& nom) {
    return dossier + QLatin1Char('/') + nom;
}

// An exact length, not a minimum: Marque_QSL writes at a fixed column, which a shorter line may
// not reach and which in a longer one may belong to something else.
bool Marquable(const QByteArray& ligne) {
    return ligne.size() == Longueur_Ligne_Log;
}

Resultat Refus_Non_Marquable(const QString& nom, int numero) {
    return Resultat::Echec(
        QStringLiteral("La ligne %1 du fichier %2 n'est pas un QSO de 142 caractères (elle a "
                       "été modifiée hors de QEL_VKR) : sa QSL n'a pas été enregistrée.\r\nLe "
                       "fichier n'a pas été modifié.")
            .arg(numero)
            .arg(nom));
}

// The main list holds decoded text: a byte with no character there comes
// back as "?", so the file's line is compared after the same round trip.
QByteArray Comme_Dans_La_Liste(const QByteArray& affichage) {
    return Vers_1252(De_1252(affichage)).octets;
}
} // namespace

// Text that is no number, zero and negative values all come back as 0, so callers have one value
// to test: "   42" gives 42, five spaces give 0.
int Numero_QSO(const QByteArray& ligne) {
    bool ok = false;
    const int n = Rogne_Espaces(Colonnes_Affichage(ligne, Col_Affichage::Numero)).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// An empty text is contained in every callsign, so it offers all numbered lines without the mark.
// The comparison is case-sensitive, hence the capitals asked of the caller.
QList<QByteArray> Cherche_QSO_Sans_QSL(const QByteArray& texte, const QList<QByteArray>& lignes) {
    QList<QByteArray> r;
    for (const QByteArray& l : lignes) {
        if (Numero_QSO(l) == 0)
            continue;
        if (Rogne_Espaces(Colonnes_Affichage(l, Col_Affichage::QSL)) == "*")
            continue;
        if (Rogne_Espaces(Colonnes_Affichage(l, Col_Affichage::Indicatif)).contains(texte))
            r.append(l);
    }
    return r;
}

// Ordinary rows are tested on the log's own bytes, with no display line built. The others go
// through the list search above as a list of one, so the rules for number, mark and callsign are
// the same on both paths. Column 137 (index 136) is read only on a row that Affichage_Direct has
// accepted.
std::vector<int> Rangs_QSO_Sans_QSL(const QByteArray& texte, const Lignes_Log& lignes) {
    std::vector<int> r;
    for (int rang = 0; rang < lignes.Nombre(); ++rang) {
        const QByteArrayView l = lignes.Ligne(rang);
        if (!Affichage_Direct(l)) {
            // A short, long or odd line: its display line as the list shows it.
            if (!Cherche_QSO_Sans_QSL(texte, QList<QByteArray>{Affichage_Comme_Liste(lignes, rang)})
                     .isEmpty())
                r.push_back(rang);
            continue;
        }
        // Numbered from 1, so never the blank line; display column 152 is
        // the mark, 8-19 the callsign.
        if (l[Col::QSL.debut - 1] == '*')
            continue;
        if (Rogne_Espaces(Vue_Colonnes(l, Col::Indicatif.debut, Col::Indicatif.fin))
                .contains(texte))
            r.push_back(rang);
    }
    return r;
}

// Splits the rows by the same test as Rangs_QSO_Sans_QSL. Enregistre_QSL later compares a ticked
// line byte for byte with what the record shows, so a change of form here alone would get every
// ticked line refused.
QByteArray Ligne_Offerte(const Lignes_Log& lignes, int rang) {
    return Affichage_Direct(lignes.Ligne(rang)) ? Formate_Ligne_Affichage(lignes, rang)
                                                : Affichage_Comme_Liste(lignes, rang);
}

QList<QByteArray> Cherche_QSO_Sans_QSL(const QByteArray& texte, const Lignes_Log& lignes) {
    const std::vector<int> rangs = Rangs_QSO_Sans_QSL(texte, lignes);
    QList<QByteArray> r;
    r.reserve(qsizetype(rangs.size()));
    for (const int rang : rangs)
        r.append(Ligne_Offerte(lignes, rang));
    return r;
}

// Works on its own copy of the list. Numbers count from 1, so QSO 42 is index 41. A number given
// twice sets the same byte again, one out of range is passed over, and no line changes length.
QList<QByteArray> Marque_QSL(QList<QByteArray> lignes, const QList<int>& numeros) {
    for (const int n : numeros)
        if (n >= 1 && n <= lignes.size() && Marquable(lignes.at(n - 1)))
            lignes[n - 1][Col::QSL.debut - 1] = '*';
    return lignes;
}

// Numbers out of range are passed over here too, so 0 does not prove that each number exists;
// Enregistre_QSL has checked the range before it calls.
int Ligne_Non_Marquable(const QList<QByteArray>& lignes, const QList<int>& numeros) {
    for (const int n : numeros)
        if (n >= 1 && n <= lignes.size() && !Marquable(lignes.at(n - 1)))
            return n;
    return 0;
}

Issue_QSL Enregistre_QSL(Fichiers_Texte& f, const QString& dossier, const QString& Ind,
                         const QList<QByteArray>& cochees) {
    // The result of the load is not looked at here: the overload called next tests A_Jour before
    // it uses any row.
    Journal journal(f);
    journal.Charge(Dans(dossier, Nom_Fichier_Log(Ind)));
    return Enregistre_QSL(journal, cochees);
}

Issue_QSL Enregistre_QSL(Journal& journal, const QList<QByteArray>& cochees) {
    const QString nom = QFileInfo(journal.Chemin()).fileName();
    const auto rangs = journal.A_Jour();
    if (!rangs)
        return {Issue_QSL::Echec, Message_Lecture_Impossible(
                                      nom, QString::fromUtf8("Aucune QSL n'a été enregistrée."))};
    // Full copies, since the rows are only views and the marks are written into these bytes before
    // the whole list goes back to the journal.
    QList<QByteArray> lignes;
    lignes.reserve(rangs->Nombre());
    for (const QByteArrayView l : *rangs)
        lignes.append(l.toByteArray());
    QList<int> numeros;
    numeros.reserve(cochees.size());
    for (const QByteArray& a : cochees) {
        // The ticked line carries its own position: one numbered 42 is compared with the record at
        // index 41. The range is tested before at() is called, and the 0 given for a line without
        // a number fails that test as well.
        const int n = Numero_QSO(a);
        // Marking by position alone would hit another QSO if the file was
        // changed behind the list's back.
        if (n < 1 || n > lignes.size() ||
            Comme_Dans_La_Liste(Formate_Ligne_Affichage(lignes.at(n - 1), n)) != a)
            return {Issue_QSL::Log_Change,
                    QStringLiteral("Le fichier %1 a été modifié depuis l'affichage de la liste "
                                   "des QSO.\r\nAucune QSL n'a été enregistrée : recherchez à "
                                   "nouveau les QSO.")
                        .arg(nom)};
        numeros.append(n);
    }
    // Must come before the rewrite: Marque_QSL passes over such a line in silence, and the QSO
    // would be reported as marked when it is not.
    if (const int n = Ligne_Non_Marquable(lignes, numeros))
        return {Issue_QSL::Echec, Refus_Non_Marquable(nom, n).erreur};
    const Resultat r = journal.Reecrit(Marque_QSL(std::move(lignes), numeros), Temporaire_QSL);
    if (!r)
        return {Issue_QSL::Echec, r.erreur};
    // The default state is Enregistre with no error text, so an empty result means success.
    return {};
}
