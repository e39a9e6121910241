#include "mairies_contactees.h"

#include "log/fiche_qso.h"
#include "textes_rapports.h"

#include "platform/fichiers_texte.h"

#include <algorithm>
#include <cstring>

namespace {
// Upper case of a Windows-1252 byte, accented letters included (š œ ž ÿ and
// à to þ but ÷).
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
    // Each list line folded to upper case once; a plain stable sort on it
    // keeps equal lines in the log's order, and a shorter line first.
    struct Cle_Ligne {
        QByteArray cle;
        QByteArrayView ligne;
    };
    std::vector<Cle_Ligne> t;
    t.reserve(size_t(log.size() / (Longueur_Ligne_Log + 2) + 1));
    Parcourt_Lignes(log, [&](QByteArrayView l) {
        if (choix == Choix_Contacte::Contactes || Confirme(l)) {
            QByteArray cle(Longueur_Ligne_Contacte, Qt::Uninitialized);
            cle.truncate(Compose(l, cle.data()));
            for (char& c : cle)
                c = char(Majuscule(static_cast<unsigned char>(c)));
            t.push_back({std::move(cle), l});
        }
        return true;
    });
    std::stable_sort(t.begin(), t.end(),
                     [](const Cle_Ligne& a, const Cle_Ligne& b) { return a.cle < b.cle; });
    std::vector<QByteArrayView> r;
    r.reserve(t.size());
    for (const Cle_Ligne& c : t)
        r.push_back(c.ligne);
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
