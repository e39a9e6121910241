// From one ADIF record to one log line, or to the reason it is refused.
#include "commun/registre.h"
#include "import/correspondance_adif.h"
#include "monde_import.h"

#include <QTest>

namespace {
using Champs = QList<std::pair<QByteArray, QString>>;

// A plain contact with town hall 4783; `changes` is "NAME=value|..." where
// "-" removes the field.
Champs Record(const QString& changes) {
    Champs c{{"CALL", "IK2ABC"}, {"QSO_DATE", "20070512"}, {"TIME_ON", "1248"}, {"BAND", "20m"},
             {"MODE", "SSB"},    {"RST_RCVD", "59"},       {"RST_SENT", "59"},  {"QTH", "4783"}};
    // Empty parts are skipped, so an empty `changes` gives the plain contact.
    for (const QString& change : changes.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QByteArray nom = change.section(QLatin1Char('='), 0, 0).toLatin1();
        // Takes everything after the first "=", so a value may itself contain one; it cannot
        // contain "|", which separates the changes.
        const QString valeur = change.section(QLatin1Char('='), 1);
        const auto it =
            std::find_if(c.begin(), c.end(), [&](const auto& p) { return p.first == nom; });
        // Only a lone "-" removes the field: a report such as "-12" is an ordinary value. Removing
        // a field that is not there does nothing.
        if (valeur == QLatin1String("-")) {
            if (it != c.end())
                c.erase(it);
        } else if (it != c.end()) {
            it->second = valeur;
        } else {
            // A new field goes to the end, after the eight basic ones.
            c.append({nom, valeur});
        }
    }
    return c;
}

// The length in the tag counts UTF-8 bytes and not characters: "Nicolò" has 6 letters but is
// written <NAME:7>.
QByteArray En_ADI(const Champs& c) {
    QByteArray r;
    for (const auto& [nom, valeur] : c) {
        const QByteArray v = valeur.toUtf8();
        r += "<" + nom + ":" + QByteArray::number(v.size()) + ">" + v + " ";
    }
    return r + "<EOR>\r\n";
}

// Values are escaped so that an & or a < keeps the XML well formed; names go in as tags unchanged.
QByteArray En_ADX(const Champs& c) {
    QByteArray r = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX><RECORDS><RECORD>";
    for (const auto& [nom, valeur] : c)
        r += "<" + nom + ">" + valeur.toHtmlEscaped().toUtf8() + "</" + nom + ">";
    return r + "</RECORD></RECORDS></ADX>\n";
}

// What Record("") must become: 20070512 gives 12/05/07, 1248 gives 12:48, 20m gives 14 Mhz, and
// 4783 brings MILANO, MI and LB from the list.
const QByteArray Base = "IK2ABC|MI||4783|12/05/07|12:48|SSB|14 Mhz|59|59|MILANO||LB";

// The base line with some of its 13 fields replaced: "index=value|...".
QByteArray Base_Avec(const QByteArray& changes) {
    // Needs at least one "index=value" pair, with an index from 0 to 12. For example "1=TO|3=0012"
    // changes the province and the reference, and "8=|9=" empties both reports.
    QList<QByteArray> c = Base.split('|');
    for (const QByteArray& ch : changes.split('|')) {
        const qsizetype egal = ch.indexOf('=');
        c[ch.left(egal).toInt()] = ch.mid(egal + 1);
    }
    return c.join('|');
}
} // namespace

// QtTest uses one object for all the tests of a class, so the index is built once from Liste_Test
// and shared by them.
class Test_Correspondance : public QObject {
    Q_OBJECT
    Index_Mairies mairies = Index_De_Liste(Joint_Lignes(Liste_Test()));

