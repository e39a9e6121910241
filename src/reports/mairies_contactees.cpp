#include "mairies_contactees.h"

#include "log/fiche_qso.h"
#include "textes_rapports.h"

#include <algorithm>

namespace {
QByteArray Piece(const QByteArray& l, const Col::Plage& p) {
    return Colonnes(l, p.debut, p.fin);
}

// Upper case of a Windows-1252 byte, accented letters included.
unsigned char Majuscule(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    switch (c) {
    case 0x9A:
        return 0x8A; // š
    case 0x9C:
        return 0x8C; // œ
    case 0x9E:
        return 0x8E; // ž
    case 0xFF:
        return 0x9F; // ÿ
    default:
        return c;
    }
}

QByteArray Octets(const QString& t) {
    return t.toLatin1();
}
} // namespace

QString Titre_Contacte(Choix_Contacte choix) {
    return choix == Choix_Contacte::Confirmes ? QStringLiteral("VKR Confirmés")
                                              : QStringLiteral("VKR Contactés");
}

QByteArray Ligne_Contacte(const QByteArray& l) {
    QByteArray r;
    r.reserve(110);
    r.append(' ').append(Piece(l, Col::Ref));
    r.append("  ").append(Piece(l, Col::Nom_Mairie));
    r.append("  ").append(Piece(l, Col::Date));
    r.append("  ").append(Piece(l, Col::Indicatif));
    r.append("  ").append(Piece(l, Col::Bande));
    r.append("  ").append(Piece(l, Col::Mode));
    r.append("   ").append(Piece(l, Col::QSL));
    return r;
}

bool Avant_Sans_Casse(const QByteArray& a, const QByteArray& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return Majuscule(static_cast<unsigned char>(x)) < Majuscule(static_cast<unsigned char>(y));
    });
}

QList<QByteArray> Lignes_Contacte(const QList<QByteArray>& log, Choix_Contacte choix) {
    QList<QByteArray> r;
    r.reserve(log.size());
    for (const QByteArray& l : log)
        if (choix == Choix_Contacte::Contactes || Piece(l, Col::QSL) == "*")
            r.append(Ligne_Contacte(l));
    std::stable_sort(r.begin(), r.end(), Avant_Sans_Casse);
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
