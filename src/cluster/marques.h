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
    const QByteArray& Octets() const { return contenu_; }

private:
    QByteArray contenu_;
    std::vector<qint32> debut_ = std::vector<qint32>(10000, -1); // of the date in contenu_
    std::vector<quint8> longueur_ = std::vector<quint8>(10000, 0);
};

enum class Marque { Sans_Reference, Necessaire, Probable, Contactee, Inconnue };

// `probable`: the town hall is only guessed from a bare number.
inline Marque Marque_Spot(int numero, const Index_Log& log, bool probable = false) {
    if (numero < 0)
        return Marque::Sans_Reference;
    if (log.Contacte(numero))
        return Marque::Contactee;
    return probable ? Marque::Probable : Marque::Necessaire;
}