    // The expected text has three forms: "~" for a contact without a town hall, "!" followed by a
    // part of the refusal's reason, or the 13 fields of the accepted line. A failed check leaves
    // this helper, so callers do nothing after it.
    void Verifie(const QByteArray& fichier, bool adx, const QByteArray& attendu) {
        const Lecture_ADIF l = adx ? Lit_ADX(fichier) : Lit_ADI(fichier);
        QCOMPARE(l.records.size(), 1);
        // The record must be read without fault, so that a refusal below comes from Correspond and
        // not from the reader.
        QCOMPARE(l.records.at(0).fautes, QStringList());
        const Correspondance c = Correspond(l.records.at(0), adx, mairies);
        // No town hall is not a refusal: there is no log line, but no reason either.
        if (attendu == "~") {
            QVERIFY2(c.sans_mairie && !c.fiche && c.raison.isEmpty(), qPrintable(c.raison));
        } else if (attendu.startsWith('!')) {
            QVERIFY2(!c.fiche, "accepte");
            // Just a part of the reason is compared, so a row can leave out the wording around it.
            QVERIFY2(c.raison.contains(QString::fromUtf8(attendu.mid(1))), qPrintable(c.raison));
        } else {
            QVERIFY2(c.fiche, qPrintable(c.raison));
            QCOMPARE(Formate_Ligne_Log(*c.fiche), Ligne_De(attendu));
        }
    }

private slots:
    // Columns of the expected line: 0 CALL, 1 province, 2 first name, 3 ref,
    // 4 date, 5 time, 6 mode, 7 band, 8-9 reports, 10 name, 11 QSL, 12 region.
    void champs_data() {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QByteArray>("attendu");
        // Gives the rows one shape and converts the texts to the types of the two columns.
        const auto ligne = [](const char* nom, const QString& changes, const QByteArray& attendu) {
            QTest::newRow(nom) << changes << attendu;
        };
        ligne("simple", "", Base);
        ligne("casse de l'indicatif et du prenom", "CALL=ik2abc|NAME=Mario", Base_Avec("2=MARIO"));
        ligne("pas d'indicatif", "CALL=-", "!pas d'indicatif (CALL)");
        // 13 characters, one more than the column holds. A call sign is refused, not cut, since a
        // shortened one would name another station.
        ligne("indicatif trop long", "CALL=IK2ABCDEFGHIJ", "!trop long (12 caractères maxi)");
        ligne("prenom long coupe a 15", "NAME=Massimilianooooo", Base_Avec("2=MASSIMILIANOOOO"));
        // The limit of 15 falls after "MARIA GIOVANNA", which is 14 long, so whole words are kept.
        // The single word of the row above has no such place and is cut at 15 exactly.
        ligne("prenom long coupe au mot", "NAME=Maria Giovanna Rossi",
              Base_Avec("2=MARIA GIOVANNA"));
        // Seconds are dropped, not rounded: 235959 stays 23:59 on the same day.
        ligne("heure avec secondes", "TIME_ON=235959", Base_Avec("5=23:59"));
        ligne("heure impossible", "TIME_ON=2460", "!heure TIME_ON \"2460\" invalide");
        ligne("pas d'heure", "TIME_ON=-", "!pas d'heure (TIME_ON)");
        // This row and the next stand on both sides of the century, where the two digits kept go
        // from 99 to 00.
        ligne("annee 99", "QSO_DATE=19991231", Base_Avec("4=31/12/99"));
        ligne("annee 00", "QSO_DATE=20000101", Base_Avec("4=01/01/00"));
        // Eight digits in the right form are not enough; the day has to exist in the calendar.
        ligne("30 fevrier", "QSO_DATE=20070230", "!date QSO_DATE \"20070230\" invalide");
        ligne("date avec tirets", "QSO_DATE=2007-05-12", "!invalide (AAAAMMJJ attendu)");
        // The log keeps two digits of the year, so 1949 is refused instead of being written as a
        // 49 without its century.
        ligne("annee 1949", "QSO_DATE=19491231", "!année 1949 hors de ce que le log sait dater");
        ligne("bande en capitales", "BAND=20M", Base);
        ligne("bande 70cm", "BAND=70cm", Base_Avec("7=432 Mhz"));
        ligne("bande hors de la liste", "BAND=60m",
              "!bande \"60m\" hors de la liste du diplôme (12 bandes, de 160m à 70cm)");
        ligne("bande 4m", "BAND=4m", "!bande \"4m\" hors de la liste du diplôme");
        ligne("bande inconnue", "BAND=2200m", "!bande \"2200m\" hors de la liste du diplôme");
        // Without BAND the frequency is placed in a band first: 7.074 is in 40m, which the log
        // writes "7.0 Mhz".
        ligne("frequence sans bande", "BAND=-|FREQ=7.074", Base_Avec("7=7.0 Mhz"));
        // 5.3585 belongs to a known band that the list does not have, while 15.5 below belongs to
        // none; the two reasons differ so that the user can tell which it is.
        ligne("frequence d'une autre bande", "BAND=-|FREQ=5.3585",
              "!fréquence 5.3585 MHz : bande 60m hors de la liste du diplôme");
        // BAND wins over a FREQ that disagrees: the line keeps 14 Mhz and the contact is not
        // refused.
        ligne("la bande l'emporte", "BAND=20m|FREQ=7.074", Base);
        ligne("frequence hors bande", "BAND=-|FREQ=15.5", "!fréquence 15.5 MHz hors des bandes");
        // The decimal sign is a point; a comma is refused and not guessed at.
        ligne("frequence illisible", "BAND=-|FREQ=14,2", "!fréquence FREQ \"14,2\" invalide");
        ligne("ni bande ni frequence", "BAND=-", "!pas de bande (ni BAND ni FREQ)");
        // The sideband is lost: USB here, and LSB as a submode in the next row, are both written
        // SSB.
        ligne("USB", "MODE=USB", Base);
        ligne("SSB et LSB", "MODE=SSB|SUBMODE=LSB", Base);
        ligne("CW", "MODE=cw", Base_Avec("6=CW"));
        ligne("RTTY", "MODE=RTTY", Base_Avec("6=TTY"));
        ligne("PSK31", "MODE=PSK|SUBMODE=PSK31", Base_Avec("6=PSK"));
        ligne("PSK63 a l'ancienne", "MODE=PSK63", Base_Avec("6=PSK"));
        ligne("BPSK31 a l'ancienne", "MODE=BPSK31", Base_Avec("6=PSK"));
        ligne("FM", "MODE=FM", Base_Avec("6=FM"));
        ligne("autre mode court", "MODE=am", Base_Avec("6=AM"));
        // The submode says more than MFSK, so it is the one written. PSK31 above goes the other
        // way, as the log groups all of these under PSK.
        ligne("sous-mode plus precis", "MODE=MFSK|SUBMODE=FT4", Base_Avec("6=FT4"));
        ligne("FT8", "MODE=FT8", Base_Avec("6=FT8"));
        ligne("JS8", "MODE=MFSK|SUBMODE=JS8", Base_Avec("6=JS8"));
        // Neither the mode nor the submode fits the column, so the contact is refused instead of
        // getting a shortened name.
        ligne("mode trop long", "MODE=OLIVIA|SUBMODE=OLIVIA 8/250",
              "!mode \"OLIVIA/OLIVIA 8/250\" trop long pour la colonne Mode");
        ligne("pas de mode", "MODE=-", "!pas de mode (MODE)");
        // Column 8 takes the received report and column 9 the sent one; the values differ here so
        // that an exchange would show.
        ligne("reports de FT8", "RST_RCVD=-12|RST_SENT=+03", Base_Avec("8=-12|9=+03"));
        ligne("pas de reports", "RST_RCVD=-|RST_SENT=-", Base_Avec("8=|9="));
        // What follows the + is dropped, 59+10 becoming 59. In the next row "5999" has no such
        // part to drop, so it is refused.
        ligne("report au-dessus de S9", "RST_SENT=59+10|RST_RCVD=599+20", Base_Avec("8=599|9=59"));
        ligne("report trop long", "RST_SENT=5999", "!report RST_SENT \"5999\" trop long");
        ligne("QSL Y", "QSL_RCVD=Y", Base_Avec("11=*"));
        ligne("QSL v", "QSL_RCVD=v", Base_Avec("11=*"));
        ligne("QSL N", "QSL_RCVD=N", Base);
        // SIG is read in any case, and the reference from SIG_INFO brings its own province, name
        // and region: nothing is left of 4783.
        ligne("SIG VKR l'emporte sur QTH", "SIG=vkr|SIG_INFO=0012|QTH=4783",
              Base_Avec("1=TO|3=0012|10=TORINO|12=PM"));
        // The award named in SIG is another one, so its SIG_INFO is ignored, but the four digits
        // in QTH still count.
        ligne("SIG d'un autre diplome", "SIG=POTA|SIG_INFO=I-0123", Base);
        // Too long a reference is refused, not cut to 4783, which would be a real town hall.
        ligne("SIG_INFO de 5 caracteres", "SIG=VKR|SIG_INFO=47830",
              "!référence SIG_INFO \"47830\" : 4 caractères attendus");
        // Accents and case do not matter in the search, but the name written comes from the list:
        // the \xEC there becomes the capital \xCC.
        ligne("nom dans QTH, accent de la liste", "QTH=forli",
              Base_Avec("1=FC|3=2001|10=FORL\xCC|12=EM"));
        // QTH gives nothing, so COMMENT is tried. The double blank and the missing accent do not
        // prevent the match.
        ligne("nom dans COMMENT", "QTH=Casa mia|COMMENT=Citta  di castello",
              Base_Avec("1=PG|3=5100|10=CITT\xC0 DI CASTELLO|12=UM"));
        ligne("nom inconnu", "QTH=Casa mia", "~");
        ligne("pas de reference", "QTH=-", "~");
        // Without a reference nothing else counts: no refusal hides that.
        ligne("sans reference, le reste faux", "QTH=-|CALL=-|NAME=Massimilianooooooooo|BAND=60m",
              "~");
        // 9001 is not in the list, so STATE gives the province, COMMENT the name, and the region
        // SC follows from the province PA.
        ligne("mairie tapee a la main", "QTH=9001|STATE=pa|COMMENT=Borgo Nuovo",
              Base_Avec("1=PA|3=9001|10=BORGO NUOVO|12=SC"));
        // For a town hall of the list STATE has no say: the province stays MI.
        ligne("mairie de la liste, STATE ignore", "STATE=RM", Base);
        ligne("mairie a la main sans STATE", "QTH=9001|COMMENT=Borgo",
              "!la mairie 9001 n'est pas dans la liste et STATE ne donne pas sa province");
        ligne("mairie a la main, STATE inconnu", "QTH=9001|STATE=SU",
              "!STATE \"SU\" n'est pas une province connue");
        // 57 characters, one above the limit.
        ligne("nom a la main trop long",
              "QTH=9001|STATE=PA|COMMENT=" + QString(57, QLatin1Char('x')),
              "!nom de mairie COMMENT trop long (56 caractères maxi)");
        ligne("accents UTF-8 en .adi", "NAME=Nicol\u00f2", Base_Avec("2=NICOL\xD2"));
        // The length in the tag carries the reader over the line break, so the value arrives whole
        // and is refused at the conversion.
        ligne("saut de ligne dans une valeur", "NAME=Jo\r\nhn",
              "!NAME contient un caractère de contrôle");
        ligne("espaces autour", "CALL= IK2ABC |NAME= Mario ", Base_Avec("2=MARIO"));
        // Fields that the log has no use for are not checked, so their accents cannot refuse a
        // contact.
        ligne("champs inutiles non ASCII", "NOTES=Caf\u00e9|ADDRESS=Via Ces\u00e0", Base);
    }
    void champs() {
        QFETCH(QString, changes);
        QFETCH(QByteArray, attendu);
        Verifie(En_ADI(Record(changes)), false, attendu);
    }

