/*
 * Plans the import of an ADIF file against the log, then carries out what is ticked in that plan.
 * Prepare_Import indexes the log by reference before Ajoute_Record turns records into elements;
 * Classe_Doublons then derives each state from its base, and runs again after Choisit. An element
 * keeps a short resume and its raw record, from which Fiche rebuilds the contact on demand.
 * Execute_Import first checks that the log still has the bytes the plan was made from, because the
 * plan refers to its lines by number, then writes the log before the report files.
 */
#include "plan_import.h"

#include "adif/ecriture_adif.h"
#include "log/fiche_qso.h"
#include "log/fichier_log.h"
#include "log/insertion_groupee.h"
#include "log/journal.h"
#include "platform/texte_1252.h"
#include "reference/prenoms.h"
#include "reference/prenoms_groupes.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <cstring>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
QString Nom(const QString& chemin) {
    return QFileInfo(chemin).fileName();
}

// Text outside tags of an .adi file: ASCII, and no "<" that a reader would
// take for a tag.
QByteArray Commentaire(const QString& texte) {
    QByteArray r = Vers_ASCII(Vers_1252(texte).octets);
    r.replace('<', '[').replace('>', ']');
    return r;
}

// Neither case nor trailing white space counts: a record ending in "<eor>" and a newline answers
// true, so Adi_Records does not give it a second end mark.
bool Finit_Par_EOR(QByteArrayView brut) {
    const QByteArrayView t = brut.trimmed();
    return t.size() >= 5 && t.last(5).compare("<EOR>", Qt::CaseInsensitive) == 0;
}

QByteArrayView Rogne(QByteArrayView v) {
    return Rogne_Espaces(v);
}

// Minutes since midnight: "14:35" gives 14 * 60 + 35 = 875. A text that is not five characters
// long gives -1000, too far from a real time for Meme_QSO to pair the two.
int Minutes(QByteArrayView hh_mm) {
    if (hh_mm.size() != 5)
        return -1000;
    return ((hh_mm[0] - '0') * 10 + (hh_mm[1] - '0')) * 60 + (hh_mm[3] - '0') * 10 +
           (hh_mm[4] - '0');
}

// Looks for the same mark that Ecrit_Log_Importe sets when a received QSL is carried over to the
// log.
bool Confirmee(QByteArrayView ligne) {
    return Vue_Colonnes(ligne, Col::QSL.debut, Col::QSL.fin) == "*";
}

// The same contact: callsign, band and date, time within half an hour.
bool Meme_QSO(const Element_Import& e, QByteArrayView ligne) {
    // Both sides are compared trimmed, since Element_Import::Colonnes trims too; the padding of
    // the log columns must not make equal values differ.
    const auto col = [&ligne](const Col::Plage& p) {
        return Rogne(Vue_Colonnes(ligne, p.debut, p.fin));
    };
    return col(Col::Indicatif) == e.Colonnes(Col::Indicatif.debut, Col::Indicatif.fin) &&
           col(Col::Bande) == e.Colonnes(Col::Bande.debut, Col::Bande.fin) &&
           col(Col::Date) == e.Colonnes(Col::Date.debut, Col::Date.fin) &&
           std::abs(Minutes(col(Col::Heure)) -
                    Minutes(e.Colonnes(Col::Heure.debut, Col::Heure.fin))) <= 30;
}

// Where each column kept in a resume comes from in the log line.
constexpr Col::Plage Resume_Colonnes[] = {Col::Indicatif, Col::Ref_Saisie, Col::Date,
                                          Col::Heure,     Col::Mode,       Col::Bande};

// Packs the kept columns end to end, without separators. Element_Import::Colonnes finds them again
// by walking Resume_Colonnes in the same order, and Choisit counts on the reference following the
// callsign. The widths together must fit in the 39 characters, as the copy does not check it.
std::array<char, 39> Tete(const QByteArray& ligne) {
    std::array<char, 39> t;
    t.fill(' ');
    qsizetype o = 0;
    for (const Col::Plage& c : Resume_Colonnes) {
        const QByteArrayView v = Vue_Colonnes(ligne, c.debut, c.fin);
        std::memcpy(t.data() + o, v.data(), size_t(v.size()));
        // The offset moves by the full width even when the value is shorter; the blanks already in
        // place then serve as padding and the next column keeps its position.
        o += c.largeur();
    }
    return t;
}

// What a refused record shows in the preview, its values as read.
std::array<char, 39> Tete_Brute(const Record_ADIF& r) {
    Fiche_QSO f;
    const auto v = [&r](const char* nom) {
        return Vers_ASCII(r.Valeur(nom).trimmed().toByteArray());
    };
    f.Indicatif_QSO = v("CALL").toUpper();
    const QByteArray d = v("QSO_DATE");
    // "20240315" becomes "15/03/24". A date that does not have eight characters is shown as it was
    // read, so the user can see what to correct.
    f.Date_QSO = d.size() == 8 ? d.sliced(6, 2) + '/' + d.sliced(4, 2) + '/' + d.sliced(2, 2) : d;
    const QByteArray h = v("TIME_ON");
    // "1432" and "143210" both become "14:32"; seconds are dropped, and a shorter text stays as
    // read.
    f.Heure_QSO = h.size() >= 4 ? h.first(2) + ':' + h.sliced(2, 2) : h;
    // The frequency stands in for a missing band, and the submode, being more precise, goes before
    // the mode.
    f.Bande_QSO = v("BAND").isEmpty() ? v("FREQ") : v("BAND");
    f.Mode_QSO = v("SUBMODE").isEmpty() ? v("MODE") : v("SUBMODE");
    return Tete(Formate_Ligne_Log(f));
}

