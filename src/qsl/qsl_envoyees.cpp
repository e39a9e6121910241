/*
 * Converts the cards sent to and from lines of six fields, and matches them with the log. Cards
 * and log lines are both reduced to one key of callsign, date, time and reference, so they meet
 * only when all four are equal. Envois_Par_Contact answers for one contact, and Rangs_A_Envoyer
 * lists the contacts that no card matches.
 */
#include "qsl_envoyees.h"

#include "log/fiche_qso.h"
#include "platform/lignes_log.h"

#include <QSet>

namespace {
QByteArray Champ(QByteArrayView l, Col::Plage c) {
    return Rogne_Espaces(Vue_Colonnes(l, c.debut, c.fin)).toByteArray();
}

// Also the first four fields of a line in the file, as Lignes_QSL_Envoyees writes this key: a
// change of order or separator changes the file's format.
QByteArray Cle(const QByteArray& indicatif, const QByteArray& date, const QByteArray& heure,
               const QByteArray& reference) {
    return indicatif + ';' + date + ';' + heure + ';' + reference;
}

QByteArray Cle_Du_Contact(QByteArrayView l) {
    return Cle(Champ(l, Col::Indicatif), Champ(l, Col::Date), Champ(l, Col::Heure),
               Champ(l, Col::Ref));
}
} // namespace

QString Nom_Fichier_QSL_Envoyees(const QString& indicatif_station) {
    return indicatif_station + QStringLiteral("_VKR_QSL_Envoyees.txt");
}

QList<QSL_Envoyee> Lit_QSL_Envoyees(const QList<QByteArray>& lignes) {
    QList<QSL_Envoyee> r;
    for (const QByteArray& l : lignes) {
        const QList<QByteArray> c = l.split(';');
        // split keeps empty parts, so a contact without a reference, "a;b;c;;d;e", still counts
        // six. Only the callsign and the sending date must be filled.
        if (c.size() != 6 || c[0].trimmed().isEmpty() || c[4].trimmed().isEmpty())
            continue;
        r.append({c[0].trimmed(), c[1].trimmed(), c[2].trimmed(), c[3].trimmed(), c[4].trimmed(),
                  c[5].trimmed()});
    }
    return r;
}

// No field may contain a semicolon: the line would then split into more than six parts and be
// passed over at the next reading.
QList<QByteArray> Lignes_QSL_Envoyees(const QList<QSL_Envoyee>& envois) {
    QList<QByteArray> r;
    r.reserve(envois.size());
    for (const QSL_Envoyee& e : envois)
        r.append(Cle(e.indicatif, e.date, e.heure, e.reference) + ';' + e.date_envoi + ';' +
                 e.voie);
    return r;
}

QSL_Envoyee Envoi_De(QByteArrayView l, const QByteArray& date_envoi, const QByteArray& voie) {
    return {Champ(l, Col::Indicatif), Champ(l, Col::Date), Champ(l, Col::Heure),
            Champ(l, Col::Ref),       date_envoi,          voie};
}

Envois_Par_Contact::Envois_Par_Contact(QList<QSL_Envoyee> envois) : envois_(std::move(envois)) {
    for (qsizetype i = 0; i < envois_.size(); ++i) {
        const QSL_Envoyee& e = envois_[i];
        // insert replaces the value of an existing key: with the same contact at positions 2 and
        // 7, 7 remains. Positions rather than pointers stay right when the object is copied.
        derniers_.insert(Cle(e.indicatif, e.date, e.heure, e.reference), i);
    }
}

// The pointer leads into envois_, so it must not outlive this object or an assignment to it.
const QSL_Envoyee* Envois_Par_Contact::Du_Contact(QByteArrayView l) const {
    const auto i = derniers_.constFind(Cle_Du_Contact(l));
    return i == derniers_.constEnd() ? nullptr : &envois_[*i];
}

QList<int> Rangs_A_Envoyer(const Lignes_Log& log, const QList<QSL_Envoyee>& envois) {
    QSet<QByteArray> envoyees;
    for (const QSL_Envoyee& e : envois)
        envoyees.insert(Cle(e.indicatif, e.date, e.heure, e.reference));
    QList<int> r;
    int rang = -1;
    for (const QByteArrayView l : log) {
        // Counted before the test, so that lines left out still advance the row number.
        ++rang;
        if (!Champ(l, Col::Indicatif).isEmpty() && !envoyees.contains(Cle_Du_Contact(l)))
            r.append(rang);
    }
    return r;
}
