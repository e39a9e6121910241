#pragma once
// From an ADIF record to a log line, with the town-hall list.
#include "adif/lecture_adif.h"
#include "log/fiche_qso.h"
#include "reference/index_mairies.h"

#include <optional>
#include <QByteArray>
#include <QHash>
#include <QString>

// "14 Mhz" for "20m" (any case); empty when the band is not in the list.
QByteArray Bande_Liste(QByteArrayView bande_adif);
// The ADIF band of a frequency in MHz, lower case ("60m"); empty outside every band.
QByteArray Bande_Frequence(double mhz);
// The log's mode for an ADIF MODE and SUBMODE, as the import writes it: the
// family ("SSB" for USB, "PSK" for PSK31) or the name itself when it fits the
// column; empty when the log cannot hold it. Any case.
QByteArray Famille_Mode(const QByteArray& mode, const QByteArray& sous_mode = {});

// Where the reference of a record was found. SIG VKR and a four-digit QTH
// (what the export writes) are explicit; the others are proposed.
enum class Origine_Reference : quint8 { Aucune, SIG, QTH, Mot, Nom };
enum class Champ_Reference : quint8 { Aucun, SIG_INFO, QTH, COMMENT };

struct Reference_Trouvee {
    Origine_Reference origine = Origine_Reference::Aucune;
    Champ_Reference champ = Champ_Reference::Aucun;
    QByteArray reference;        // empty while a choice is left to the user
    QList<QByteArray> candidats; // the town halls to choose from
    QString conflit;             // the explicit reference against a town name
    QString refus;               // a reference was given but cannot be read
    bool Explicite() const {
        return origine == Origine_Reference::SIG || origine == Origine_Reference::QTH;
    }
};
// "SIG VKR", "nom dans QTH"...: for the preview's column.
QString Texte_Origine(Origine_Reference origine, Champ_Reference champ);

// The station operated from Italy: Italian prefix, DXCC, COUNTRY or portable.
bool Station_En_Italie(const Record_ADIF& record, bool adx);

Reference_Trouvee Trouve_Reference(const Record_ADIF& record, bool adx,
                                   const Index_Mairies& mairies);

struct Correspondance {
    std::optional<Fiche_QSO> fiche;
    QString raison;           // why the record is refused, when there is no fiche
    QString note;             // what was mended to fit the log
    bool sans_mairie = false; // no reference of any kind: not a town-hall contact
    Reference_Trouvee trouvee;
};
Correspondance Correspond(const Record_ADIF& record, bool adx, const Index_Mairies& mairies);

// Puts the town hall of a reference of the list into the fiche.
void Place_Mairie(Fiche_QSO& fiche, const Fiche_Mairie& mairie);