// A file whose name is not valid UTF-8 ("caf\xE9.adi" from an old system)
// reaches us with U+FFFD in place of the bytes Qt could not decode, and that
// name opens nothing. The folder is read for the one entry that decodes to
// it, and that entry is read by its own bytes.
std::optional<QByteArray> Lit_Par_Nom_Brut(const QString& chemin) {
#ifdef Q_OS_UNIX
    const QFileInfo info(chemin);
    // Without a replacement character the name was decoded in full, so the folder has no better
    // answer to give.
    if (!info.fileName().contains(QChar::ReplacementCharacter))
        return std::nullopt;
    const QByteArray dossier = QFile::encodeName(info.absolutePath());
    DIR* d = ::opendir(dossier.constData());
    if (!d)
        return std::nullopt;
    QList<QByteArray> trouves;
    while (const dirent* e = ::readdir(d))
        if (QFile::decodeName(e->d_name) == info.fileName())
            trouves.append(dossier + '/' + e->d_name);
    ::closedir(d);
    // Two entries with different bytes can decode to the same name. Nothing then tells which one
    // was meant, so no file is read rather than perhaps the wrong one.
    if (trouves.size() != 1)
        return std::nullopt;
    // O_NONBLOCK keeps the open from waiting for a writer if the entry is a named pipe. The type
    // is then checked on the open descriptor, so it is that of the very file being read.
    const int fd = ::open(trouves.first().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::optional<QByteArray> r;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        QByteArray octets;
        char tampon[1 << 16];
        ssize_t n = 0;
        while ((n = ::read(fd, tampon, sizeof tampon)) > 0)
            octets.append(tampon, n);
        // Zero is the end of the file and a negative value a read error. After an error the bytes
        // already collected are dropped, so a truncated file is not taken for a whole one.
        if (n == 0)
            r = std::move(octets);
    }
    ::close(fd);
    return r;
#else
    Q_UNUSED(chemin);
    return std::nullopt;
#endif
}

// Adds one record to the plan. p.lecture.adx and p.mairies must be set beforehand, since the
// matching uses both. `lus` counts every record that comes here, while one without a town hall
// leaves only a count and no element.
void Ajoute_Record(Plan_Import& p, const Record_ADIF& r) {
    ++p.lus;
    const Correspondance c = Correspond(r, p.lecture.adx, p.mairies);
    if (c.sans_mairie) {
        ++p.sans_mairie;
        return;
    }
    Element_Import e;
    e.numero = r.numero;
    e.brut = r.brut;
    e.origine = c.trouvee.origine;
    e.champ = c.trouvee.champ;
    // The detail is created at first use, so an element with nothing to explain has a null one and
    // readers have to test it. A_Choisir and A_Corriger elements get theirs here.
    const auto detail = [&e]() -> Detail_Import& {
        if (!e.detail)
            e.detail = std::make_shared<Detail_Import>();
        return *e.detail;
    };
    if (!c.fiche) {
        e.base = Etat_Import::A_Corriger;
        e.resume = Tete_Brute(r);
        detail().raison = c.raison;
    } else {
        e.resume = Tete(Formate_Ligne_Log(*c.fiche));
        e.confirme = c.fiche->QSL_Recue;
        const Reference_Trouvee& t = c.trouvee;
        // The contact itself is valid but its town hall is not settled: the candidates are kept so
        // that Choisit can later accept one of them, and no other reference.
        if (t.reference.isEmpty()) {
            e.base = Etat_Import::A_Choisir;
            detail().candidats = t.candidats;
            detail().raison =
                !t.conflit.isEmpty()
                    ? t.conflit + QString::fromUtf8(" : choisissez la mairie")
                    : QString::fromUtf8("le nom désigne %1 mairies de la liste : choisissez la "
                                        "bonne")
                          .arg(t.candidats.size());
        } else {
            // An explicit reference is ticked by default, whereas one deduced from the name or
            // from a text waits for the user to confirm it.
            e.base = t.Explicite() ? Etat_Import::A_Importer : Etat_Import::Propose;
        }
        if (!c.note.isEmpty())
            detail().raison = detail().raison.isEmpty() ? c.note : detail().raison + " ; " + c.note;
    }
    e.etat = e.base;
    p.elements.append(std::move(e));
}

// The tick an element gets before the user touches it. A_Remplacer falls in the default case: it
// removes a line from the log, so it must be asked for.
bool Coche_Par_Defaut(const Element_Import& e) {
    const bool choisi = e.detail && !e.detail->choix.isEmpty();
    switch (e.etat) {
    case Etat_Import::A_Importer:
        return true;
    case Etat_Import::Propose:
        return choisi;
    case Etat_Import::QSL_A_Reporter:
        // The same contact: only its mark changes, when the reference is sure.
        return e.base == Etat_Import::A_Importer;
    default:
        return false;
    }
}

