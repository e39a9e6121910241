/*
 * Reads the confirmations of an ADIF report, pairs them with the contacts of the log, and writes
 * and reads back the text lines that record them. Lit_Confirmations reduces each record to a
 * callsign, a band label, a mode family, a date and a minute; Rapproche brings each log line to
 * the same terms and compares. The recorded lines name a contact by its own fields, not by its
 * rank, so they do not depend on where it stands in the log.
 */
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
// Empty text is refused too, so a caller may pass the result straight to Nombre.
bool Chiffres(QByteArrayView t) {
    if (t.isEmpty())
        return false;
    for (const char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Makes no check of its own: the callers have made sure of the digits, and pass four at most, so
// the int cannot overflow.
int Nombre(QByteArrayView t) {
    int n = 0;
    for (const char c : t)
        n = n * 10 + (c - '0');
    return n;
}

// "YYYYMMDD"; also "YYYY-MM-DD" as some services write their own dates.
QDate Date_ADIF(QByteArrayView v) {
    v = v.trimmed();
    char d[8];
    int n = 0;
    for (const char c : v) {
        // Hyphens are skipped wherever they stand, so "2007-05-12" and "20070512" fill the same
        // eight digits. The test of n comes before the write and keeps a ninth digit out of the
        // array.
        if (c == '-')
            continue;
        if (n == 8 || c < '0' || c > '9')
            return {};
        d[n++] = c;
    }
    if (n != 8)
        return {};
    const QByteArrayView t(d, 8);
    // A day that does not exist, such as 20070231, gives an invalid QDate, which the callers test
    // for.
    return QDate(Nombre(t.first(4)), Nombre(t.sliced(4, 2)), Nombre(t.sliced(6, 2)));
}

// "HHMM" or "HHMMSS": the minute of the day, -1 when it is none.
int Minute_ADIF(QByteArrayView v) {
    v = v.trimmed();
    if ((v.size() != 4 && v.size() != 6) || !Chiffres(v))
        return -1;
    // Seconds are dropped: "124830" gives 12 * 60 + 48 = 768.
    const int h = Nombre(v.first(2)), m = Nombre(v.sliced(2, 2));
    return h < 24 && m < 60 ? h * 60 + m : -1;
}

// One count that runs on across midnight: 23:58 and 00:03 the next day are 5 apart, where the
// minutes of the day alone would be 1435 apart.
qint64 Minutes(const QDate& date, int minute) {
    return date.toJulianDay() * 1440 + minute;
}

QByteArray Champ_Log(QByteArrayView ligne, const Col::Plage& p) {
    return Rogne_Espaces(Vue_Colonnes(ligne, p.debut, p.fin)).toByteArray();
}

// Like Champ_Log but without a copy: the view lasts only as long as the bytes of the line.
QByteArrayView Vue_Log(QByteArrayView ligne, const Col::Plage& p) {
    return Rogne_Espaces(Vue_Colonnes(ligne, p.debut, p.fin));
}

// A log or a service names few modes: each family is asked of the import once.
class Familles {
public:
    const QByteArray& De(QByteArrayView mode, QByteArrayView sous_mode = {}) {
        // The reference returned points into vues_, and a later call that adds an entry may move
        // it, so callers copy the family at once.
        for (const Entree& e : vues_)
            if (e.mode == mode && e.sous_mode == sous_mode)
                return e.famille;
        vues_.push_back({mode.toByteArray(), sous_mode.toByteArray(),
                         Famille_Mode(mode.toByteArray(), sous_mode.toByteArray())});
        return vues_.back().famille;
    }

private:
    struct Entree {
        QByteArray mode, sous_mode, famille;
    };
    std::vector<Entree> vues_;
};
} // namespace

Lecture_Confirmations Lit_Confirmations(const QByteArray& adif, Source_Confirmation source) {
    Lecture_Confirmations r;
    Familles familles;
    QList<QByteArray> bandes_vues, libelles; // few bands too
    const auto libelle = [&](QByteArrayView bande) -> QByteArray {
        for (qsizetype i = 0; i < bandes_vues.size(); ++i)
            if (bandes_vues.at(i).compare(bande, Qt::CaseInsensitive) == 0)
                return libelles.at(i);
        // An empty label is kept as well, so a band that the list lacks is looked up once only.
        bandes_vues.append(bande.toByteArray());
        libelles.append(Bande_Liste(bande));
        return libelles.back();
    };
    const auto par_record = [&](Record_ADIF& rec) {
        // One pass over the fields: a report holds thousands of records.
        QByteArrayView call, bande, freq, mode, sous_mode, date, heure, date_qsl, date_eqsl;
        for (const Champ_ADIF& f : rec.champs) {
            const auto est = [&f](QByteArrayView nom) {
                return f.nom.size() == nom.size() && f.nom.compare(nom, Qt::CaseInsensitive) == 0;
            };
            // A null view means that the field has not been seen. An empty value is therefore
            // stored as a non-null empty view: otherwise a second field of the same name would
            // take the place of the first.
            QByteArrayView* cible = nullptr;
            if (est("CALL"))
                cible = &call;
            else if (est("BAND"))
                cible = &bande;
            else if (est("FREQ"))
                cible = &freq;
            else if (est("MODE"))
                cible = &mode;
            else if (est("SUBMODE"))
                cible = &sous_mode;
            else if (est("QSO_DATE"))
                cible = &date;
            else if (est("TIME_ON"))
                cible = &heure;
            else if (est("QSLRDATE"))
                cible = &date_qsl;
            else if (est("EQSL_QSLRDATE"))
                cible = &date_eqsl;
            // The first of a name counts, as Record_ADIF::Champ finds it.
            if (cible && cible->isNull())
                *cible = f.valeur.isNull() ? QByteArrayView("") : f.valeur;
        }
        // The views still point into the record's data; whatever the confirmation keeps is copied
        // out of them here.
        Confirmation c;
        c.source = source;
        c.brut = rec.brut.toByteArray();
        c.indicatif = call.trimmed().toByteArray().toUpper();
        bande = bande.trimmed();
        // BAND wins whenever it holds text, even if no label is found for it; the frequency, in
        // MHz, serves only when BAND is missing or blank.
        if (!bande.isEmpty()) {
            c.bande = libelle(bande);
        } else {
            bool ok = false;
            const double mhz = freq.trimmed().toByteArray().toDouble(&ok);
            if (ok)
                c.bande = Bande_Liste(Bande_Frequence(mhz));
        }
        c.mode = familles.De(mode.trimmed(), sous_mode.trimmed());
        c.date = Date_ADIF(date);
        c.minute = Minute_ADIF(heure);
        c.date_qsl = Date_ADIF(date_qsl);
        if (!c.date_qsl.isValid())
            c.date_qsl = Date_ADIF(date_eqsl);
        // The five terms that Rapproche compares must all be there. A missing QSL date is no
        // reason to refuse, since it takes no part in the pairing.
        if (c.indicatif.isEmpty() || c.bande.isEmpty() || c.mode.isEmpty() || !c.date.isValid() ||
            c.minute < 0 || !rec.fautes.isEmpty()) {
            r.illisibles.append(c.brut);
            return;
        }
        r.confirmations.append(std::move(c));
    };
    // A rough guess of 200 bytes a record; a wrong one costs memory or a reallocation, not
    // records.
    r.confirmations.reserve(adif.size() / 200);
    const Lecture_ADIF l = Lit_ADI(adif, {}, par_record);
    for (const Champ_ADIF& c : l.entete)
        if (c.nom.compare(QByteArrayView("APP_LoTW_LASTQSL"), Qt::CaseInsensitive) == 0)
            r.derniere_qsl = c.valeur.trimmed().toByteArray();
    return r;
}

bool Instant_Minutes(QByteArrayView ligne, qint64& minutes) {
    const QByteArrayView date = Vue_Colonnes(ligne, Col::Date.debut, Col::Date.fin);
    // The separators are checked at their fixed places, so the three slices below hold the day,
    // month and year of "12/05/07".
    if (date.size() != 8 || date[2] != '/' || date[5] != '/')
        return false;
    const QByteArrayView jj = date.first(2), mm = date.sliced(3, 2), aa = date.sliced(6, 2);
    if (!Chiffres(jj) || !Chiffres(mm) || !Chiffres(aa))
        return false;
    const int a = Nombre(aa);
    // Two-digit years turn at 50: "50" is 1950 and "49" is 2049.
    const QDate d(a >= 50 ? 1900 + a : 2000 + a, Nombre(mm), Nombre(jj));
    // "12:48", or "1248" in a line mended by hand.
    const QByteArrayView heure = Vue_Log(ligne, Col::Heure);
    char h[4];
    int n = 0;
    for (const char c : heure) {
        if (c == ':')
            continue;
        if (n == 4)
            return false;
        // Colons are dropped and other characters kept, so "12:48" and "1248" both give 1248;
        // Minute_ADIF then refuses what is no digit.
        h[n++] = c;
    }
    const int m = n == 4 ? Minute_ADIF(QByteArrayView(h, 4)) : -1;
    if (!d.isValid() || m < 0)
        return false;
    // Written on success only; after a false return the caller's value is unchanged.
    minutes = Minutes(d, m);
    return true;
}

std::vector<Rapprochement> Rapproche(const Lignes_Log& log, const QList<Confirmation>& confs) {
    struct Contact {
        int rang;
        qint64 minutes;
        // A view into the log, which must stay unchanged while the contacts are in use.
        QByteArrayView bande; // in the log's bytes
        QByteArray mode;
    };
    Familles familles;
    // By callsign: a confirmation then looks at that station's few contacts.
    QHash<QByteArray, std::vector<Contact>> par_indicatif;
    par_indicatif.reserve(log.Nombre());
    for (int rang = 0; rang < log.Nombre(); ++rang) {
        const QByteArrayView l = log.Ligne(rang);
        // The exact length also guarantees that the QSL column read further down exists.
        if (l.size() != Longueur_Ligne_Log)
            continue; // a line mended by hand can take no mark
        Contact c{rang, 0, Vue_Log(l, Col::Bande), {}};
        if (!Instant_Minutes(l, c.minutes))
            continue;
        c.mode = familles.De(Vue_Log(l, Col::Mode));
        // Upper case here and in Lit_Confirmations, since the hash lookup is exact.
        par_indicatif[Champ_Log(l, Col::Indicatif).toUpper()].push_back(std::move(c));
    }
    std::vector<Rapprochement> r;
    r.reserve(size_t(confs.size()));
    for (const Confirmation& c : confs) {
        Rapprochement a;
        const qint64 t = Minutes(c.date, c.minute);
        const auto it = par_indicatif.constFind(c.indicatif);
        // The gap counts both ways and its limit is included. Every contact that fits is kept, not
        // just the nearest, so that two candidates show up as ambiguous.
        if (it != par_indicatif.constEnd())
            for (const Contact& k : *it)
                if (std::llabs(k.minutes - t) <= Ecart_Maximal_Minutes && k.bande == c.bande &&
                    k.mode == c.mode)
                    a.rangs.push_back(k.rang);
        // With no match the state keeps its initial value. For a single one, the star in the first
        // QSL column tells whether the contact is already marked; columns count from 1 and bytes
        // from 0, hence the - 1.
        if (a.rangs.size() > 1)
            a.etat = Rapprochement::Ambigue;
        else if (a.rangs.size() == 1)
            a.etat = log.Ligne(a.rangs.front())[Col::QSL.debut - 1] == '*'
                         ? Rapprochement::Deja_Marquee
                         : Rapprochement::A_Marquer;
        // Added even without a match, so result i belongs to confirmation i.
        r.push_back(std::move(a));
    }
    return r;
}

QString Nom_Fichier_Confirmations(const QString& indicatif_station) {
    return indicatif_station + QStringLiteral("_VKR_Confirmations.txt");
}

// Callsign, date, time, band and mode as the log writes them, blanks trimmed. Correcting one of
// them in the log changes the identity, and a line recorded earlier no longer equals it.
QByteArray Identite_Contact(QByteArrayView l) {
    return Champ_Log(l, Col::Indicatif) + ';' + Champ_Log(l, Col::Date) + ';' +
           Champ_Log(l, Col::Heure) + ';' + Champ_Log(l, Col::Bande) + ';' +
           Champ_Log(l, Col::Mode);
}

QByteArray Ligne_Confirmation(const QString& source, const QDate& date_qsl, QByteArrayView l) {
    // An invalid date leaves its place empty but keeps the separator, so the line still splits
    // into seven parts: source, QSL date and the five of the identity.
    return source.toLatin1() + ';' +
           (date_qsl.isValid() ? date_qsl.toString(QStringLiteral("yyyyMMdd")).toLatin1()
                               : QByteArray()) +
           ';' + Identite_Contact(l);
}

QList<Confirmation_Enregistree> Lit_Confirmations_Enregistrees(const QByteArray& contenu) {
    QList<Confirmation_Enregistree> r;
    Parcourt_Lignes(contenu, [&r](QByteArrayView l) {
        const QList<QByteArray> p = l.toByteArray().split(';');
        // A line with another number of parts, no source or no callsign is passed over; returning
        // true goes on to the next one.
        if (p.size() != 7 || p.at(0).isEmpty() || p.at(2).isEmpty())
            return true;
        Confirmation_Enregistree e;
        e.source = QString::fromLatin1(p.at(0));
        e.date_qsl = p.at(1);
        // Joined again in the same order, the last five parts give the text that Identite_Contact
        // builds, so the two can be compared directly.
        e.cle = p.mid(2).join(';');
        r.append(std::move(e));
        return true;
    });
    return r;
}
