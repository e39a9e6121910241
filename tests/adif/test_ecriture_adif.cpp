// The ADIF record and file written from log lines.
#include "adif/ecriture_adif.h"
#include "commun/registre.h"
#include "log/parametres.h"
#include "platform/lignes_log.h"
#include "reports/journal_test.h"

#include <QStringDecoder>
#include <QTest>

namespace {
// The file written the plain way, line by line: the program's writer, which
// builds it in large pieces, must give the same bytes.
QList<QByteArray> Fichier_ADIF(const QString& indicatif_affiche, const QList<QByteArray>& log) {
    QList<QByteArray> r;
    // Six lines stand before the records: title, blank, version line, two blanks and <eoh>.
    // lignes_blanches_omises counts on that number, so a change to the header here changes its
    // expected size too.
    r.reserve(log.size() + 6);
    r.append("Exportation du log de la station " + Vers_ASCII(indicatif_affiche.toLatin1()) +
             " au format ADIF");
    r.append(QByteArray());
    // The version is trimmed before it is measured, because the number in <programversion:n> must
    // count exactly the bytes that follow the tag. The readable text earlier on the line keeps the
    // revision untrimmed.
    const QByteArray version = Revision_Programme.trimmed().toLatin1();
    r.append("Fichier produit par QEL_VKR Revision " + Revision_Programme.toLatin1() +
             " <adif_ver:5>3.1.4 <programid:7>QEL_VKR <programversion:" +
             QByteArray::number(version.size()) + ">" + version);
    r.append(QByteArray());
    r.append(QByteArray());
    r.append("<eoh>");
    for (const QByteArray& l : log)
        if (!l.trimmed().isEmpty()) // the first-run line would give a record with no call
            r.append(ADIF_SP(l, indicatif_affiche));
    return r;
}

// Every line, the last one included, ends in CR LF. This is the reference that fichier_par_pieces
// compares with the pieces joined together.
QByteArray Octets_Simples(const QString& indicatif, const QList<QByteArray>& log) {
    QByteArray r;
    for (const QByteArray& l : Fichier_ADIF(indicatif, log))
        r += l + "\r\n";
    return r;
}

// Joins the pieces that Ecrit_ADIF hands out. The callback answers true to ask for the next piece;
// piece_refusee covers the answer false.
QByteArray Octets_ADIF(const QString& indicatif, const Lignes_Log& log) {
    QByteArray r;
    Ecrit_ADIF(indicatif, log, [&r](const QByteArray& p) {
        r += p;
        return true;
    });
    return r;
}
} // namespace

namespace {
// The base log line that the tests alter one field at a time. The date is day/month/year, so
// 12/05/07 is written 20070512. The reference 4783 comes out in both qth and sig_info, the town
// MILANO in comment, and the empty first name as <name:0>.
QSO_Test Exemple() {
    return {"IK2ABC", "MI", "",   "4783",   "12/05/07", "12:48", "SSB",
            "14 Mhz", "59", "59", "MILANO", false,      "LO"};
}

// The value of one field of a record, found by its tag.
QByteArray Valeur(const QByteArray& record, const QByteArray& balise) {
    // The "<" and the ":" belong to the search: without them "mode" would also be found inside
    // "<submode:". The search minds case, so the tag is given as the writer spells it.
    const qsizetype i = record.indexOf("<" + balise + ":");
    // The word "absent" tells a missing field from one written with length 0, which gives an empty
    // value.
    if (i < 0)
        return "absent";
    // In "<mode:3>SSB" with i = 0, the colon is at 5 and ">" at 7. The digits between them give n
    // = 3, and the value is the 3 bytes from position 8. The announced length decides where the
    // value ends, so a wrong length shows up as a wrong value.
    const qsizetype deux_points = i + balise.size() + 1;
    const qsizetype fin = record.indexOf('>', deux_points);
    const int n = record.mid(deux_points + 1, fin - deux_points - 1).toInt();
    return record.mid(fin + 1, n);
}
} // namespace