QByteArray Xml_Records(const QString& note,
                       const QList<std::pair<QString, QByteArrayView>>& records) {
    QByteArray r;
    // The writer escapes markup characters in names, values and reasons, so a value holding "&" or
    // "<" still gives well-formed XML.
    QXmlStreamWriter x(&r);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    const auto commentaire = [&x](const QString& t) {
        QString c = t;
        c.replace(QStringLiteral("--"), QStringLiteral("- -"));
        x.writeComment(QLatin1Char(' ') + c + QLatin1Char(' '));
    };
    commentaire(note);
    x.writeStartElement(QStringLiteral("ADX"));
    x.writeStartElement(QStringLiteral("HEADER"));
    x.writeTextElement(QStringLiteral("ADIF_VER"), QStringLiteral("3.1.4"));
    x.writeTextElement(QStringLiteral("PROGRAMID"), QStringLiteral("QEL_VKR"));
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("RECORDS"));
    for (const auto& [raison, brut] : records) {
        commentaire(raison);
        x.writeStartElement(QStringLiteral("RECORD"));
        for (const Champ_ADIF& c : Relit_Record(brut, true).champs)
            x.writeTextElement(QString::fromLatin1(c.nom).toUpper(), QString::fromUtf8(c.valeur));
        x.writeEndElement();
    }
    // Ending the document also closes the elements still open, here RECORDS and then ADX.
    x.writeEndDocument();
    return r;
}

// An .adi file of records as read, each after its reason.
QList<QByteArray> Adi_Records(const QByteArray& note,
                              const QList<std::pair<QString, QByteArrayView>>& records) {
    QList<QByteArray> r;
    r.append(note);
    // The number in each tag is the length of its value: 5 for "3.1.4" and 7 for "QEL_VKR". A
    // reader takes exactly that many characters, so the two must change together.
    r.append("<adif_ver:5>3.1.4 <programid:7>QEL_VKR");
    r.append("<eoh>");
    for (const auto& [raison, brut] : records) {
        r.append(QByteArray());
        r.append(Commentaire(raison));
        // With no raw text there is only the reason to show; going on would write an end mark for
        // an empty record.
        if (brut.isEmpty())
            continue;
        QByteArray b = brut.trimmed().toByteArray();
        if (!Finit_Par_EOR(b))
            b.append(" <eor>");
        r.append(b);
    }
    return r;
}

QList<QByteArray> Fichier_De_Records(bool adx, const QString& note,
                                     const QList<std::pair<QString, QByteArrayView>>& records) {
    if (!adx)
        return Adi_Records(Commentaire(note), records);
    // Reecrit takes a list of lines, so the XML text is cut to the same shape as the .adi version.
    QList<QByteArray> lignes = Decoupe_Lignes(Xml_Records(note, records));
    return lignes;
}

QString Record_Numero(int numero, const QString& raison) {
    // The reason is put in last: a "%1" inside it, coming from the file's own text, is then not
    // taken for a place to fill.
    return QStringLiteral("Record %1 : %2").arg(numero).arg(raison);
}
} // namespace

QString Texte_Etat(Etat_Import etat) {
    // There is no default case, so a compiler that checks switches can point out a state added to
    // the enum and forgotten here.
    switch (etat) {
    case Etat_Import::A_Importer:
        return QString::fromUtf8("À importer");
    case Etat_Import::Propose:
        return QString::fromUtf8("Proposé");
    case Etat_Import::A_Choisir:
        return QString::fromUtf8("À choisir");
    case Etat_Import::QSL_A_Reporter:
        return QString::fromUtf8("QSL à reporter");
    case Etat_Import::A_Remplacer:
        return QString::fromUtf8("À remplacer");
    case Etat_Import::Doublon:
        return QStringLiteral("Doublon");
    case Etat_Import::A_Corriger:
        break;
    }
    return QString::fromUtf8("À corriger");
}

// Finds a column of the log line inside the resume by its start alone; a range that starts at the
// same place but is narrower is cut to its own width. The result is trimmed, and empty when no
// kept column starts at `debut`. It is a view of `resume`, valid only while this element stays in
// place.
QByteArrayView Element_Import::Colonnes(int debut, int fin) const {
    qsizetype o = 0;
    for (const Col::Plage& c : Resume_Colonnes) {
        if (c.debut == debut)
            return Rogne(QByteArrayView(resume.data() + o, std::min(c.largeur(), fin - debut + 1)));
        o += c.largeur();
    }
    return {};
}

// Col::Ref has to start where Col::Ref_Saisie does, or Colonnes finds nothing. The trimmed result
// has the same form as the keys of par_reference, which is what makes the lookup in the log work.
QByteArray Element_Import::Reference() const {
    return Colonnes(Col::Ref.debut, Col::Ref.fin).toByteArray();
}

int Plan_Import::Compte(Etat_Import etat) const {
    return int(std::count_if(elements.begin(), elements.end(),
                             [etat](const Element_Import& e) { return e.etat == etat; }));
}

int Plan_Import::Coches() const {
    return int(std::count_if(elements.begin(), elements.end(),
                             [](const Element_Import& e) { return e.coche; }));
}

