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
class Mairies_Import {
public:
    static Mairies_Import Construit(const QByteArray& contenu_liste);
    // What Cherche_Mairie would find for the reference.
    std::optional<Fiche_Mairie> Fiche(QByteArrayView reference) const;
    // The references of the town halls of that name (Cle_Nom).
    QList<QByteArray> Par_Nom(const QString& nom) const;

private:
    QByteArrayView Ligne(qsizetype debut) const;

    QByteArray contenu_;
    QHash<quint32, qsizetype> lignes_; // the first line of each reference (4 bytes at most)
    // Built at the first look-up by name: most files give the reference.
    mutable std::optional<QHash<QString, QList<QByteArray>>> par_nom_;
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
Correspondance Correspond(const Record_ADIF& record, bool adx, const Mairies_Import& mairies);
