#include "mairies_contactees.h"

#include "log/fiche_qso.h"
#include "textes_rapports.h"

#include "platform/fichiers_texte.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <QtEndian>
#include <utility>

namespace {
// Upper case of a Windows-1252 byte, accented letters included (š œ ž ÿ and
// à to þ but ÷); written without branches so that whole keys fold in a loop
// the compiler can run on several bytes at once.
constexpr unsigned char Majuscule(unsigned char c) {
    const bool minuscule = static_cast<unsigned char>(c - 'a') < 26 ||
                           (static_cast<unsigned char>(c - 0xE0) < 31 && c != 0xF7);
    c = static_cast<unsigned char>(c - (minuscule << 5));
    c = static_cast<unsigned char>(c - ((c == 0x9A || c == 0x9C || c == 0x9E) << 4));
    return static_cast<unsigned char>(c - (c == 0xFF) * 0x60);
}

// A list line: spaces, then a field of the log line at full width, and so on.
struct Segment {
    int blancs;
    Col::Plage champ;
};
constexpr Segment Disposition[] = {{1, Col::Ref},       {2, Col::Nom_Mairie}, {2, Col::Date},
                                   {2, Col::Indicatif}, {2, Col::Bande},      {2, Col::Mode},
                                   {3, Col::QSL}};
constexpr int Longueur_Ligne_Contacte = 110;

// The list line of a log line into `sortie` (110 bytes at most); returns its
// length. A short log line gives what it has of each field, as the columns
// are cut everywhere else.
int Compose(QByteArrayView l, char* sortie) {
    char* p = sortie;
    for (const Segment& s : Disposition) {
        std::memset(p, ' ', size_t(s.blancs));
        p += s.blancs;
        if (s.champ.debut > l.size())
            continue;
        const qsizetype n = std::min<qsizetype>(s.champ.largeur(), l.size() - s.champ.debut + 1);
        std::memcpy(p, l.data() + s.champ.debut - 1, size_t(n));
        p += n;
    }
    return int(p - sortie);
}

// The sort key of a line is its list line folded to upper case, padded with
// zeros to 112 bytes and read as 14 big-endian numbers; equal padded keys
// are ordered by length, the shorter first, which is the text's order.
constexpr int Mots_Cle = 14;
constexpr int Place_Cle = Mots_Cle * 8;

// The key of a line into `cle` (Place_Cle bytes); returns its length.
int Cle(QByteArrayView l, char* cle) {
    const int n = Compose(l, cle);
    std::memset(cle + n, 0, size_t(Place_Cle - n));
    for (int i = 0; i < Place_Cle; ++i)
        cle[i] = char(Majuscule(static_cast<unsigned char>(cle[i])));
    return n;
}

quint64 Mot(const char* cle, int mot) {
    return qFromBigEndian<quint64>(cle + mot * 8);
}

// The key's first number: a space, the reference and two spaces.
quint64 Premier_Mot(QByteArrayView l) {
    if (l.size() < Col::Ref.fin) {
        char cle[Place_Cle];
        Cle(l, cle);
        return Mot(cle, 0);
    }
    quint64 t = ' ';
    for (int i = 0; i < Col::Ref.largeur(); ++i)
        t = t << 8 | Majuscule(static_cast<unsigned char>(l[Col::Ref.debut - 1 + i]));
    return t << 16 | quint64(' ') << 8 | ' ';
}

struct Entree {
    quint64 mot;  // the key's number being sorted on
    quint32 rang; // in log order
};

// Stable sort by `mot`, a counting pass per byte from the last; the bytes
// that every entry shares (the spaces, mostly) are skipped.
void Trie_Par_Mot(Entree* e, size_t n, std::vector<Entree>& tampon) {
    if (n < 64) {
        std::sort(e, e + n, [](const Entree& a, const Entree& b) {
            return a.mot != b.mot ? a.mot < b.mot : a.rang < b.rang;
        });
        return;
    }
    quint64 et = ~quint64(0), ou = 0;
    for (size_t i = 0; i < n; ++i) {
        et &= e[i].mot;
        ou |= e[i].mot;
    }
    const quint64 varie = et ^ ou;
    tampon.resize(std::max(tampon.size(), n));
    Entree* de = e;
    Entree* vers = tampon.data();
    for (int decalage = 0; decalage < 64; decalage += 8) {
        if (((varie >> decalage) & 0xFF) == 0)
            continue;
        std::array<size_t, 256> place{};
        for (size_t i = 0; i < n; ++i)
            ++place[(de[i].mot >> decalage) & 0xFF];
        size_t somme = 0;
        for (size_t& p : place)
            somme += std::exchange(p, somme);
        for (size_t i = 0; i < n; ++i)
            vers[place[(de[i].mot >> decalage) & 0xFF]++] = de[i];
        std::swap(de, vers);
    }
    if (de != e)
        std::copy(de, de + n, e);
}

// Calls `f` with each run of entries whose `mot` is equal.
template <class F> void Par_Pareils(Entree* e, size_t n, F&& f) {
    for (size_t debut = 0; debut < n;) {
        size_t fin = debut + 1;
        while (fin < n && e[fin].mot == e[debut].mot)
            ++fin;
        f(e + debut, fin - debut);
        debut = fin;
    }
}

// Sorts the keys of a group, entries in log order whose `rang` is the key's
// place in `cles` and that are equal on the numbers before `mot`: numbers
// that all share are skipped, the entries sorted on the first that differs,
// and each run of equals goes on from the next.
void Trie_Cles(Entree* e, size_t n, int mot, const char* cles, const std::vector<int>& longueurs,
               std::vector<Entree>& tampon) {
    for (; mot < Mots_Cle; ++mot) {
        bool pareils = true;
        for (size_t i = 0; i < n; ++i) {
            e[i].mot = Mot(cles + size_t(e[i].rang) * Place_Cle, mot);
            pareils = pareils && e[i].mot == e[0].mot;
        }
        if (!pareils)
            break;
    }
    if (mot == Mots_Cle) {
        std::stable_sort(e, e + n, [&longueurs](const Entree& a, const Entree& b) {
            return longueurs[a.rang] < longueurs[b.rang];
        });
        return;
    }
    Trie_Par_Mot(e, n, tampon);
    Par_Pareils(e, n, [&](Entree* run, size_t m) {
        if (m > 1)
            Trie_Cles(run, m, mot + 1, cles, longueurs, tampon);
    });
}

bool Confirme(QByteArrayView l) {
    return l.size() >= Col::QSL.debut && l[Col::QSL.debut - 1] == '*';
}

QByteArray Octets(const QString& t) {
    return t.toLatin1();
}
} // namespace