// Counts all records whose town hall was already met, including those that can still bring a QSL
// or replace a line, ticked or not.
int Plan_Import::Doublons() const {
    return Compte(Etat_Import::Doublon) + Compte(Etat_Import::QSL_A_Reporter) +
           Compte(Etat_Import::A_Remplacer);
}

// These are the same two states that Fichier_Refus writes, so the number told to the user agrees
// with the records in the file. Keep both in step.
int Plan_Import::Refuses() const {
    return Compte(Etat_Import::A_Corriger) + Compte(Etat_Import::A_Choisir);
}

// A plain duplicate or a refused record cannot be ticked. A record waiting for a choice becomes
// tickable only through Choisit, which changes its state. Execute_Import asks again here, so a
// stray tick writes nothing.
bool Plan_Import::Cochable(int i) const {
    switch (elements.at(i).etat) {
    case Etat_Import::A_Importer:
    case Etat_Import::Propose:
    case Etat_Import::QSL_A_Reporter:
    case Etat_Import::A_Remplacer:
        return true;
    default:
        return false;
    }
}

void Plan_Import::Coche(int i, bool oui) {
    if (Cochable(i))
        elements[i].coche = oui;
}

// Builds the explanation from the current state, so it follows each new classification. The stored
// detail, such as a note on the record, is added after " ; " except for plain duplicates, whose
// text stands alone. Log lines are numbered from 0 in the plan and from 1 for the user.
QString Plan_Import::Raison(int i) const {
    const Element_Import& e = elements.at(i);
    const QString detail = e.detail ? e.detail->raison : QString();
    const auto avec = [&detail](const QString& t) {
        return detail.isEmpty() ? t : t + QStringLiteral(" ; ") + detail;
    };
    const QString ref = De_1252(e.Reference());
    const auto date_log = [this](int l) {
        return De_1252(
            Rogne(Vue_Colonnes(lignes_log.at(l), Col::Date.debut, Col::Date.fin)).toByteArray());
    };
    switch (e.etat) {
    case Etat_Import::A_Importer:
        return detail;
    case Etat_Import::Propose:
        return avec(e.detail && !e.detail->choix.isEmpty()
                        ? QString::fromUtf8("mairie choisie dans l'aperçu")
                        : QString::fromUtf8("référence proposée d'après le %1 : cochez-la si "
                                            "c'est bien un contact de mairie")
                              .arg(e.origine == Origine_Reference::Nom ? QStringLiteral("nom")
                                                                       : QStringLiteral("texte")));
    case Etat_Import::QSL_A_Reporter:
        return avec(QString::fromUtf8("même QSO que la ligne %1 du log, confirmé ici et pas dans "
                                      "le log : cochez pour reporter la QSL reçue sur le log")
                        .arg(e.ligne_log + 1));
    case Etat_Import::A_Remplacer:
        return avec(QString::fromUtf8("%1 Mairie deja contactée le %2 sans QSL : cochez pour "
                                      "remplacer ce QSO du log par celui-ci, confirmé")
                        .arg(ref, date_log(e.ligne_log)));
    case Etat_Import::Doublon:
        // Classe_Doublons fills either doublon_de or ligne_log for a duplicate, the other staying
        // at -1. This test must come first: date_log would otherwise be asked for line -1.
        if (e.doublon_de >= 0) {
            const Element_Import& premier = elements.at(e.doublon_de);
            return ref + QString::fromUtf8(" Mairie deja contactée le ") +
                   De_1252(premier.Colonnes(Col::Date.debut, Col::Date.fin).toByteArray()) +
                   QString::fromUtf8(" (record %1 de ce fichier)").arg(premier.numero);
        }
        return ref + QString::fromUtf8(" Mairie deja contactée le ") + date_log(e.ligne_log);
    case Etat_Import::A_Choisir:
    case Etat_Import::A_Corriger:
        break;
    }
    return detail;
}

QString Plan_Import::Nom_Mairie(int i) const {
    const Element_Import& e = elements.at(i);
    if (e.etat == Etat_Import::A_Corriger ||
        (e.etat == Etat_Import::A_Choisir && e.detail && e.detail->choix.isEmpty()))
        return {};
    // The list is asked first because it is a plain lookup, while Fiche has to read the raw record
    // again. The name carried by the record serves only when the list does not know the reference.
    if (const auto f = mairies.Fiche(e.Reference()))
        return De_1252(f->nom);
    const auto f = Fiche(i);
    return f ? De_1252(f->Nom_Mairie) : QString();
}

QString Plan_Import::Texte_Reference(int i) const {
    const Element_Import& e = elements.at(i);
    if (e.etat == Etat_Import::A_Choisir) {
        QStringList t;
        // The detail is used without a test because Ajoute_Record always creates one with the
        // A_Choisir state. With two candidates the text reads "X ou Y ?".
        for (const QByteArray& c : e.detail->candidats)
            t.append(De_1252(c));
        return t.join(QStringLiteral(" ou ")) + QStringLiteral(" ?");
    }
    return e.etat == Etat_Import::A_Corriger ? QString() : De_1252(e.Reference());
}

