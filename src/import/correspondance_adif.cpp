/*
 * Turns one ADIF record into a log contact in Windows-1252 bytes, or into a reason for refusing
 * it. Correspond drives the work: Trouve_Reference first looks for the town hall, then Lecteur
 * reads the fields and each is checked against what a log column can hold. Text used to search for
 * a town is decoded leniently by Texte_Champ, while text bound for the log goes through the strict
 * Lecteur::Octets. Results and refusals travel in the returned structures, not in shared state.
 */
#include "correspondance_adif.h"

#include "log/bandes_modes.h"
#include "platform/fichiers_texte.h"
#include "platform/texte_1252.h"
#include "reference/provinces.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {
// Works on UTF-16 units, not Windows-1252 bytes: 0x80 to 0x9F are controls in Unicode but include
// printable characters in Windows-1252.
bool Controle(char16_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

// The cast matters where char is signed: a byte such as 0xE9 would be negative and pass for ASCII.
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
    // Held by reference, so the record must outlive the reader.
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
    // A missing field and a blank one both give an empty array, not a failure; the caller decides
    // whether the field is required. nullopt means the content is unusable, and raison then names
    // the field.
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
        // Many loggers write UTF-8 in .adi too: it is taken where valid.
        QStringDecoder utf8(QStringDecoder::Utf8);
        // Building the QString is what runs the decoder, so hasError has to be read after this
        // line. The second trim removes Unicode spaces, such as a no-break space, that trimming
        // bytes leaves.
        const QString t = QString(utf8.decode(v)).trimmed();
        if (utf8.hasError())
            return faute(adx ? QString::fromUtf8("%1 n'est pas du texte UTF-8 valide")
                             : QString::fromUtf8("%1 contient des caractères non ASCII qui ne "
                                                 "sont pas de l'UTF-8 valide"));
        for (const QChar ch : t)
            if (Controle(ch.unicode()))
                return faute(QString::fromUtf8("%1 contient un caractère de contrôle (saut de "
                                               "ligne ?)"));
        const Texte_1252 o = Vers_1252(t);
        if (!o.ok) {
            QString hors;
            // Finds the first character that cannot be converted, to quote it in the message. A
            // character outside the basic plane, such as an emoji, takes two UTF-16 units; n = 2
            // keeps the pair whole and i skips its second half.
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

// Empty text is not a number, which lets callers test the part after a separator without a
// separate length check.
bool Chiffres(QByteArrayView t) {
    for (const char c : t)
        if (c < '0' || c > '9')
            return false;
    return !t.isEmpty();
}

// Expects digits already checked by Chiffres. The callers pass two or four of them, so the int
// cannot overflow.
int Nombre(QByteArrayView t) {
    int n = 0;
    for (const char c : t)
        n = n * 10 + (c - '0');
    return n;
}

QString Texte(const QByteArray& octets) {
    return De_1252(octets);
}

// Tries, in order, the family of MODE, the family of SUBMODE, then SUBMODE or MODE as written if
// it fits three characters. Names must arrive in capitals, since the PSK test is case-sensitive.
// The last step copies the bytes, because the input may be a view over the file's buffer.
std::optional<QByteArray> Mode(const QByteArray& mode, const QByteArray& sous_mode,
                               QString& raison) {
    const auto famille = [](const QByteArray& m) -> QByteArray {
        // Every PSK submode of ADIF (PSK250, PSKAM10, ...) is the log's PSK.
        if (m.startsWith("PSK"))
            return "PSK";
        const Nom_Mode* n = Nom_De_Mode(m, Source_Mode::Adif);
        return n && n->libelle ? QByteArray(n->libelle) : QByteArray();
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

// Empty covers two cases: a name that is not known, and a known band that has no label in the
// log's list.
QByteArray Bande_Liste(QByteArrayView bande) {
    const Bande_Enumeration* b = Bande_De_Nom(bande);
    return b && b->libelle ? QByteArray(b->libelle) : QByteArray();
}

// The lookup takes hertz: 14.2 MHz becomes 14200000. It returns the band's name even when the log
// has no label for it, so that Correspond can name the band in its refusal.
QByteArray Bande_Frequence(double mhz) {
    const Bande_Enumeration* b = Bande_De_Frequence(mhz * 1e6);
    return b ? QByteArray(b->nom) : QByteArray();
}

// Applies the same rule as Correspond but drops the reason; an empty result means that the mode
// would be refused.
QByteArray Famille_Mode(const QByteArray& mode, const QByteArray& sous_mode) {
    QString raison;
    return Mode(Majuscules(mode.trimmed()), Majuscules(sous_mode.trimmed()), raison)
        .value_or(QByteArray());
}

namespace {
// A field as text for finding a town hall: UTF-8 where valid, else
// Windows-1252 (an old logger's accents); _INTL first in .adx.
QString Texte_Champ(const Record_ADIF& r, bool adx, const char* nom) {
    const Champ_ADIF* c = nullptr;
    if (adx) {
        c = r.Champ(QByteArray(nom) + "_INTL");
        if (c && c->valeur.trimmed().isEmpty())
            c = nullptr;
    }
    if (!c)
        c = r.Champ(nom);
    if (!c)
        return {};
    const QByteArrayView v = c->valeur.trimmed();
    if (ASCII(v))
        return QString::fromLatin1(v);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString t = utf8.decode(v);
    // Unlike Lecteur::Octets, this does not refuse invalid UTF-8: a lone byte 0xE0 is reread as
    // the Windows-1252 "à". The text serves to search, so a wrong guess costs a match, not a
    // damaged log line.
    return utf8.hasError() ? De_1252(v.toByteArray()) : t.trimmed();
}

const QString& Nom_Champ(Champ_Reference c) {
    // Indexed by the enumerator's value, so the order here must follow Champ_Reference, with the
    // empty name at zero.
    static const QString noms[] = {QString(), QStringLiteral("SIG_INFO"), QStringLiteral("QTH"),
                                   QStringLiteral("COMMENT")};
    return noms[int(c)];
}

// "comune di Roma", "Municipio di Lecce nei Marsi": the name after the word.
QString Sans_Mot_Mairie(const QString& cle) {
    // Expects a key folded by Nom_Plie, hence the capitals: "COMUNE DI ROMA" becomes "ROMA".
    static const QRegularExpression mot(
        QStringLiteral("^(?:COMUNE|MUNICIPIO|MAIRIE)(?:\\s+(?:DI|DE|D'))?\\s+"));
    QString r = cle;
    r.remove(mot);
    return r;
}

// The town halls a text names: the name alone, or followed by its province
// code ("Sesto San Giovanni (MI)", "Castiglione Olona VA").
QList<QByteArray> Mairies_Du_Nom(const QString& texte, const Index_Mairies& mairies) {
    const QString cle = Nom_Plie(texte);
    if (cle.isEmpty())
        return {};
    // The name is captured lazily so that spaces, commas and dashes before the code stay out of
    // it. "SESTO SAN GIOVANNI (MI)" gives the code in group 2, "CASTIGLIONE OLONA VA" in group 3.
    static const QRegularExpression province(
        QStringLiteral("^(.+?)[\\s,-]*(?:\\(([A-Z]{2})\\)|\\s([A-Z]{2}))$"));
    // The text is tried as it stands before the word for a town hall is removed, and each form is
    // tried whole before its last two letters are read as a province. A town whose own name ends
    // in a two-letter word is therefore found first.
    for (const QString& nom : {cle, Sans_Mot_Mairie(cle)}) {
        // Folded already: a word taken out leaves only its spaces to tidy.
        if (const QList<QByteArray> refs = mairies.Par_Pli(nom.simplified()); !refs.isEmpty())
            return refs;
        const QRegularExpressionMatch m = province.match(nom);
        if (!m.hasMatch())
            continue;
        const QString code = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
        // The province narrows towns of the same name; if none lies there, the search goes on with
        // the next form.
        QList<QByteArray> dans;
        for (const QByteArray& ref : mairies.Par_Pli(m.captured(1).simplified()))
            if (const auto f = mairies.Fiche(ref); f && f->province == code.toLatin1())
                dans.append(ref);
        if (!dans.isEmpty())
            return dans;
    }
    return {};
}

// The award's word or the word for a town hall, then a reference:
// "VKR-0240", "VKR 1900 San Giovanni al Natisone", "Comune: 4783".
struct Mot_Reference {
    QByteArray reference;
    QString suite; // what follows it, maybe a name
};
std::optional<Mot_Reference> Cherche_Mot_Reference(const QString& texte) {
    // The word must not continue a longer one, and the number must have exactly four digits: "VKR
    // 47831" is not read as 4783. Whatever follows is kept for the name check.
    static const QRegularExpression mot(QStringLiteral(
        "(?:^|[^A-Z0-9])(?:VKR|MAIRIE|COMUNE|MUNICIPIO)[\\s:-]*([0-9]{4})(?![0-9])(.*)$"));
    const QRegularExpressionMatch m = mot.match(Nom_Plie(texte));
    if (!m.hasMatch())
        return std::nullopt;
    // "VKR 1900, San Giovanni" leaves ", SAN GIOVANNI", from which the separators are stripped so
    // that a name can match.
    QString suite = m.captured(2);
    while (!suite.isEmpty() && QStringLiteral(" ,;:-").contains(suite.front()))
        suite.remove(0, 1);
    return Mot_Reference{m.captured(1).toLatin1(), suite};
}

// A SIG other than VKR, or any filled reference field of the three below, makes a town name in the
// record too weak a sign to deduce a contact from.
bool Autre_Programme(const Record_ADIF& r) {
    const QByteArrayView sig = r.Valeur("SIG").trimmed();
    if (!sig.isEmpty() && sig.compare("VKR", Qt::CaseInsensitive) != 0)
        return true;
    for (const char* nom : {"POTA_REF", "SOTA_REF", "WWFF_REF"})
        if (!r.Valeur(nom).trimmed().isEmpty())
            return true;
    return false;
}

QString Nom_Liste(const Index_Mairies& mairies, const QByteArray& ref) {
    const auto f = mairies.Fiche(ref);
    return f ? De_1252(f->nom) : QString();
}
} // namespace

// The field appears in the text for a word or a name found; the other origins imply their field.
QString Texte_Origine(Origine_Reference origine, Champ_Reference champ) {
    switch (origine) {
    case Origine_Reference::SIG:
        return QStringLiteral("SIG VKR");
    case Origine_Reference::QTH:
        return QStringLiteral("QTH (4 chiffres)");
    case Origine_Reference::Mot:
        return QString::fromUtf8("référence dans %1").arg(Nom_Champ(champ));
    case Origine_Reference::Nom:
        return QStringLiteral("nom dans %1").arg(Nom_Champ(champ));
    case Origine_Reference::Aucune:
        break;
    }
    return {};
}

// One sign is enough, and the signs are not weighed against each other: a record whose DXCC fails
// still passes if its country or a part of its call fits.
bool Station_En_Italie(const Record_ADIF& r, bool adx) {
    const QByteArrayView dxcc = r.Valeur("DXCC").trimmed();
    if (dxcc == "248" || dxcc == "225")
        return true;
    // Compared with folded text, so additions must be in capitals without accents.
    static const QStringList pays{"ITALY",    "ITALIA",    "ITALIE", "SARDINIA",
                                  "SARDEGNA", "SARDAIGNE", "SICILY", "SICILIA"};
    if (pays.contains(Nom_Plie(Texte_Champ(r, adx, "COUNTRY"))))
        return true;
    // The home call, or a portable prefix before or after it ("I/F4ABC", "F4ABC/IS0").
    const QByteArray indicatif = r.Valeur("CALL").trimmed().toByteArray().toUpper();
    for (const QByteArray& partie : indicatif.split('/'))
        if (partie.startsWith('I'))
            return true;
    return false;
}

// Goes from the most explicit sign to the least and stops at the first that applies: SIG_INFO
// under SIG VKR, a QTH of four digits, a keyword with a number, then a bare town name. The outcome
// is a reference, a list of candidates for the user to choose from, or a refusal. An origin of
// Aucune tells Correspond that no town hall was found.
Reference_Trouvee Trouve_Reference(const Record_ADIF& r, bool adx, const Index_Mairies& mairies) {
    Reference_Trouvee t;
    const QString sig = Texte_Champ(r, adx, "SIG");
    const QString sig_info = Texte_Champ(r, adx, "SIG_INFO");
    const QString qth = Texte_Champ(r, adx, "QTH");
    const QString commentaire = Texte_Champ(r, adx, "COMMENT");
    const bool sig_vkr = sig.compare(QLatin1String("VKR"), Qt::CaseInsensitive) == 0;

    // A reference given by number, checked against the town names the record gives.
    const auto par_numero = [&](const QByteArray& ref, const QString& suite, Champ_Reference ou) {
        t.reference = ref;
        t.champ = ou;
        const QString nom = Nom_Liste(mairies, ref);
        // A number missing from the list has no name to compare, so it is kept; Correspond then
        // needs STATE to complete the town hall.
        if (nom.isEmpty())
            return;
        // The text after the number is checked first and attributed to the field that held it.
        const std::pair<QString, QString> noms[] = {{Nom_Champ(ou), suite},
                                                    {QStringLiteral("QTH"), qth},
                                                    {QStringLiteral("COMMENT"), commentaire}};
        for (const auto& [champ, texte] : noms) {
            // Text that names no known town proves nothing, and a name shared by several towns
            // agrees as long as the reference is among them.
            const QList<QByteArray> autres = Mairies_Du_Nom(texte, mairies);
            if (autres.isEmpty() || autres.contains(ref))
                continue;
            t.conflit = QStringLiteral("%1 %2 = %3, mais %4 = %5")
                            .arg(Nom_Champ(ou), De_1252(ref), nom, champ, texte);
            // The numbered reference goes first because Correspond fills the contact from the
            // first candidate. Clearing t.reference below marks the choice as open.
            t.candidats = QList<QByteArray>{ref} + autres;
            t.reference.clear();
            return;
        }
    };

    // SIG VKR with an empty SIG_INFO is not refused here; it goes on to the other signs.
    if (sig_vkr && !sig_info.isEmpty()) {
        t.origine = Origine_Reference::SIG;
        // The prefix is optional, and four characters must be followed by a separator or the end.
        // "VKR 1900 San Giovanni" gives 1900 and the name, while "47831" does not match. Letters
        // are allowed, so the reference need not be a number.
        static const QRegularExpression forme(
            QStringLiteral("^(?:VKR[\\s:-]*)?(\\S{4})(?:[\\s,;:-]+(.*))?$"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = forme.match(sig_info);
        const Texte_1252 ref = Vers_1252(m.captured(1).toUpper());
        if (!m.hasMatch() || !ref.ok) {
            t.refus = QString::fromUtf8("référence SIG_INFO \"%1\" : 4 caractères attendus, ex: "
                                        "4783")
                          .arg(sig_info);
            return t;
        }
        par_numero(ref.octets, m.captured(2), Champ_Reference::SIG_INFO);
        return t;
    }
    // Tested on ASCII digits, so that toLatin1 below loses nothing.
    if (qth.size() == 4 && std::all_of(qth.begin(), qth.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        })) {
        t.origine = Origine_Reference::QTH;
        par_numero(qth.toLatin1(), QString(), Champ_Reference::QTH);
        return t;
    }

    // Deduced: offered for a station in Italy outside every other programme.
    if (Autre_Programme(r) || !Station_En_Italie(r, adx))
        return t;
    // A keyword with a number is sought in COMMENT first, whereas the bare names further down
    // start with QTH, the field meant for a place.
    const std::pair<Champ_Reference, const QString*> champs_mot[] = {
        {Champ_Reference::COMMENT, &commentaire},
        {Champ_Reference::QTH, &qth},
        {Champ_Reference::SIG_INFO, &sig_info}};
    for (const auto& [champ, texte] : champs_mot)
        if (const auto m = Cherche_Mot_Reference(*texte)) {
            t.origine = Origine_Reference::Mot;
            par_numero(m->reference, m->suite, champ);
            return t;
        }
    const std::pair<Champ_Reference, const QString*> champs_nom[] = {
        {Champ_Reference::QTH, &qth},
        {Champ_Reference::COMMENT, &commentaire},
        {Champ_Reference::SIG_INFO, &sig_info}};
    for (const auto& [champ, texte] : champs_nom) {
        // The first field that names a town ends the search, even when the name is ambiguous: one
        // match settles the reference, several become candidates.
        const QList<QByteArray> refs = Mairies_Du_Nom(*texte, mairies);
        if (refs.isEmpty())
            continue;
        t.origine = Origine_Reference::Nom;
        t.champ = champ;
        if (refs.size() == 1)
            t.reference = refs.first();
        else
            t.candidats = refs;
        return t;
    }
    return t;
}

// The four fields are replaced together, so the reference, name, province and region stay those of
// one town.
void Place_Mairie(Fiche_QSO& f, const Fiche_Mairie& m) {
    f.Ref_Mairie = m.reference;
    f.Nom_Mairie = m.nom;
    f.Province = m.province;
    f.Region = m.region;
}

// The result has three forms: sans_mairie when there is no town hall, raison when the contact is
// refused, and a filled fiche when it is accepted. The reference search result is kept in trouvee
// in each of them, but fiche and note are set at the very end, so a refusal does not expose a
// half-filled contact.
Correspondance Correspond(const Record_ADIF& rec, bool adx, const Index_Mairies& mairies) {
    Correspondance c;
    // The reference first: a record without one is no town-hall contact,
    // whatever else is wrong with it.
    c.trouvee = Trouve_Reference(rec, adx, mairies);
    const Reference_Trouvee& t = c.trouvee;
    if (t.origine == Origine_Reference::Aucune) {
        c.sans_mairie = true;
        return c;
    }
    const auto refus = [&c](const QString& raison) {
        c.raison = raison;
        return c;
    };
    if (!t.refus.isEmpty())
        return refus(t.refus);
    if (!rec.fautes.isEmpty())
        return refus(rec.fautes.join(QStringLiteral(" ; ")));

    Lecteur lit{rec, adx, {}};
    QStringList notes;
// A macro rather than a lambda, because a failed read must return from Correspond itself. The
// optional ending in _lu owns the value and the plain name refers to it, so both must stay in the
// same scope.
#define QEL_LIT(variable, nom)                                                                     \
    const std::optional<QByteArray> variable##_lu = lit.Octets(nom);                               \
    if (!variable##_lu)                                                                            \
        return refus(lit.raison);                                                                  \
    const QByteArray& variable = *variable##_lu;

    // The order decides which fault is reported when several fields are bad. Optional fields count
    // too: an unreadable STATE refuses the contact even when the town hall is in the list.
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

    if (date.isEmpty())
        return refus(QStringLiteral("pas de date (QSO_DATE)"));
    // Eight digits are required before slicing, as first and sliced need that many bytes. QDate
    // then rejects impossible days: "20240230" passes the digit test but is no date.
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
    // "20240315" becomes "15/03/24".
    f.Date_QSO = date.sliced(6, 2) + '/' + date.sliced(4, 2) + '/' + date.sliced(2, 2);

    if (heure.isEmpty())
        return refus(QString::fromUtf8("pas d'heure (TIME_ON)"));
    // The length is checked before the slices that depend on it. Seconds must be valid when
    // present but are then dropped: "153045" is stored as "15:30".
    const bool heure_ok = Chiffres(heure) && (heure.size() == 4 || heure.size() == 6) &&
                          Nombre(heure.first(2)) < 24 && Nombre(heure.sliced(2, 2)) < 60 &&
                          (heure.size() == 4 || Nombre(heure.sliced(4, 2)) < 60);
    if (!heure_ok)
        return refus(QStringLiteral("heure TIME_ON \"%1\" invalide (HHMM ou HHMMSS attendu)")
                         .arg(Texte(heure)));
    f.Heure_QSO = heure.first(2) + ':' + heure.sliced(2, 2);

    // The award's list has twelve bands: any other is refused, not stored.
    const QString hors_liste =
        QString::fromUtf8("hors de la liste du diplôme (12 bandes, de 160m à 70cm)");
    // BAND takes precedence: when it is filled but unusable the contact is refused, without
    // falling back to FREQ.
    if (!bande.isEmpty()) {
        f.Bande_QSO = Bande_Liste(bande);
        if (f.Bande_QSO.isEmpty())
            return refus(QStringLiteral("bande \"%1\" %2").arg(Texte(bande), hors_liste));
    } else if (!frequence.isEmpty()) {
        bool ok = false;
        const double mhz = frequence.toDouble(&ok);
        if (!ok || mhz <= 0)
            return refus(
                QString::fromUtf8("fréquence FREQ \"%1\" invalide (en MHz)").arg(Texte(frequence)));
        // Done in two steps so that the messages differ: a frequency in no known band, or one in a
        // band that the log does not list.
        const QByteArray adif = Bande_Frequence(mhz);
        if (adif.isEmpty())
            return refus(QString::fromUtf8("fréquence %1 MHz hors des bandes radioamateur")
                             .arg(Texte(frequence)));
        f.Bande_QSO = Bande_Liste(adif);
        if (f.Bande_QSO.isEmpty())
            return refus(QString::fromUtf8("fréquence %1 MHz : bande %2 %3")
                             .arg(Texte(frequence), Texte(adif), hors_liste));
    } else {
        return refus(QStringLiteral("pas de bande (ni BAND ni FREQ)"));
    }

    QString raison;
    const auto m = Mode(Majuscules(mode), Majuscules(sous_mode), raison);
    if (!m)
        return refus(raison);
    f.Mode_QSO = *m;

    // Octets may return a view over the file's bytes; building from pointer and length makes a
    // copy that the contact owns.
    f.RST_Recu = QByteArray(rst_recu.constData(), rst_recu.size());
    f.RST_Envoye = QByteArray(rst_envoye.constData(), rst_envoye.size());
    // The pairs hold pointers into f, so shortening a report changes the contact directly.
    for (const auto& [valeur, nom] :
         {std::pair{&f.RST_Recu, "RST_RCVD"}, std::pair{&f.RST_Envoye, "RST_SENT"}}) {
        if (valeur->size() <= 3)
            continue; // "-10", "+05" of the digital modes stay as they are
        // "59+20": the report is its digits, the rest is how far over S9.
        const qsizetype plus = valeur->indexOf('+');
        // Both sides of the plus must be digits and at most three may precede it: "599+10" gives
        // 599, while "5999+1" and "599+" are refused.
        if (plus > 0 && plus <= 3 && Chiffres(valeur->first(plus)) &&
            Chiffres(valeur->sliced(plus + 1))) {
            // Written before the report is shortened, since the note quotes the original value.
            notes.append(QString::fromUtf8("report %1 \"%2\" écrit %3")
                             .arg(QLatin1String(nom), Texte(*valeur), Texte(valeur->first(plus))));
            *valeur = valeur->first(plus);
            continue;
        }
        return refus(QString::fromUtf8("report %1 \"%2\" trop long (3 caractères maxi)")
                         .arg(QLatin1String(nom), Texte(*valeur)));
    }

    // A long first name is cut at a word, rather than the contact refused.
    f.Prenom = Majuscules(prenom);
    if (f.Prenom.size() > 15) {
        // Sixteen characters are searched because a space at index 15 still leaves a full fifteen
        // before it. "JEAN-PIERRE MARIE" has its space at index 11 and becomes "JEAN-PIERRE"; a
        // name with no space is cut at fifteen.
        const qsizetype espace = f.Prenom.first(16).lastIndexOf(' ');
        const QByteArray court =
            (espace > 0 ? f.Prenom.first(espace) : f.Prenom.first(15)).trimmed();
        notes.append(QString::fromUtf8("prénom \"%1\" coupé en \"%2\" (15 caractères maxi)")
                         .arg(Texte(prenom), Texte(court)));
        f.Prenom = court;
    }

    // Anything other than Y or V, a missing field included, counts as not received.
    const QByteArray q = qsl.toUpper();
    f.QSL_Recue = q == "Y" || q == "V";

    // A choice left to the user: the first candidate stands in until then.
    const QByteArray reference = t.reference.isEmpty() ? t.candidats.value(0) : t.reference;
    if (const auto fiche = mairies.Fiche(reference)) {
        Place_Mairie(f, *fiche);
    } else {
        // A town hall typed by hand: what the record says of it.
        f.Ref_Mairie = reference;
        // Without an entry in the list, COMMENT stands for the town's name and STATE must supply a
        // known province, from which the region follows.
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
        // Regions are numbered from 1 and the table from 0; at() throws rather than reading
        // outside it.
        f.Region = Table_Regions.at(size_t(p->region - 1)).code_score;
    }

    // A last check on the finished contact, covering widths not tested above, such as those of the
    // town hall fields. The first field that is too long is the one reported.
    if (const auto trop = Champs_Trop_Longs(f); !trop.isEmpty())
        return refus(QString::fromUtf8("%1 trop long (%2 caractères maxi)")
                         .arg(trop.first().nom)
                         .arg(trop.first().largeur));
    // The changes made to an accepted contact, such as a shortened report or first name, are
    // passed on here.
    c.note = notes.join(QStringLiteral(" ; "));
    c.fiche = f;
    return c;
}
