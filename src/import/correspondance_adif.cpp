#include "correspondance_adif.h"

#include "log/bandes_modes.h"
#include "platform/fichiers_texte.h"
#include "platform/texte_1252.h"
#include "reference/provinces.h"

#include <QDate>
#include <QStringDecoder>

namespace {
struct Bande {
    const char* adif;
    double bas, haut; // MHz, both included
};
// The band table of ADIF 3.1.
constexpr Bande Bandes_ADIF[] = {
    {"2190m", 0.1357, 0.1378},   {"630m", 0.472, 0.479},      {"560m", 0.501, 0.504},
    {"160m", 1.8, 2.0},          {"80m", 3.5, 4.0},           {"60m", 5.06, 5.45},
    {"40m", 7.0, 7.3},           {"30m", 10.1, 10.15},        {"20m", 14.0, 14.35},
    {"17m", 18.068, 18.168},     {"15m", 21.0, 21.45},        {"12m", 24.89, 24.99},
    {"10m", 28.0, 29.7},         {"8m", 40.0, 45.0},          {"6m", 50.0, 54.0},
    {"5m", 54.000001, 69.9},     {"4m", 70.0, 71.0},          {"2m", 144.0, 148.0},
    {"1.25m", 222.0, 225.0},     {"70cm", 420.0, 450.0},      {"33cm", 902.0, 928.0},
    {"23cm", 1240.0, 1300.0},    {"13cm", 2300.0, 2450.0},    {"9cm", 3300.0, 3500.0},
    {"6cm", 5650.0, 5925.0},     {"3cm", 10000.0, 10500.0},   {"1.25cm", 24000.0, 24250.0},
    {"6mm", 47000.0, 47200.0},   {"4mm", 75500.0, 81000.0},   {"2.5mm", 119980.0, 123000.0},
    {"2mm", 134000.0, 149000.0}, {"1mm", 241000.0, 250000.0}, {"submm", 300000.0, 7500000.0},
};

// The ADIF band of each label of the band list, in its order.
constexpr const char* Bandes_De_La_Liste[] = {"160m", "80m", "40m", "30m", "20m", "17m",
                                              "15m",  "12m", "10m", "6m",  "2m",  "70cm"};

bool Controle(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0);
}

// Reads a field as text for the log: nullopt with `raison` set when it
// cannot go into a Windows-1252 line as it is.
struct Lecteur {
    const Record_ADIF& r;
    bool adx;
    QString raison;

    bool Present(const char* nom) const {
        const Champ_ADIF* c = Champ(nom);
        return c && !c->valeur.trimmed().isEmpty();
    }
    const Champ_ADIF* Champ(const char* nom) const {
        // In .adx a field's _INTL twin holds what ASCII cannot.
        if (adx) {
            const Champ_ADIF* intl = r.Champ(QByteArray(nom) + "_INTL");
            if (intl && !intl->valeur.trimmed().isEmpty())
                return intl;
        }
        return r.Champ(nom);
    }
    std::optional<QString> Texte(const char* nom) {
        const Champ_ADIF* c = Champ(nom);
        if (!c)
            return QString();
        const QByteArrayView v = c->valeur;
        const QString nom_champ = QString::fromLatin1(c->nom).toUpper();
        QString t;
        if (adx) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            t = utf8.decode(v);
            if (utf8.hasError()) {
                raison = QStringLiteral("%1 n'est pas du texte UTF-8 valide").arg(nom_champ);
                return std::nullopt;
            }
        } else {
            for (const char o : v) {
                if (static_cast<unsigned char>(o) >= 0x80) {
                    raison = QStringLiteral("%1 contient des caractères non ASCII, qu'un fichier "
                                            ".adi ne peut pas contenir (accents en UTF-8 ?)")
                                 .arg(nom_champ);
                    return std::nullopt;
                }
            }
            t = QString::fromLatin1(v);
        }
        t = t.trimmed();
        for (const QChar ch : t) {
            if (Controle(ch)) {
                raison = QStringLiteral("%1 contient un caractère de contrôle (saut de ligne ?)")
                             .arg(nom_champ);
                return std::nullopt;
            }
        }
        if (!Representable_1252(t)) {
            QString hors;
            for (qsizetype i = 0; i < t.size(); ++i) {
                const qsizetype n = t.at(i).isHighSurrogate() && i + 1 < t.size() ? 2 : 1;
                if (!Representable_1252(t.mid(i, n))) {
                    hors = t.mid(i, n);
                    break;
                }
                i += n - 1;
            }
            raison = QStringLiteral("%1 contient \"%2\", que Windows-1252 ne peut pas écrire")
                         .arg(nom_champ, hors);
            return std::nullopt;
        }
        return t;
    }
};