// Reads the raw record again and matches it as Ajoute_Record did, so the plan need not hold every
// full contact. Such a reading knows nothing of the user's choice, which is therefore laid over
// the result. Empty when the record could not give a contact.
std::optional<Fiche_QSO> Plan_Import::Fiche(int i) const {
    const Element_Import& e = elements.at(i);
    std::optional<Fiche_QSO> f =
        Correspond(Relit_Record(e.brut, lecture.adx), lecture.adx, mairies).fiche;
    if (f && e.detail && !e.detail->choix.isEmpty())
        if (const auto m = mairies.Fiche(e.detail->choix))
            Place_Mairie(*f, *m);
    return f;
}

// Settles the town hall of an ambiguous record. A reference that is not among its candidates, or
// that the list does not know, changes nothing. The candidates stay in the detail, so another of
// them can be chosen later.
void Plan_Import::Choisit(int i, const QByteArray& reference) {
    Element_Import& e = elements[i];
    const auto m = mairies.Fiche(reference);
    if (!e.detail || !e.detail->candidats.contains(reference) || !m)
        return;
    e.detail->choix = reference;
    // The reference sits after the callsign in the resume.
    const QByteArray ref = reference.leftJustified(Col::Ref_Saisie.largeur(), ' ', true);
    // The padding erases what a longer earlier choice may have left, and the cut to the column
    // width keeps the copy from running into the date that follows.
    std::memcpy(e.resume.data() + Col::Indicatif.largeur(), ref.constData(), size_t(ref.size()));
    // The user's choice settles it: ticked, as a proposal he took, unless
    // that town hall is already in the log.
    e.base = Etat_Import::Propose;
    // The whole plan is classified again, not just this element: the chosen reference may now
    // compete with another record of the file or be found in the log.
    Classe_Doublons(*this);
}

// Works in two passes: the first finds the record to keep for each reference, the second sets the
// states. A single pass would not do, since a later record can win over an earlier one. States are
// computed afresh from `base`, which this function never changes, so it can run again after each
// choice.
void Classe_Doublons(Plan_Import& p) {
    // The record kept for a town hall: an explicit reference before a
    // proposed one, then a confirmed contact, then the first in the file.
    QHash<QByteArray, int> retenu;
    // True if record a is to be kept rather than b. If record 3 is proposed and confirmed and
    // record 7 explicit but unconfirmed, 7 is kept: confirmation counts only between equals. The
    // index breaks the last tie, so the order is total.
    const auto avant = [&p](int a, int b) {
        const Element_Import& x = p.elements.at(a);
        const Element_Import& y = p.elements.at(b);
        const bool ex = x.base == Etat_Import::A_Importer;
        const bool ey = y.base == Etat_Import::A_Importer;
        if (ex != ey)
            return ex;
        if (x.confirme != y.confirme)
            return x.confirme;
        return a < b;
    };
    const auto a_reference = [](const Element_Import& e) {
        return e.base == Etat_Import::A_Importer || e.base == Etat_Import::Propose;
    };
    for (int i = 0; i < p.elements.size(); ++i) {
        if (!a_reference(p.elements.at(i)))
            continue;
        const QByteArray ref = p.elements.at(i).Reference();
        const auto it = retenu.find(ref);
        if (it == retenu.end())
            retenu.insert(ref, i);
        else if (avant(i, *it))
            *it = i;
    }
    for (int i = 0; i < p.elements.size(); ++i) {
        Element_Import& e = p.elements[i];
        const Etat_Import ancien = e.etat;
        e.etat = e.base;
        e.ligne_log = -1;
        e.doublon_de = -1;
        if (a_reference(e)) {
            const QByteArray ref = e.Reference();
            const int r = retenu.value(ref);
            // A rival in the same file is looked at before the log. At most one record per
            // reference therefore gets past this test, and a line of the log can be confirmed or
            // replaced by only one record.
            if (r != i) {
                e.etat = Etat_Import::Doublon;
                e.doublon_de = r;
            } else if (const auto l = p.par_reference.constFind(ref);
                       l != p.par_reference.constEnd()) {
                e.etat = Etat_Import::Doublon;
                e.ligne_log = l->first();
                // One confirmed line is enough: the town hall is then already acquired in the log,
                // and the record stays a plain duplicate even if other lines for it are
                // unconfirmed.
                const bool log_confirme = std::any_of(
                    l->begin(), l->end(), [&p](int n) { return Confirmee(p.lignes_log.at(n)); });
                // The record brings a confirmation the log lacks. Against a log line at 14:10,
                // with the same callsign, band and date, a record at 14:35 is 25 minutes away and
                // only its QSL is carried over. At 15:00 it is 50 minutes away, so it is another
                // contact, offered as a replacement for the first line with that reference.
                if (e.confirme && !log_confirme) {
                    e.etat = Etat_Import::A_Remplacer;
                    for (const int n : *l)
                        if (Meme_QSO(e, p.lignes_log.at(n))) {
                            e.etat = Etat_Import::QSL_A_Reporter;
                            e.ligne_log = n;
                            break;
                        }
                }
            }
        }
        if (e.etat != ancien || ancien == e.base)
            e.coche = Coche_Par_Defaut(e);
    }
}

