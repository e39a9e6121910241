#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

// The log seen by town hall: for each reference, where the first contact in
// log order stands. Built once per change of the log, so that marking a
// spot is one look-up, never a scan.
class Index_Log {
public:
    Index_Log() = default;
    explicit Index_Log(QByteArray contenu);

    bool Contacte(int numero) const;
    // The date of that first contact (columns 41-48), as the duplicate
    // check of the entry gives it; empty when none.
    QByteArray Date_Contact(int numero) const;
    QString Texte_Date_Contact(int numero) const;

private:
    QByteArray contenu_;
    std::vector<qint32> debut_ = std::vector<qint32>(10000, -1); // of the date in contenu_
    std::vector<quint8> longueur_ = std::vector<quint8>(10000, 0);
};

enum class Marque { Sans_Reference, Necessaire, Contactee };

inline Marque Marque_Spot(int numero, const Index_Log& log) {
    if (numero < 0)
        return Marque::Sans_Reference;
    return log.Contacte(numero) ? Marque::Contactee : Marque::Necessaire;
}
