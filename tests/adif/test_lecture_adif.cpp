// The ADIF reader on files as real loggers write them, and on broken ones.
#include "adif/lecture_adif.h"
#include "commun/registre.h"

#include <QFile>
#include <QTest>

namespace {
// Every record as "NAME=value;NAME=value", names in capitals, then its
// faults after " !".
QStringList Resume(const Lecture_ADIF& l) {
    // Turns a whole reading into strings that can be compared at once. Names are put in capitals
    // because the reader keeps them as the file spells them. Latin-1 maps each byte to one
    // character, so a UTF-8 accent shows as two, and the expected values are built the same way.
    QStringList r;
    for (const Record_ADIF& rec : l.records) {
        QStringList champs;
        for (const Champ_ADIF& c : rec.champs)
            champs.append(QString::fromLatin1(c.nom).toUpper() + QLatin1Char('=') +
                          QString::fromLatin1(c.valeur));
        QString s = champs.join(QLatin1Char(';'));
        // A record with faults but no field is therefore " !" and its faults, with nothing in
        // front.
        if (!rec.fautes.isEmpty())
            s += QStringLiteral(" !") + rec.fautes.join(QStringLiteral(" ; "));
        r.append(s);
    }
    return r;
}

// QEL_SOURCES is a string literal set by the build, joined to the path at compile time. A missing
// fixture ends the whole run through qFatal, rather than passing as an empty file.
QByteArray Fixture(const char* nom) {
    QFile f(QStringLiteral(QEL_SOURCES "/tests/adif/fixtures/") + QLatin1String(nom));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture absente : %s", nom);
    return f.readAll();
}
} // namespace

// Each slot whose name ends in _data fills the rows for the slot of the same name without that
// ending, which Qt Test runs once per row.
class Test_Lecture_ADIF : public QObject {
    Q_OBJECT

private slots:
    void styles_des_logiciels_data() {
        QTest::addColumn<QByteArray>("adi");
        QTest::addColumn<QStringList>("attendu");
        // The rows that share this result hold the same contact and differ only in style, so the
        // header, line ends, case and type letters must leave no trace in the record.
        const QStringList un{"CALL=IK2ABC;QSO_DATE=20070512"};
        QTest::newRow("en-tete texte, CR LF")
            << QByteArray("Log de F4ABC\r\n<ADIF_VER:5>3.1.4\r\n<EOH>\r\n"
                          "<CALL:6>IK2ABC<QSO_DATE:8>20070512<EOR>\r\n")
            << un;
        QTest::newRow("en-tete texte, LF")
            << QByteArray("Log de F4ABC\n<ADIF_VER:5>3.1.4\n<EOH>\n<CALL:6>IK2ABC\n"
                          "<QSO_DATE:8>20070512\n<EOR>\n")
            << un;
        QTest::newRow("noms en minuscules") << QByteArray("<call:6>IK2ABC <qso_date:8>20070512 "
                                                          "<eor>\n")
                                            << un;
        // The third part of a tag, S or D here, is the data type. It is passed over and the length
        // is still read from the second part.
        QTest::newRow("indicateurs de type")
            << QByteArray("<CALL:6:S>IK2ABC<QSO_DATE:8:D>20070512<EOR>") << un;
        QTest::newRow("sans en-tete")
            << QByteArray("<CALL:6>IK2ABC<QSO_DATE:8>20070512<EOR>") << un;
        QTest::newRow("en-tete en balises") << QByteArray("<ADIF_VER:5>3.1.4<EOH><CALL:6>IK2ABC"
                                                          "<QSO_DATE:8>20070512<EOR>")
                                            << un;
        QTest::newRow("BOM UTF-8") << QByteArray("\xEF\xBB\xBF<CALL:6>IK2ABC<QSO_DATE:8>20070512"
                                                 "<EOR>")
                                   << un;
        // With no <EOH>, text in front does not make what follows a header: the tags after it are
        // the first record.
        QTest::newRow("texte devant, sans <EOH>")
            << QByteArray("Mon log\r\n<CALL:6>IK2ABC<QSO_DATE:8>20070512<EOR>") << un;
        QTest::newRow("records sur une ligne")
            << QByteArray("<CALL:3>AAA<EOR><CALL:3>BBB<eor> <CALL:3>CCC <EoR>\r\n")
            << QStringList{"CALL=AAA", "CALL=BBB", "CALL=CCC"};
        // The field is dropped but its length still counts: the 5 bytes of the value are stepped
        // over, and NAME is read right after them.
        QTest::newRow("_INTL ignore en .adi")
            << QByteArray("<CALL:3>AAA<NAME_INTL:5>Jos\xC3\xA9<NAME:4>Jose<EOR>")
            << QStringList{"CALL=AAA;NAME=Jose"};
        // Between a value and the next field anything goes. Neither the lone "<" nor <br>, which
        // has no length, is taken for a field or a fault.
        QTest::newRow("texte hors balises") << QByteArray("<CALL:3>AAA du texte a < b <br> "
                                                          "<NAME:2>Jo fin <EOR> apres")
                                            << QStringList{"CALL=AAA;NAME=Jo"};
        // The value is taken by count, not by looking for "<": a<b>c is 5 bytes, <EOH> 5 more and
        // d the 11th. The "!" after it is text outside the tags.
        QTest::newRow("balises dans une valeur")
            << QByteArray("<COMMENT:11>a<b>c<EOH>d!<CALL:3>AAA<EOR>")
            << QStringList{"COMMENT=a<b>c<EOH>d;CALL=AAA"};
        // CR and LF each count as one byte, so the notes are 2 + 2 + 2 = 6. The accented letter
        // takes two bytes in UTF-8, so the name is 5 bytes for 4 letters.
        QTest::newRow("longueur en octets")
            << QByteArray("<NOTES:6>ab\r\ncd<NAME:5>Jos\xC3\xA9<EOR>")
            << QStringList{QStringLiteral("NOTES=ab\r\ncd;NAME=") +
                           QString::fromLatin1("Jos\xC3\xA9")};
        // A length of 0 keeps the field, with an empty value; it is not treated as missing.
        QTest::newRow("valeur vide")
            << QByteArray("<CALL:3>AAA<NAME:0><EOR>") << QStringList{"CALL=AAA;NAME="};
        // An <EOR> with no field before it gives no record and uses up no number, so the record
        // after it is still number 1.
        QTest::newRow("record vide saute")
            << QByteArray("<EOH><EOR><CALL:3>AAA<EOR>") << QStringList{"CALL=AAA"};
    }
    void styles_des_logiciels() {
        QFETCH(QByteArray, adi);
        QFETCH(QStringList, attendu);
        const Lecture_ADIF l = Lit_ADI(adi);
        QCOMPARE(l.faute_fichier, QString());
        QCOMPARE(Resume(l), attendu);
        // Numbers start at 1 and follow the order of the records kept.
        for (int i = 0; i < l.records.size(); ++i)
            QCOMPARE(l.records.at(i).numero, i + 1);
    }