// Reads everything the preview needs and writes nothing. A failure comes back in `faute` with no
// elements, and a stop asked through `suivi` in `interrompu`. When octets_log is given, those
// bytes are used and the log file is not read.
Plan_Import Prepare_Import(const Fichiers_Texte& f, const QString& dossier,
                           const QString& chemin_log, const QString& chemin_adif,
                           const Suivi_Lecture& suivi,
                           const std::optional<QByteArray>& octets_log) {
    Plan_Import p;
    std::optional<QByteArray> contenu = f.Lit_Octets(chemin_adif);
    // The search by raw bytes is for a name that opens nothing; a file that exists but cannot be
    // read goes straight to the error.
    if (!contenu && !f.Existe(chemin_adif))
        contenu = Lit_Par_Nom_Brut(chemin_adif);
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
    if (octets_log) {
        p.log = *octets_log;
    } else if (f.Existe(chemin_log)) {
        // A missing log is accepted and leaves the plan without log lines, but one that exists and
        // cannot be read stops everything, since each duplicate would pass for a new contact.
        const auto lu = f.Lit_Octets(chemin_log);
        if (!lu) {
            p.faute = QStringLiteral("Impossible de lire le log %1 : les doublons ne peuvent pas "
                                     "etre cherches, rien n'est importe.")
                          .arg(Nom(chemin_log));
            return p;
        }
        p.log = *lu;
    }
    p.mairies = Index_De_Liste(*liste);
    Parcourt_Lignes(p.log, [&p](QByteArrayView ligne) {
        // The reference as the entry compares it, trimmed: a short one is padded in the log.
        const QByteArrayView ref =
            Rogne(Vue_Colonnes(ligne, Col::Ref_Saisie.debut, Col::Ref_Saisie.fin));
        // The size before the append is the number of the current line. Numbers are added in file
        // order, so the first one under a reference is its earliest line in the log.
        if (!ref.isEmpty())
            p.par_reference[ref.toByteArray()].append(int(p.lignes_log.size()));
        // Lines without a reference are kept as well: line numbers depend on them, and the rewrite
        // of the log starts from this list, so a line left out here would be lost.
        p.lignes_log.append(ligne);
        return true;
    });

    // Each record is planned as it is read, and only what the preview needs is kept.
    p.lecture.adx = Est_ADX(*contenu);
    // Progress is given in thousandths: 250000 bytes of 2000000 gives 125. A total of 0 is not
    // reported, which avoids dividing by it, and a false answer from `suivi` asks the reader to
    // stop.
    const Suivi_Lecture lecture = [&suivi](qint64 fait, qint64 total) {
        return !suivi || total == 0 || suivi(fait * 1000 / total, 1000);
    };
    Lecture_ADIF l = Lit_ADIF(*contenu, lecture, [&p](Record_ADIF& r) { Ajoute_Record(p, r); });
    l.records.clear();
    p.lecture = std::move(l);
    p.interrompu = p.lecture.interrompue;
    // A fault met after some records were read becomes a warning and those records stay usable;
    // with none read, it is the error of the whole import.
    if (!p.lecture.faute_fichier.isEmpty()) {
        if (p.lus == 0)
            p.faute = p.lecture.faute_fichier;
        else
            p.avertissement = p.lecture.faute_fichier;
    }
    // `lus` includes contacts without a town hall, so a file holding only those is not reported as
    // empty.
    if (p.faute.isEmpty() && !p.interrompu && p.lus == 0)
        p.faute = QStringLiteral("Aucun record ADIF dans ce fichier : rien à importer.");
    if (!p.faute.isEmpty() || p.interrompu) {
        p.elements.clear();
        return p;
    }
    // The caller may still stop it here, once the file is read.
    if (suivi && !suivi(1000, 1000)) {
        p.interrompu = true;
        p.elements.clear();
        return p;
    }
    p.elements.squeeze();
    Classe_Doublons(p);
    return p;
}

QString Nom_Fichier_Refus(const QString& indicatif_station, bool adx) {
    return indicatif_station +
           (adx ? QStringLiteral("_VKR_refus.adx") : QStringLiteral("_VKR_refus.adi"));
}

QString Nom_Fichier_Doublons(const QString& indicatif_station, bool adx) {
    return indicatif_station +
           (adx ? QStringLiteral("_VKR_doublons.adx") : QStringLiteral("_VKR_doublons.adi"));
}

QList<QByteArray> Fichier_Refus(const QString& nom_source, const Plan_Import& plan) {
    QList<std::pair<QString, QByteArrayView>> records;
    for (int i = 0; i < plan.elements.size(); ++i) {
        const Element_Import& e = plan.elements.at(i);
        // An A_Choisir record leaves this file as soon as a choice is made, since its state is no
        // longer one of these two.
        if (e.etat == Etat_Import::A_Corriger || e.etat == Etat_Import::A_Choisir)
            records.append({Record_Numero(e.numero, plan.Raison(i)), e.brut});
    }
    return Fichier_De_Records(plan.lecture.adx,
                              QStringLiteral("Records refuses a l'import de ") + nom_source +
                                  QStringLiteral(" : corrigez-les puis importez ce fichier."),
                              records);
}

namespace {
// The records that go to the duplicates file because nothing of them reaches the log.
// Execute_Import counts with the same test, so the message and the file agree. An unticked
// proposal is not a duplicate and is not included.
bool Laisse(const Element_Import& e) {
    return e.etat == Etat_Import::Doublon ||
           ((e.etat == Etat_Import::QSL_A_Reporter || e.etat == Etat_Import::A_Remplacer) &&
            !e.coche);
}
} // namespace

