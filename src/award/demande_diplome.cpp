/*
 * Builds an award request from a log and keeps the list of requests already sent. Calcule_Demande
 * reduces the log to one contact per town hall, and its Demande feeds the header lines, the region
 * totals and the table cells; the printed page and the CSV share those cells. The sent requests go
 * through a text form, one reference or grant per line, that Lit_Demandes reads and
 * Lignes_Demandes writes. That list, given back to Calcule_Demande, tells which contacts are new.
 */
#include "demande_diplome.h"

#include "log/fiche_qso.h"
#include "platform/lignes_log.h"
#include "platform/texte_1252.h"
#include "reference/provinces.h"

#include <algorithm>
#include <QHash>

// The name is more than a label: Ajoute_Demande stores it to find a request again, and it goes
// into the file name. Aucun gives an empty string.
QString Nom_Niveau(Niveau_Diplome niveau) {
    switch (niveau) {
    case Niveau_Diplome::Aucun:
        break;
    case Niveau_Diplome::Base:
        return QStringLiteral("Base");
    case Niveau_Diplome::Bronze:
        return QStringLiteral("Bronze");
    case Niveau_Diplome::Argent:
        return QStringLiteral("Argent");
    case Niveau_Diplome::Or:
        return QStringLiteral("Or");
    case Niveau_Diplome::Platine:
        return QStringLiteral("Platine");
    }
    return {};
}

// Base, Argent and Or have their own cases because they don't fit "de " plus the name: a small
// letter for the first, an elision for the others. Bronze and Platine take the default.
QString Titre_Niveau(Niveau_Diplome niveau) {
    switch (niveau) {
    case Niveau_Diplome::Aucun:
        return QStringLiteral("le Diplome des Mairies Italiennes");
    case Niveau_Diplome::Base:
        return QStringLiteral("le Diplome de base");
    case Niveau_Diplome::Argent:
        return QStringLiteral("le Diplome d'Argent");
    case Niveau_Diplome::Or:
        return QStringLiteral("le Diplome d'Or");
    default:
        return QStringLiteral("le Diplome de ") + Nom_Niveau(niveau);
    }
}

namespace {
QString Champ(QByteArrayView ligne, Col::Plage c) {
    return De_1252(Rogne_Espaces(Vue_Colonnes(ligne, c.debut, c.fin)).toByteArray());
}

// The size is tested first, so a line that ends before the QSL column is read as unconfirmed.
bool Confirme(QByteArrayView l) {
    return l.size() >= Col::QSL.debut && l[Col::QSL.debut - 1] == '*';
}

// Null when the line is too short to hold both letters of the code, or when the lookup finds no
// province; callers must test it.
const Province* Province_De(QByteArrayView l) {
    constexpr qsizetype Code = Col::Province.debut - 1;
    return l.size() >= Code + 2 ? Province_Du_Code_Sans_Casse(l[Code], l[Code + 1]) : nullptr;
}
} // namespace

