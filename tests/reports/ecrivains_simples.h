/*
 * Builds the expected lines of the two saved lists, so that tests can compare them with what the
 * program's writers produce. Both file builders follow one layout: title, blank line, column
 * heading, blank line, numbered rows, blank line, credit line. Lignes_Contacte prepares the rows
 * that Fichier_Contacte then numbers. The results are lists of lines without line endings, with
 * accents as Latin-1 bytes.
 */
#pragma once
// The saved lists written the plain way, line by line, with their titles
// spelled out: the program's writers build them in large pieces and must
// give the same bytes.
#include "reports/listing_log.h"
#include "reports/mairies_contactees.h"
#include "reports/textes_rapports.h"

#include <QList>

inline QList<QByteArray> Fichier_Listing(const QString& indicatif_station,
                                         const QString& date_du_jour,
                                         const QList<QByteArray>& log) {
    QList<QByteArray> r;
    // The literal is split after \xE9 because a hexadecimal escape takes in all the hex digits
    // that follow, and the next letter is an e.
    r.append(QByteArray(20, ' ') + indicatif_station.toLatin1() +
             " Mairies contact\xE9"
             "es au " +
             date_du_jour.toLatin1());
    r.append(QByteArray());
    r.append("   N\xB0 Indicatif   Prov  Prenom           Ref    Date    QTR  Mode  QRG  RSTR "
             "RSTE       Mom de la Mairie                                     QSL");
    r.append(QByteArray());
    // Rows are numbered from 1 in log order. An empty log still gives the titles and the credit
    // line.
    for (qsizetype i = 0; i < log.size(); ++i)
        r.append(Ligne_Listing(log.at(i), i + 1));
    r.append(QByteArray());
    r.append(Ligne_Credit());
    return r;
}

// The list lines in the list's order.
inline QList<QByteArray> Lignes_Contacte(const QByteArray& log, Choix_Contacte choix) {
    QList<QByteArray> r;
    for (QByteArrayView l : Tri_Contacte(log, choix))
        r.append(Ligne_Contacte(l));
    return r;
}

// Here choix selects only the title: lignes must already be filtered and sorted for that same
// choice.
inline QList<QByteArray> Fichier_Contacte(const QString& indicatif_station, Choix_Contacte choix,
                                          const QString& date_du_jour,
                                          const QList<QByteArray>& lignes) {
    const QByteArray quoi = choix == Choix_Contacte::Confirmes
                                ? QByteArray(" Italiennes confirm\xE9s au ")
                                : QByteArray(" Mairies Italiennes contact\xE9s au ");
    QList<QByteArray> r;
    r.append(QByteArray(30, ' ') + indicatif_station.toLatin1() + quoi + date_du_jour.toLatin1());
    r.append(QByteArray());
    r.append("   N\xB0   Ref        Nom de la Mairie                                          "
             " Date   Indicatif       Bande  Mode  QSL");
    r.append(QByteArray());
    // The number is the position in lignes, so it is added after sorting and is not part of the
    // line itself.
    for (qsizetype i = 0; i < lignes.size(); ++i)
        r.append(Numero_5(i + 1) + ' ' + lignes.at(i));
    r.append(QByteArray());
    r.append(Ligne_Credit());
    return r;
}
