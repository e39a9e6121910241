#include "plan_import.h"

#include "adif/ecriture_adif.h"
#include "log/fiche_qso.h"
#include "log/fichier_log.h"
#include "log/insertion_groupee.h"
#include "platform/texte_1252.h"
#include "reference/prenoms.h"
#include "reference/prenoms_groupes.h"

#include <QFileInfo>
#include <QHash>

namespace {
// Reading takes most of the time; planning the rest.
constexpr qint64 Part_Lecture = 800;
constexpr qint64 Total_Suivi = 1000;

QString Nom(const QString& chemin) {
    return QFileInfo(chemin).fileName();
}

QString Texte_Indicatif(const Record_ADIF& r, bool adx) {
    const QByteArrayView v = r.Valeur("CALL").trimmed();
    return adx ? QString::fromUtf8(v) : QString::fromLatin1(v);
}

// Text outside tags of an .adi file: ASCII, and no "<" that a reader would
// take for a tag.
QByteArray Commentaire(const QString& texte) {
    QByteArray r = Vers_ASCII(Vers_1252(texte).octets);
    r.replace('<', '[').replace('>', ']');
    return r;
}

// Up to sizeof(N) bytes as one number, and back.
template <class N> N Octets_En_Nombre(QByteArrayView o) {
    N n = 0;
    for (const char c : o.first(std::min<qsizetype>(o.size(), qsizetype(sizeof(N)))))
        n = N(n << 8) | static_cast<unsigned char>(c);
    return n;
}

QByteArray Nombre_En_Octets(quint64 n, int taille) {
    QByteArray r(taille, '\0');
    for (int i = taille - 1; i >= 0; --i, n >>= 8)
        r[i] = char(n & 0xFF);
    return r;
}

bool Finit_Par_EOR(QByteArrayView brut) {
    const QByteArrayView t = brut.trimmed();
    return t.size() >= 5 && t.last(5).compare("<EOR>", Qt::CaseInsensitive) == 0;
}
} // namespace

int Plan_Import::Doublons() const {
    return int(
        std::count_if(ecarts.begin(), ecarts.end(), [](const auto& e) { return e.doublon; }));
}

int Plan_Import::Refuses() const {
    return int(ecarts.size()) - Doublons();
}

Plan_Import Planifie_Import(Lecture_ADIF lecture, const QByteArray& log,
                            const Mairies_Import& mairies, const Suivi_Lecture& suivi) {
    Plan_Import p;
    p.lecture = std::move(lecture);
    p.log = log;
    const Lecture_ADIF& l = p.lecture;
    p.interrompu = l.interrompue;
    if (!l.faute_fichier.isEmpty()) {
        if (l.records.isEmpty())
            p.faute = l.faute_fichier;
        else
            p.avertissement = l.faute_fichier;
    }
    if (p.faute.isEmpty() && !p.interrompu && l.records.isEmpty())
        p.faute = QStringLiteral("Aucun record ADIF dans ce fichier : rien à importer.");
    if (!p.faute.isEmpty() || p.interrompu)
        return p;

    // The first contact of each town hall, as the duplicate check at entry sees it.
    // Columns 35-38 and 41-48 are 4 and 8 bytes: each one number, no allocation.
    QHash<quint32, quint64> premiere_date;
    premiere_date.reserve(log.size() / 144 + l.records.size());
    Parcourt_Lignes(log, [&premiere_date](QByteArrayView ligne) {
        if (ligne.size() >= 48) {
            const quint32 ref = Octets_En_Nombre<quint32>(ligne.sliced(34, 4));
            if (!premiere_date.contains(ref))
                premiere_date.insert(ref, Octets_En_Nombre<quint64>(ligne.sliced(40, 8)));
        }
        return true;
    });

    p.lus = int(l.records.size());
    p.lignes.reserve(l.records.size());
    for (qsizetype i = 0; i < l.records.size(); ++i) {
        if (suivi && i % 1024 == 0 && !suivi(i, l.records.size())) {
            p.interrompu = true;
            return p;
        }
        const Record_ADIF& r = l.records.at(i);
        Ecart_Import e{r.numero, Texte_Indicatif(r, l.adx), {}, false, r.brut};
        if (!r.fautes.isEmpty()) {
            e.raison = r.fautes.join(QStringLiteral(" ; "));
            p.ecarts.append(e);
            continue;
        }
        const Correspondance c = Correspond(r, l.adx, mairies);
        if (!c.fiche) {
            e.raison = c.raison;
            p.ecarts.append(e);
            continue;
        }
        const Fiche_QSO& f = *c.fiche;
        const quint32 ref = Octets_En_Nombre<quint32>(f.Ref_Mairie);
        const auto deja = premiere_date.constFind(ref);
        if (deja != premiere_date.constEnd()) {
            e.doublon = true;
            e.brut = {};
            e.raison = De_1252(f.Ref_Mairie) + QString::fromUtf8(" Mairie deja contactée le ") +
                       De_1252(Nombre_En_Octets(*deja, 8));
            p.ecarts.append(e);
            continue;
        }
        premiere_date.insert(ref, Octets_En_Nombre<quint64>(f.Date_QSO));
        p.lignes.append(Formate_Ligne_Log(f));
        // A record without a name says nothing of the name: a remembered one stays.
        if (!f.Prenom.isEmpty())
            p.prenoms.append(Ligne_Prenom(f.Indicatif_QSO, f.Prenom));
    }
    return p;
}