// Works in three steps: one contact per reference, then the counts and the new ones, then the
// sort. The sort has to come last, since rang holds places in d.contacts that it would upset.
Demande Calcule_Demande(const Lignes_Log& log, bool qsl_seulement, Tri_Demande tri,
                        const QList<Demande_Envoyee>& envoyees) {
    Demande d;
    QHash<QByteArray, qsizetype> rang; // reference -> place in d.contacts
    for (const QByteArrayView l : log) {
        const QByteArrayView ref = Rogne_Espaces(Vue_Colonnes(l, Col::Ref.debut, Col::Ref.fin));
        if (ref.isEmpty())
            continue;
        const bool qsl = Confirme(l);
        // Unconfirmed lines are dropped before the reference is recorded, so they never take a
        // town hall's place in a confirmed-only request.
        if (qsl_seulement && !qsl)
            continue;
        // References are digits and ASCII letters: capitals of a to z are enough.
        const QByteArray cle = ref.toByteArray().toUpper();
        // A place is kept rather than a pointer, because appending to d.contacts may move its
        // items.
        const auto trouve = rang.constFind(cle);
        if (trouve == rang.cend()) {
            rang.insert(cle, d.contacts.size());
            d.contacts.append({l.toByteArray(), cle, Province_De(l), false});
        } else if (qsl && !Confirme(d.contacts[*trouve].ligne)) {
            // A confirmed contact stands for its town hall before an unconfirmed one.
            Contact_Demande& c = d.contacts[*trouve];
            // The line and the province change together, so the region counted below is that of
            // the line kept. The contact keeps its place, and later lines for this town hall
            // change nothing.
            c.ligne = l.toByteArray();
            c.province = Province_De(l);
        }
    }

    QSet<QByteArray> deja;
    // Made into bytes to compare with the contacts' references, which are in capitals;
    // Lit_Demandes puts those it reads in capitals too.
    for (const Demande_Envoyee& e : envoyees)
        for (const QString& r : e.references)
            deja.insert(r.toLatin1());
    // The last request in the list's order; the dates themselves are not compared.
    if (!envoyees.isEmpty())
        d.date_precedente = envoyees.last().date;
    // Each contact adds to one region or to sans_region, so together these counts equal the number
    // of contacts.
    for (Contact_Demande& c : d.contacts) {
        if (c.province)
            ++d.par_region[size_t(c.province->region - 1)];
        else
            ++d.sans_region;
        // With no request sent before, nothing is marked new, rather than everything. With 5
        // contacts of which 2 were already sent, nouvelles ends at 3.
        c.nouvelle = !envoyees.isEmpty() && !deja.contains(c.reference);
        d.nouvelles += c.nouvelle ? 1 : 0;
    }
    // Counts distinct town halls, where Calcule_Scores counts lines: 12 lines for 9 town halls
    // reach Base there and Aucun here.
    d.niveau_atteint = Niveau_Pour(int(d.contacts.size()));

    const auto par_reference = [](const Contact_Demande& a, const Contact_Demande& b) {
        return a.reference < b.reference;
    };
    if (tri == Tri_Demande::Reference) {
        std::stable_sort(d.contacts.begin(), d.contacts.end(), par_reference);
    } else {
        // Region in the table's order, unknown provinces last; then the
        // province's code, then the reference.
        const auto cle = [](const Contact_Demande& c) {
            // 99 is above the region numbers, which index an array of 20, so contacts without a
            // province sort after the others.
            return c.province ? std::pair(c.province->region, QByteArrayView(c.province->code))
                              : std::pair(99, QByteArrayView());
        };
        std::stable_sort(d.contacts.begin(), d.contacts.end(),
                         [&](const Contact_Demande& a, const Contact_Demande& b) {
                             const auto ka = cle(a), kb = cle(b);
                             // The pair compares the region first and the code only when the
                             // regions are equal; two contacts of the same province fall through
                             // to the reference.
                             if (ka != kb)
                                 return ka < kb;
                             return par_reference(a, b);
                         });
    }
    return d;
}

// The order of the columns is shared: Cellules_Demande fills them in this order, and
// Largeurs_Impression and the indices in Impression_Demande count on it.
QStringList Entetes_Demande(const Demande& d) {
    QStringList r{
        QString::fromUtf8("N°"),    QString::fromUtf8("Référence"),  QStringLiteral("Mairie"),
        QStringLiteral("Province"), QString::fromUtf8("Région"),     QStringLiteral("Indicatif"),
        QStringLiteral("Date"),     QStringLiteral("Heure UTC"),     QStringLiteral("Bande"),
        QStringLiteral("Mode"),     QString::fromUtf8("RST envoyé"), QString::fromUtf8("RST reçu"),
        QStringLiteral("QSL")};
    // The fourteenth column depends on an earlier request, not on there being new contacts.
    // Cellules_Demande makes the same test, so rows and header have the same length.
    if (!d.date_precedente.isEmpty())
        r.append(QStringLiteral("Nouvelle"));
    return r;
}