// Qt Test pairs slots by name: bandes_data fills the table, then bandes runs once per row and
// reads it with QFETCH. The column names and types must match on both sides.
class Test_Ecriture_ADIF : public QObject {
    Q_OBJECT

private slots:
    void record_de_l_exemple() {
        // The record is compared whole, which fixes the order of the fields, the single space
        // after each one and the case of each tag. Other tests rely on that order when they look
        // for a field together with its neighbour.
        QCOMPARE(ADIF_SP(Exemple().Ligne(), "F4ABC"),
                 QByteArray("<call:6>IK2ABC <name:0> <band:3>20m <mode:3>SSB "
                            "<qso_date:8>20070512 <time_on:4>1248 <rst_rcvd:2>59 <rst_sent:2>59 "
                            "<qth:4>4783 <comment:6>MILANO <QSL_RCVD:1>N "
                            "<station_callsign:5>F4ABC <sig:3>VKR <sig_info:4>4783 <state:2>MI "
                            "<eor>"));
        // The same line with a first name and the QSL received: the name's length goes from 0 to 5
        // and QSL_RCVD from N to Y.
        QSO_Test q = Exemple();
        q.prenom = "MARIO";
        q.qsl = true;
        const QByteArray r = ADIF_SP(q.Ligne(), "F4ABC");
        QVERIFY(r.contains(" <name:5>MARIO <band:3>20m "));
        QVERIFY(r.contains(" <comment:6>MILANO <QSL_RCVD:1>Y <station_callsign:"));
    }

    void bandes_data() {
        QTest::addColumn<QByteArray>("bande");
        QTest::addColumn<QByteArray>("adif");
        // This array and the labels below are paired by position, and the loop's 12 is the size of
        // both. A band added to one must be added to the other and to the loop.
        const char* attendu[] = {"160m", "80m", "40m", "30m", "20m", "17m",
                                 "15m",  "12m", "10m", "6m",  "2m",  "70cm"};
        const QByteArray etiquettes[] = {"1.8 Mhz", "3.5 Mhz", "7.0 Mhz", "10 Mhz",
                                         "14 Mhz",  "18 Mhz",  "21 Mhz",  "24 Mhz",
                                         "28 Mhz",  "50 Mhz",  "144 Mhz", "432 Mhz"};
        for (int i = 0; i < 12; ++i)
            QTest::newRow(etiquettes[i].constData()) << etiquettes[i] << QByteArray(attendu[i]);
        // A label matches only in its exact spelling. "15 Mhz" and "14 MHZ" are no labels, so the
        // band field stays in the record but empty, as <band:0>.
        QTest::newRow("tapee a la main") << QByteArray("15 Mhz") << QByteArray();
        QTest::newRow("casse differente") << QByteArray("14 MHZ") << QByteArray();
    }
    void bandes() {
        QFETCH(QByteArray, bande);
        QFETCH(QByteArray, adif);
        QSO_Test q = Exemple();
        q.bande = bande;
        const QByteArray r = ADIF_SP(q.Ligne(), "F4ABC");
        // The tag that follows is part of the text searched for, so a value longer than its
        // announced length fails too.
        QVERIFY2(r.contains(" <band:" + QByteArray::number(adif.size()) + ">" + adif + " <mode:"),
                 r.constData());
    }

    void modes_data() {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QByteArray>("adif");
        QTest::newRow("SSB") << QByteArray("SSB") << QByteArray("SSB");
        QTest::newRow("CW") << QByteArray("CW") << QByteArray("CW");
        QTest::newRow("FM") << QByteArray("FM") << QByteArray("FM");
        // TTY is renamed to RTTY. A mode typed by hand, such as AM below, goes through unchanged.
        QTest::newRow("TTY") << QByteArray("TTY") << QByteArray("RTTY");
        QTest::newRow("PSK") << QByteArray("PSK") << QByteArray("PSK");
        QTest::newRow("tape a la main") << QByteArray("AM") << QByteArray("AM");
        QTest::newRow("FT8") << QByteArray("FT8") << QByteArray("FT8");
        // ADIF files FT4 under MFSK, so the record holds mode MFSK and submode FT4. FT8 is a mode
        // of its own and gets no submode.
        QTest::newRow("FT4") << QByteArray("FT4") << QByteArray("MFSK");
    }
    void modes() {
        QFETCH(QByteArray, mode);
        QFETCH(QByteArray, adif);
        QSO_Test q = Exemple();
        q.mode = mode;
        QCOMPARE(Valeur(ADIF_SP(q.Ligne(), "F4ABC"), "mode"), adif);
        // Valeur reads the length but does not report it; this checks the digits as written, for
        // instance <mode:4> for MFSK.
        QVERIFY(
            ADIF_SP(q.Ligne(), "F4ABC").contains("<mode:" + QByteArray::number(adif.size()) + ">"));
        // Only a mode that ADIF files under a family has a SUBMODE.
        QCOMPARE(Valeur(ADIF_SP(q.Ligne(), "F4ABC"), "submode"),
                 QByteArray(adif == "MFSK" ? mode : "absent"));
    }