    // Where each reference comes from. "origine" is the preview's column
    // (empty: sans Mairie), "reference" the town hall or "a|b" to choose from.
    void references_data() {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("origine");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("explicite");
        QTest::addColumn<QString>("conflit");
        // The conflict is empty unless a row gives one, which most have no need to do.
        const auto cas = [](const char* nom, const QString& changes, const char* origine,
                            const char* ref, bool explicite, const QString& conflit = {}) {
            QTest::newRow(nom) << changes << QString::fromUtf8(origine) << QString(ref) << explicite
                               << conflit;
        };
        cas("SIG VKR", "QTH=-|SIG=VKR|SIG_INFO=4783", "SIG VKR", "4783", true);
        cas("SIG VKR, SIG_INFO avec le mot", "QTH=-|SIG=vkr|SIG_INFO=VKR-0240", "SIG VKR", "0240",
            true);
        cas("QTH de 4 chiffres", "", "QTH (4 chiffres)", "4783", true);
        // The word VKR before four digits is enough without SIG, but such a find is not explicit,
        // unlike SIG=VKR or a QTH made of four digits.
        cas("VKR-0240 sans SIG", "QTH=-|SIG_INFO=VKR-0240", "référence dans SIG_INFO", "0240",
            false);
        cas("VKR 1900 et le nom", "QTH=-|COMMENT=VKR 1900 San Giovanni al Natisone",
            "référence dans COMMENT", "1900", false);
        cas("Comune: 3100", "QTH=-|COMMENT=Comune: 3100", "référence dans COMMENT", "3100", false);
        cas("Forli en UTF-8 dans un .adi", QString::fromUtf8("QTH=Forlì"), "nom dans QTH", "2001",
            false);
        cas("nom et province entre parentheses", "QTH=Sesto San Giovanni (MI)", "nom dans QTH",
            "0240", false);
        cas("nom et province", "QTH=Castiglione Olona VA", "nom dans QTH", "0241", false);
        cas("comune di", "QTH=-|COMMENT=comune di Roma", "nom dans COMMENT", "5800", false);
        cas("Municipio di", "QTH=Municipio di Lecce nei Marsi", "nom dans QTH", "5801", false);
        // Two town halls are called San Giorgio; the province in parentheses picks 5001. Without
        // it, in the next row, both remain as candidates.
        cas("la province choisit", "QTH=San Giorgio (PD)", "nom dans QTH", "5001", false);
        cas("nom de deux mairies", "QTH=San Giorgio", "nom dans QTH", "5000|5001", false);
        // The list pads this reference to 4 columns; it comes back without its blanks.
        cas("reference courte par le nom", "QTH=Borgo Corto", "nom dans QTH", "78", false);
        // SIG_INFO names Como and QTH names Assisi. The origin stays the stronger field, but no
        // reference is settled: both are offered, with the conflict spelled out.
        cas("SIG_INFO contre QTH", "QTH=Assisi|SIG=VKR|SIG_INFO=3044", "SIG VKR", "3044|3045", true,
            "SIG_INFO 3044 = COMO, mais QTH = Assisi");
        cas("QTH contre COMMENT", "QTH=3044|COMMENT=Assisi", "QTH (4 chiffres)", "3044|3045", true,
            "QTH 3044 = COMO, mais COMMENT = Assisi");
        cas("SIG_INFO et son nom d'accord", "QTH=-|SIG=VKR|SIG_INFO=3044|COMMENT=COMO", "SIG VKR",
            "3044", true);
        // Urbana is in the list, but the call sign is not Italian, so the name is taken for a
        // place elsewhere.
        cas("station des Etats-Unis", "CALL=WB9HFK|QTH=Urbana", "", "", false);
        cas("surnom d'une station polonaise", "CALL=SP9PND|QTH=-|COMMENT=Milo", "", "", false);
        // SP9PND alone finds nothing in the row above; the prefix I/ puts the station in Italy. A
        // suffix such as /IT9 does the same.
        cas("portable I/", "CALL=I/SP9PND|QTH=Milo", "nom dans QTH", "6200", false);
        cas("portable /IT9", "CALL=DL1ABC/IT9|QTH=Milo", "nom dans QTH", "6200", false);
        // DXCC 248 is Italy and 225 is Sardinia; either one outweighs a call sign that does not
        // look Italian, as does COUNTRY below.
        cas("DXCC 248", "CALL=4U1ABC|DXCC=248|QTH=Milo", "nom dans QTH", "6200", false);
        cas("DXCC 225", "CALL=4U1ABC|DXCC=225|QTH=Milo", "nom dans QTH", "6200", false);
        cas("COUNTRY Italy", "CALL=K1ABC|COUNTRY=Italy|QTH=Milo", "nom dans QTH", "6200", false);
        cas("mot VKR d'une station etrangere", "CALL=K1ABC|QTH=-|COMMENT=VKR 3100", "", "", false);
        // Milano would be found by its name, but a contact marked for another programme, by SIG or
        // by POTA_REF, is not matched by name.
        cas("parc WWFF", "QTH=Milano|SIG=WWFF|SIG_INFO=IFF-0001", "", "", false);
        cas("parc POTA", "QTH=Milano|SIG=POTA|SIG_INFO=IT-0001", "", "", false);
        cas("POTA_REF", "QTH=Milano|POTA_REF=IT-0001", "", "", false);
        cas("sommet SOTA en nom", "QTH=-|SIG=SOTA|COMMENT=VKR 3100", "", "", false);
        cas("rien", "QTH=-", "", "", false);
        // Both towns are in the list, yet a name must fill the text and not merely occur in it.
        cas("un texte qui n'est pas un nom", "QTH=-|COMMENT=Milano e Torino", "", "", false);
    }
    void references() {
        QFETCH(QString, changes);
        QFETCH(QString, origine);
        QFETCH(QString, reference);
        QFETCH(bool, explicite);
        QFETCH(QString, conflit);
        const Lecture_ADIF l = Lit_ADI(En_ADI(Record(changes)));
        const Correspondance c = Correspond(l.records.at(0), false, mairies);
        const Reference_Trouvee& t = c.trouvee;
        QCOMPARE(Texte_Origine(t.origine, t.champ), origine);
        QCOMPARE(c.sans_mairie, origine.isEmpty());
        // Without a town hall there is no line or reference left to check.
        if (origine.isEmpty())
            return;
        // A line is prepared even when the town hall is still to be chosen among several.
        QVERIFY2(c.fiche, qPrintable(c.raison));
        QCOMPARE(t.Explicite(), explicite);
        QCOMPARE(t.conflit, conflit);
        // A "|" in the expected text means that a choice is open: the reference must then be empty
        // and the candidates come in this order.
        if (reference.contains(QLatin1Char('|'))) {
            QVERIFY(t.reference.isEmpty());
            QCOMPARE(QString(t.candidats.join('|')), reference);
        } else {
            QCOMPARE(QString(t.reference), reference);
            QVERIFY(t.candidats.isEmpty());
            QCOMPARE(QString(c.fiche->Ref_Mairie), reference);
        }
    }