// Gives one row per contact, in the order Calcule_Demande sorted them, with the text cut from the
// log line kept for the contact.
QList<QStringList> Cellules_Demande(const Demande& d, bool seulement_nouvelles) {
    QList<QStringList> r;
    int numero = 0;
    for (const Contact_Demande& c : d.contacts) {
        // Skipped before the number is raised, so the rows listed run 1, 2, 3 without gaps.
        if (seulement_nouvelles && !c.nouvelle)
            continue;
        const QByteArrayView l = c.ligne;
        QStringList cellules{
            QString::number(++numero),
            De_1252(c.reference),
            Champ(l, Col::Nom_Mairie),
            Champ(l, Col::Province),
            c.province ? QString::fromUtf8(Table_Regions[size_t(c.province->region - 1)].nom_score)
                       : QString(),
            Champ(l, Col::Indicatif),
            Champ(l, Col::Date),
            Champ(l, Col::Heure),
            Champ(l, Col::Bande),
            Champ(l, Col::Mode),
            Champ(l, Col::RST_Envoye),
            Champ(l, Col::RST_Recu),
            Confirme(l) ? QStringLiteral("Oui") : QStringLiteral("Non")};
        if (!d.date_precedente.isEmpty())
            cellules.append(c.nouvelle ? QStringLiteral("nouvelle") : QString());
        r.append(cellules);
    }
    return r;
}

// 05/03/2024 gives 05/03/24: the first six characters keep the second slash. A text of another
// length comes back unchanged.
QString Date_Courte(const QString& date) {
    return date.size() == 10 ? date.left(6) + date.right(2) : date;
}

QStringList Lignes_Entete_Demande(const Entete_Demande& e, const Demande& d,
                                  bool seulement_nouvelles) {
    const Demandeur& q = e.demandeur;
    // No level reached yet: the totals stand against the first one.
    const Niveau_Diplome vise = e.niveau == Niveau_Diplome::Aucun ? Niveau_Diplome::Base : e.niveau;
    // Trimming the joined name removes the space left over when the surname or the first name is
    // empty.
    QStringList r{
        QStringLiteral("Demande du Diplome des Mairies Italiennes (VKR)"),
        QString::fromUtf8("Niveau demandé : ") + Nom_Niveau(vise) + QStringLiteral(" (") +
            QString::number(Seuil_Niveau(vise)) + QStringLiteral(" Mairies)"),
        QStringLiteral("Indicatif : ") + e.indicatif,
        QStringLiteral("Demandeur : ") + (q.nom + QLatin1Char(' ') + q.prenom).trimmed(),
        QStringLiteral("Adresse : ") + q.adresse,
        QStringLiteral("E-mail : ") + q.email,
        QStringLiteral("Date : ") + e.date,
    };
    const QString quoi = e.qsl_seulement ? QString::fromUtf8("Mairies confirmées (QSL reçues)")
                                         : QString::fromUtf8("Mairies contactées");
    // The total covers all of d.contacts, even when only the new ones are listed. Each arg() fills
    // the lowest marker left, so the calls must follow the order %1, %2, %3.
    r.append(QString::fromUtf8("Total : %1 %2 pour %3 exigées")
                 .arg(d.contacts.size())
                 .arg(quoi)
                 .arg(Seuil_Niveau(vise)));
    // The plural "s" starts at 2: both 0 and 1 give "nouvelle".
    if (!d.date_precedente.isEmpty())
        r.append(
            QStringLiteral("%1 nouvelle%2 depuis la demande du %3%4")
                .arg(d.nouvelles)
                .arg(d.nouvelles > 1 ? QStringLiteral("s") : QString())
                .arg(Date_Courte(d.date_precedente))
                .arg(seulement_nouvelles ? QString::fromUtf8(" (seules listées)") : QString()));
    return r;
}

// Regions come in the table's order and those without a contact are left out; the contacts of
// unknown province close the list.
QStringList Lignes_Regions_Demande(const Demande& d) {
    QStringList r;
    for (const Region& region : Table_Regions)
        if (const int n = d.par_region[size_t(region.numero - 1)])
            r.append(QString::fromUtf8(region.nom_score) + QStringLiteral(" : ") +
                     QString::number(n));
    if (d.sans_region)
        r.append(QString::fromUtf8("Province inconnue : ") + QString::number(d.sans_region));
    return r;
}

QStringList Lignes_Fin_Demande(const Entete_Demande& e) {
    return {Declaration_Demande, QString(), QStringLiteral("Fait le ") + e.date,
            QStringLiteral("Signature :")};
}