    void siecle_data() {
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<QByteArray>("adif");
        QTest::newRow("99") << QByteArray("31/12/99") << QByteArray("19991231");
        // The two-digit year turns at 50: 50 to 99 are 19xx and 00 to 49 are 20xx. These two rows
        // sit on either side of the turn, 1950 and 2049.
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
        QVERIFY(ADIF_SP(q.Ligne(), "F4ABC").contains(" <qso_date:8>" + adif + " <time_on:4>1248 "));
    }

    // Each length counts the bytes written, after the accent is dropped.
    void mairie_accentuee_en_ascii() {
        QSO_Test q = Exemple();
        q.nom = "FORL\xCC";
        q.prenom = "NICOL\xD2";
        const QByteArray r = ADIF_SP(q.Ligne(), "F4ABC");
        QVERIFY2(r.contains(" <comment:5>FORLI <QSL_RCVD:1>N <station_"), r.constData());
        QVERIFY(r.contains(" <name:6>NICOLO <band:"));
        // None of these four signs is a letter plus an accent, so each becomes one "?". "?UVRE ? ?
        // ?" is 11 bytes, the length expected.
        q.nom = "\x8C"
                "UVRE \xDF \x80 \xE6";
        QVERIFY(ADIF_SP(q.Ligne(), "F4ABC").contains(" <comment:11>?UVRE ? ? ? <QSL_RCVD:"));
        // Both bounds are needed, as char may be signed or not: a byte of 0x80 or more is negative
        // in the first case and fails the lower bound, and fails the upper one in the second.
        for (const char c : ADIF_SP(q.Ligne(), "F4ABC"))
            QVERIFY(c >= 0x20 && c < 0x7F);
    }

    // The accent table agrees with Unicode: a letter that decomposes into an
    // ASCII letter and marks keeps that letter, anything else is "?".
    void table_des_accents() {
        QStringDecoder decodeur("windows-1252");
        // All 256 byte values are tried, so the control bytes and those with no accented letter
        // are covered as well.
        for (int b = 0; b < 256; ++b) {
            const QByteArray octet(1, static_cast<char>(b));
            const QString c = decodeur.decode(octet);
            char attendu = '?';
            if (b >= 0x20 && b < 0x7F) {
                attendu = static_cast<char>(b);
            } else if (c.size() == 1 && c.at(0).decompositionTag() == QChar::Canonical) {
                // The byte 0xC9 decodes to E with an acute accent, which decomposes into E and a
                // mark, so E is expected. Only canonical decompositions count: the raised "a" at
                // 0xAA has another kind and stays "?".
                const QChar base = c.at(0).decomposition().at(0);
                if (base.unicode() < 0x80 && base.isLetter())
                    attendu = static_cast<char>(base.unicode());
            }
            QVERIFY2(Vers_ASCII(octet) == QByteArray(1, attendu),
                     qPrintable(QString::number(b, 16)));
        }
    }

    // The town hall for other loggers: STATE only for one of the 110 codes.
    void champs_ajoutes_data() {
        QTest::addColumn<QByteArray>("province");
        QTest::addColumn<QByteArray>("ref");
        QTest::addColumn<QByteArray>("fin");
        QTest::newRow("code connu") << QByteArray("MI") << QByteArray("4783")
                                    << QByteArray(" <sig_info:4>4783 <state:2>MI <eor>");
        QTest::newRow("code en minuscules") << QByteArray("mi") << QByteArray("4783")
                                            << QByteArray(" <sig_info:4>4783 <state:2>MI <eor>");
        // An unknown province leaves the STATE field out altogether, unlike an unknown band, which
        // keeps an empty field.
        QTest::newRow("tape a la main")
            << QByteArray("XYZ") << QByteArray("9999") << QByteArray(" <sig_info:4>9999 <eor>");
        QTest::newRow("sans province")
            << QByteArray("") << QByteArray("12") << QByteArray(" <sig_info:2>12 <eor>");
    }
    void champs_ajoutes() {
        QFETCH(QByteArray, province);
        QFETCH(QByteArray, ref);
        QFETCH(QByteArray, fin);
        QSO_Test q = Exemple();
        q.province = province;
        q.ref = ref;
        const QByteArray r = ADIF_SP(q.Ligne(), QStringLiteral("F4ABC/P"));
        // endsWith fixes the tail up to <eor>, so nothing can slip in between the reference, the
        // optional STATE and the end. F4ABC/P counts 7 bytes, the slash included.
        QVERIFY2(r.endsWith(" <QSL_RCVD:1>N <station_callsign:7>F4ABC/P <sig:3>VKR" + fin),
                 r.constData());
    }

