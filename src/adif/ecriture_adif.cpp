#include "ecriture_adif.h"

#include "log/bandes_modes.h"

#include "log/fiche_qso.h"
#include "log/parametres.h"
#include "platform/lignes_log.h"
#include "reference/provinces.h"

#include <algorithm>
#include <array>
#include <limits>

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
// Trimmed here rather than by a library call per field: the blanks are
// those QByteArray::trimmed() takes off.
QByteArrayView Champ(QByteArrayView ligne, const Col::Plage& p) {
    const QByteArrayView v = Vue_Colonnes(ligne, p.debut, p.fin);
    const auto blanc = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* debut = v.data();
    const char* fin = debut + v.size();
    while (debut < fin && blanc(*debut))
        ++debut;
    while (fin > debut && blanc(fin[-1]))
        --fin;
    return QByteArrayView(debut, fin - debut);
}

// The records are written through a bare cursor into room made beforehand:
// an append per field cost more than the rest of the export together.
char* Ajoute_ASCII(char* d, QByteArrayView octets_1252) {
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
    return d;
}

char* Copie(char* d, QByteArrayView v) {
    return std::copy(v.begin(), v.end(), d);
}

// The bytes a field takes beyond its value: " <", ":", ">" and the length's digits.
constexpr qsizetype Cadre_Champ = 4 + 20;

// Appends one field; `premier` tells the record's first, which has no space before it.
char* Ajoute(char* d, bool& premier, QByteArrayView balise, QByteArrayView valeur) {
    if (!premier)
        *d++ = ' ';
    premier = false;
    *d++ = '<';
    d = Copie(d, balise);
    *d++ = ':';
    char chiffres[20];
    int n = 0;
    for (qsizetype v = valeur.size(); n == 0 || v > 0; v /= 10)
        chiffres[n++] = char('0' + v % 10);
    while (n > 0)
        *d++ = chiffres[--n];
    *d++ = '>';
    return Ajoute_ASCII(d, valeur);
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
    const QByteArray indicatif = indicatif_affiche.toLatin1();
    QByteArray r(2 * Cadre_Champ + 16 + 3 + 3 + indicatif.size(), Qt::Uninitialized);
    bool premier = false;
    char* d = Ajoute(r.data(), premier, "station_callsign", indicatif);
    d = Ajoute(d, premier, "sig", "VKR");
    r.truncate(d - r.data());
    return r;
}

constexpr QByteArrayView Fin_Enregistrement(" <eor>");

// The most bytes the record of `l` can take: each value comes from the
// line (the town hall's code twice), a band or mode name is at most 8
// bytes, and fourteen fields of fixed names frame them.
qsizetype Borne_Enregistrement(QByteArrayView l, QByteArrayView suite_station) {
    return 2 * l.size() + 14 * (Cadre_Champ + 8 + 8) + suite_station.size() +
           Fin_Enregistrement.size();
}

