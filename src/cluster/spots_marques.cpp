/*
 * Turns the lines received from a node into marked spots, and words a mark for display. A line
 * that parses gets a moment, a band and a mode, then a town hall recognised from its comment, then
 * a mark drawn from the log. Recognition and marking are separate steps on the same Spot_Marque,
 * so a mark can be redone against a changed log without parsing the line again.
 */
#include "spots_marques.h"

QDateTime Moment_Spot(const Spot& s, const QDateTime& maintenant) {
    const QTime t(s.heure, s.minute);
    if (s.date.isValid())
        return QDateTime(s.date, t, Qt::UTC);
    const QDateTime m = maintenant.toUTC();
    QDateTime r(m.date(), t, Qt::UTC);
    // At 00:10 a spot of 23:50 lies beyond 01:10, so it goes back a day; one of 00:40 stays today.
    if (r > m.addSecs(3600))
        r = r.addDays(-1);
    return r;
}

void Reconnait(Spot_Marque& s, QStringView mot_diplome, const Index_Mairies& mairies) {
    const Reference_Reconnue r = Reconnait_Reference(s.spot.commentaire, s.spot.indicatif,
                                                     mot_diplome, mairies, s.spot.frequence_khz);
    s.certitude = r.certitude;
    const bool de_la_liste = r.certitude == Certitude::Sure || r.certitude == Certitude::Probable;
    // At most one of the two numbers is set; the other becomes -1, which clears what an earlier
    // call left.
    s.numero = de_la_liste ? r.numero : -1;
    s.inconnue = r.certitude == Certitude::Inconnue ? r.numero : -1;
}

void Marque_Selon_Log(Spot_Marque& s, const Index_Log& log) {
    // The unknown number is tested first, since numero is then -1, as for a spot that names no
    // town hall.
    s.marque = s.inconnue >= 0 ? Marque::Inconnue
                               : Marque_Spot(s.numero, log, s.certitude == Certitude::Probable);
}

std::vector<Spot_Marque> Spots_Des_Lignes(const QStringList& lignes, const QDateTime& maintenant,
                                          QStringView mot_diplome, const Index_Mairies& mairies,
                                          const Index_Log& log, QStringList* autres) {
    std::vector<Spot_Marque> r;
    r.reserve(size_t(lignes.size()));
    for (const QString& l : lignes) {
        auto spot = Lit_Spot(l);
        if (!spot) {
            if (autres)
                autres->append(l);
            continue;
        }
        Spot_Marque s;
        s.spot = std::move(*spot);
        s.moment = Moment_Spot(s.spot, maintenant);
        s.bande = Bande_Du_Spot(s.spot.frequence_khz);
        s.mode = Mode_Spot(s.spot.commentaire, s.spot.frequence_khz);
        // Must come before the marking, which reads the numbers and the certainty set here.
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
    case Marque::Probable:
        return QString::fromUtf8("Nécessaire ?");
    case Marque::Inconnue:
        return QString::fromUtf8("Référence inconnue ") +
               QString::fromLatin1(Texte_Reference(s.inconnue));
    case Marque::Contactee:
        return QString::fromUtf8("Contactée le ") + log.Texte_Date_Contact(s.numero);
    case Marque::Sans_Reference:
        break;
    }
    return QString::fromUtf8("Sans référence");
}
