#include "ecriture_adif.h"

#include "bandes_adif.h"

#include "log/fiche_qso.h"
#include "log/parametres.h"
#include "platform/lignes_log.h"
#include "reference/provinces.h"

#include <algorithm>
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

// A field of the log line, seen in place, without the blanks around it.
QByteArrayView Champ(QByteArrayView ligne, const Col::Plage& p) {
    return Vue_Colonnes(ligne, p.debut, p.fin).trimmed();
}

void Ajoute_ASCII(QByteArray& r, QByteArrayView octets_1252) {
    const qsizetype debut = r.size();
    r.resize(debut + octets_1252.size());
    char* d = r.data() + debut;
    for (const char o : octets_1252) {
        const auto c = static_cast<unsigned char>(o);
        if (c >= 0x20 && c < 0x7F)
            *d = o;
        else if (c >= 0x80 && Sans_Accent[c - 0x80] != 0)
            *d = Sans_Accent[c - 0x80];
        else
            *d = '?';
        ++d;
    }
}

// Appends one field; `premier` tells the record's first, which has no space before it.
void Ajoute(QByteArray& r, bool& premier, QByteArrayView balise, QByteArrayView valeur) {
    char entete[48];
    char* e = entete;
    if (!premier)
        *e++ = ' ';
    premier = false;
    *e++ = '<';
    e = std::copy(balise.begin(), balise.end(), e);
    *e++ = ':';
    char chiffres[20];
    int n = 0;
    for (qsizetype v = valeur.size(); n == 0 || v > 0; v /= 10)
        chiffres[n++] = char('0' + v % 10);
    while (n > 0)
        *e++ = chiffres[--n];
    *e++ = '>';
    r.append(QByteArrayView(entete, e - entete));
    Ajoute_ASCII(r, valeur);
}

bool Deux_Chiffres(QByteArrayView t) {
    return t.size() == 2 && t.at(0) >= '0' && t.at(0) <= '9' && t.at(1) >= '0' && t.at(1) <= '9';
}

QByteArrayView Gauche(QByteArrayView t, qsizetype n) {
    return t.first(std::min(n, t.size()));
}
QByteArrayView Droite(QByteArrayView t, qsizetype n) {
    return t.last(std::min(n, t.size()));
}
QByteArrayView Milieu(QByteArrayView t, qsizetype debut, qsizetype n) {
    return debut >= t.size() ? QByteArrayView() : Gauche(t.sliced(debut), n);
}

// "JJ/MM/AA" to "SSAAMMJJ", with the century of the log's time order:
// years 50 to 99 are 19xx, 00 to 49 20xx.
struct Court {
    char octets[16];
    qsizetype taille = 0;
    void Ajoute(QByteArrayView v) {
        for (const char c : v)
            octets[taille++] = c;
    }
    operator QByteArrayView() const { return QByteArrayView(octets, taille); }
};

Court Date_ADIF(QByteArrayView date) {
    const QByteArrayView aa = Droite(date, 2);
    const bool xxe = Deux_Chiffres(aa) && (aa[0] - '0') * 10 + (aa[1] - '0') >= 50;
    Court r;
    r.Ajoute(xxe ? "19" : "20");
    r.Ajoute(aa);
    r.Ajoute(Milieu(date, 3, 2));
    r.Ajoute(Gauche(date, 2));
    return r;
}

QByteArrayView Bande_ADIF_Vue(QByteArrayView bande) {
    const Bande_Enumeration* b = Bande_De_Libelle(bande);
    return b ? QByteArrayView(b->nom) : QByteArrayView();
}

// The part of every record after its town hall: the station as the main
// window shows it, and the award's mark. The same for every line.
QByteArray Suite_Station(const QString& indicatif_affiche) {
    QByteArray r;
    bool premier = false;
    Ajoute(r, premier, "station_callsign", indicatif_affiche.toLatin1());
    Ajoute(r, premier, "sig", "VKR");
    return r;
}

