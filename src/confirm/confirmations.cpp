#include "confirmations.h"

#include "adif/lecture_adif.h"
#include "import/correspondance_adif.h"
#include "log/fiche_qso.h"
#include "platform/fichiers_texte.h"
#include "platform/lignes_log.h"

#include <cstdlib>
#include <QHash>

QString Nom_Source(Source_Confirmation source) {
    return source == Source_Confirmation::LoTW ? QStringLiteral("LoTW") : QStringLiteral("eQSL");
}

namespace {
bool Chiffres(QByteArrayView t) {
    if (t.isEmpty())
        return false;
    for (const char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int Nombre(QByteArrayView t) {
    int n = 0;
    for (const char c : t)
        n = n * 10 + (c - '0');
    return n;
}

// "YYYYMMDD"; also "YYYY-MM-DD" as some services write their own dates.
QDate Date_ADIF(QByteArrayView v) {
    QByteArray d;
    for (const char c : v.trimmed())
        if (c != '-')
            d.append(c);
    if (d.size() != 8 || !Chiffres(d))
        return {};
    return QDate(Nombre(QByteArrayView(d).first(4)), Nombre(QByteArrayView(d).sliced(4, 2)),
                 Nombre(QByteArrayView(d).sliced(6, 2)));
}

// "HHMM" or "HHMMSS": the minute of the day, -1 when it is none.
int Minute_ADIF(QByteArrayView v) {
    v = v.trimmed();
    if ((v.size() != 4 && v.size() != 6) || !Chiffres(v))
        return -1;
    const int h = Nombre(v.first(2)), m = Nombre(v.sliced(2, 2));
    return h < 24 && m < 60 ? h * 60 + m : -1;
}

qint64 Minutes(const QDate& date, int minute) {
    return date.toJulianDay() * 1440 + minute;
}

QByteArray Champ_Log(QByteArrayView ligne, const Col::Plage& p) {
    return Rogne_Espaces(Vue_Colonnes(ligne, p.debut, p.fin)).toByteArray();
}
} // namespace

Lecture_Confirmations Lit_Confirmations(const QByteArray& adif, Source_Confirmation source) {
    Lecture_Confirmations r;
    const Lecture_ADIF l = Lit_ADI(adif);
    for (const Champ_ADIF& c : l.entete)
        if (QByteArray(c.nom.toByteArray()).toUpper() == "APP_LOTW_LASTQSL")
            r.derniere_qsl = c.valeur.trimmed().toByteArray();
    for (const Record_ADIF& rec : l.records) {
        Confirmation c;
        c.source = source;
        c.brut = rec.brut.toByteArray();
        c.indicatif = rec.Valeur("CALL").trimmed().toByteArray().toUpper();
        QByteArray bande = rec.Valeur("BAND").trimmed().toByteArray();
        if (bande.isEmpty()) {
            bool ok = false;
            const double mhz = rec.Valeur("FREQ").trimmed().toByteArray().toDouble(&ok);
            if (ok)
                bande = Bande_Frequence(mhz);
        }
        c.bande = Bande_Liste(bande);
        c.mode =
            Famille_Mode(rec.Valeur("MODE").toByteArray(), rec.Valeur("SUBMODE").toByteArray());
        c.date = Date_ADIF(rec.Valeur("QSO_DATE"));
        c.minute = Minute_ADIF(rec.Valeur("TIME_ON"));
        c.date_qsl = Date_ADIF(rec.Valeur("QSLRDATE"));
        if (!c.date_qsl.isValid())
            c.date_qsl = Date_ADIF(rec.Valeur("EQSL_QSLRDATE"));
        if (c.indicatif.isEmpty() || c.bande.isEmpty() || c.mode.isEmpty() || !c.date.isValid() ||
            c.minute < 0 || !rec.fautes.isEmpty()) {
            r.illisibles.append(c.brut);
            continue;
        }
        r.confirmations.append(std::move(c));
    }
    return r;
}

bool Instant_Minutes(QByteArrayView ligne, qint64& minutes) {
    const QByteArrayView date = Vue_Colonnes(ligne, Col::Date.debut, Col::Date.fin);
    const QByteArrayView heure =
        Rogne_Espaces(Vue_Colonnes(ligne, Col::Heure.debut, Col::Heure.fin));
    if (date.size() != 8 || date[2] != '/' || date[5] != '/')
        return false;
    const QByteArrayView jj = date.first(2), mm = date.sliced(3, 2), aa = date.sliced(6, 2);
    if (!Chiffres(jj) || !Chiffres(mm) || !Chiffres(aa))
        return false;
    const int a = Nombre(aa);
    const QDate d(a >= 50 ? 1900 + a : 2000 + a, Nombre(mm), Nombre(jj));
    // "12:48", or "1248" in a line mended by hand.
    QByteArray h = heure.toByteArray();
    h.replace(':', QByteArray());
    const int m = Minute_ADIF(h);
    if (!d.isValid() || m < 0)
        return false;
    minutes = Minutes(d, m);
    return true;
}

std::vector<Rapprochement> Rapproche(const Lignes_Log& log, const QList<Confirmation>& confs) {
    struct Contact {
        int rang;
        qint64 minutes;
        QByteArray bande, mode;
    };
    // By callsign: a confirmation then looks at that station's few contacts.
    QHash<QByteArray, std::vector<Contact>> par_indicatif;
    for (int rang = 0; rang < log.Nombre(); ++rang) {
        const QByteArrayView l = log.Ligne(rang);
        if (l.size() != Longueur_Ligne_Log)
            continue; // a line mended by hand can take no mark
        Contact c{rang, 0, Champ_Log(l, Col::Bande), {}};
        if (!Instant_Minutes(l, c.minutes))
            continue;
        c.mode = Famille_Mode(Champ_Log(l, Col::Mode));
        par_indicatif[Champ_Log(l, Col::Indicatif).toUpper()].push_back(std::move(c));
    }
    std::vector<Rapprochement> r;
    r.reserve(size_t(confs.size()));
    for (const Confirmation& c : confs) {
        Rapprochement a;
        const qint64 t = Minutes(c.date, c.minute);
        const auto it = par_indicatif.constFind(c.indicatif);
        if (it != par_indicatif.constEnd())
            for (const Contact& k : *it)
                if (k.bande == c.bande && k.mode == c.mode &&
                    std::llabs(k.minutes - t) <= Ecart_Maximal_Minutes)
                    a.rangs.push_back(k.rang);
        if (a.rangs.size() > 1)
            a.etat = Rapprochement::Ambigue;
        else if (a.rangs.size() == 1)
            a.etat = log.Ligne(a.rangs.front())[Col::QSL.debut - 1] == '*'
                         ? Rapprochement::Deja_Marquee
                         : Rapprochement::A_Marquer;
        r.push_back(std::move(a));
    }
    return r;
}

QString Nom_Fichier_Confirmations(const QString& indicatif_station) {
    return indicatif_station + QStringLiteral("_VKR_Confirmations.txt");
}

QByteArray Identite_Contact(QByteArrayView l) {
    return Champ_Log(l, Col::Indicatif) + ';' + Champ_Log(l, Col::Date) + ';' +
           Champ_Log(l, Col::Heure) + ';' + Champ_Log(l, Col::Bande) + ';' +
           Champ_Log(l, Col::Mode);
}

QByteArray Ligne_Confirmation(const QString& source, const QDate& date_qsl, QByteArrayView l) {
    return source.toLatin1() + ';' +
           (date_qsl.isValid() ? date_qsl.toString(QStringLiteral("yyyyMMdd")).toLatin1()
                               : QByteArray()) +
           ';' + Identite_Contact(l);
}

QList<Confirmation_Enregistree> Lit_Confirmations_Enregistrees(const QByteArray& contenu) {
    QList<Confirmation_Enregistree> r;
    Parcourt_Lignes(contenu, [&r](QByteArrayView l) {
        const QList<QByteArray> p = l.toByteArray().split(';');
        if (p.size() != 7 || p.at(0).isEmpty() || p.at(2).isEmpty())
            return true;
        Confirmation_Enregistree e;
        e.source = QString::fromLatin1(p.at(0));
        e.date_qsl = p.at(1);
        e.cle = p.mid(2).join(';');
        r.append(std::move(e));
        return true;
    });
    return r;
}