namespace {
// Width of each column in the printed table, 98 characters in all, as many
// as a portrait page holds in 9-point Courier: the town hall, the region and
// a long callsign are cut, the rest fit whole; a new contact is marked "*".
constexpr int Largeurs_Impression[] = {4, 4, 19, 4, 10, 11, 8, 5, 7, 4, 3, 3, 3, 1};

// Each cell is cut to its width, padded to it and followed by a space; the first, the row number,
// is aligned right. Largeurs_Impression has 14 widths, so a row must not have more cells than
// that.
QString Ligne_Tableau(const QStringList& cellules) {
    QString r;
    for (qsizetype i = 0; i < cellules.size(); ++i) {
        const int w = Largeurs_Impression[i];
        const QString c = cellules[i].left(w);
        r += (i == 0 ? c.rightJustified(w) : c.leftJustified(w)) + QLatin1Char(' ');
    }
    // Removes the last separator and the padding of empty cells at the end of the row.
    while (r.endsWith(QLatin1Char(' ')))
        r.chop(1);
    return r;
}
} // namespace

// Puts the page together as lines: header, region totals, table and closing, with a blank line
// between them, each then converted to bytes by Vers_1252.
QList<QByteArray> Impression_Demande(const Entete_Demande& e, const Demande& d) {
    QStringList lignes = Lignes_Entete_Demande(e, d, e.seulement_nouvelles);
    lignes.append(QString());
    lignes += Lignes_Regions_Demande(d);
    lignes.append(QString());
    QStringList entetes = Entetes_Demande(d);
    // The printed header is cut to the columns' widths: shorter names.
    entetes[1] = QStringLiteral("Ref");
    entetes[7] = QStringLiteral("UTC");
    entetes[10] = QStringLiteral("Env");
    entetes[11] = QString::fromUtf8("Reç");
    // The fourteenth header exists only when there was an earlier request.
    if (entetes.size() > 13)
        entetes[13] = QStringLiteral("*");
    lignes.append(Ligne_Tableau(entetes));
    for (QStringList c : Cellules_Demande(d, e.seulement_nouvelles)) {
        // Cut to a width of 1, "nouvelle" would print as "n"; the star matches the column's
        // header.
        if (c.size() > 13 && !c[13].isEmpty())
            c[13] = QStringLiteral("*");
        lignes.append(Ligne_Tableau(c));
    }
    lignes.append(QString());
    lignes += Lignes_Fin_Demande(e);
    QList<QByteArray> r;
    r.reserve(lignes.size());
    for (const QString& l : lignes)
        r.append(Vers_1252(l).octets);
    return r;
}

namespace {
// Quotes a cell only when it holds a separator, a quote or a line break. Inner quotes are doubled
// before the outer ones are added, which must stay single: a;"b" becomes "a;""b""".
QByteArray Cellule_CSV(const QString& c) {
    QByteArray u = c.toUtf8();
    if (u.contains(';') || u.contains('"') || u.contains('\n') || u.contains('\r')) {
        u.replace("\"", "\"\"");
        return '"' + u + '"';
    }
    return u;
}

// An empty cell still gets its separator, so the columns after it stay in place.
QByteArray Ligne_CSV(const QStringList& cellules) {
    QByteArray r;
    for (qsizetype i = 0; i < cellules.size(); ++i) {
        if (i)
            r += ';';
        r += Cellule_CSV(cellules[i]);
    }
    return r + "\r\n";
}
} // namespace

QByteArray CSV_Demande(const Demande& d, bool seulement_nouvelles) {
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding and show the
    // accents correctly.
    QByteArray r("\xEF\xBB\xBF");
    r += Ligne_CSV(Entetes_Demande(d));
    for (const QStringList& c : Cellules_Demande(d, seulement_nouvelles))
        r += Ligne_CSV(c);
    return r;
}

// Gives back the log lines byte for byte as Calcule_Demande kept them, one per town hall and in
// the request's sort order, not the log's.
QList<QByteArray> Lignes_Log_Demande(const Demande& d, bool seulement_nouvelles) {
    QList<QByteArray> r;
    for (const Contact_Demande& c : d.contacts)
        if (!seulement_nouvelles || c.nouvelle)
            r.append(c.ligne);
    return r;
}

