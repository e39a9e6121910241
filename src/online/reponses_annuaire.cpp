/*
 * Turns the XML answers of both callbooks into one common Reponse_Annuaire. Elements flattens the
 * document into a table from path to text, from which Lit_Reponse_QRZ and Lit_Reponse_HamQTH each
 * pick their own paths. Both judge in the same order: a record first, then an error, then a
 * session key alone; what fits none of these keeps the default nature, Illisible. Nothing is kept
 * between calls, so each result depends only on the arguments.
 */
#include "reponses_annuaire.h"

#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

// The XML answer's elements by their path below the root ("Session/Key"),
// namespaces aside; the first of each kept. Empty when the text is no
// well-formed XML whose root is `racine`.
std::optional<QHash<QString, QString>> Elements(const QByteArray& xml, const QString& racine) {
    QXmlStreamReader x(xml);
    QHash<QString, QString> r;
    QStringList chemin;
    bool racine_vue = false;
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!racine_vue) {
                // Only the first element is tested, so a web page sent in place of the answer is
                // refused at its opening tag.
                if (x.name().compare(racine, Qt::CaseInsensitive) != 0)
                    return std::nullopt;
                racine_vue = true;
                break;
            }
            // The root is not part of the path, and names are put in lower case: the callers must
            // ask for "session/key", not "Session/Key".
            chemin.append(x.name().toString().toLower());
            break;
        case QXmlStreamReader::EndElement:
            // The root's own end tag arrives with the path already empty, since the root was never
            // appended.
            if (!chemin.isEmpty())
                chemin.removeLast();
            break;
        case QXmlStreamReader::Characters: {
            const QString cle = chemin.join(QLatin1Char('/'));
            // Text directly under the root has no path and is dropped. Indentation between
            // elements is skipped too, or each enclosing element would get an entry of its own.
            if (!cle.isEmpty() && !x.isWhitespace())
                r[cle] += x.text();
            break;
        }
        default:
            break;
        }
    }
    // An answer cut short also ends the loop, with the reader in error, so a half-filled table is
    // never returned.
    if (x.hasError() || !racine_vue)
        return std::nullopt;
    // Trims the values and turns inner line breaks and runs of spaces into one space, so that each
    // fits on a line.
    for (auto i = r.begin(); i != r.end(); ++i)
        *i = i->simplified();
    return r;
}

bool Contient(const QString& texte, const char* mot) {
    return texte.contains(QLatin1String(mot), Qt::CaseInsensitive);
}

// Blank parts vanish along with their separator: "A", " " and "B" joined by "-" give "A-B".
QString Joint(const QStringList& morceaux, const QString& sep) {
    QStringList r;
    for (const QString& m : morceaux)
        if (!m.trimmed().isEmpty())
            r.append(m.trimmed());
    return r.join(sep);
}