    // What was mended to fit the log is said.
    void notes() {
        // Two repairs in one contact: the notes are joined by " ; ", the report before the first
        // name whatever the order of the fields.
        const Lecture_ADIF l = Lit_ADI(En_ADI(Record("NAME=Maria Giovanna Rossi|RST_SENT=59+20")));
        const Correspondance c = Correspond(l.records.at(0), false, mairies);
        QCOMPARE(c.note, QString::fromUtf8("report RST_SENT \"59+20\" écrit 59 ; prénom \"Maria "
                                           "Giovanna Rossi\" coupé en \"MARIA GIOVANNA\" (15 "
                                           "caractères maxi)"));
    }

    // In .adx values are UTF-8: what Windows-1252 holds goes in, accents included.
    void adx_data() {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QByteArray>("attendu");
        QTest::newRow("prenom accentue")
            << QString::fromUtf8("NAME=Nicolò") << Base_Avec("2=NICOL\xD2");
        // When both are present the _INTL field wins, as it can carry the accent; in the next row
        // it holds just a blank and the plain field is used.
        QTest::newRow("_INTL prefere")
            << QString::fromUtf8("NAME=Nicolo|NAME_INTL=Nicolò") << Base_Avec("2=NICOL\xD2");
        QTest::newRow("_INTL vide ignore")
            << QString::fromUtf8("NAME=Nicolo|NAME_INTL= ") << Base_Avec("2=NICOLO");
        // A letter without a place in Windows-1252 is refused and named, not replaced by a
        // look-alike.
        QTest::newRow("hors Windows-1252")
            << QString::fromUtf8("NAME=Łukasz")
            << QByteArray("!NAME contient \"Ł\", que Windows-1252 ne "
                          "peut pas écrire");
        QTest::newRow("mairie a la main accentuee")
            << QString::fromUtf8("QTH=9001|STATE=AP|COMMENT_INTL=Sant'Elpidio à Mare")
            << Base_Avec("1=AP|3=9001|10=SANT'ELPIDIO \xC0 MARE|12=MH");
        QTest::newRow("nom accentue dans QTH") << QString::fromUtf8("QTH=Città di Castello")
                                               << Base_Avec("1=PG|3=5100|10=CITT\xC0 DI "
                                                            "CASTELLO|12=UM");
        // U+0085 is a control character in Unicode although the byte 0x85 is printable in
        // Windows-1252, so the check has to look at the character and not at the byte.
        QTest::newRow("caractere de controle") << QString::fromUtf8("NAME=Jo\u0085hn")
                                               << QByteArray("!NAME contient un caractère de "
                                                             "contrôle");
    }
    void adx() {
        QFETCH(QString, changes);
        QFETCH(QByteArray, attendu);
        Verifie(En_ADX(Record(changes)), true, attendu);
    }

