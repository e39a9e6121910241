#include "spots_marques.h"

QDateTime Moment_Spot(const Spot& s, const QDateTime& maintenant) {
    const QTime t(s.heure, s.minute);
    if (s.date.isValid())
        return QDateTime(s.date, t, Qt::UTC);
    const QDateTime m = maintenant.toUTC();
    QDateTime r(m.date(), t, Qt::UTC);
    if (r > m.addSecs(3600))
        r = r.addDays(-1);
    return r;
}

void Reconnait(Spot_Marque& s, QStringView mot_diplome, const Index_Mairies& mairies) {
    s.numero = Reference_Spot(s.spot.commentaire, mot_diplome, mairies);
}

void Marque_Selon_Log(Spot_Marque& s, const Index_Log& log) {
    s.marque = Marque_Spot(s.numero, log);
}

std::vector<Spot_Marque> Spots_Des_Lignes(const QStringList& lignes, const QDateTime& maintenant,
                                          QStringView mot_diplome, const Index_Mairies& mairies,
                                          const Index_Log& log) {
    std::vector<Spot_Marque> r;
    r.reserve(size_t(lignes.size()));
    for (const QString& l : lignes) {
        auto spot = Lit_Spot(l);
        if (!spot)
            continue;
        Spot_Marque s;
        s.spot = std::move(*spot);
        s.moment = Moment_Spot(s.spot, maintenant);
        s.bande = Bande_Du_Spot(s.spot.frequence_khz);
        s.mode = Mode_Spot(s.spot.commentaire, s.spot.frequence_khz);
        Reconnait(s, mot_diplome, mairies);
        Marque_Selon_Log(s, log);
        r.push_back(std::move(s));
    }
    return r;
}

QString Texte_Marque(const Spot_Marque& s, const Index_Log& log) {
    switch (s.marque) {
    case Marque::Necessaire:
        return QString::fromUtf8("Nécessaire");
    case Marque::Contactee:
        return QString::fromUtf8("Contactée le ") + log.Texte_Date_Contact(s.numero);
    case Marque::Sans_Reference:
        break;
    }
    return QString::fromUtf8("Sans référence");
}