void Ajoute_Enregistrement(QByteArray& r, QByteArrayView l, QByteArrayView suite_station) {
    bool premier = true;
    const QByteArrayView heure = Champ(l, Col::Heure);
    Ajoute(r, premier, "call", Champ(l, Col::Indicatif));
    Ajoute(r, premier, "name", Champ(l, Col::Prenom));
    Ajoute(r, premier, "band", Bande_ADIF_Vue(Champ(l, Col::Bande)));
    const QByteArrayView mode = Champ(l, Col::Mode);
    Ajoute(r, premier, "mode", mode == "TTY" ? QByteArrayView("RTTY") : mode);
    Ajoute(r, premier, "qso_date", Date_ADIF(Champ(l, Col::Date)));
    Court temps;
    temps.Ajoute(Gauche(heure, 2));
    temps.Ajoute(Droite(heure, 2));
    Ajoute(r, premier, "time_on", temps);
    Ajoute(r, premier, "rst_rcvd", Champ(l, Col::RST_Recu));
    Ajoute(r, premier, "rst_sent", Champ(l, Col::RST_Envoye));
    Ajoute(r, premier, "qth", Champ(l, Col::Ref));
    Ajoute(r, premier, "comment", Champ(l, Col::Nom_Mairie));
    Ajoute(r, premier, "QSL_RCVD",
           Vue_Colonnes(l, Col::QSL.debut, Col::QSL.fin) == "*" ? "Y" : "N");
    // What other loggers and the import need to find the town hall again.
    r.append(suite_station);
    Ajoute(r, premier, "sig_info", Champ(l, Col::Ref));
    // The whole field, trimmed: only a code alone in it is a state.
    const QByteArrayView province = Champ(l, Col::Province);
    if (province.size() == 2 && Province_Du_Code_Sans_Casse(province[0], province[1])) {
        const char code[2] = {char(province[0] & ~0x20), char(province[1] & ~0x20)};
        Ajoute(r, premier, "state", QByteArrayView(code, 2));
    }
    r.append(" <eor>");
}

QByteArray Entete_ADIF(const QString& indicatif_affiche) {
    QByteArray r;
    r.append("Exportation du log de la station " + Vers_ASCII(indicatif_affiche.toLatin1()) +
             " au format ADIF\r\n\r\n");
    const QByteArray version = Revision_Programme.trimmed().toLatin1();
    r.append("Fichier produit par QEL_VKR Revision " + Revision_Programme.toLatin1() +
             " <adif_ver:5>3.1.4 <programid:7>QEL_VKR <programversion:" +
             QByteArray::number(version.size()) + ">" + version);
    r.append("\r\n\r\n\r\n<eoh>\r\n");
    return r;
}
} // namespace

QString Nom_Fichier_ADIF(const QString& indicatif_station) {
    return indicatif_station + QStringLiteral("_VKR.adi");
}

QByteArray Bande_ADIF(const QByteArray& bande) {
    return Bande_ADIF_Vue(bande).toByteArray();
}

QByteArray Mode_ADIF(const QByteArray& mode) {
    return mode == "TTY" ? QByteArray("RTTY") : mode;
}

QByteArray Vers_ASCII(const QByteArray& octets_1252) {
    QByteArray r;
    r.reserve(octets_1252.size());
    Ajoute_ASCII(r, octets_1252);
    return r;
}

QByteArray ADIF_SP(const QByteArray& Poubelle, const QString& indicatif_affiche) {
    QByteArray r;
    Ajoute_Enregistrement(r, Poubelle, Suite_Station(indicatif_affiche));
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

QByteArray Octets_ADIF(const QString& indicatif_affiche, const Lignes_Log& log) {
    const QByteArray suite = Suite_Station(indicatif_affiche);
    QByteArray r = Entete_ADIF(indicatif_affiche);
    // A record is about 300 bytes: one reservation for the whole file.
    r.reserve(r.size() + qsizetype(log.Nombre()) * (320 + suite.size()));
    for (const QByteArrayView l : log) {
        if (l.trimmed().isEmpty()) // the first-run line would give a record with no call
            continue;
        Ajoute_Enregistrement(r, l, suite);
        r.append("\r\n", 2);
    }
    return r;
}
