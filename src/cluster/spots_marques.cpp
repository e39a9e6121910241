#include "spots_marques.h"

#include "platform/texte_1252.h"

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
    const Fiche_Mairie* f = mairies.Fiche(s.numero);
    s.mairie = f ? De_1252(f->nom) : QString();
    s.province = f ? De_1252(f->province) : QString();
}

void Marque_Selon_Log(Spot_Marque& s, const Index_Log& log) {
    s.marque = Marque_Spot(s.numero, log);
    s.date_contact =
        s.marque == Marque::Contactee ? De_1252(log.Date_Contact(s.numero)) : QString();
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
        s.bande = Bande_Frequence(s.spot.frequence_khz);
        s.mode = Mode_Spot(s.spot.commentaire, s.spot.frequence_khz);
        Reconnait(s, mot_diplome, mairies);
        Marque_Selon_Log(s, log);
        r.push_back(std::move(s));
    }
    return r;
}

QString Texte_Marque(const Spot_Marque& s) {
    switch (s.marque) {
    case Marque::Necessaire:
        return QString::fromUtf8("Nécessaire");
    case Marque::Contactee:
        return QString::fromUtf8("Contactée le ") + s.date_contact;
    case Marque::Sans_Reference:
        break;
    }
    return QString::fromUtf8("Sans référence");
}
