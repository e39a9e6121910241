/*
 * Reads a log in ADIF, as tagged text or as XML, into numbered records with their fields and
 * faults. Lit_ADIF looks at the first bytes and picks Lit_ADI or Lit_ADX; the latter rewrites the
 * XML as tagged text, so both end in Analyse_ADI::Lit, the one scanner. Each finished record goes
 * through Livre, to the caller's par_record if there is one, else into the result's list. In
 * tagged text a fault is noted on its record and the scan goes on, unless a length runs past the
 * end.
 */
#include "lecture_adif.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cstring>

namespace {
// Report progress every so many bytes: often enough for a progress bar,
// rarely enough to cost nothing.
constexpr qint64 Pas_Suivi = 1 << 18;

// A blank, a control byte or a byte from 0x7F up ends a name. Lit relies on ":" and ">" being
// refused, since they mark where the name stops.
bool Car_Nom(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7F && c != ':' && c != '<' && c != '>' && c != ',' && c != '{' &&
           c != '}';
}

bool Chiffre(char c) {
    return c >= '0' && c <= '9';
}

bool Egal_Sans_Casse(QByteArrayView a, QByteArrayView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool Finit_Par_INTL(QByteArrayView nom) {
    return nom.size() > 5 && Egal_Sans_Casse(nom.last(5), "_INTL");
}

// A length that overruns the next record shows as an end tag inside the value.
bool Contient_EOR(QByteArrayView v) {
    // The bound on i + 5 keeps the slice inside the value: in a value of 10 bytes, a "<" at 5 can
    // still open "<EOR>", one at 6 cannot.
    for (qsizetype i = v.indexOf('<'); i >= 0 && i + 5 <= v.size(); i = v.indexOf('<', i + 1))
        if (Egal_Sans_Casse(v.sliced(i, 5), "<EOR>"))
            return true;
    return false;
}

// A tag as written, for a message: up to its ">" or the next "<".
QByteArrayView Balise(QByteArrayView t, qsizetype j) {
    qsizetype k = j + 1;
    while (k < t.size() && k - j < 30 && t[k] != '<' && t[k] != '>')
        ++k;
    if (k < t.size() && t[k] == '>')
        ++k;
    return t.sliced(j, k - j).trimmed();
}

// Up to 40 bytes for a message, printable ASCII only.
QString Extrait(QByteArrayView t) {
    QString s;
    for (const char c : t.first(std::min<qsizetype>(t.size(), 40)))
        s.append(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F
                     ? QChar::fromLatin1(c)
                     : QChar('?'));
    return s;
}

struct Analyse_ADI {
    Lecture_ADIF& r;
    bool ignore_intl;
    const Suivi_Lecture& suivi;
    const Par_Record& par_record;
    // A fault found outside this reading (the XML of an .adx) for one record.
    int numero_faute = 0;
    QString faute_record;

    // Returns false when the text before the first tag turned out not to be
    // a header: the caller reads again without one.
    bool Lit(bool avec_entete) {
        const char* const d = r.contenu.constData();
        const qsizetype n = r.contenu.size();
        const QByteArrayView tout(d, n);
        qsizetype i = 0;
        if (n >= 3 && std::memcmp(d, "\xEF\xBB\xBF", 3) == 0)
            i = 3;
        bool en_tete = avec_entete;
        QList<Champ_ADIF> courant;
        courant.reserve(16);
        QStringList fautes;
        // Where the raw text of the open record starts, -1 while none is open. The first field or
        // fault sets it, so line ends between records stay out of that text.
        qsizetype debut = -1;
        qint64 prochain_suivi = Pas_Suivi;

        // Closes the open record at fin, the byte after its last one. With neither field nor fault
        // gathered, a stray <EOR> gives no record and uses up no number. The lists are made anew
        // after the move, since the next record fills the same variables.
        const auto termine = [&](qsizetype fin) {
            if (!courant.isEmpty() || !fautes.isEmpty()) {
                Record_ADIF rec{++r.nombre_records, tout.sliced(debut, fin - debut),
                                std::move(courant), std::move(fautes)};
                if (rec.numero == numero_faute)
                    rec.fautes.append(faute_record);
                Livre(rec);
            }
            courant = {};
            courant.reserve(16);
            fautes = {};
            debut = -1;
        };
        // A fault can come before any good field: it then opens the record itself, so the raw text
        // covers the spot it complains of.
        const auto faute = [&](qsizetype ou, const QString& raison) {
            if (en_tete)
                return; // free text of a header
            if (debut < 0)
                debut = ou;
            fautes.append(raison);
        };

        while (i < n) {
            if (suivi && i >= prochain_suivi) {
                prochain_suivi = i + Pas_Suivi;
                if (!suivi(i, n)) {
                    // The return below is true because the caller would take false for a missing
                    // header and read everything again. The record still open is dropped.
                    r.interrompue = true;
                    return true;
                }
            }
            const char* p = static_cast<const char*>(std::memchr(d + i, '<', size_t(n - i)));
            if (!p)
                break;
            const qsizetype j = p - d;
            qsizetype k = j + 1;
            while (k < n && Car_Nom(d[k]))
                ++k;
            // No tag if nothing name-like follows "<", if the file ends, or if another byte
            // follows the name, as the blank in "<b c>". Only a name cut by the end is a fault.
            // The search resumes one byte on, so in "<<BAND:3>" the second "<" is still found.
            if (k == j + 1 || k >= n || (d[k] != '>' && d[k] != ':')) {
                // A "<" of plain text, or a tag cut by the end of the file.
                if (k > j + 1 && k >= n)
                    faute(j, QStringLiteral("balise \"%1\" sans \">\" à la fin du fichier")
                                 .arg(Extrait(Balise(tout, j))));
                i = j + 1;
                continue;
            }
            const QByteArrayView nom = tout.sliced(j + 1, k - j - 1);
            if (d[k] == '>') {
                i = k + 1;
                if (Egal_Sans_Casse(nom, "EOH")) {
                    // An <EOH> counts only before the first record. What was gathered so far
                    // becomes the header, even in a file that opens on "<": there en_tete is false
                    // and header fields first pile up like those of a record.
                    if (r.nombre_records == 0) {
                        r.entete = std::move(courant);
                        courant = {};
                        fautes = {};
                        debut = -1;
                        en_tete = false;
                    }
                } else if (Egal_Sans_Casse(nom, "EOR")) {
                    if (en_tete)
                        return false;
                    termine(i);
                }
                continue; // any other tag without a length holds no data
            }
            // <NAME:LENGTH> or <NAME:LENGTH:TYPE>
            qsizetype m = k + 1;
            if (m < n && d[m] == '-') {
                faute(j, QStringLiteral("longueur négative dans la balise \"%1\"")
                             .arg(Extrait(Balise(tout, j))));
                i = m;
                continue;
            }
            qint64 longueur = 0;
            const qsizetype debut_chiffres = m;
            while (m < n && Chiffre(d[m])) {
                // Stops growing once past the file's size, so a long row of digits cannot
                // overflow: with n = 1000, "99999999" goes 9, 99, 999, 9999 and stays there, which
                // the test against n - v still refuses.
                if (longueur <= n)
                    longueur = longueur * 10 + (d[m] - '0');
                ++m;
            }
            const QByteArrayView chiffres = tout.sliced(debut_chiffres, m - debut_chiffres);
            if (m < n && d[m] == ':') {
                ++m;
                while (m < n && Car_Nom(d[m]))
                    ++m;
            }
            if (m >= n || d[m] != '>') {
                faute(j, QStringLiteral("balise \"%1\" sans \">\"").arg(Extrait(Balise(tout, j))));
                i = std::max(m, j + 1);
                continue;
            }
            if (chiffres.isEmpty()) {
                faute(j, QStringLiteral("longueur absente dans la balise \"%1\"")
                             .arg(Extrait(Balise(tout, j))));
                i = m + 1;
                continue;
            }
            const qsizetype v = m + 1;
            // Values are taken by length, so without a usable one the next tag cannot be placed
            // and the scan ends. With n = 50 and v = 45, a length of 5 fits exactly and 6 does
            // not. Outside a header, the record then also gets the fault of a missing <EOR>.
            if (longueur > n - v) {
                faute(j,
                      QStringLiteral("la valeur de %1 (%2 octets annoncés) dépasse la fin du "
                                     "fichier")
                          .arg(Extrait(nom),
                               Extrait(chiffres.first(std::min<qsizetype>(chiffres.size(), 20)))));
                i = n;
                break;
            }
            const QByteArrayView valeur = tout.sliced(v, qsizetype(longueur));
            // Jumps over the value, so a "<" inside it is not taken for a tag. Text between the
            // value's end and the next "<" is ignored.
            i = v + qsizetype(longueur);
            if (!en_tete && debut < 0)
                debut = j;
            // In .adx the XML gave the length: an end tag in a value is only text.
            if (!en_tete && ignore_intl && Contient_EOR(valeur))
                faute(j, QStringLiteral("la longueur de %1 (%2 octets) déborde sur le record "
                                        "suivant")
                             .arg(Extrait(nom), QString::number(longueur)));
            if (!(ignore_intl && Finit_Par_INTL(nom)))
                courant.append({nom, valeur});
        }
        // Neither <EOH> nor <EOR> was met, so the opening text was no header; the second reading
        // then reports any record left without its end.
        if (en_tete && !r.interrompue)
            return false;
        if (!courant.isEmpty() || !fautes.isEmpty()) {
            if (debut < 0)
                debut = n;
            fautes.append(QStringLiteral("fin du fichier avant <EOR> : record incomplet"));
            termine(n);
        }
        return true;
    }

    // With a callback the result's list stays empty and nombre_records alone tells how many there
    // were. The callback may move from the record, as the one in Relit_Record does.
    void Livre(Record_ADIF& rec) {
        if (par_record)
            par_record(rec);
        else
            r.records.append(std::move(rec));
    }
};

Lecture_ADIF Lit_ADI_Interne(QByteArray contenu, bool ignore_intl, const Suivi_Lecture& suivi,
                             const Par_Record& par_record, int numero_faute = 0,
                             const QString& faute_record = {}) {
    Lecture_ADIF r;
    r.contenu = std::move(contenu);
    // A zero byte also betrays UTF-16, where each ASCII letter carries one; such a file is refused
    // rather than scanned for tags.
    if (std::memchr(r.contenu.constData(), 0, size_t(r.contenu.size()))) {
        r.faute_fichier = QStringLiteral("Ce fichier n'est pas un fichier ADIF : il contient des "
                                         "octets binaires.");
        return r;
    }
    qsizetype debut = 0;
    if (r.contenu.startsWith("\xEF\xBB\xBF"))
        debut = 3;
    // ADIF: a file that does not open on "<" has a header up to <EOH>.
    const bool entete = debut < r.contenu.size() && r.contenu.at(debut) != '<';
    Analyse_ADI a{r, ignore_intl, suivi, par_record, numero_faute, faute_record};
    if (!a.Lit(entete)) {
        // No record was handed out: each ended while still in the header.
        r.records.clear();
        r.entete.clear();
        r.nombre_records = 0;
        // Cannot return false: both places that do so require en_tete, which starts false here and
        // is not set again.
        a.Lit(false);
    }
    // A record opened but holding no field yet still carries its fault.
    if (numero_faute > r.nombre_records && !r.interrompue) {
        Record_ADIF rec{numero_faute, {}, {}, {faute_record}};
        r.nombre_records = numero_faute;
        a.Livre(rec);
    }
    if (suivi && !r.interrompue)
        suivi(r.contenu.size(), r.contenu.size());
    return r;
}

void Ecrit_Champ(QByteArray& adi, const QByteArray& nom, const QString& valeur) {
    // The length must count UTF-8 bytes, not characters: "é" is written with length 2. The blank
    // added after the value lies outside that length, so the scanner ignores it.
    const QByteArray v = valeur.toUtf8();
    adi.append('<').append(nom).append(':').append(QByteArray::number(v.size())).append('>');
    adi.append(v).append(' ');
}
} // namespace

const Champ_ADIF* Record_ADIF::Champ(QByteArrayView nom) const {
    // Size and first letter weed out names cheaply; setting bit 0x20 makes "B" and "b" alike. Lit
    // keeps no empty name, so equal sizes also mean that nom[0] exists. Of a repeated field, the
    // first is returned.
    for (const Champ_ADIF& c : champs)
        if (c.nom.size() == nom.size() && (c.nom[0] | 0x20) == (nom[0] | 0x20) &&
            Egal_Sans_Casse(c.nom, nom))
            return &c;
    return nullptr;
}

QByteArrayView Record_ADIF::Valeur(QByteArrayView nom) const {
    const Champ_ADIF* c = Champ(nom);
    return c ? c->valeur : QByteArrayView();
}

// Counts faulty records, not faults: a record with three counts once. It sees just the records in
// the list, so after a reading with par_record it gives 0.
int Lecture_ADIF::Nombre_Fautes() const {
    int n = 0;
    for (const Record_ADIF& r : records)
        n += r.fautes.isEmpty() ? 0 : 1;
    return n;
}

Lecture_ADIF Lit_ADI(QByteArray contenu, const Suivi_Lecture& suivi, const Par_Record& par_record) {
    // _INTL fields are for .adx only: an .adi reader ignores them.
    return Lit_ADI_Interne(std::move(contenu), true, suivi, par_record);
}

// Parses the raw text of one record again. For .adx that text is the tagged form made by Lit_ADX,
// hence the same scanner; adx keeps the _INTL fields and turns off the search for an end tag in
// values. The number restarts at 1, and a fault that came from the XML is not found again.
Record_ADIF Relit_Record(QByteArrayView brut, bool adx) {
    Record_ADIF r;
    Lecture_ADIF l;
    l.contenu = QByteArray::fromRawData(brut.constData(), brut.size());
    const Par_Record garde = [&r](Record_ADIF& rec) {
        if (r.champs.isEmpty() && r.fautes.isEmpty())
            r = std::move(rec);
    };
    const Suivi_Lecture sans_suivi;
    Analyse_ADI a{l, !adx, sans_suivi, garde, 0, {}};
    a.Lit(false);
    r.brut = brut;
    return r;
}

bool Est_ADX(QByteArrayView contenu) {
    qsizetype i = 0;
    if (contenu.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < contenu.size() &&
           (contenu[i] == ' ' || contenu[i] == '\t' || contenu[i] == '\r' || contenu[i] == '\n'))
        ++i;
    const QByteArrayView reste = contenu.sliced(i);
    // Either the declaration or the root element marks XML. Four bytes are enough to tell "<ADX"
    // from a text file that opens on "<ADIF_VER:5>".
    return reste.startsWith("<?xml") ||
           Egal_Sans_Casse(reste.first(std::min<qsizetype>(4, reste.size())), "<ADX");
}

// The reader's reason in French: the interface is French whatever the
// system's language. Qt's own texts are matched; an unknown one gets the
// reason of its kind.
QString Raison_XML(const QXmlStreamReader& x) {
    struct Traduction {
        const char* anglais;  // a pattern of Qt's text
        const char* francais; // %1, %2: what the pattern caught
    };
    // The first match wins, so the order counts: "Unexpected ''" stands before the pattern with
    // (.*), which would match it too.
    static const Traduction Textes[] = {
        {"Opening and ending tag mismatch\\.",
         "une balise fermante ne correspond pas à la balise ouverte"},
        {"Premature end of document\\.", "le fichier s'arrête avant la fin du document"},
        {"Entity '(.*)' not declared\\.", "l'entité « %1 » n'est pas déclarée"},
        {"Unexpected ''\\.", "caractère inattendu"},
        {"Unexpected '(.*)'\\.", "caractère « %1 » inattendu"},
        {"Extra content at end of document\\.", "du contenu suit la fin du document"},
        {"Expected (.*), but got '(.*)'\\.", "%1 attendu, « %2 » trouvé"},
        {"Attribute '(.*)' redefined\\.", "l'attribut « %1 » est répété"},
        {"Encoding (.*) is unsupported", "l'encodage %1 n'est pas pris en charge"},
        {"(Self-referencing|Recursive) entity detected\\.", "une entité se contient elle-même"},
        {"Sequence '\\]\\]>' not allowed in content\\.",
         "la suite « ]]> » n'est pas permise dans le texte"},
        {"Namespace prefix '(.*)' not declared", "le préfixe « %1 » n'est pas déclaré"},
        {"Invalid character reference\\.", "référence de caractère invalide"},
        {"Encountered incorrectly encoded content\\.", "le contenu n'est pas correctement encodé"},
        {"Entity expands to more characters than the entity expansion limit\\.",
         "une entité dépasse la taille permise une fois développée"},
        {"XML declaration not at start of document\\.",
         "la déclaration XML n'est pas au début du document"},
        {"Expected character data\\.", "un élément se trouve à la place de la valeur d'un champ"},
        {"Invalid XML character\\.", "caractère interdit en XML"},
        {"Start tag expected\\.", "une balise ouvrante est attendue"},
        {"Unsupported XML version\\.", "version de XML non prise en charge"},
        {"Invalid entity value\\.", "valeur d'entité invalide"},
        {"Invalid XML name\\.", "nom XML invalide"},
        {"Invalid document\\.", "document invalide"},
        {"Reference to unparsed entity '(.*)'\\.", "référence à l'entité non analysée « %1 »"},
        {"Reference to external entity '(.*)' in attribute value\\.",
         "référence à l'entité externe « %1 » dans un attribut"},
    };
    const QString texte = x.errorString();
    for (const Traduction& t : Textes) {
        // The whole message must match. The added group does not capture, so captured(1) and
        // captured(2) remain those of the pattern.
        const QRegularExpression motif(QStringLiteral("^(?:%1)$").arg(QLatin1String(t.anglais)));
        const auto m = motif.match(texte);
        if (!m.hasMatch())
            continue;
        QString r = QString::fromUtf8(t.francais);
        // The words Qt puts around what it expected ("'>' or '/'") read in French.
        QString pris = m.captured(1);
        pris.replace(QStringLiteral("' or '"), QStringLiteral("' ou '"));
        // Both places are filled in one call, so a "%1" in the captured text is not itself
        // replaced. Some patterns capture a word the French does not use; the tests on r leave arg
        // out for them.
        if (m.lastCapturedIndex() >= 2 && r.contains(QLatin1String("%2")))
            return r.arg(pris, m.captured(2));
        if (r.contains(QLatin1String("%1")))
            return r.arg(pris);
        return r;
    }
    // With Qt's French translation installed its texts are French already.
    if (QCoreApplication::translate("QXmlStream", "Premature end of document.") !=
        QLatin1String("Premature end of document."))
        return texte;
    switch (x.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return QStringLiteral("le fichier s'arrête avant la fin du document");
    case QXmlStreamReader::UnexpectedElementError:
        return QStringLiteral("élément inattendu");
    default:
        return QStringLiteral("le texte XML est mal formé");
    }
}

// The XML is turned into the same records in .adi form (values in UTF-8,
// lengths in bytes), then read as such: one reader, one set of rules.
Lecture_ADIF Lit_ADX(const QByteArray& xml, const Suivi_Lecture& suivi,
                     const Par_Record& par_record) {
    QXmlStreamReader x(xml);
    QByteArray adi;
    adi.reserve(xml.size());
    // The place in the document decides what an element means: HEADER and RECORDS count in Dehors
    // alone, RECORD in Records alone, and any element in Entete or Record is a field.
    enum class Ou { Dehors, Entete, Records, Record } ou = Ou::Dehors;
    bool racine_vue = false;
    bool racine_adx = false;
    bool entete_ecrit = false;
    int records_finis = 0;
    qint64 prochain_suivi = Pas_Suivi;
    bool interrompue = false;

    // Reads the current start element, so it has to run before readElementText moves the reader
    // on.
    const auto nom_champ = [&x]() -> QByteArray {
        const QString n = x.name().toString().toUpper();
        const auto attribut = [&x](const char* a) {
            for (const QXmlStreamAttribute& at : x.attributes())
                if (at.name().compare(QLatin1String(a), Qt::CaseInsensitive) == 0)
                    return at.value().toString().toUpper();
            return QString();
        };
        // PROGRAMID "abc" and FIELDNAME "points" give APP_ABC_POINTS.
        if (n == QLatin1String("APP"))
            return (QStringLiteral("APP_") + attribut("PROGRAMID") + QLatin1Char('_') +
                    attribut("FIELDNAME"))
                .toUtf8();
        if (n == QLatin1String("USERDEF") && !attribut("FIELDNAME").isEmpty())
            return attribut("FIELDNAME").toUtf8();
        return n.toUtf8();
    };

    while (!x.atEnd() && !x.hasError()) {
        if (suivi && x.characterOffset() >= prochain_suivi) {
            prochain_suivi = x.characterOffset() + Pas_Suivi;
            if (!suivi(x.characterOffset(), xml.size())) {
                interrompue = true;
                break;
            }
        }
        const auto jeton = x.readNext();
        if (jeton == QXmlStreamReader::StartElement) {
            const QString nom = x.name().toString().toUpper();
            if (!racine_vue) {
                racine_vue = true;
                racine_adx = nom == QLatin1String("ADX");
                if (!racine_adx)
                    break;
                continue;
            }
            if (ou == Ou::Dehors && nom == QLatin1String("HEADER")) {
                ou = Ou::Entete;
            } else if (ou == Ou::Dehors && nom == QLatin1String("RECORDS")) {
                ou = Ou::Records;
            } else if (ou == Ou::Records && nom == QLatin1String("RECORD")) {
                if (!entete_ecrit) {
                    // Must come before the first record's fields: Lit moves whatever precedes
                    // <EOH> into the header, so a later one would take them along.
                    adi.append("<EOH>\r\n");
                    entete_ecrit = true;
                }
                ou = Ou::Record;
            } else if (ou == Ou::Entete || ou == Ou::Record) {
                const QByteArray champ = nom_champ();
                // Consumes the element up to its end tag, so a field's EndElement does not reach
                // the branch below. A child element is an error: this field is then not written,
                // and those before it are kept.
                const QString valeur =
                    x.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                if (x.hasError())
                    break;
                Ecrit_Champ(adi, champ, valeur);
            } else {
                // Skips the whole subtree, so a RECORD inside an unknown element is not read as
                // one.
                x.skipCurrentElement();
            }
        } else if (jeton == QXmlStreamReader::EndElement) {
            const QString nom = x.name().toString().toUpper();
            if (ou == Ou::Record && nom == QLatin1String("RECORD")) {
                adi.append("<EOR>\r\n");
                ++records_finis;
                ou = Ou::Records;
            } else if ((ou == Ou::Entete && nom == QLatin1String("HEADER")) ||
                       (ou == Ou::Records && nom == QLatin1String("RECORDS"))) {
                if (ou == Ou::Entete) {
                    adi.append("<EOH>\r\n");
                    entete_ecrit = true;
                }
                ou = Ou::Dehors;
            }
        }
    }

    QString faute_xml;
    if (x.hasError())
        faute_xml = QStringLiteral("XML illisible à la ligne %1 : %2")
                        .arg(x.lineNumber())
                        .arg(Raison_XML(x));
    const bool record_ouvert = ou == Ou::Record;
    if (record_ouvert)
        adi.append("<EOR>\r\n"); // the broken record keeps what was read of it
    if (!entete_ecrit)
        adi.prepend("<EOH>\r\n");

    // An XML error inside a record is blamed on that record; anywhere else it becomes the fault of
    // the file.
    const bool faute_du_record = record_ouvert && !faute_xml.isEmpty() && racine_adx;
    // par_record is first called here, once the XML loop is over. Progress was reported in that
    // loop, so none is passed. The result's contenu is the tagged text, not the XML.
    Lecture_ADIF r = Lit_ADI_Interne(std::move(adi), false, {}, par_record,
                                     faute_du_record ? records_finis + 1 : 0, faute_xml);
    r.adx = true;
    // Set after the scan, which had no suivi and cannot know that the XML loop was stopped.
    // Records gathered until then are still delivered.
    r.interrompue = interrompue;
    if (racine_vue && !racine_adx) {
        r.faute_fichier = QStringLiteral("Ce fichier XML n'est pas un fichier ADX (élément ADX "
                                         "attendu).");
    } else if (faute_du_record) {
        // Told to the record itself, above.
    } else if (!faute_xml.isEmpty()) {
        r.faute_fichier = faute_xml;
    } else if (!racine_vue) {
        r.faute_fichier = QStringLiteral("Ce fichier XML ne contient aucun élément.");
    }
    if (suivi && !interrompue)
        suivi(xml.size(), xml.size());
    return r;
}

Lecture_ADIF Lit_ADIF(QByteArray contenu, const Suivi_Lecture& suivi,
                      const Par_Record& par_record) {
    // The content decides, not a file name. The text reader takes the bytes over by move, while
    // Lit_ADX only reads them and builds its own text.
    if (Est_ADX(contenu))
        return Lit_ADX(contenu, suivi, par_record);
    return Lit_ADI(std::move(contenu), suivi, par_record);
}