QString Titre_Contacte(Choix_Contacte choix) {
    return choix == Choix_Contacte::Confirmes ? QStringLiteral("VKR Confirmés")
                                              : QStringLiteral("VKR Contactés");
}

QByteArray Ligne_Contacte(QByteArrayView l) {
    QByteArray r(Longueur_Ligne_Contacte, Qt::Uninitialized);
    r.truncate(Compose(l, r.data()));
    return r;
}

std::vector<QByteArrayView> Tri_Contacte(const QByteArray& log, Choix_Contacte choix) {
    std::vector<QByteArrayView> lignes;
    lignes.reserve(size_t(log.size() / (Longueur_Ligne_Log + 2) + 1));
    Parcourt_Lignes(log, [&](QByteArrayView l) {
        if (choix == Choix_Contacte::Contactes || Confirme(l))
            lignes.push_back(l);
        return true;
    });
    // First by reference, straight from the log's bytes; most references
    // stand alone. The lines of one reference are then keyed, each folded
    // once into the group's buffer, and sorted on the rest of their keys.
    std::vector<Entree> e(lignes.size());
    for (size_t i = 0; i < e.size(); ++i)
        e[i] = {Premier_Mot(lignes[i]), quint32(i)};
    std::vector<Entree> tampon;
    Trie_Par_Mot(e.data(), e.size(), tampon);

    std::vector<char> cles;
    std::vector<int> longueurs;
    std::vector<Entree> groupe;
    std::vector<QByteArrayView> r;
    r.reserve(e.size());
    Par_Pareils(e.data(), e.size(), [&](Entree* run, size_t n) {
        if (n == 1) {
            r.push_back(lignes[run->rang]);
            return;
        }
        cles.resize(n * Place_Cle);
        longueurs.resize(n);
        groupe.resize(n);
        for (size_t i = 0; i < n; ++i) {
            longueurs[i] = Cle(lignes[run[i].rang], &cles[i * Place_Cle]);
            groupe[i].rang = quint32(i);
        }
        Trie_Cles(groupe.data(), n, 1, cles.data(), longueurs, tampon);
        for (const Entree& g : groupe)
            r.push_back(lignes[run[g.rang].rang]);
    });
    return r;
}

QList<QByteArray> Lignes_Contacte(const QByteArray& log, Choix_Contacte choix) {
    const std::vector<QByteArrayView> tri = Tri_Contacte(log, choix);
    QList<QByteArray> r;
    r.reserve(qsizetype(tri.size()));
    for (QByteArrayView l : tri)
        r.append(Ligne_Contacte(l));
    return r;
}