// Writes the record at `d`, which has room for Borne_Enregistrement bytes;
// gives the end of what was written.
char* Ajoute_Enregistrement(char* d, QByteArrayView l, QByteArrayView suite_station) {
    bool premier = true;
    const QByteArrayView heure = Champ(l, Col::Heure);
    d = Ajoute(d, premier, "call", Champ(l, Col::Indicatif));
    d = Ajoute(d, premier, "name", Champ(l, Col::Prenom));
    d = Ajoute(d, premier, "band", Bande_ADIF_Vue(Champ(l, Col::Bande)));
    const QByteArrayView mode = Champ(l, Col::Mode);
    const Mode_Enumeration* m = Mode_De_Libelle(mode);
    d = Ajoute(d, premier, "mode", m ? QByteArrayView(m->mode) : mode);
    if (m && m->sous_mode)
        d = Ajoute(d, premier, "submode", m->sous_mode);
    d = Ajoute(d, premier, "qso_date", Date_ADIF(Champ(l, Col::Date)));
    Court temps;
    temps.Ajoute(Gauche(heure, 2));
    temps.Ajoute(Droite(heure, 2));
    d = Ajoute(d, premier, "time_on", temps);
    d = Ajoute(d, premier, "rst_rcvd", Champ(l, Col::RST_Recu));
    d = Ajoute(d, premier, "rst_sent", Champ(l, Col::RST_Envoye));
    d = Ajoute(d, premier, "qth", Champ(l, Col::Ref));
    d = Ajoute(d, premier, "comment", Champ(l, Col::Nom_Mairie));
    d = Ajoute(d, premier, "QSL_RCVD",
               Vue_Colonnes(l, Col::QSL.debut, Col::QSL.fin) == "*" ? "Y" : "N");
    // What other loggers and the import need to find the town hall again.
    d = Copie(d, suite_station);
    d = Ajoute(d, premier, "sig_info", Champ(l, Col::Ref));
    // The whole field, trimmed: only a code alone in it is a state.
    const QByteArrayView province = Champ(l, Col::Province);
    if (province.size() == 2 && Province_Du_Code_Sans_Casse(province[0], province[1])) {
        const char code[2] = {char(province[0] & ~0x20), char(province[1] & ~0x20)};
        d = Ajoute(d, premier, "state", QByteArrayView(code, 2));
    }
    return Copie(d, Fin_Enregistrement);
}

// Appends the record of `l` and, when asked, its line end; `taille` is the
// part of `r` in use, the rest being room made ahead.
void Ajoute_Enregistrement(QByteArray& r, qsizetype& taille, QByteArrayView l,
                           QByteArrayView suite_station, bool fin_ligne) {
    const qsizetype besoin = taille + Borne_Enregistrement(l, suite_station) + 2;
    if (besoin > r.size())
        r.resize(std::max(besoin, r.size() + r.size() / 2));
    char* d = Ajoute_Enregistrement(r.data() + taille, l, suite_station);
    if (fin_ligne) {
        *d++ = '\r';
        *d++ = '\n';
    }
    taille = d - r.constData();
}

// Fills `r`, made `place` bytes large at first, with the file and hands it
// to `vide` each time `piece` bytes are reached, and once at the end: the
// header, then one record per log line but blank ones.
bool Produit_ADIF(const QString& indicatif_affiche, const Lignes_Log& log, QByteArray& r,
                  qsizetype place, qsizetype piece,
                  const std::function<bool(const QByteArray&)>& vide);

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

QByteArray Vers_ASCII(const QByteArray& octets_1252) {
    QByteArray r(octets_1252.size(), Qt::Uninitialized);
    Ajoute_ASCII(r.data(), octets_1252);
    return r;
}

QByteArray ADIF_SP(const QByteArray& Poubelle, const QString& indicatif_affiche) {
    QByteArray r;
    qsizetype taille = 0;
    Ajoute_Enregistrement(r, taille, Poubelle, Suite_Station(indicatif_affiche), false);
    r.truncate(taille);
    return r;
}

bool Ecrit_ADIF(const QString& indicatif_affiche, const Lignes_Log& log,
                const std::function<bool(const QByteArray&)>& ecrit) {
    QByteArray tampon;
    return Produit_ADIF(indicatif_affiche, log, tampon, Taille_Piece_ADIF + 4096, Taille_Piece_ADIF,
                        ecrit);
}

namespace {
bool Produit_ADIF(const QString& indicatif_affiche, const Lignes_Log& log, QByteArray& r,
                  qsizetype place, qsizetype piece,
                  const std::function<bool(const QByteArray&)>& vide) {
    const QByteArray suite = Suite_Station(indicatif_affiche);
    r = Entete_ADIF(indicatif_affiche);
    qsizetype taille = r.size();
    r.resize(taille + place);
    for (const QByteArrayView l : log) {
        if (l.trimmed().isEmpty()) // the first-run line would give a record with no call
            continue;
        Ajoute_Enregistrement(r, taille, l, suite, true);
        if (taille >= piece) {
            if (!vide(QByteArray::fromRawData(r.constData(), taille)))
                return false;
            taille = 0;
        }
    }
    r.truncate(taille);
    return vide(r);
}
} // namespace