    void en_tete_et_recherche_sans_casse() {
        const Lecture_ADIF l = Lit_ADI("Export\r\n<adif_ver:5>3.1.4 <PROGRAMID:3>XYZ\r\n<eoh>\r\n"
                                       "<call:6>IK2ABC <Qso_Date:8>20070512 <eor>\r\n");
        // Fields before <eoh> go to the header list only; the record count below shows that they
        // do not leak into the first record.
        QCOMPARE(l.entete.size(), 2);
        QCOMPARE(l.entete.at(1).valeur, QByteArrayView("XYZ"));
        QCOMPARE(l.records.size(), 1);
        // The file spells this field Qso_Date. The lookup ignores case, while the raw text keeps
        // the file's own spelling.
        QCOMPARE(l.records.at(0).Valeur("QSO_DATE"), QByteArrayView("20070512"));
        QCOMPARE(l.records.at(0).Valeur("CALL"), QByteArrayView("IK2ABC"));
        QVERIFY(!l.records.at(0).Champ("NAME"));
        // The raw record runs from its first tag to its end tag.
        QCOMPARE(l.records.at(0).brut, QByteArrayView("<call:6>IK2ABC <Qso_Date:8>20070512 <eor>"));
    }

    // Each fault is told for the record it touches; the others read on.
    void fautes_data() {
        QTest::addColumn<QByteArray>("adi");
        QTest::addColumn<QStringList>("attendu");
        // What was read before the cut is kept, and the record carries the fault, so a truncated
        // last contact is not lost in silence.
        QTest::newRow("fichier tronque")
            << QByteArray("<CALL:3>AAA<EOR><CALL:3>BBB<NAME:2>Jo")
            << QStringList{"CALL=AAA", "CALL=BBB;NAME=Jo !fin du fichier avant <EOR> : record "
                                       "incomplet"};
        // The field is dropped since its value is not all there. The rest of the file goes with
        // it, so <EOR> is never met and the second fault follows.
        QTest::newRow("longueur au-dela de la fin")
            << QByteArray("<CALL:3>AAA<EOR><CALL:30>BBB<EOR>")
            << QStringList{"CALL=AAA",
                           QString::fromUtf8(" !la valeur de CALL (30 octets annoncés) dépasse la "
                                             "fin du fichier ; fin du fichier avant <EOR> : "
                                             "record incomplet")};
        // The length is too large for a 64-bit integer and must not wrap round to a small number.
        // The message quotes fewer nines than the tag holds.
        QTest::newRow("longueur absurde")
            << QByteArray("<CALL:99999999999999999999999>AAA<EOR>")
            << QStringList{QString::fromUtf8(" !la valeur de CALL (99999999999999999999 octets "
                                             "annoncés) dépasse la fin du fichier")};
        // The broken tag is taken to stop at the next "<", so the <EOR> after it still closes the
        // record and CCC reads normally.
        QTest::newRow("balise sans >")
            << QByteArray("<CALL:3>AAA<EOR><CALL:3 BBB<EOR><CALL:3>CCC<EOR>")
            << QStringList{"CALL=AAA", " !balise \"<CALL:3 BBB\" sans \">\"", "CALL=CCC"};
        QTest::newRow("balise coupee par la fin")
            << QByteArray("<CALL:3>AAA<EOR><CAL")
            << QStringList{"CALL=AAA", QString::fromUtf8(" !balise \"<CAL\" sans \">\" à la fin "
                                                         "du fichier ; fin du fichier avant "
                                                         "<EOR> : record incomplet")};
        // With no usable length the field is left out and AAA becomes text between tags. Reading
        // goes on at <EOR>, and the next record is not touched.
        QTest::newRow("longueur negative")
            << QByteArray("<CALL:-3>AAA<EOR><CALL:3>BBB<EOR>")
            << QStringList{QString::fromUtf8(" !longueur négative dans la balise \"<CALL:-3>\""),
                           "CALL=BBB"};
        QTest::newRow("longueur absente")
            << QByteArray("<CALL:>AAA<EOR>")
            << QStringList{" !longueur absente dans la balise \"<CALL:>\""};
        // The 24 bytes are Jo (2), <CALL:3> (8), AAA (3), <EOR> (5) and <CALL: (6). The first two
        // contacts thus melt into one faulty record, closed by the <EOR> after BBB, and reading is
        // back in step at CCC.
        QTest::newRow("longueur qui deborde sur le record suivant")
            << QByteArray("<NAME:24>Jo<CALL:3>AAA<EOR><CALL:3>BBB<EOR><CALL:3>CCC<EOR>")
            << QStringList{QString::fromUtf8("NAME=Jo<CALL:3>AAA<EOR><CALL: !la longueur de NAME "
                                             "(24 octets) déborde sur le record suivant"),
                           "CALL=CCC"};
    }
    void fautes() {
        QFETCH(QByteArray, adi);
        QFETCH(QStringList, attendu);
        const Lecture_ADIF l = Lit_ADI(adi);
        const QStringList lu = Resume(l);
        QCOMPARE(lu.size(), attendu.size());
        // Only the start of each summary is compared, so a row may leave out the faults that
        // follow. The number of records is checked exactly, just before.
        for (int i = 0; i < lu.size(); ++i)
            QVERIFY2(lu.at(i).startsWith(attendu.at(i)), qPrintable(lu.at(i)));
    }