QList<QByteArray> Fichier_Doublons(const QString& nom_source, const Plan_Import& plan,
                                   const QString& indicatif_station) {
    QList<std::pair<QString, QByteArrayView>> records;
    QList<QByteArray> remplaces; // kept alive for the views below
    // The log lines about to be replaced are turned into ADIF records first, and the list is
    // complete before views of its items are taken.
    for (const Element_Import& e : plan.elements)
        if (e.etat == Etat_Import::A_Remplacer && e.coche)
            remplaces.append(
                ADIF_SP(plan.lignes_log.at(e.ligne_log).toByteArray(), indicatif_station));
    // `k` follows `remplaces`, which was filled in the same order and under the same condition. If
    // one of the two tests changes, the other must too, or a log line would be paired with the
    // wrong record.
    int k = 0;
    for (int i = 0; i < plan.elements.size(); ++i) {
        const Element_Import& e = plan.elements.at(i);
        if (Laisse(e))
            records.append({Record_Numero(e.numero, plan.Raison(i)), e.brut});
        else if (e.etat == Etat_Import::A_Remplacer && e.coche)
            records.append({QString::fromUtf8("Ligne %1 du log, remplacée par le record %2, "
                                              "confirmé")
                                .arg(e.ligne_log + 1)
                                .arg(e.numero),
                            remplaces.at(k++)});
    }
    return Fichier_De_Records(plan.lecture.adx,
                              QStringLiteral("Doublons laisses a l'import de ") + nom_source +
                                  QStringLiteral(" : ces mairies sont deja dans le log."),
                              records);
}

namespace {
// The one write of an import into the log: marks, replacements and new
// lines, each at its place in time, in one atomic rewrite.
Resultat Ecrit_Log_Importe(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                           const Plan_Import& plan, const QList<QByteArray>& nouvelles,
                           const QList<int>& a_confirmer, const QList<int>& a_retirer,
                           Journal* journal) {
    // What becomes of each line, looked up once per line.
    enum : char { Garde, Confirme, Retire };
    std::vector<char> sort(size_t(plan.lignes_log.size()), Garde);
    for (const int n : a_confirmer)
        if (n >= 0 && n < plan.lignes_log.size())
            sort[size_t(n)] = Confirme;
    // Removals are marked last, so a line asked for in both lists is removed.
    for (const int n : a_retirer)
        if (n >= 0 && n < plan.lignes_log.size())
            sort[size_t(n)] = Retire;
    QList<QByteArray> lignes;
    lignes.reserve(plan.lignes_log.size());
    for (int n = 0; n < plan.lignes_log.size(); ++n) {
        if (sort[size_t(n)] == Retire)
            continue;
        QByteArray l = plan.lignes_log.at(n).toByteArray();
        // Columns are numbered from 1 and bytes from 0, hence the - 1.
        if (sort[size_t(n)] == Confirme)
            l[Col::QSL.debut - 1] = '*';
        lignes.append(l);
    }
    // A journal open on this very log does the rewrite itself; otherwise the file is rewritten
    // directly. Both take the same lines.
    if (journal && journal->Chemin() == chemin_log)
        return journal->Reecrit(Place_Lignes(lignes, nouvelles), Temporaire_Insertion);
    return f.Reecrit(chemin_log, dossier + QLatin1Char('/') + Temporaire_Insertion,
                     Place_Lignes(lignes, nouvelles));
}

Resultat Ecrit_Fichier(Fichiers_Texte& f, const QString& dossier, const QString& nom,
                       const QList<QByteArray>& lignes) {
    return f.Reecrit(dossier + QLatin1Char('/') + nom,
                     dossier + QLatin1Char('/') + Temporaire_Import, lignes);
}
} // namespace

