/*
 * Builds the short text pieces that the reports share.
 */
#include "textes_rapports.h"

#include "log/parametres.h"

QByteArray Numero_5(qsizetype numero) {
    // Pads but does not cut: 42 takes three spaces, 123456 keeps its six characters.
    return QByteArray::number(numero).rightJustified(5, ' ');
}

QByteArray Ligne_Credit() {
    return "Edit\xE9 avec QEL_VKR Revision " + Revision_Programme.toLatin1() +
           " - Diplome des Mairies italiennes";
}

QString Date_Nom_Fichier(const QString& date_du_jour) {
    // "05/03/2024" gives "05_03_24".
    return date_du_jour.left(2) + QLatin1Char('_') + date_du_jour.mid(3, 2) + QLatin1Char('_') +
           date_du_jour.right(2);
}