    void fichier_binaire() {
        // The length is given so that all 8 bytes of the PNG signature are taken as they are. The
        // zero bytes and a valid record are added next: the record must not be read, as the whole
        // file is refused.
        QByteArray png("\x89PNG\r\n\x1a\n", 8);
        png.append(QByteArray(64, '\0')).append("<CALL:3>AAA<EOR>");
        const Lecture_ADIF l = Lit_ADIF(png);
        QVERIFY(l.records.isEmpty());
        QCOMPARE(l.faute_fichier,
                 QStringLiteral("Ce fichier n'est pas un fichier ADIF : il contient des octets "
                                "binaires."));
    }

    void adx() {
        const QByteArray xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ADX><HEADER><ADIF_VER>3.1.4</ADIF_VER><PROGRAMID>Essai</PROGRAMID></HEADER>\n"
            "<RECORDS>\n"
            "<RECORD><CALL>IK2ABC</CALL><NAME>Jos\xC3\xA9</NAME><COMMENT>a &lt; b &amp; "
            "&lt;EOR&gt;</COMMENT><APP PROGRAMID=\"MONLOG\" FIELDNAME=\"Note\" "
            "TYPE=\"S\">x</APP><USERDEF FIELDNAME=\"EPC\">32</USERDEF></RECORD>\n"
            "<record><call>I1XYZ</call><name_intl>Nicol\xC3\xB2</name_intl></record>\n"
            "</RECORDS></ADX>\n";
        // Lit_ADIF is handed only the bytes, with no file name, so it is the content that decides
        // between .adi and .adx.
        QVERIFY(Est_ADX(xml));
        const Lecture_ADIF l = Lit_ADIF(xml);
        QVERIFY(l.adx);
        QCOMPARE(l.faute_fichier, QString());
        QCOMPARE(l.entete.size(), 2);
        // XML entities are decoded, so &lt;EOR&gt; is plain text in the comment and ends nothing.
        // An APP element is named from its attributes, MONLOG and Note giving APP_MONLOG_NOTE, and
        // a USERDEF takes its FIELDNAME. Element names in small letters are accepted too.
        QCOMPARE(Resume(l),
                 (QStringList{QString::fromLatin1("CALL=IK2ABC;NAME=Jos\xC3\xA9;COMMENT=a < b & "
                                                  "<EOR>;APP_MONLOG_NOTE=x;EPC=32"),
                              QString::fromLatin1("CALL=I1XYZ;NAME_INTL=Nicol\xC3\xB2")}));
        // In .adx the _INTL fields count, and a value may hold any text.
        QCOMPARE(l.records.at(1).numero, 2);
    }

