/*
 * Checks that one log line becomes one ADIF record, byte for byte, and that a whole log becomes an
 * export file. The record tests build a QSO, change a field or two and pass its line to ADIF_SP;
 * the file tests put a log in a Monde, call Exporte_ADIF on its context, then read back the file,
 * the messages and the folder. The world is made anew before each test, so failures set in one do
 * not reach the next. Files must be in place before a failure is switched on, and both before the
 * export runs.
 */
#include "commun/monde.h"
#include "commun/registre.h"
#include "journal_test.h"
#include "platform/liste_principale.h"
#include "reports/adif.h"
#include "reports/ouverture_rapports.h"

#include <QLabel>
#include <QStringDecoder>
#include <QTest>

namespace {
// Six lines, each ended by CR LF, with the eoh tag on the last; the journal test counts on this to
// find the first record at index 6. The number in a tag is the length of the text after it:
// QEL_VKR gives 7 and 1.0.0 gives 5, so a change to either text must change its number too.
const QByteArray Entete =
    "Exportation du log de la station F4ABC au format ADIF\r\n"
    "\r\n"
    "Fichier produit par QEL_VKR Revision  1.0.0 <adif_ver:5>3.1.4 <programid:7>QEL_VKR "
    "<programversion:5>1.0.0\r\n"
    "\r\n"
    "\r\n"
    "<eoh>\r\n";

// The empty first name and the false QSL make the base record cover a zero-length field and the
// answer N before a test changes anything.
QSO_Test Exemple() {
    return {"IK2ABC", "MI", "",   "4783",   "12/05/07", "12:48", "SSB",
            "14 Mhz", "59", "59", "MILANO", false,      "LO"};
}

// The value of one field of a record, found by its tag.
QByteArray Valeur(const QByteArray& record, const QByteArray& balise) {
    // The opening bracket and the colon are part of the search, so a tag that is only the start of
    // a longer one does not match.
    const qsizetype i = record.indexOf("<" + balise + ":");
    // A missing tag must differ from a field of length 0, which gives an empty value.
    if (i < 0)
        return "absent";
    // For mode in "<mode:3>SSB", i is 0, the colon is at 5 and the closing bracket at 7; the one
    // character between them gives n = 3, and the value is the three bytes from 8. The declared
    // length decides where the value ends, so a wrong length gives a wrong value.
    const qsizetype deux_points = i + balise.size() + 1;
    const qsizetype fin = record.indexOf('>', deux_points);
    const int n = record.mid(deux_points + 1, fin - deux_points - 1).toInt();
    return record.mid(fin + 1, n);
}
} // namespace

class Test_ADIF : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;