// With the year first, names that differ only by date sort in time order. For level Or on
// 05/03/2024 with extension csv, the name ends in _VKR_Demande_Or_20240305.csv.
QString Nom_Fichier_Demande(const QString& indicatif_station, Niveau_Diplome niveau,
                            const QString& date_du_jour, const QString& extension) {
    // JJ/MM/AAAA gives AAAAMMJJ.
    const QString aaaammjj = date_du_jour.mid(6, 4) + date_du_jour.mid(3, 2) + date_du_jour.left(2);
    return indicatif_station + QStringLiteral("_VKR_Demande_") + Nom_Niveau(niveau) +
           QLatin1Char('_') + aaaammjj + QLatin1Char('.') + extension;
}

// Has neither level nor date: all the requests of a station share this one name.
QString Nom_Fichier_Demandes(const QString& indicatif_station) {
    return indicatif_station + QStringLiteral("_VKR_Demandes.txt");
}

namespace {
// Both written and recognised through this constant: if it changed, grants already written would
// be read back as references.
const QString Prefixe_Accordee = QString::fromUtf8("Accordée le ");
}

// Rebuilds the requests from lines of the form date;level;reference or date;level;Accordée le
// date. Lines with the same date and level join one request, wherever they stand, and requests
// keep the order in which they first appear.
QList<Demande_Envoyee> Lit_Demandes(const QList<QByteArray>& lignes) {
    QList<Demande_Envoyee> r;
    const auto cherche = [&r](const QString& date, const QString& niveau) -> Demande_Envoyee* {
        for (Demande_Envoyee& d : r)
            if (d.date == date && d.niveau == niveau)
                return &d;
        return nullptr;
    };
    for (const QByteArray& octets : lignes) {
        const QStringList champs = De_1252(octets).split(QLatin1Char(';'));
        // A line without exactly three fields, or with one of them blank, is skipped and the
        // reading goes on.
        if (champs.size() != 3)
            continue;
        const QString date = champs[0].trimmed(), niveau = champs[1].trimmed(),
                      quoi = champs[2].trimmed();
        if (date.isEmpty() || niveau.isEmpty() || quoi.isEmpty())
            continue;
        Demande_Envoyee* d = cherche(date, niveau);
        if (!d) {
            r.append({date, niveau, {}, {}});
            // Taken after the append, which may move the items; the pointer serves for this line
            // only and is looked up again for the next.
            d = &r.last();
        }
        // A grant sets the request's date of award, and a later one for the same request replaces
        // it. Other text is taken as a reference, in capitals and only once.
        if (quoi.startsWith(Prefixe_Accordee, Qt::CaseInsensitive))
            d->accordee = quoi.mid(Prefixe_Accordee.size()).trimmed();
        else if (!d->references.contains(quoi.toUpper()))
            d->references.append(quoi.toUpper());
    }
    return r;
}

// Repeats the date and level on each line, which is how Lit_Demandes regroups them. A request with
// neither reference nor grant yields no line.
QList<QByteArray> Lignes_Demandes(const QList<Demande_Envoyee>& demandes) {
    QList<QByteArray> r;
    for (const Demande_Envoyee& d : demandes) {
        const QString debut = d.date + QLatin1Char(';') + d.niveau + QLatin1Char(';');
        for (const QString& ref : d.references)
            r.append(Vers_1252(debut + ref).octets);
        if (!d.accordee.isEmpty())
            r.append(Vers_1252(debut + Prefixe_Accordee + d.accordee).octets);
    }
    return r;
}

// Works on its own copy of the list and returns it. A second request of the same day and level is
// merged into the first, adding only the references it lacks; a new one goes at the end, where
// Calcule_Demande looks for the previous date.
QList<Demande_Envoyee> Ajoute_Demande(QList<Demande_Envoyee> demandes, const QString& date,
                                      Niveau_Diplome niveau, const QStringList& references) {
    const QString nom = Nom_Niveau(niveau);
    auto it = std::find_if(demandes.begin(), demandes.end(), [&](const Demande_Envoyee& d) {
        return d.date == date && d.niveau == nom;
    });
    if (it == demandes.end()) {
        demandes.append({date, nom, {}, {}});
        // The append invalidates the iterator, so it is taken again before the references are
        // added.
        it = demandes.end() - 1;
    }
    for (const QString& r : references)
        if (!it->references.contains(r))
            it->references.append(r);
    return demandes;
}
