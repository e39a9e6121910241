#include "correspondance_adif.h"

#include "adif/bandes_adif.h"
#include "platform/fichiers_texte.h"
#include "platform/texte_1252.h"
#include "reference/provinces.h"

#include <QDate>
#include <QStringDecoder>

namespace {
bool Controle(char16_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

bool ASCII(QByteArrayView v) {
    for (const char o : v)
        if (static_cast<unsigned char>(o) >= 0x80)
            return false;
    return true;
}

// Capitals of Windows-1252 bytes; plain ASCII needs no codec.
QByteArray Majuscules(const QByteArray& octets) {
    return ASCII(octets) ? octets.toUpper() : Majuscules_1252(octets);
}

// Reads a field as the Windows-1252 bytes of the log: nullopt with `raison`
// set when it cannot go into a line as it is.
struct Lecteur {
    const Record_ADIF& r;
    bool adx;
    QString raison;

    const Champ_ADIF* Champ(const char* nom) const {
        // In .adx a field's _INTL twin holds what ASCII cannot.
        if (adx) {
            const Champ_ADIF* intl = r.Champ(QByteArray(nom) + "_INTL");
            if (intl && !intl->valeur.trimmed().isEmpty())
                return intl;
        }
        return r.Champ(nom);
    }
    std::optional<QByteArray> Octets(const char* nom) {
        const Champ_ADIF* c = Champ(nom);
        if (!c)
            return QByteArray();
        const QByteArrayView v = c->valeur.trimmed();
        const auto faute = [&](const QString& texte) {
            raison = texte.arg(QString::fromLatin1(c->nom).toUpper());
            return std::nullopt;
        };
        if (ASCII(v)) {
            for (const char o : v)
                if (Controle(char16_t(static_cast<unsigned char>(o))))
                    return faute(QString::fromUtf8("%1 contient un caractère de contrôle (saut de "
                                                   "ligne ?)"));
            // No copy: the value stays inside the file read, which outlives
            // the mapping; what goes into the fiche is copied there.
            return QByteArray::fromRawData(v.constData(), v.size());
        }
        if (!adx)
            return faute(QString::fromUtf8("%1 contient des caractères non ASCII, qu'un fichier "
                                           ".adi ne peut pas contenir (accents en UTF-8 ?)"));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString t = QString(utf8.decode(v)).trimmed();
        if (utf8.hasError())
            return faute(QString::fromUtf8("%1 n'est pas du texte UTF-8 valide"));
        for (const QChar ch : t)
            if (Controle(ch.unicode()))
                return faute(QString::fromUtf8("%1 contient un caractère de contrôle (saut de "
                                               "ligne ?)"));
        const Texte_1252 o = Vers_1252(t);
        if (!o.ok) {
            QString hors;
            for (qsizetype i = 0; i < t.size() && hors.isEmpty(); ++i) {
                const qsizetype n = t.at(i).isHighSurrogate() && i + 1 < t.size() ? 2 : 1;
                if (!Representable_1252(t.mid(i, n)))
                    hors = t.mid(i, n);
                i += n - 1;
            }
            raison = QString::fromUtf8("%1 contient \"%2\", que Windows-1252 ne peut pas écrire")
                         .arg(QString::fromLatin1(c->nom).toUpper(), hors);
            return std::nullopt;
        }
        return o.octets;
    }
};

bool Chiffres(QByteArrayView t) {
    for (const char c : t)
        if (c < '0' || c > '9')
            return false;
    return !t.isEmpty();
}

int Nombre(QByteArrayView t) {
    int n = 0;
    for (const char c : t)
        n = n * 10 + (c - '0');
    return n;
}

QString Texte(const QByteArray& octets) {
    return De_1252(octets);
}

std::optional<QByteArray> Mode(const QByteArray& mode, const QByteArray& sous_mode,
                               QString& raison) {
    const auto famille = [](const QByteArray& m) -> QByteArray {
        if (m == "SSB" || m == "USB" || m == "LSB")
            return "SSB";
        if (m == "CW")
            return "CW";
        if (m == "RTTY")
            return "TTY";
        if (m == "FM")
            return "FM";
        if (m.startsWith("PSK"))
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
    for (const QByteArray& m : {sous_mode, mode})
        if (!m.isEmpty() && m.size() <= 3)
            return QByteArray(m.constData(), m.size());
    raison = QString::fromUtf8("mode \"%1\" trop long pour la colonne Mode (3 caractères maxi)")
                 .arg(Texte(sous_mode.isEmpty() ? mode : mode + '/' + sous_mode));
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

namespace {
QByteArrayView Colonnes_Vue(QByteArrayView l, int debut, int fin) {
    if (debut > l.size())
        return {};
    return l.sliced(debut - 1, std::min<qsizetype>(fin - debut + 1, l.size() - debut + 1))
        .trimmed();
}

// A reference of the list has 4 bytes at most (columns 5-8), none of them
// NUL: its bytes make one number.
std::optional<quint32> Cle_Reference(QByteArrayView ref) {
    if (ref.isEmpty() || ref.size() > 4)
        return std::nullopt;
    quint32 k = 0;
    for (const char c : ref)
        k = (k << 8) | static_cast<unsigned char>(c);
    return k;
}
} // namespace

Mairies_Import Mairies_Import::Construit(const QByteArray& contenu) {
    Mairies_Import x;
    x.contenu_ = contenu;
    const char* const base = x.contenu_.constData();
    Parcourt_Lignes(x.contenu_, [&](QByteArrayView l) {
        if (const auto k = Cle_Reference(Colonnes_Vue(l, 5, 8)))
            if (!x.lignes_.contains(*k))
                x.lignes_.insert(*k, l.constData() - base);
        return true;
    });
    return x;
}

QByteArrayView Mairies_Import::Ligne(qsizetype debut) const {
    const QByteArrayView reste = QByteArrayView(contenu_).sliced(debut);
    qsizetype n = reste.indexOf('\n');
    if (n < 0)
        n = reste.size();
    if (n > 0 && reste[n - 1] == '\r')
        --n;
    return reste.first(n);
}

std::optional<Fiche_Mairie> Mairies_Import::Fiche(QByteArrayView reference) const {
    const auto k = Cle_Reference(reference);
    if (!k)
        return std::nullopt;
    const auto it = lignes_.constFind(*k);
    if (it == lignes_.constEnd())
        return std::nullopt;
    const QByteArrayView l = Ligne(*it);
    if (!ASCII(l))
        return Lit_Fiche_Mairie(l.toByteArray());
    // What Lit_Fiche_Mairie gives, without a codec for plain ASCII.
    return Fiche_Mairie{
        Colonnes_Vue(l, 5, 8).toByteArray(), Colonnes_Vue(l, 16, 48).toByteArray().toUpper(),
        Colonnes_Vue(l, 50, 51).toByteArray(), Colonnes_Vue(l, 62, 64).toByteArray()};
}

QList<QByteArray> Mairies_Import::Par_Nom(const QString& nom) const {
    if (!par_nom_) {
        par_nom_.emplace();
        Parcourt_Lignes(contenu_, [this](QByteArrayView l) {
            const QByteArrayView ref = Colonnes_Vue(l, 5, 8);
            const QByteArrayView n = Colonnes_Vue(l, 16, 48);
            if (!ref.isEmpty() && !n.isEmpty())
                (*par_nom_)[Cle_Nom(De_1252(n.toByteArray()))].append(ref.toByteArray());
            return true;
        });
    }
    return par_nom_->value(Cle_Nom(nom));
}

QByteArray Bande_Liste(QByteArrayView bande) {
    const Bande_Enumeration* b = Bande_De_Nom(bande);
    return b && b->libelle ? QByteArray(b->libelle) : QByteArray();
}

QByteArray Bande_Frequence(double mhz) {
    const Bande_Enumeration* b = Bande_De_Frequence(mhz * 1e6);
    return b ? QByteArray(b->nom) : QByteArray();
}

Correspondance Correspond(const Record_ADIF& rec, bool adx, const Mairies_Import& mairies) {
    Lecteur lit{rec, adx, {}};
    Correspondance c;
    const auto refus = [&c](const QString& raison) {
        c.raison = raison;
        return c;
    };
#define QEL_LIT(variable, nom)                                                                     \
    const std::optional<QByteArray> variable##_lu = lit.Octets(nom);                               \
    if (!variable##_lu)                                                                            \
        return refus(lit.raison);                                                                  \
    const QByteArray& variable = *variable##_lu;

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
    f.Indicatif_QSO = Majuscules(indicatif);
    if (f.Indicatif_QSO.size() > 12)
        return refus(QString::fromUtf8("indicatif \"%1\" trop long (12 caractères maxi)")
                         .arg(Texte(indicatif)));

    f.Prenom = Majuscules(prenom);
    if (f.Prenom.size() > 15)
        return refus(
            QString::fromUtf8("prénom \"%1\" trop long (15 caractères maxi)").arg(Texte(prenom)));

    if (date.isEmpty())
        return refus(QStringLiteral("pas de date (QSO_DATE)"));
    const bool date_ok = date.size() == 8 && Chiffres(date);
    const QDate jour =
        date_ok ? QDate(Nombre(date.first(4)), Nombre(date.sliced(4, 2)), Nombre(date.sliced(6, 2)))
                : QDate();
    if (!jour.isValid())
        return refus(
            QStringLiteral("date QSO_DATE \"%1\" invalide (AAAAMMJJ attendu)").arg(Texte(date)));
    // The log keeps two digits of the year and reads 50-99 as 19xx.
    if (jour.year() < 1950 || jour.year() > 2049)
        return refus(QString::fromUtf8("année %1 hors de ce que le log sait dater (1950 à 2049)")
                         .arg(jour.year()));
    f.Date_QSO = date.sliced(6, 2) + '/' + date.sliced(4, 2) + '/' + date.sliced(2, 2);

    if (heure.isEmpty())
        return refus(QString::fromUtf8("pas d'heure (TIME_ON)"));
    const bool heure_ok = Chiffres(heure) && (heure.size() == 4 || heure.size() == 6) &&
                          Nombre(heure.first(2)) < 24 && Nombre(heure.sliced(2, 2)) < 60 &&
                          (heure.size() == 4 || Nombre(heure.sliced(4, 2)) < 60);
    if (!heure_ok)
        return refus(QStringLiteral("heure TIME_ON \"%1\" invalide (HHMM ou HHMMSS attendu)")
                         .arg(Texte(heure)));
    f.Heure_QSO = heure.first(2) + ':' + heure.sliced(2, 2);

    if (!bande.isEmpty()) {
        f.Bande_QSO = Bande_Liste(bande);
        if (f.Bande_QSO.isEmpty())
            f.Bande_QSO = Majuscules(bande);
    } else if (!frequence.isEmpty()) {
        bool ok = false;
        const double mhz = frequence.toDouble(&ok);
        if (!ok || mhz <= 0)
            return refus(
                QString::fromUtf8("fréquence FREQ \"%1\" invalide (en MHz)").arg(Texte(frequence)));
        const QByteArray adif = Bande_Frequence(mhz);
        if (adif.isEmpty())
            return refus(QString::fromUtf8("fréquence %1 MHz hors des bandes radioamateur")
                             .arg(Texte(frequence)));
        f.Bande_QSO = Bande_Liste(adif);
        if (f.Bande_QSO.isEmpty())
            f.Bande_QSO = adif.toUpper();
    } else {
        return refus(QStringLiteral("pas de bande (ni BAND ni FREQ)"));
    }
    if (f.Bande_QSO.size() > 7)
        return refus(QString::fromUtf8("bande \"%1\" trop longue pour la colonne QRG (7 "
                                       "caractères maxi)")
                         .arg(Texte(f.Bande_QSO)));

    QString raison;
    const auto m = Mode(Majuscules(mode), Majuscules(sous_mode), raison);
    if (!m)
        return refus(raison);
    f.Mode_QSO = *m;

    f.RST_Recu = QByteArray(rst_recu.constData(), rst_recu.size());
    f.RST_Envoye = QByteArray(rst_envoye.constData(), rst_envoye.size());
    for (const auto& [valeur, nom] :
         {std::pair{&f.RST_Recu, "RST_RCVD"}, std::pair{&f.RST_Envoye, "RST_SENT"}})
        if (valeur->size() > 3)
            return refus(QString::fromUtf8("report %1 \"%2\" trop long (3 caractères maxi)")
                             .arg(QLatin1String(nom), Texte(*valeur)));
    const QByteArray q = qsl.toUpper();
    f.QSL_Recue = q == "Y" || q == "V";

    // The town hall: its reference first, its name as a last resort.
    QByteArray reference;
    if (sig.toUpper() == "VKR" && !sig_info.isEmpty()) {
        reference = Majuscules(sig_info);
        if (reference.size() != 4)
            return refus(QString::fromUtf8("référence SIG_INFO \"%1\" : 4 caractères attendus, "
                                           "ex: 4783")
                             .arg(Texte(sig_info)));
    } else if (qth.size() == 4 && Chiffres(qth)) {
        reference = QByteArray(qth.constData(), qth.size());
    } else {
        QString vu;
        for (const QByteArray* nom : {&qth, &commentaire}) {
            if (nom->isEmpty())
                continue;
            const QList<QByteArray> refs = mairies.Par_Nom(Texte(*nom));
            if (refs.size() == 1) {
                reference = refs.first();
                break;
            }
            if (refs.size() > 1 && vu.isEmpty())
                vu = QString::fromUtf8("le nom \"%1\" désigne %2 mairies de la liste : précisez "
                                       "la référence (SIG VKR, SIG_INFO)")
                         .arg(Texte(*nom))
                         .arg(refs.size());
        }
        if (reference.isEmpty())
            return refus(!vu.isEmpty()
                             ? vu
                             : QString::fromUtf8("pas de référence de mairie : ni SIG VKR avec "
                                                 "SIG_INFO, ni QTH de 4 chiffres, ni nom de "
                                                 "mairie de la liste dans QTH ou COMMENT"));
    }
    f.Ref_Mairie = reference;

    if (const auto fiche = mairies.Fiche(reference)) {
        f.Nom_Mairie = fiche->nom;
        f.Province = fiche->province;
        f.Region = fiche->region;
    } else {
        // A town hall typed by hand: what the record says of it.
        f.Nom_Mairie = Majuscules(commentaire);
        if (f.Nom_Mairie.size() > 56)
            return refus(QString::fromUtf8("nom de mairie COMMENT trop long (56 caractères maxi)"));
        const QByteArray code = etat.toUpper();
        const Province* p = Cherche_Province(code);
        if (!p)
            return refus(etat.isEmpty()
                             ? QStringLiteral("la mairie %1 n'est pas dans la liste et STATE ne "
                                              "donne pas sa province")
                                   .arg(Texte(reference))
                             : QStringLiteral("la mairie %1 n'est pas dans la liste et STATE "
                                              "\"%2\" n'est pas une province connue")
                                   .arg(Texte(reference), Texte(etat)));
        f.Province = code;
        f.Region = Table_Regions.at(size_t(p->region - 1)).code_score;
    }

    if (const auto trop = Champs_Trop_Longs(f); !trop.isEmpty())
        return refus(QString::fromUtf8("%1 trop long (%2 caractères maxi)")
                         .arg(trop.first().nom)
                         .arg(trop.first().largeur));
    c.fiche = f;
    return c;
}