    void adx_casse_au_milieu() {
        // NAME is never closed, so the XML breaks inside the second record. The first one is
        // complete and must stay without fault.
        const QByteArray xml = "<?xml version=\"1.0\"?><ADX><RECORDS>"
                               "<RECORD><CALL>AAA</CALL></RECORD>"
                               "<RECORD><CALL>BBB</CALL><NAME>Jo</RECORD>"
                               "<RECORD><CALL>CCC</CALL></RECORD></RECORDS></ADX>";
        const Lecture_ADIF l = Lit_ADX(xml);
        // Unlike the .adi reader, this one cannot pick up again after broken XML: CCC is not read.
        // The record open at the break keeps its CALL and carries the only fault.
        QCOMPARE(l.records.size(), 2);
        QCOMPARE(l.records.at(0).fautes, QStringList());
        QCOMPARE(l.records.at(1).Valeur("CALL"), QByteArrayView("BBB"));
        QCOMPARE(l.records.at(1).fautes.size(), 1);
        QVERIFY2(
            l.records.at(1).fautes.at(0).startsWith(QStringLiteral("XML illisible à la ligne 1")),
            qPrintable(l.records.at(1).fautes.at(0)));
    }

    void adx_fautes_de_fichier_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("faute");
        QTest::addColumn<int>("records");
        // This XML is well formed; only its root element is wrong, so the message is about the
        // kind of file and gives no line.
        QTest::newRow("pas un ADX") << QByteArray("<?xml version=\"1.0\"?><gpx><trk/></gpx>")
                                    << QString::fromUtf8("Ce fichier XML n'est pas un fichier "
                                                         "ADX (élément ADX attendu).")
                                    << 0;
        // The cut falls between records, so no record carries the fault: it goes to the file, and
        // the complete record is kept.
        QTest::newRow("tronque apres un record")
            << QByteArray("<?xml version=\"1.0\"?><ADX><RECORDS><RECORD><CALL>AAA</CALL></RECORD>")
            << QString::fromUtf8("XML illisible à la ligne 1 : le fichier s'arrête avant la fin "
                                 "du document")
            << 1;
        QTest::newRow("vide") << QByteArray("<?xml version=\"1.0\"?>")
                              << QString::fromUtf8("XML illisible à la ligne 1 : le fichier "
                                                   "s'arrête avant la fin du document")
                              << 0;
        // The reader's reasons are French whatever the system's language.
        QTest::newRow("balises croisees")
            << QByteArray("<?xml version=\"1.0\"?>\n<ADX><HEADER></RECORDS></ADX>")
            << QString::fromUtf8("XML illisible à la ligne 2 : une balise fermante ne correspond "
                                 "pas à la balise ouverte")
            << 0;
        QTest::newRow("entite inconnue")
            << QByteArray("<?xml version=\"1.0\"?><ADX>&foo;</ADX>")
            << QString::fromUtf8("XML illisible à la ligne 1 : l'entité « foo » n'est pas "
                                 "déclarée")
            << 0;
        // An XML document has one root element, so a second one after </ADX> is a fault even
        // though the first was complete.
        QTest::newRow("suite apres la fin")
            << QByteArray("<?xml version=\"1.0\"?><ADX><RECORDS/></ADX><X/>")
            << QString::fromUtf8("XML illisible à la ligne 1 : du contenu suit la fin du document")
            << 0;
        QTest::newRow("caractere de controle")
            << QByteArray("<?xml version=\"1.0\"?><ADX>\x01</ADX>")
            << QString::fromUtf8("XML illisible à la ligne 1 : caractère inattendu") << 0;
    }
    void adx_fautes_de_fichier() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, faute);
        QFETCH(int, records);
        const Lecture_ADIF l = Lit_ADIF(xml);
        QCOMPARE(l.faute_fichier, faute);
        QCOMPARE(l.records.size(), records);
    }

    // A long read tells how far it is and stops when asked.
    void suivi_et_arret() {
        QByteArray gros;
        // Each record is 59 bytes, so the data is 2,360,000 bytes long, well past the 1,000,000 at
        // which the second reading below is stopped.
        for (int i = 0; i < 40000; ++i)
            gros.append("<CALL:6>IK2ABC <QSO_DATE:8>20070512 <TIME_ON:4>1248 <EOR>\r\n");
        // Starting at -1 lets a first report of 0 count as progress.
        qint64 dernier = -1, total = 0;
        int appels = 0;
        bool en_ordre = true;
        const Lecture_ADIF entier = Lit_ADI(gros, [&](qint64 fait, qint64 t) {
            // The result is kept in a flag and checked after the reading, because QVERIFY returns
            // without a value and cannot stand in a lambda that returns bool. Once false, the flag
            // stays false.
            en_ordre = en_ordre && fait >= dernier;
            dernier = fait;
            total = t;
            ++appels;
            return true;
        });
        QCOMPARE(entier.records.size(), 40000);
        QVERIFY(appels > 2);
        QVERIFY(en_ordre);
        // The last report must reach the total, or a progress display would stop short of its end.
        QCOMPARE(dernier, total);
        // The callback answers false from 1,000,000 bytes on. The reading then ends early and says
        // so in interrompue, which tells a stopped reading from a short file.
        const Lecture_ADIF arrete =
            Lit_ADI(gros, [](qint64 fait, qint64) { return fait < 1000000; });
        QVERIFY(arrete.interrompue);
        QVERIFY(arrete.records.size() < 40000);
    }

    // Files written by two ADIF packages of other authors (tests/adif/outils).
    void fichiers_d_autres_logiciels_data() {
        QTest::addColumn<QByteArray>("fichier");
        QTest::newRow("adif-parser-ts") << QByteArray("adif_parser_ts.adi");
        QTest::newRow("tcadif") << QByteArray("tcadif.adi");
    }
    void fichiers_d_autres_logiciels() {
        QFETCH(QByteArray, fichier);
        const Lecture_ADIF l = Lit_ADIF(Fixture(fichier.constData()));
        QCOMPARE(l.faute_fichier, QString());
        // Both fixtures hold the same seven contacts, so one table of expected values serves for
        // the two files.
        QCOMPARE(l.records.size(), 7);
        QCOMPARE(l.Nombre_Fautes(), 0);
        // The record index counts from 0; the failure message adds 1 to match numero.
        const struct {
            int record;
            const char* nom;
            const char* valeur;
        } attendus[] = {
            {0, "CALL", "IK2ABC"},
            {0, "NAME", "Mario"},
            {0, "SIG_INFO", "4783"},
            {0, "QSL_RCVD", "Y"},
            {1, "FREQ", "7.074"},
            {1, "SUBMODE", "FT4"},
            {1, "TIME_ON", "235930"},
            {1, "RST_RCVD", "-12"},
            {2, "QTH", "Forli"},
            {2, "COMMENT", "tnx qso"},
            {3, "COMMENT", "Citta di Castello"},
            {4, "STATE", "PA"},
            {4, "SUBMODE", "PSK31"},
            {5, "QTH", "4783"},
            {6, "SUBMODE", "OLIVIA 8/250"},
            {6, "QSO_DATE", "20110316"},
        };
        for (const auto& a : attendus)
            QVERIFY2(l.records.at(a.record).Valeur(a.nom) == QByteArrayView(a.valeur),
                     qPrintable(QStringLiteral("record %1 %2").arg(a.record + 1).arg(a.nom)));
        // This contact gives its FREQ, 7.074, but no BAND. The reader does not work the band out
        // from the frequency: it reports only what the file holds.
        QCOMPARE(l.records.at(1).Valeur("BAND"), QByteArrayView());
        // Values keep the case of the file, so the band is put in small letters before it is
        // compared.
        QCOMPARE(l.records.at(5).Valeur("BAND").toByteArray().toLower(), QByteArray("70cm"));
    }
};

QEL_TEST(Test_Lecture_ADIF)
#include "test_lecture_adif.moc"
