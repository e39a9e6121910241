/*
 * Builds the numbered listing of the log in two forms: full lines for the file, passed to a
 * callback piece by piece from one reused buffer, and shorter lines for the printer, returned as
 * one list. Both count from 1 in the log's order and end with the credit line. Text is handled as
 * single-byte characters, which is why accented letters appear as hex escapes.
 */
#include "listing_log.h"

#include <algorithm>
#include <limits>

#include "log/fiche_qso.h"
#include "platform/lignes_log.h"
#include "textes_rapports.h"

QString Nom_Fichier_Listing(const QString& indicatif_station, const QString& date_du_jour) {
    return QStringLiteral("Mairies_Contactees_") + indicatif_station + QLatin1Char('_') +
           Date_Nom_Fichier(date_du_jour) + QStringLiteral(".txt");
}

// Produit_Listing writes this same layout straight into its buffer, so a change to one must be
// made in the other.
QByteArray Ligne_Listing(const QByteArray& ligne_log, qsizetype numero) {
    return Numero_5(numero) + ' ' + ligne_log;
}

// Columns count from 1 and both ends are included: 10 + 10 + 14 + 58 + 1 = 93 characters of a full
// log line are kept. A space follows each field, the last one too.
QByteArray Ligne_Listing_Imprimee(const QByteArray& l, qsizetype numero) {
    QByteArray r = Numero_5(numero) + ' ';
    r.append(Colonnes(l, 1, 10)).append(' ');
    r.append(Colonnes(l, 19, 28)).append(' ');
    r.append(Colonnes(l, 35, 48)).append(' ');
    r.append(Colonnes(l, 76, 133)).append(' ');
    r.append(Colonnes(l, 137, 137)).append(' ');
    return r;
}

namespace {
// The literal is cut after \xE9 because the next letter, e, is itself a hex digit and would be
// read as part of the escape.
QByteArray Titre_Listing(const QString& indicatif_station, const QString& date_du_jour) {
    return QByteArray(20, ' ') + indicatif_station.toLatin1() +
           " Mairies contact\xE9"
           "es au " +
           date_du_jour.toLatin1();
}

const QByteArray Entete_Listing =
    "   N\xB0 Indicatif   Prov  Prenom           Ref    Date    QTR  Mode  QRG  RSTR "
    "RSTE       Mom de la Mairie                                     QSL";
} // namespace

namespace {
// The saved listing into `r`, handed to `vide` each time `piece` bytes are
// reached and once at the end.
bool Produit_Listing(const QString& indicatif_station, const QString& date_du_jour,
                     const Lignes_Log& log, QByteArray& r, qsizetype piece,
                     const std::function<bool(const QByteArray&)>& vide) {
    const QByteArray titre = Titre_Listing(indicatif_station, date_du_jour);
    const QByteArray credit = Ligne_Credit();
    // Each line gains its number field, a space and its line end.
    r.reserve(titre.size() + Entete_Listing.size() + credit.size() + 16 +
              std::min(piece, qsizetype(log.Nombre()) * (Longueur_Ligne_Log + 10)));
    r.append(titre).append("\r\n\r\n");
    r.append(Entete_Listing).append("\r\n\r\n");
    qsizetype numero = 0;
    for (const QByteArrayView l : log) {
        ++numero;
        r.append(Numero_5(numero)).append(' ').append(l).append("\r\n");
        // Tested after a whole line is added, so a piece can pass the limit by part of a line but
        // never splits one. The title and headings go out with the first piece.
        if (r.size() >= piece) {
            // A failure stops the run at once: the remaining lines and the credit line are not
            // produced.
            if (!vide(r))
                return false;
            r.resize(0); // keeps its room for the next piece
        }
    }
    // These closing lines make the last piece non-empty even when the previous one ended on the
    // last log line. An empty log still gives its title, headings and credit.
    r.append("\r\n").append(credit).append("\r\n");
    return vide(r);
}
} // namespace

bool Ecrit_Listing(const QString& indicatif_station, const QString& date_du_jour,
                   const Lignes_Log& log, const std::function<bool(const QByteArray&)>& ecrit) {
    QByteArray r;
    return Produit_Listing(indicatif_station, date_du_jour, log, r, Taille_Piece_Listing, ecrit);
}

// The lines carry no CR LF, and blank rows are empty entries. Seven entries surround the log's
// lines, within the 8 reserved.
QList<QByteArray> Impression_Listing(const QString& indicatif_station, const QString& date_du_jour,
                                     const QList<QByteArray>& log) {
    QList<QByteArray> r;
    r.reserve(log.size() + 8);
    r.append(QByteArray(31, ' ') + indicatif_station.toLatin1() +
             "  Mairies contact\xE9"
             "es au " +
             date_du_jour.toLatin1());
    r.append(QByteArray());
    r.append("   N\xB0 Indicatif  Prenom      Ref    Date         Mom de la Mairie            "
             "                        QSL");
    r.append(QByteArray());
    for (qsizetype i = 0; i < log.size(); ++i)
        r.append(Ligne_Listing_Imprimee(log.at(i), i + 1));
    r.append(QByteArray());
    r.append(QByteArray());
    r.append(Ligne_Credit());
    return r;
}