bool Meme_Indicatif(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

QString Nom_Service(Service_Annuaire s) {
    return s == Service_Annuaire::QRZ ? QStringLiteral("QRZ.com") : QStringLiteral("HamQTH");
}

// Passwords are filed under these strings, so changing one would leave those already kept out of
// reach. They are separate from Nom_Service, whose text is only for display.
QString Cle_Coffre(Service_Annuaire s) {
    return s == Service_Annuaire::QRZ ? QStringLiteral("QRZ") : QStringLiteral("HamQTH");
}

// The record is looked for before the error, so an answer holding both counts as a record, with
// the error's text still in `message`.
Reponse_Annuaire Lit_Reponse_QRZ(const QByteArray& xml, const QString& demande) {
    using N = Reponse_Annuaire::Nature;
    Reponse_Annuaire r;
    const auto e = Elements(xml, QStringLiteral("QRZDatabase"));
    if (!e)
        return r;
    r.cle = e->value(QStringLiteral("session/key"));
    const QString erreur = e->value(QStringLiteral("session/error"));
    r.message = erreur;
    const QString appel = e->value(QStringLiteral("callsign/call"));
    if (!appel.isEmpty()) {
        Fiche_Annuaire& f = r.fiche;
        f.indicatif = appel.toUpper();
        f.prenom = e->value(QStringLiteral("callsign/fname"));
        f.nom = Joint({f.prenom, e->value(QStringLiteral("callsign/name"))}, QStringLiteral(" "));
        f.qth = e->value(QStringLiteral("callsign/addr2"));
        f.locator = e->value(QStringLiteral("callsign/grid"));
        f.pays = e->value(QStringLiteral("callsign/country"));
        if (f.pays.isEmpty())
            f.pays = e->value(QStringLiteral("callsign/land"));
        // The query's callsign comes back in xref when it led to another record.
        const QString xref = e->value(QStringLiteral("callsign/xref"));
        // Asked for "ik2abc" and answered "IK2ABC" without xref, this is Trouve; asked for
        // "IK2ABC/P" and given the same record, it is Alias. With an empty `demande` only xref can
        // tell.
        const bool autre = (!xref.isEmpty() && !Meme_Indicatif(xref, appel)) ||
                           (!demande.isEmpty() && !Meme_Indicatif(demande, appel));
        r.nature = autre ? N::Alias : N::Trouve;
        return r;
    }
    if (!erreur.isEmpty()) {
        // The first match wins: an error naming both a password and a session is a Refus, not an
        // expired key that a new login would cure.
        if (Contient(erreur, "not found"))
            r.nature = N::Absent;
        else if (Contient(erreur, "password") || Contient(erreur, "username"))
            r.nature = N::Refus;
        else if (Contient(erreur, "session") || Contient(erreur, "key"))
            r.nature = N::Cle_Expiree;
        else
            r.nature = N::Erreur;
        return r;
    }
    // With neither record nor error, a key alone is the answer to a login. Without a key the
    // nature stays Illisible, even though the XML was well formed.
    if (!r.cle.isEmpty())
        r.nature = N::Session;
    return r;
}

Reponse_Annuaire Lit_Reponse_HamQTH(const QByteArray& xml, const QString& demande) {
    using N = Reponse_Annuaire::Nature;
    Reponse_Annuaire r;
    const auto e = Elements(xml, QStringLiteral("HamQTH"));
    if (!e)
        return r;
    r.cle = e->value(QStringLiteral("session/session_id"));
    const QString erreur = e->value(QStringLiteral("session/error"));
    r.message = erreur;
    const QString appel = e->value(QStringLiteral("search/callsign"));
    if (!appel.isEmpty()) {
        Fiche_Annuaire& f = r.fiche;
        f.indicatif = appel.toUpper();
        f.prenom = e->value(QStringLiteral("search/nick"));
        f.nom = e->value(QStringLiteral("search/adr_name"));
        // The nick stands in for a missing adr_name, so that Ligne_Fiche still has a name to show.
        if (f.nom.isEmpty())
            f.nom = f.prenom;
        f.qth = e->value(QStringLiteral("search/qth"));
        f.locator = e->value(QStringLiteral("search/grid"));
        f.pays = e->value(QStringLiteral("search/country"));
        r.nature = !demande.isEmpty() && !Meme_Indicatif(demande, appel) ? N::Alias : N::Trouve;
        return r;
    }
    // Same order of tests as for QRZ, but with this service's own words: "user name" in two words,
    // and "expired" where the other looks for "key".
    if (!erreur.isEmpty()) {
        if (Contient(erreur, "not found"))
            r.nature = N::Absent;
        else if (Contient(erreur, "password") || Contient(erreur, "user name"))
            r.nature = N::Refus;
        else if (Contient(erreur, "session") || Contient(erreur, "expired"))
            r.nature = N::Cle_Expiree;
        else
            r.nature = N::Erreur;
        return r;
    }
    if (!r.cle.isEmpty())
        r.nature = N::Session;
    return r;
}

Reponse_Annuaire Lit_Reponse(Service_Annuaire s, const QByteArray& xml, const QString& demande) {
    return s == Service_Annuaire::QRZ ? Lit_Reponse_QRZ(xml, demande)
                                      : Lit_Reponse_HamQTH(xml, demande);
}

// The strict comparison keeps the first of equally long parts: " f/ik2abc/p " gives "IK2ABC", and
// "AB/CD" gives "AB". Empty text, or slashes alone, gives an empty string.
QString Indicatif_De_Base(const QString& indicatif) {
    const QStringList parts =
        indicatif.trimmed().toUpper().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString r;
    for (const QString& p : parts)
        if (p.size() > r.size())
            r = p;
    return r;
}

QString Ligne_Fiche(const Fiche_Annuaire& f) {
    return Joint({f.nom, f.qth, f.locator, f.pays}, QStringLiteral(" · "));
}