QByteArray Octets(const QString& t) {
    return Vers_1252(t).octets;
}

bool Chiffres(const QString& t) {
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !t.isEmpty();
}

std::optional<QByteArray> Mode(const QString& mode, const QString& sous_mode, QString& raison) {
    const auto famille = [](const QString& m) -> QByteArray {
        if (m == QLatin1String("SSB") || m == QLatin1String("USB") || m == QLatin1String("LSB"))
            return "SSB";
        if (m == QLatin1String("CW"))
            return "CW";
        if (m == QLatin1String("RTTY"))
            return "TTY";
        if (m == QLatin1String("FM"))
            return "FM";
        if (m.startsWith(QLatin1String("PSK")))
            return "PSK";
        return {};
    };
    if (mode.isEmpty() && sous_mode.isEmpty()) {
        raison = QStringLiteral("pas de mode (MODE)");
        return std::nullopt;
    }
    if (const QByteArray f = famille(mode); !f.isEmpty())
        return f;
    if (const QByteArray f = famille(sous_mode); !f.isEmpty())
        return f;
    // The more precise name first: FT4 rather than MFSK.
    for (const QString& m : {sous_mode, mode})
        if (!m.isEmpty() && m.size() <= 3)
            return Octets(m);
    raison = QStringLiteral("mode \"%1\" trop long pour la colonne Mode (3 caractères maxi)")
                 .arg(sous_mode.isEmpty() ? mode : mode + QLatin1Char('/') + sous_mode);
    return std::nullopt;
}
} // namespace

QString Cle_Nom(const QString& nom) {
    const QString d = nom.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            r.append(c);
    return r.toUpper().simplified();
}

Index_Mairies Index_Mairies::Construit(const QByteArray& contenu) {
    Index_Mairies x;
    Parcourt_Lignes(contenu, [&x](QByteArrayView l) {
        const Fiche_Mairie f = Lit_Fiche_Mairie(l.toByteArray());
        if (f.reference.isEmpty())
            return true;
        if (!x.par_reference.contains(f.reference))
            x.par_reference.insert(f.reference, f);
        if (!f.nom.isEmpty())
            x.par_nom[Cle_Nom(De_1252(f.nom))].append(f.reference);
        return true;
    });
    return x;
}

QByteArray Bande_Liste(QByteArrayView bande) {
    for (int i = 0; i < 12; ++i)
        if (bande.compare(QByteArrayView(Bandes_De_La_Liste[i]), Qt::CaseInsensitive) == 0)
            return Liste_Bandes().at(i).toLatin1();
    return {};
}

QByteArray Bande_Frequence(double mhz) {
    for (const Bande& b : Bandes_ADIF)
        if (mhz >= b.bas && mhz <= b.haut)
            return b.adif;
    return {};
}