Plan_Import Prepare_Import(const Fichiers_Texte& f, const QString& dossier,
                           const QString& chemin_log, const QString& chemin_adif,
                           const Suivi_Lecture& suivi) {
    Plan_Import p;
    const auto contenu = f.Lit_Octets(chemin_adif);
    if (!contenu) {
        p.faute = QStringLiteral("Impossible de lire le fichier %1.").arg(Nom(chemin_adif));
        return p;
    }
    const auto liste = f.Lit_Octets(dossier + QLatin1Char('/') + Nom_Liste_Mairies);
    if (!liste) {
        p.faute = QStringLiteral("Le fichier Liste_Mairie.txt est absent ou illisible : sans lui "
                                 "les mairies ne peuvent pas etre reconnues, rien n'est importe.");
        return p;
    }
    QByteArray log;
    if (f.Existe(chemin_log)) {
        const auto lu = f.Lit_Octets(chemin_log);
        if (!lu) {
            p.faute = QStringLiteral("Impossible de lire le log %1 : les doublons ne peuvent pas "
                                     "etre cherches, rien n'est importe.")
                          .arg(Nom(chemin_log));
            return p;
        }
        log = *lu;
    }
    const Suivi_Lecture lecture = [&suivi](qint64 fait, qint64 total) {
        return !suivi || total == 0 || suivi(fait * Part_Lecture / total, Total_Suivi);
    };
    const Suivi_Lecture plan = [&suivi](qint64 fait, qint64 total) {
        return !suivi || total == 0 ||
               suivi(Part_Lecture + fait * (Total_Suivi - Part_Lecture) / total, Total_Suivi);
    };
    p = Planifie_Import(Lit_ADIF(*contenu, lecture), log, Mairies_Import::Construit(*liste), plan);
    if (suivi && !p.interrompu)
        suivi(Total_Suivi, Total_Suivi);
    return p;
}

QString Nom_Fichier_Refus(const QString& indicatif_station) {
    return indicatif_station + QStringLiteral("_VKR_refus.adi");
}

QList<QByteArray> Fichier_Refus(const QString& nom_source, const Plan_Import& plan) {
    QList<QByteArray> r;
    r.append("Records refuses a l'import de " + Commentaire(nom_source) +
             " : corrigez-les puis importez ce fichier.");
    r.append("<adif_ver:5>3.1.4 <programid:7>QEL_VKR");
    r.append("<eoh>");
    for (const Ecart_Import& e : plan.ecarts) {
        if (e.doublon)
            continue;
        r.append(QByteArray());
        r.append("Record " + QByteArray::number(e.numero) + " : " + Commentaire(e.raison));
        if (e.brut.isEmpty())
            continue;
        QByteArray brut = e.brut.trimmed().toByteArray();
        if (!Finit_Par_EOR(brut))
            brut.append(" <eor>");
        r.append(brut);
    }
    return r;
}

Bilan_Import Execute_Import(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                            const QString& indicatif_station, const QString& nom_source,
                            const Plan_Import& plan) {
    Bilan_Import b;
    const bool existe = f.Existe(chemin_log);
    const auto maintenant = existe ? f.Lit_Octets(chemin_log) : std::optional<QByteArray>{""};
    if (!maintenant || *maintenant != plan.log) {
        b.log_change = true;
        b.message = QStringLiteral("Le log a changé depuis l'aperçu : rien n'a été importé.\r\n"
                                   "Vérifiez le nouvel aperçu puis importez de nouveau.");
        return b;
    }
    QStringList texte;
    if (!plan.lignes.isEmpty()) {
        if (!existe) {
            const Resultat r = Creer_Fichier_Log(f, dossier, indicatif_station);
            if (!r) {
                b.message = r.erreur + QStringLiteral("\r\nRien n'a été importé.");
                return b;
            }
        }
        const Resultat r = Insere_Lignes_Log(f, dossier, chemin_log, plan.lignes);
        if (!r) {
            b.message = r.erreur + QStringLiteral("\r\nRien n'a été importé.");
            return b;
        }
        b.ecrit = true;
        texte.append(plan.lignes.size() == 1
                         ? QStringLiteral("1 QSO importé dans le log %1.").arg(Nom(chemin_log))
                         : QStringLiteral("%1 QSO importés dans le log %2.")
                               .arg(plan.lignes.size())
                               .arg(Nom(chemin_log)));
        if (const Resultat p = Memorise_Prenoms(f, dossier, plan.prenoms); !p)
            texte.append(p.erreur);
    } else {
        texte.append(QStringLiteral("Aucun QSO importé : le log n'a pas été modifié."));
    }
    if (const int d = plan.Doublons(); d > 0)
        texte.append(d == 1 ? QStringLiteral("1 doublon n'a pas été importé.")
                            : QStringLiteral("%1 doublons n'ont pas été importés.").arg(d));
    if (const int n = plan.Refuses(); n > 0) {
        const QString nom = Nom_Fichier_Refus(indicatif_station);
        const Resultat r = f.Reecrit(dossier + QLatin1Char('/') + nom,
                                     dossier + QLatin1Char('/') + Temporaire_Import,
                                     Fichier_Refus(nom_source, plan));
        if (r)
            texte.append(n == 1 ? QString::fromUtf8("1 record refusé est dans le fichier %1 : "
                                                    "corrigez-le puis importez ce fichier.")
                                      .arg(nom)
                                : QString::fromUtf8("%1 records refusés sont dans le fichier %2 : "
                                                    "corrigez-les puis importez ce fichier.")
                                      .arg(n)
                                      .arg(nom));
        else
            texte.append(r.erreur);
    }
    b.message = texte.join(QStringLiteral("\r\n"));
    return b;
}