QString Nom_Fichier_Contacte(const QString& indicatif_station, Choix_Contacte choix,
                             const QString& date_du_jour) {
    const QString milieu = choix == Choix_Contacte::Confirmes
                               ? QStringLiteral("Mairies Italiennes_confirmes au ")
                               : QStringLiteral("Mairies_Italiennes_contactes au ");
    return indicatif_station + QLatin1Char('_') + milieu + Date_Nom_Fichier(date_du_jour) +
           QStringLiteral(".txt");
}

QList<QByteArray> Fichier_Contacte(const QString& indicatif_station, Choix_Contacte choix,
                                   const QString& date_du_jour, const QList<QByteArray>& lignes) {
    const QByteArray quoi = choix == Choix_Contacte::Confirmes
                                ? QByteArray(" Italiennes confirm\xE9s au ")
                                : QByteArray(" Mairies Italiennes contact\xE9s au ");
    QList<QByteArray> r;
    r.reserve(lignes.size() + 7);
    r.append(QByteArray(30, ' ') + Octets(indicatif_station) + quoi + Octets(date_du_jour));
    r.append(QByteArray());
    r.append("   N\xB0   Ref        Nom de la Mairie                                          "
             " Date   Indicatif       Bande  Mode  QSL");
    r.append(QByteArray());
    for (qsizetype i = 0; i < lignes.size(); ++i)
        r.append(Numero_5(i + 1) + ' ' + lignes.at(i));
    r.append(QByteArray());
    r.append(Ligne_Credit());
    return r;
}

QByteArray Contenu_Fichier_Contacte(const QString& indicatif_station, Choix_Contacte choix,
                                    const QString& date_du_jour,
                                    const std::vector<QByteArrayView>& lignes) {
    const QByteArray quoi = choix == Choix_Contacte::Confirmes
                                ? QByteArray(" Italiennes confirm\xE9s au ")
                                : QByteArray(" Mairies Italiennes contact\xE9s au ");
    QByteArray tete =
        QByteArray(30, ' ') + Octets(indicatif_station) + quoi + Octets(date_du_jour) +
        "\r\n\r\n"
        "   N\xB0   Ref        Nom de la Mairie                                          "
        " Date   Indicatif       Bande  Mode  QSL\r\n\r\n";
    const QByteArray pied = "\r\n" + Ligne_Credit() + "\r\n";
    // A numbered line is at most a ten-digit number, a space, the list line
    // and its line end; the buffer is cut to what was written.
    constexpr qsizetype Place_Ligne = 10 + 1 + Longueur_Ligne_Contacte + 2;
    QByteArray r(tete.size() + qsizetype(lignes.size()) * Place_Ligne + pied.size(),
                 Qt::Uninitialized);
    char* p = r.data();
    std::memcpy(p, tete.constData(), size_t(tete.size()));
    p += tete.size();
    char chiffres[20];
    for (size_t i = 0; i < lignes.size(); ++i) {
        // The number right-aligned in five characters, wider when it must be.
        int n = 0;
        for (size_t v = i + 1; v > 0; v /= 10)
            chiffres[n++] = char('0' + v % 10);
        for (int b = n; b < 5; ++b)
            *p++ = ' ';
        while (n > 0)
            *p++ = chiffres[--n];
        *p++ = ' ';
        p += Compose(lignes[i], p);
        *p++ = '\r';
        *p++ = '\n';
    }
    std::memcpy(p, pied.constData(), size_t(pied.size()));
    p += pied.size();
    r.truncate(p - r.constData());
    return r;
}

QList<QByteArray> Impression_Contacte(const QString& indicatif_station, Choix_Contacte choix,
                                      const QString& date_du_jour,
                                      const QList<QByteArray>& lignes) {
    const QByteArray quoi = choix == Choix_Contacte::Confirmes
                                ? QByteArray(" Liste des Mairies Italiennes confirm\xE9s au ")
                                : QByteArray(" Liste des Mairies Italiennes contact\xE9s au ");
    QList<QByteArray> r;
    r.reserve(lignes.size() + 8);
    r.append(QByteArray(26, ' ') + Octets(indicatif_station) + quoi + Octets(date_du_jour));
    r.append(QByteArray());
    r.append("        N\xB0  Ref          Nom de la Mairie                                    "
             "     Date   Indicatif               Bande  Mode QSL");
    r.append(QByteArray());
    for (qsizetype i = 0; i < lignes.size(); ++i)
        r.append(QByteArray(4, ' ') + Numero_5(i + 1) + ' ' + lignes.at(i).left(94));
    r.append(QByteArray());
    r.append(QByteArray());
    r.append(Ligne_Credit());
    return r;
}
