#include "ecriture_adif.h"

#include "log/fiche_qso.h"
#include "log/parametres.h"
#include "reference/provinces.h"

#include <array>

namespace {
// Windows-1252 bytes 0x80-0xFF: the unaccented letter of each accented
// letter (its canonical Unicode decomposition starts with it), 0 for the rest.
constexpr std::array<char, 128> Sans_Accent = [] {
    std::array<char, 128> t{};
    const auto met = [&t](unsigned char debut, unsigned char fin, char lettre) {
        for (unsigned c = debut; c <= fin; ++c)
            t[c - 0x80] = lettre;
    };
    met(0x8A, 0x8A, 'S'); // Š
    met(0x8E, 0x8E, 'Z'); // Ž
    met(0x9A, 0x9A, 's'); // š
    met(0x9E, 0x9E, 'z'); // ž
    met(0x9F, 0x9F, 'Y'); // Ÿ
    met(0xC0, 0xC5, 'A');
    met(0xC7, 0xC7, 'C');
    met(0xC8, 0xCB, 'E');
    met(0xCC, 0xCF, 'I');
    met(0xD1, 0xD1, 'N');
    met(0xD2, 0xD6, 'O');
    met(0xD9, 0xDC, 'U');
    met(0xDD, 0xDD, 'Y');
    met(0xE0, 0xE5, 'a');
    met(0xE7, 0xE7, 'c');
    met(0xE8, 0xEB, 'e');
    met(0xEC, 0xEF, 'i');
    met(0xF1, 0xF1, 'n');
    met(0xF2, 0xF6, 'o');
    met(0xF9, 0xFC, 'u');
    met(0xFD, 0xFD, 'y');
    met(0xFF, 0xFF, 'y');
    return t;
}();

QByteArray Champ(const QByteArray& ligne, const Col::Plage& p) {
    return Colonnes(ligne, p.debut, p.fin).trimmed();
}

void Ajoute(QByteArray& r, const char* balise, const QByteArray& valeur) {
    const QByteArray v = Vers_ASCII(valeur);
    if (!r.isEmpty())
        r.append(' ');
    r.append('<').append(balise).append(':').append(QByteArray::number(v.size())).append('>');
    r.append(v);
}

bool Deux_Chiffres(const QByteArray& t) {
    return t.size() == 2 && t.at(0) >= '0' && t.at(0) <= '9' && t.at(1) >= '0' && t.at(1) <= '9';
}

// "JJ/MM/AA" to "SSAAMMJJ", with the century of the log's time order:
// years 50 to 99 are 19xx, 00 to 49 20xx.
QByteArray Date_ADIF(const QByteArray& date) {
    const QByteArray aa = date.right(2);
    const bool xxe = Deux_Chiffres(aa) && aa.toInt() >= 50;
    return QByteArray(xxe ? "19" : "20") + aa + date.mid(3, 2) + date.left(2);
}
} // namespace

QString Nom_Fichier_ADIF(const QString& indicatif_station) {
    return indicatif_station + QStringLiteral("_VKR.adi");
}

QByteArray Bande_ADIF(const QByteArray& bande) {
    static const std::pair<const char*, const char*> table[] = {
        {"1.8 Mhz", "160m"}, {"3.5 Mhz", "80m"}, {"7.0 Mhz", "40m"}, {"10 Mhz", "30m"},
        {"14 Mhz", "20m"},   {"18 Mhz", "17m"},  {"21 Mhz", "15m"},  {"24 Mhz", "12m"},
        {"28 Mhz", "10m"},   {"50 Mhz", "6m"},   {"144 Mhz", "2m"},  {"432 Mhz", "70cm"},
    };
    for (const auto& [etiquette, adif] : table)
        if (bande == etiquette)
            return adif;
    return {};
}

QByteArray Mode_ADIF(const QByteArray& mode) {
    return mode == "TTY" ? QByteArray("RTTY") : mode;
}

QByteArray Vers_ASCII(const QByteArray& octets_1252) {
    QByteArray r(octets_1252.size(), '?');
    for (qsizetype i = 0; i < octets_1252.size(); ++i) {
        const auto c = static_cast<unsigned char>(octets_1252.at(i));
        if (c >= 0x20 && c < 0x7F)
            r[i] = static_cast<char>(c);
        else if (c >= 0x80 && Sans_Accent[c - 0x80] != 0)
            r[i] = Sans_Accent[c - 0x80];
    }
    return r;
}

QByteArray ADIF_SP(const QByteArray& Poubelle, const QString& indicatif_affiche) {
    const QByteArray& l = Poubelle;
    const QByteArray heure = Champ(l, Col::Heure);
    QByteArray r;
    Ajoute(r, "call", Champ(l, Col::Indicatif));
    Ajoute(r, "name", Champ(l, Col::Prenom));
    Ajoute(r, "band", Bande_ADIF(Champ(l, Col::Bande)));
    Ajoute(r, "mode", Mode_ADIF(Champ(l, Col::Mode)));
    Ajoute(r, "qso_date", Date_ADIF(Champ(l, Col::Date)));
    Ajoute(r, "time_on", heure.left(2) + heure.right(2));
    Ajoute(r, "rst_rcvd", Champ(l, Col::RST_Recu));
    Ajoute(r, "rst_sent", Champ(l, Col::RST_Envoye));
    Ajoute(r, "qth", Champ(l, Col::Ref));
    Ajoute(r, "comment", Champ(l, Col::Nom_Mairie));
    Ajoute(r, "QSL_RCVD", Colonnes(l, Col::QSL.debut, Col::QSL.fin) == "*" ? "Y" : "N");
    // What other loggers and the import need to find the town hall again.
    Ajoute(r, "station_callsign", indicatif_affiche.toLatin1());
    Ajoute(r, "sig", "VKR");
    Ajoute(r, "sig_info", Champ(l, Col::Ref));
    const QByteArray province = Champ(l, Col::Province).toUpper();
    if (Cherche_Province(province))
        Ajoute(r, "state", province);
    r.append(" <eor>");
    return r;
}

QList<QByteArray> Fichier_ADIF(const QString& indicatif_affiche, const QList<QByteArray>& log) {
    QList<QByteArray> r;
    r.reserve(log.size() + 6);
    r.append("Exportation du log de la station " + Vers_ASCII(indicatif_affiche.toLatin1()) +
             " au format ADIF");
    r.append(QByteArray());
    const QByteArray version = Revision_Programme.trimmed().toLatin1();
    r.append("Fichier produit par QEL_VKR Revision " + Revision_Programme.toLatin1() +
             " <adif_ver:5>3.1.4 <programid:7>QEL_VKR <programversion:" +
             QByteArray::number(version.size()) + ">" + version);
    r.append(QByteArray());
    r.append(QByteArray());
    r.append("<eoh>");
    for (const QByteArray& l : log)
        if (!l.trimmed().isEmpty()) // the first-run line would give a record with no call
            r.append(ADIF_SP(l, indicatif_affiche));
    return r;
}