private slots:
    // Qt Test calls this before each test function and again before each data row, so every row
    // gets its own world.
    void init() {
        m = std::make_unique<Monde>();
        m->Station("F4ABC");
    }

    void record_de_l_exemple() {
        // The whole record is compared, which fixes the order of the fields and the single space
        // after each. The log's day/month/year becomes year, month, day, and 12:48 loses its
        // colon.
        QCOMPARE(ADIF_SP(Exemple().Ligne()),
                 QByteArray("<call:6>IK2ABC <name:0> <band:3>20m <mode:3>SSB "
                            "<qso_date:8>20070512 <time_on:4>1248 <rst_rcvd:2>59 <rst_sent:2>59 "
                            "<qth:4>4783 <comment:6>MILANO <QSL_RCVD:1>N <eor>"));
        QSO_Test q = Exemple();
        q.prenom = "MARIO";
        q.qsl = true;
        const QByteArray r = ADIF_SP(q.Ligne());
        QVERIFY(r.contains(" <name:5>MARIO <band:3>20m "));
        QVERIFY(r.endsWith(" <comment:6>MILANO <QSL_RCVD:1>Y <eor>"));
    }

    void bandes_data() {
        QTest::addColumn<QByteArray>("bande");
        QTest::addColumn<QByteArray>("adif");
        // The two arrays go together by index: the label at i in the log must give the ADIF band
        // at i. A new band needs an entry at the same place in both, and a higher loop limit.
        const char* attendu[] = {"160m", "80m", "40m", "30m", "20m", "17m",
                                 "15m",  "12m", "10m", "6m",  "2m",  "70cm"};
        const QByteArray etiquettes[] = {"1.8 Mhz", "3.5 Mhz", "7.0 Mhz", "10 Mhz",
                                         "14 Mhz",  "18 Mhz",  "21 Mhz",  "24 Mhz",
                                         "28 Mhz",  "50 Mhz",  "144 Mhz", "432 Mhz"};
        for (int i = 0; i < 12; ++i)
            QTest::newRow(etiquettes[i].constData()) << etiquettes[i] << QByteArray(attendu[i]);
        // Labels must match exactly. An unknown frequency, or a known one in another case, gives
        // an empty band and not a guess.
        QTest::newRow("tapee a la main") << QByteArray("15 Mhz") << QByteArray();
        QTest::newRow("casse differente") << QByteArray("14 MHZ") << QByteArray();
    }
    void bandes() {
        QFETCH(QByteArray, bande);
        QFETCH(QByteArray, adif);
        QSO_Test q = Exemple();
        q.bande = bande;
        const QByteArray r = ADIF_SP(q.Ligne());
        // The next tag is part of the search, so nothing may follow the value. For an empty band
        // the text sought is " <band:0> <mode:".
        QVERIFY2(r.contains(" <band:" + QByteArray::number(adif.size()) + ">" + adif + " <mode:"),
                 r.constData());
    }

    void modes_data() {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QByteArray>("adif");
        QTest::newRow("SSB") << QByteArray("SSB") << QByteArray("SSB");
        QTest::newRow("CW") << QByteArray("CW") << QByteArray("CW");
        QTest::newRow("FM") << QByteArray("FM") << QByteArray("FM");
        // TTY is the one mode here that is renamed, and its length grows from 3 to 4. Modes
        // outside the program's own spelling, such as AM, pass through unchanged.
        QTest::newRow("TTY") << QByteArray("TTY") << QByteArray("RTTY");
        QTest::newRow("PSK") << QByteArray("PSK") << QByteArray("PSK");
        QTest::newRow("tape a la main") << QByteArray("AM") << QByteArray("AM");
    }
    void modes() {
        QFETCH(QByteArray, mode);
        QFETCH(QByteArray, adif);
        QSO_Test q = Exemple();
        q.mode = mode;
        QCOMPARE(Valeur(ADIF_SP(q.Ligne()), "mode"), adif);
        QVERIFY(ADIF_SP(q.Ligne()).contains("<mode:" + QByteArray::number(adif.size()) + ">"));
    }

    void siecle_data() {
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<QByteArray>("adif");
        QTest::newRow("99") << QByteArray("31/12/99") << QByteArray("19991231");
        // The log keeps two digits of the year, and these two rows hold the limit: 50 and above
        // belong to 19xx, 49 and below to 20xx.
        QTest::newRow("50") << QByteArray("01/02/50") << QByteArray("19500201");
        QTest::newRow("49") << QByteArray("01/02/49") << QByteArray("20490201");
        QTest::newRow("00") << QByteArray("01/01/00") << QByteArray("20000101");
        QTest::newRow("07") << QByteArray("12/05/07") << QByteArray("20070512");
    }
    void siecle() {
        QFETCH(QByteArray, date);
        QFETCH(QByteArray, adif);
        QSO_Test q = Exemple();
        q.date = date;
        QVERIFY(ADIF_SP(q.Ligne()).contains(" <qso_date:8>" + adif + " <time_on:4>1248 "));
    }

    // Each length counts the bytes written, after the accent is dropped.
    void mairie_accentuee_en_ascii() {
        QSO_Test q = Exemple();
        q.nom = "FORL\xCC";
        q.prenom = "NICOL\xD2";
        const QByteArray r = ADIF_SP(q.Ligne());
        QVERIFY2(r.contains(" <comment:5>FORLI <QSL_RCVD:1>N <eor>"), r.constData());
        QVERIFY(r.contains(" <name:6>NICOLO <band:"));
        // A ligature, the sharp s and the euro sign have no single base letter, so each becomes
        // one question mark. The result is 5 + 2 + 2 + 2 = 11 bytes, as long as the input.
        q.nom = "\x8C"
                "UVRE \xDF \x80 \xE6";
        QVERIFY(ADIF_SP(q.Ligne()).contains(" <comment:11>?UVRE ? ? ? <QSL_RCVD:"));
        // Holds whether char is signed or not: a byte of 0x80 or more is negative and fails the
        // first test, or large and fails the second. Control bytes fail too, so a record can't
        // contain a line break.
        for (const char c : ADIF_SP(q.Ligne()))
            QVERIFY(c >= 0x20 && c < 0x7F);
    }

    // The accent table agrees with Unicode: a letter that decomposes into an
    // ASCII letter and marks keeps that letter, anything else is "?".
    void table_des_accents() {
        QStringDecoder decodeur("windows-1252");
        // All 256 byte values are tried, so a change to one entry of the table can't go unseen.
        for (int b = 0; b < 256; ++b) {
            const QByteArray octet(1, static_cast<char>(b));
            const QString c = decodeur.decode(octet);
            char attendu = '?';
            if (b >= 0x20 && b < 0x7F) {
                // Printable ASCII must come out as it went in; control bytes and 7F keep the
                // question mark set above.
                attendu = static_cast<char>(b);
            } else if (c.size() == 1 && c.at(0).decompositionTag() == QChar::Canonical) {
                // Only canonical decompositions count. C9 splits into E and an acute accent and
                // gives E, while AA, the raised a, has a compatibility decomposition and stays a
                // question mark.
                const QChar base = c.at(0).decomposition().at(0);
                if (base.unicode() < 0x80 && base.isLetter())
                    attendu = static_cast<char>(base.unicode());
            }
            QVERIFY2(Vers_ASCII(octet) == QByteArray(1, attendu),
                     qPrintable(QString::number(b, 16)));
        }
    }

    void ligne_vide_donne_un_record() {
        // Even with no year to read, the century is written, so the date is 20 with length 2. All
        // other fields are empty, except the QSL, which falls back to N.
        QCOMPARE(ADIF_SP(QByteArray()),
                 QByteArray("<call:0> <name:0> <band:0> <mode:0> <qso_date:2>20 <time_on:0> "
                            "<rst_rcvd:0> <rst_sent:0> <qth:0> <comment:0> <QSL_RCVD:1>N <eor>"));
    }

    void export_du_log_vide() {
        m->Ecrit_Log({});
        Exporte_ADIF(m->ctx);
        QCOMPARE(m->Lit_Fichier("F4ABC_VKR.adi"), Entete);
        QCOMPARE(m->messages.textes,
                 QStringList{"Le fichier a été enregistré sous le nom : F4ABC_VKR.adi"});
        // The exact list of files also proves that no temporary file stays behind after a success.
        QCOMPARE(m->Fichiers_Presents(), (QStringList{"F4ABC_VKR.adi", "F4ABC_VKR.log"}));
    }

    void export_du_journal_de_douze() {
        m->Ecrit_Log(Journal_Douze());
        Exporte_ADIF(m->ctx);
        const QList<QByteArray> l = Decoupe_Lignes(m->Lit_Fichier("F4ABC_VKR.adi"));
        QCOMPARE(l.size(), 6 + 12);
        QCOMPARE(Joint_Lignes(l.mid(0, 6)), Entete);
        // Comparing with ADIF_SP proves the order and that no line is lost; the two records
        // written out below fix the bytes themselves.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(l.at(6 + i), ADIF_SP(Journal_Douze().at(i)));
        // The reports differ here, 599 received and 579 sent, so swapping the two fields would
        // show. The zeros at the front of 0815 and 0012 must stay.
        QCOMPARE(l.at(6), QByteArray("<call:5>I1ABC <name:6>GIANNI <band:4>160m <mode:2>CW "
                                     "<qso_date:8>19990101 <time_on:4>0815 <rst_rcvd:3>599 "
                                     "<rst_sent:3>579 <qth:4>0012 <comment:6>TORINO "
                                     "<QSL_RCVD:1>Y <eor>"));
        QCOMPARE(l.at(8), QByteArray("<call:6>IZ4AAA <name:4>LUCA <band:3>40m <mode:3>SSB "
                                     "<qso_date:8>20000101 <time_on:4>0000 <rst_rcvd:2>59 "
                                     "<rst_sent:2>59 <qth:4>2001 <comment:5>FORLI "
                                     "<QSL_RCVD:1>Y <eor>"));
        Garde_Sortie(m->Chemin("F4ABC_VKR.adi"));
        Garde_Sortie(m->ctx.Chemin_Log());
    }

    // The first header line shows the callsign as the main window does.
    void indicatif_affiche() {
        // The main list as the export sees it: only the callsign matters here.
        struct Principale final : Liste_Principale {
            int Nombre_Lignes() const override { return 0; }
            QString Ligne(int) const override { return {}; }
            void Selectionne_Ligne(int) override {}
            QString Ligne_Selectionnee() const override { return {}; }
            void Charge_Liste_QSO() override {}
            void Change_Station(const QString&) override {}
            QString Indicatif_Affiche() const override { return QStringLiteral("F4ABC/P"); }
        } principale;
        m->ctx.liste = &principale;
        // The file is named after the station, F4ABC_P, while the header takes the text shown by
        // the list, F4ABC/P; the slash could not be part of a file name.
        m->Station("F4ABC_P");
        m->Ecrit_Log({Exemple().Ligne()});
        Exporte_ADIF(m->ctx);
        const QByteArray f = m->Lit_Fichier("F4ABC_P_VKR.adi");
        QVERIFY(f.startsWith("Exportation du log de la station F4ABC/P au format ADIF\r\n"));
        QCOMPARE(m->messages.Dernier(),
                 QStringLiteral("Le fichier a été enregistré sous le nom : F4ABC_P_VKR.adi"));
        m->ctx.fenetre_principale = nullptr;
    }

    // The number picks the step that fails: 0 leaves the log unwritten, 1 breaks reading, 2
    // writing and 3 renaming.
    void echecs_data() {
        QTest::addColumn<int>("panne");
        QTest::addColumn<QString>("debut_message");
        QTest::newRow("log absent") << 0 << "Le fichier log F4ABC_VKR.log est introuvable.";
        QTest::newRow("log illisible") << 1 << "Impossible de lire le fichier log F4ABC_VKR.log.";
        QTest::newRow("disque plein")
            << 2 << "Impossible de mettre à jour le fichier F4ABC_VKR.adi";
        QTest::newRow("renommage") << 3 << "Impossible de mettre à jour le fichier F4ABC_VKR.adi";
    }
    // The earlier export stays whole, no temporary file is left, the user is told.
    void echecs() {
        QFETCH(int, panne);
        QFETCH(QString, debut_message);
        // The OLD1 record occurs in no log used here, so finding these bytes again proves that the
        // earlier file was not replaced.
        const QByteArray ancien = Entete + "<call:4>OLD1 <eor>\r\n";
        m->Ecrit_Fichier("F4ABC_VKR.adi", ancien);
        if (panne != 0)
            m->Ecrit_Log(Journal_Douze());
        m->fichiers.panne_lecture = panne == 1;
        m->fichiers.panne_ecriture = panne == 2;
        m->fichiers.panne_renommage = panne == 3;
        Exporte_ADIF(m->ctx);
        // Exactly one message: a failure must not be followed by the text that announces a saved
        // file.
        QCOMPARE(m->messages.textes.size(), 1);
        QVERIFY2(m->messages.Dernier().startsWith(debut_message),
                 qPrintable(m->messages.Dernier()));
        QCOMPARE(m->Lit_Fichier("F4ABC_VKR.adi"), ancien);
        QVERIFY(!m->Fichiers_Presents().contains("Temporaire_Export.txt"));
    }
};

QEL_TEST(Test_ADIF)
#include "test_adif.moc"
