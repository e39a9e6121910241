#pragma once
// From an ADIF record to a log line, with the town-hall list.
#include "adif/lecture_adif.h"
#include "log/fiche_qso.h"
#include "reference/mairies.h"

#include <optional>
#include <QByteArray>
#include <QHash>
#include <QString>

// The town-hall list read once for a whole import.
struct Index_Mairies {
    QHash<QByteArray, Fiche_Mairie> par_reference; // the first entry of each reference
    QHash<QString, QList<QByteArray>> par_nom;     // Cle_Nom of the name: its references

    static Index_Mairies Construit(const QByteArray& contenu_liste);
};

// A town name compared without case, accents or extra spaces.
QString Cle_Nom(const QString& nom);

// "14 Mhz" for "20m" (any case); empty when the band is not in the list.
QByteArray Bande_Liste(QByteArrayView bande_adif);
// The ADIF band of a frequency in MHz, lower case ("60m"); empty outside every band.
QByteArray Bande_Frequence(double mhz);

struct Correspondance {
    std::optional<Fiche_QSO> fiche;
    QString raison; // why the record is refused, when there is no fiche
};
Correspondance Correspond(const Record_ADIF& record, bool adx, const Index_Mairies& mairies);