// Applies the ticked elements of a plan. The log comes first, and a failure there returns before
// any report file is written. Once the log is written, a later failure only adds its text to the
// message and leaves the import in place.
Bilan_Import Execute_Import(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                            const QString& indicatif_station, const QString& nom_source,
                            const Plan_Import& plan, Journal* journal) {
    Bilan_Import b;
    const bool existe = f.Existe(chemin_log);
    // A journal that follows another log has no say here, so it is set aside for both the
    // comparison and the write.
    if (journal && journal->Chemin() != chemin_log)
        journal = nullptr;
    std::optional<QByteArray> maintenant{""};
    if (existe && journal) {
        if (const auto lignes = journal->A_Jour())
            maintenant = lignes->Octets();
        else
            maintenant.reset();
    } else if (existe) {
        maintenant = f.Lit_Octets(chemin_log);
    }
    // ligne_log is a position in the log as it was at preview time. If anything changed since, the
    // same number could mark or remove another contact, so nothing is written and log_change tells
    // the caller to plan again.
    if (!maintenant || *maintenant != plan.log) {
        b.log_change = true;
        b.message = QStringLiteral("Le log a changé depuis l'aperçu : rien n'a été importé.\r\n"
                                   "Vérifiez le nouvel aperçu puis importez de nouveau.");
        return b;
    }
    QList<QByteArray> nouvelles;
    QList<QByteArray> prenoms;
    QList<int> a_confirmer;
    QList<int> a_retirer;
    for (int i = 0; i < plan.elements.size(); ++i) {
        const Element_Import& e = plan.elements.at(i);
        if (!e.coche || !plan.Cochable(i))
            continue;
        // Only the mark of the existing line changes, so there is no new line to build.
        if (e.etat == Etat_Import::QSL_A_Reporter) {
            a_confirmer.append(e.ligne_log);
            continue;
        }
        const std::optional<Fiche_QSO> fiche = plan.Fiche(i);
        if (!fiche)
            continue;
        // Comes after the test of `fiche`: a log line is given up only when the one that replaces
        // it exists.
        if (e.etat == Etat_Import::A_Remplacer)
            a_retirer.append(e.ligne_log);
        nouvelles.append(Formate_Ligne_Log(*fiche));
        // A record without a name says nothing of the name: a remembered one stays.
        if (!fiche->Prenom.isEmpty())
            prenoms.append(Ligne_Prenom(fiche->Indicatif_QSO, fiche->Prenom));
    }
    QStringList texte;
    // Removals need no test of their own, because each one comes with a new line.
    if (!nouvelles.isEmpty() || !a_confirmer.isEmpty()) {
        if (!existe) {
            const Resultat r = Creer_Fichier_Log(f, dossier, indicatif_station);
            if (!r) {
                b.message = r.erreur + QStringLiteral("\r\nRien n'a été importé.");
                return b;
            }
        }
        const Resultat r = Ecrit_Log_Importe(f, dossier, chemin_log, plan, nouvelles, a_confirmer,
                                             a_retirer, journal);
        if (!r) {
            b.message = r.erreur + QStringLiteral("\r\nRien n'a été importé.");
            return b;
        }
        b.ecrit = true;
        // A replacement is in both lists and is told apart from a real addition: 5 new lines of
        // which 2 replace old ones read as 3 imported and 2 replaced.
        const qsizetype n = nouvelles.size() - a_retirer.size();
        if (n > 0)
            texte.append(n == 1
                             ? QStringLiteral("1 QSO importé dans le log %1.").arg(Nom(chemin_log))
                             : QStringLiteral("%1 QSO importés dans le log %2.")
                                   .arg(n)
                                   .arg(Nom(chemin_log)));
        if (const qsizetype q = a_confirmer.size(); q > 0)
            texte.append(q == 1
                             ? QString::fromUtf8("1 QSL reçue reportée sur un QSO du log %1.")
                                   .arg(Nom(chemin_log))
                             : QString::fromUtf8("%1 QSL reçues reportées sur des QSO du log %2.")
                                   .arg(q)
                                   .arg(Nom(chemin_log)));
        if (const qsizetype r = a_retirer.size(); r > 0)
            texte.append(r == 1 ? QString::fromUtf8("1 QSO du log %1 remplacé par sa version "
                                                    "confirmée.")
                                      .arg(Nom(chemin_log))
                                : QString::fromUtf8("%1 QSO du log %2 remplacés par leur version "
                                                    "confirmée.")
                                      .arg(r)
                                      .arg(Nom(chemin_log)));
        // The log is already written at this point, so a failure to remember the names is reported
        // without calling the import off.
        if (const Resultat p = Memorise_Prenoms(f, dossier, prenoms); !p)
            texte.append(p.erreur);
    } else {
        texte.append(QStringLiteral("Aucun QSO importé : le log n'a pas été modifié."));
    }
    const bool adx = plan.lecture.adx;
    const int laisses = int(std::count_if(plan.elements.begin(), plan.elements.end(), Laisse));
    // With no duplicate left out, the file is still written if lines were replaced: it then keeps
    // the old contacts that have just gone from the log.
    if (laisses > 0 || !a_retirer.isEmpty()) {
        const QString nom = Nom_Fichier_Doublons(indicatif_station, adx);
        const Resultat r =
            Ecrit_Fichier(f, dossier, nom, Fichier_Doublons(nom_source, plan, indicatif_station));
        if (!r)
            texte.append(r.erreur);
        else if (laisses == 0)
            texte.append(QString::fromUtf8("Les QSO remplacés sont dans le fichier %1.").arg(nom));
        else
            texte.append(laisses == 1 ? QString::fromUtf8("1 doublon n'a pas été importé : il est "
                                                          "dans le fichier %1.")
                                            .arg(nom)
                                      : QString::fromUtf8("%1 doublons n'ont pas été importés : "
                                                          "ils sont dans le fichier %2.")
                                            .arg(laisses)
                                            .arg(nom));
    }
    // Refused records are written out even when no contact was imported, so the user can correct
    // them and import that file in turn.
    if (const int n = plan.Refuses(); n > 0) {
        const QString nom = Nom_Fichier_Refus(indicatif_station, adx);
        const Resultat r = Ecrit_Fichier(f, dossier, nom, Fichier_Refus(nom_source, plan));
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
    if (plan.sans_mairie > 0)
        texte.append(
            plan.sans_mairie == 1
                ? QString::fromUtf8("1 contact sans Mairie ignoré.")
                : QString::fromUtf8("%1 contacts sans Mairie ignorés.").arg(plan.sans_mairie));
    texte.append(QStringLiteral("Dossier : %1").arg(QDir::toNativeSeparators(dossier)));
    b.message = texte.join(QStringLiteral("\r\n"));
    return b;
}