    void bandes_de_la_liste() {
        // The three tables go together by index, in the order of the list: at index 4, "20m" and
        // 14.2 must both give "14 Mhz". The last name is in capitals to show that case does not
        // matter.
        const char* adif[] = {"160m", "80m", "40m", "30m", "20m", "17m",
                              "15m",  "12m", "10m", "6m",  "2m",  "70CM"};
        const double mhz[] = {1.83, 3.7,   7.1,  10.12, 14.2,  18.1,
                              21.3, 24.95, 28.5, 50.1,  145.5, 432.2};
        const QStringList etiquettes{"1.8 Mhz", "3.5 Mhz", "7.0 Mhz", "10 Mhz",
                                     "14 Mhz",  "18 Mhz",  "21 Mhz",  "24 Mhz",
                                     "28 Mhz",  "50 Mhz",  "144 Mhz", "432 Mhz"};
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(Bande_Liste(adif[i]), etiquettes.at(i).toLatin1());
            QCOMPARE(Bande_Liste(Bande_Frequence(mhz[i])), etiquettes.at(i).toLatin1());
        }
        QCOMPARE(Bande_Liste("60m"), QByteArray());
        // Both edges belong to the band: 1.8 and 2.0 are 160m, while 2.1 gives an empty name.
        QCOMPARE(Bande_Frequence(1.8), QByteArray("160m"));
        QCOMPARE(Bande_Frequence(2.0), QByteArray("160m"));
        QCOMPARE(Bande_Frequence(2.1), QByteArray());
    }

    // The index gives what the look-up at entry gives, accents included.
    void fiche_comme_a_la_saisie() {
        // Reads each line of the list directly and compares it with what the index returns for the
        // same reference.
        for (const QByteArray& l : Liste_Test()) {
            const Fiche_Mairie attendu = Lit_Fiche_Mairie(l);
            if (attendu.reference.isEmpty())
                continue;
            const auto f = mairies.Fiche(attendu.reference);
            QVERIFY(f);
            if (attendu.reference == "5000")
                continue; // its name is shared with 5001, its reference is not
            QCOMPARE(f->nom, attendu.nom);
            QCOMPARE(f->province, attendu.province);
            QCOMPARE(f->region, attendu.region);
        }
    }

    void cle_de_nom() {
        // Names are compared in this form: no blanks at the ends, single blanks inside, no
        // accents, capitals.
        QCOMPARE(Nom_Plie(QString::fromUtf8("  Città   di Castello ")),
                 QStringLiteral("CITTA DI CASTELLO"));
        QCOMPARE(Nom_Plie(QString::fromUtf8("forlì")), Nom_Plie(QStringLiteral("FORLI")));
    }

    // The first of two entries with one reference wins, as at entry.
    void reference_en_double_dans_la_liste() {
        const Index_Mairies x =
            Index_De_Liste(Joint_Lignes({Ligne_Mairie("4783", "Milano", "MI", "LB"),
                                                    Ligne_Mairie("4783", "Monza", "MB", "LB")}));
        QCOMPARE(x.Fiche("4783")->nom, QByteArray("MILANO"));
        QVERIFY(!x.Fiche("4784"));
        // References are looked up whole: neither a part of one nor "47830", which begins with
        // 4783, finds an entry.
        QVERIFY(!x.Fiche("78"));
        QVERIFY(!x.Fiche("47830"));
    }
};

QEL_TEST(Test_Correspondance)
#include "test_correspondance.moc"