    // The blank first-run line, empty or all spaces, gives no record.
    void lignes_blanches_omises() {
        const QList<QByteArray> log{QByteArray(), Exemple().Ligne(), QByteArray(142, ' ')};
        const QList<QByteArray> f = Fichier_ADIF(QStringLiteral("F4ABC"), log);
        QCOMPARE(f.size(), 6 + 1);
        QCOMPARE(f.last(), ADIF_SP(Exemple().Ligne(), "F4ABC"));
    }

    // The whole file in one buffer matches the records one by one, with
    // lines much longer than a log line in between (the buffer must grow
    // mid-file) and blanks other than spaces around a field.
    void fichier_entier_avec_lignes_longues() {
        QSO_Test q = Exemple();
        // Tabs would become "?" if they reached Vers_ASCII. The last check expects plain MARIO, so
        // the field is trimmed of them first.
        q.prenom = "\tMARIO\t";
        QList<QByteArray> log;
        for (int i = 0; i < 50; ++i)
            log.append(Exemple().Ligne());
        log.append(q.Ligne());
        log.append(Exemple().Ligne() + QByteArray(5000, '\xe9'));
        // A line cut short after three bytes: the fields beyond its end do not exist, and both
        // ways of writing must still agree.
        log.append("IK1");
        // The lengths run from 300 to 2143 bytes in steps of 97.
        for (int i = 0; i < 20; ++i)
            log.append(QByteArray(300 + i * 97, 'x'));
        log.append(Exemple().Ligne());
        QByteArray octets;
        for (const QByteArray& l : log)
            octets += l + "\r\n";
        QByteArray attendu;
        for (const QByteArray& l : Fichier_ADIF(QStringLiteral("F4ABC"), log))
            attendu += l + "\r\n";
        const QByteArray fichier = Octets_ADIF(QStringLiteral("F4ABC"), Lignes_Log(octets));
        // The sizes are compared first, so a failure gives two numbers before the bytes themselves
        // are checked.
        QCOMPARE(fichier.size(), attendu.size());
        QVERIFY(fichier == attendu);
        QCOMPARE(Valeur(ADIF_SP(q.Ligne(), "F4ABC"), "name"), QByteArray("MARIO"));
    }

    // Handed in pieces, the file is the same bytes, whatever the log's size.
    void fichier_par_pieces_data() {
        QTest::addColumn<int>("lignes");
        QTest::addColumn<int>("longues");
        QTest::newRow("log vide") << 0 << 0;
        QTest::newRow("une piece") << 3 << 0;
        QTest::newRow("plusieurs pieces") << 12000 << 0;
        QTest::newRow("lignes longues") << 200 << 400;
    }
    void fichier_par_pieces() {
        QFETCH(int, lignes);
        QFETCH(int, longues);
        QByteArray octets;
        for (int i = 0; i < lignes; ++i) {
            QSO_Test q = Exemple();
            // Each line has its own call, so a piece lost, repeated or out of order changes the
            // bytes.
            q.indicatif = "IK" + QByteArray::number(i);
            octets += q.Ligne() + "\r\n";
        }
        for (int i = 0; i < longues; ++i)
            octets += Exemple().Ligne() + QByteArray(9000, 'x') + "\r\n";
        const Lignes_Log log(octets);
        QByteArray joint;
        int pieces = 0;
        QVERIFY(Ecrit_ADIF(QStringLiteral("F4ABC"), log, [&](const QByteArray& p) {
            joint += p;
            ++pieces;
            return true;
        }));
        // The reference takes the lines as Lignes_Log splits them, so the two sides differ only in
        // how the file is built.
        QList<QByteArray> lignes_log;
        for (const QByteArrayView l : log)
            lignes_log.append(l.toByteArray());
        QCOMPARE(joint, Octets_Simples(QStringLiteral("F4ABC"), lignes_log));
        // The division rounds down and the rest makes one more piece: a file two and a half pieces
        // long takes 2 + 1 = 3 calls. An empty log still has its header to hand over.
        QCOMPARE(pieces, int(joint.size() / Taille_Piece_ADIF) + 1);
    }

    // A piece that cannot be written stops the making at once.
    void piece_refusee() {
        QByteArray octets;
        for (int i = 0; i < 12000; ++i)
            octets += Exemple().Ligne() + "\r\n";
        int appels = 0;
        // The first call answers true (1 < 2) and the second false. Ecrit_ADIF must then return
        // false without a third call, hence exactly 2.
        QVERIFY(!Ecrit_ADIF(QStringLiteral("F4ABC"), Lignes_Log(octets),
                            [&](const QByteArray&) { return ++appels < 2; }));
        QCOMPARE(appels, 2);
    }
};

QEL_TEST(Test_Ecriture_ADIF)
#include "test_ecriture_adif.moc"