Correspondance Correspond(const Record_ADIF& rec, bool adx, const Index_Mairies& mairies) {
    Lecteur lit{rec, adx, {}};
    Correspondance c;
    const auto refus = [&c](const QString& raison) {
        c.raison = raison;
        return c;
    };
#define QEL_LIT(variable, nom)                                                                     \
    const std::optional<QString> variable##_lu = lit.Texte(nom);                                   \
    if (!variable##_lu)                                                                            \
        return refus(lit.raison);                                                                  \
    const QString& variable = *variable##_lu;

    QEL_LIT(indicatif, "CALL")
    QEL_LIT(prenom, "NAME")
    QEL_LIT(date, "QSO_DATE")
    QEL_LIT(heure, "TIME_ON")
    QEL_LIT(bande, "BAND")
    QEL_LIT(frequence, "FREQ")
    QEL_LIT(mode, "MODE")
    QEL_LIT(sous_mode, "SUBMODE")
    QEL_LIT(rst_recu, "RST_RCVD")
    QEL_LIT(rst_envoye, "RST_SENT")
    QEL_LIT(qsl, "QSL_RCVD")
    QEL_LIT(sig, "SIG")
    QEL_LIT(sig_info, "SIG_INFO")
    QEL_LIT(qth, "QTH")
    QEL_LIT(commentaire, "COMMENT")
    QEL_LIT(etat, "STATE")
#undef QEL_LIT

    Fiche_QSO f;
    if (indicatif.isEmpty())
        return refus(QStringLiteral("pas d'indicatif (CALL)"));
    f.Indicatif_QSO = Octets(indicatif.toUpper());
    if (f.Indicatif_QSO.size() > 12)
        return refus(
            QStringLiteral("indicatif \"%1\" trop long (12 caractères maxi)").arg(indicatif));

    f.Prenom = Octets(Majuscules_1252(prenom));
    if (f.Prenom.size() > 15)
        return refus(QStringLiteral("prénom \"%1\" trop long (15 caractères maxi)").arg(prenom));

    if (date.isEmpty())
        return refus(QStringLiteral("pas de date (QSO_DATE)"));
    const QDate jour = QDate::fromString(date, QStringLiteral("yyyyMMdd"));
    if (date.size() != 8 || !Chiffres(date) || !jour.isValid())
        return refus(QStringLiteral("date QSO_DATE \"%1\" invalide (AAAAMMJJ attendu)").arg(date));
    // The log keeps two digits of the year and reads 50-99 as 19xx.
    if (jour.year() < 1950 || jour.year() > 2049)
        return refus(QStringLiteral("année %1 hors de ce que le log sait dater (1950 à 2049)")
                         .arg(jour.year()));
    f.Date_QSO = Octets(jour.toString(QStringLiteral("dd/MM/yy")));

    if (heure.isEmpty())
        return refus(QStringLiteral("pas d'heure (TIME_ON)"));
    const bool heure_ok = Chiffres(heure) && (heure.size() == 4 || heure.size() == 6) &&
                          heure.left(2).toInt() < 24 && heure.mid(2, 2).toInt() < 60 &&
                          (heure.size() == 4 || heure.mid(4, 2).toInt() < 60);
    if (!heure_ok)
        return refus(
            QStringLiteral("heure TIME_ON \"%1\" invalide (HHMM ou HHMMSS attendu)").arg(heure));
    f.Heure_QSO = Octets(heure.left(2) + QLatin1Char(':') + heure.mid(2, 2));

    if (!bande.isEmpty()) {
        f.Bande_QSO = Bande_Liste(bande.toLatin1());
        if (f.Bande_QSO.isEmpty())
            f.Bande_QSO = Octets(bande.toUpper());
    } else if (!frequence.isEmpty()) {
        bool ok = false;
        const double mhz = frequence.toDouble(&ok);
        if (!ok || mhz <= 0)
            return refus(QStringLiteral("fréquence FREQ \"%1\" invalide (en MHz)").arg(frequence));
        const QByteArray adif = Bande_Frequence(mhz);
        if (adif.isEmpty())
            return refus(
                QStringLiteral("fréquence %1 MHz hors des bandes radioamateur").arg(frequence));
        f.Bande_QSO = Bande_Liste(adif);
        if (f.Bande_QSO.isEmpty())
            f.Bande_QSO = adif.toUpper();
    } else {
        return refus(QStringLiteral("pas de bande (ni BAND ni FREQ)"));
    }
    if (f.Bande_QSO.size() > 7)
        return refus(QStringLiteral("bande \"%1\" trop longue pour la colonne QRG (7 caractères "
                                    "maxi)")
                         .arg(De_1252(f.Bande_QSO)));

    QString raison;
    const auto m = Mode(mode.toUpper(), sous_mode.toUpper(), raison);
    if (!m)
        return refus(raison);
    f.Mode_QSO = *m;

    f.RST_Recu = Octets(rst_recu);
    f.RST_Envoye = Octets(rst_envoye);
    for (const auto& [valeur, nom] :
         {std::pair{&f.RST_Recu, "RST_RCVD"}, {&f.RST_Envoye, "RST_SENT"}})
        if (valeur->size() > 3)
            return refus(QStringLiteral("report %1 \"%2\" trop long (3 caractères maxi)")
                             .arg(QLatin1String(nom), De_1252(*valeur)));
    f.QSL_Recue = qsl.toUpper() == QLatin1String("Y") || qsl.toUpper() == QLatin1String("V");

    // The town hall: its reference first, its name as a last resort.
    QByteArray reference;
    if (sig.toUpper() == QLatin1String("VKR") && !sig_info.isEmpty()) {
        reference = Octets(sig_info.toUpper());
        if (reference.size() != 4)
            return refus(QStringLiteral("référence SIG_INFO \"%1\" : 4 caractères attendus, ex: "
                                        "4783")
                             .arg(sig_info));
    } else if (qth.size() == 4 && Chiffres(qth)) {
        reference = qth.toLatin1();
    } else {
        QString vu;
        for (const QString* nom : {&qth, &commentaire}) {
            if (nom->isEmpty())
                continue;
            const QList<QByteArray> refs = mairies.par_nom.value(Cle_Nom(*nom));
            if (refs.size() == 1) {
                reference = refs.first();
                break;
            }
            if (refs.size() > 1 && vu.isEmpty())
                vu = QStringLiteral("le nom \"%1\" désigne %2 mairies de la liste : précisez la "
                                    "référence (SIG VKR, SIG_INFO)")
                         .arg(*nom)
                         .arg(refs.size());
        }
        if (reference.isEmpty())
            return refus(!vu.isEmpty()
                             ? vu
                             : QStringLiteral("pas de référence de mairie : ni SIG VKR avec "
                                              "SIG_INFO, ni QTH de 4 chiffres, ni nom de mairie "
                                              "de la liste dans QTH ou COMMENT"));
    }
    f.Ref_Mairie = reference;

    const auto fiche = mairies.par_reference.constFind(reference);
    if (fiche != mairies.par_reference.constEnd()) {
        f.Nom_Mairie = fiche->nom;
        f.Province = fiche->province;
        f.Region = fiche->region;
    } else {
        // A town hall typed by hand: what the record says of it.
        f.Nom_Mairie = Octets(Majuscules_1252(commentaire));
        if (f.Nom_Mairie.size() > 56)
            return refus(QStringLiteral("nom de mairie COMMENT trop long (56 caractères maxi)"));
        const QByteArray code = Octets(etat.toUpper());
        const Province* p = Cherche_Province(code);
        if (!p)
            return refus(
                etat.isEmpty()
                    ? QStringLiteral("la mairie %1 n'est pas dans la liste et STATE ne donne pas "
                                     "sa province")
                          .arg(De_1252(reference))
                    : QStringLiteral("la mairie %1 n'est pas dans la liste et STATE \"%2\" n'est "
                                     "pas une province connue")
                          .arg(De_1252(reference), etat));
        f.Province = code;
        f.Region = Table_Regions.at(size_t(p->region - 1)).code_score;
    }

    if (const auto trop = Champs_Trop_Longs(f); !trop.isEmpty())
        return refus(QStringLiteral("%1 trop long (%2 caractères maxi)")
                         .arg(trop.first().nom)
                         .arg(trop.first().largeur));
    c.fiche = f;
    return c;
}
