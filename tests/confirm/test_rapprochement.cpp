/*
 * Checks how confirmations returned by LoTW and eQSL are read and paired with the contacts of a
 * log, from literal bytes and one sample report. In the pairing test, a small ADIF record goes
 * through Lit_Confirmations, the result goes with the log lines to Rapproche, and the state and
 * the ranks of the lines found are compared. Further tests cover the semicolon-separated lines
 * that keep confirmations and uploads, the choice of contacts still to send, and the parsing of
 * the services' replies. The tests share the constant log line Contact and no changing state, so
 * they do not depend on their order.
 */
#include "commun/monde.h"
#include "commun/registre.h"
#include "confirm/confirmations.h"
#include "confirm/envois.h"
#include "log/fiche_qso.h"
#include "platform/lignes_log.h"

#include <QTest>

namespace {
// Writes one ADIF field with its length in bytes: CALL with I1AAA gives <CALL:5>I1AAA. An empty
// value gives no field at all, which is how a test leaves out a date or a call.
QByteArray Champ(const char* nom, const QByteArray& v) {
    return v.isEmpty() ? QByteArray()
                       : "<" + QByteArray(nom) + ":" + QByteArray::number(v.size()) + ">" + v;
}

// One confirmation as a service writes it.
QByteArray Record(const QByteArray& call, const QByteArray& bande, const QByteArray& mode,
                  const QByteArray& date, const QByteArray& heure, const QByteArray& sous_mode = {},
                  const QByteArray& freq = {}) {
    // The parameters do not follow the order of the fields: freq comes last in the call but is
    // written before MODE. The QSL date is fixed at 15 December 2026, so it never tells two
    // records apart.
    return Champ("CALL", call) + Champ("BAND", bande) + Champ("FREQ", freq) + Champ("MODE", mode) +
           Champ("SUBMODE", sous_mode) + Champ("QSO_DATE", date) + Champ("TIME_ON", heure) +
           "<QSL_RCVD:1>Y<QSLRDATE:8>20261215<eor>\r\n";
}

// Returns the readable confirmations alone; a test that needs the count of rejected records must
// call Lit_Confirmations itself. The <eoh> put in front closes an empty header.
QList<Confirmation> Lues(const QByteArray& records) {
    return Lit_Confirmations("<eoh>\r\n" + records, Source_Confirmation::LoTW).confirmations;
}

using Rangs = std::vector<int>;
// Reference contact: 1 December 2026 at 14:30, on 14 Mhz in SSB, the last two being defaults of
// Ligne_Test. Times and ranks expected further down are worked out from it.
const QByteArray Contact = Ligne_Test("I1AAA", "0001", "01/12/26", "14:30");
} // namespace
// Lets QTest hold a Rangs in a data column and QFETCH read it back. The macro specialises a Qt
// template, so it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Rangs)

class Test_Rapprochement : public QObject {
    Q_OBJECT
private slots:
    void rapproche_data() {
        QTest::addColumn<QList<QByteArray>>("log");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("etat");
        QTest::addColumn<Rangs>("rangs");
        // The states are held as int to fit the int column; rapproche() casts the result the same
        // way before comparing.
        const int A = Rapprochement::A_Marquer, N = Rapprochement::Non_Appariee,
                  D = Rapprochement::Deja_Marquee, M = Rapprochement::Ambigue;
        const QList<QByteArray> un{Contact};
        QTest::newRow("meme minute")
            << un << Record("I1AAA", "20M", "SSB", "20261201", "1430") << A << Rangs{0};
        // 14:30:59 counts as 14:30, since seconds are dropped and not rounded. The band is in
        // lower case here, and 20m must match like 20M.
        QTest::newRow("secondes ignorees")
            << un << Record("I1AAA", "20m", "SSB", "20261201", "143059") << A << Rangs{0};
        QTest::newRow("29 minutes apres")
            << un << Record("I1AAA", "20M", "SSB", "20261201", "1459") << A << Rangs{0};
        QTest::newRow("29 minutes avant")
            << un << Record("I1AAA", "20M", "SSB", "20261201", "1401") << A << Rangs{0};
        // The window is inclusive: 15:00 minus 14:30 is exactly 30 minutes and still matches,
        // while 15:01 in the next row does not.
        QTest::newRow("30 minutes, la borne")
            << un << Record("I1AAA", "20M", "SSB", "20261201", "1500") << A << Rangs{0};
        QTest::newRow("31 minutes apres")
            << un << Record("I1AAA", "20M", "SSB", "20261201", "1501") << N << Rangs{};
        QTest::newRow("31 minutes avant")
            << un << Record("I1AAA", "20M", "SSB", "20261201", "1359") << N << Rangs{};
        // The clock time is identical but the gap is 24 hours, so comparing times without dates
        // would wrongly match.
        QTest::newRow("autre jour meme heure")
            << un << Record("I1AAA", "20M", "SSB", "20261202", "1430") << N << Rangs{};
        // 23:50 on 31 December to 00:10 on 1 January is 20 minutes. The gap has to be taken over
        // date and time together; minutes of the day alone would give 1430 and 10, far outside the
        // window.
        QTest::newRow("par-dessus minuit")
            << QList<QByteArray>{Ligne_Test("I1AAA", "0001", "31/12/26", "23:50")}
            << Record("I1AAA", "20M", "SSB", "20270101", "0010") << A << Rangs{0};
        QTest::newRow("autre bande")
            << un << Record("I1AAA", "40M", "SSB", "20261201", "1430") << N << Rangs{};
        // With no BAND field, the band comes from the frequency: 14.2 MHz lies in the 20 m band,
        // the log's 14 Mhz.
        QTest::newRow("bande par la frequence")
            << un << Record("I1AAA", {}, "SSB", "20261201", "1430", {}, "14.2") << A << Rangs{0};
        QTest::newRow("USB est de la famille SSB")
            << un << Record("I1AAA", "20M", "USB", "20261201", "1430") << A << Rangs{0};
        QTest::newRow("CW n'est pas SSB")
            << un << Record("I1AAA", "20M", "CW", "20261201", "1430") << N << Rangs{};
        // The log writes TTY where ADIF writes RTTY, so the mode has to be translated before it is
        // compared.
        QTest::newRow("RTTY pour TTY")
            << QList<QByteArray>{Ligne_Test("I1AAA", "0001", "01/12/26", "14:30", false, "MI",
                                            "14 Mhz", "TTY")}
            << Record("I1AAA", "20M", "RTTY", "20261201", "1430") << A << Rangs{0};
        // ADIF files FT4 as a submode of MFSK. The submode must win here, because MFSK alone would
        // not match the log's FT4.
        QTest::newRow("MFSK/FT4 pour FT4")
            << QList<QByteArray>{Ligne_Test("I1AAA", "0001", "01/12/26", "14:30", false, "MI",
                                            "14 Mhz", "FT4")}
            << Record("I1AAA", "20M", "MFSK", "20261201", "1430", "FT4") << A << Rangs{0};
        QTest::newRow("FT8 n'est pas FT4")
            << QList<QByteArray>{Ligne_Test("I1AAA", "0001", "01/12/26", "14:30", false, "MI",
                                            "14 Mhz", "FT4")}
            << Record("I1AAA", "20M", "FT8", "20261201", "1430") << N << Rangs{};
        // The reverse of the FT4 case: the submode PSK31 is more precise than the log, which holds
        // plain PSK, and must still match.
        QTest::newRow("PSK31 pour PSK")
            << QList<QByteArray>{Ligne_Test("I1AAA", "0001", "01/12/26", "14:30", false, "MI",
                                            "14 Mhz", "PSK")}
            << Record("I1AAA", "20M", "PSK", "20261201", "1430", "PSK31") << A << Rangs{0};
        QTest::newRow("indicatif en minuscules")
            << un << Record("i1aaa", "20M", "SSB", "20261201", "1430") << A << Rangs{0};
        QTest::newRow("autre indicatif")
            << un << Record("I1AAB", "20M", "SSB", "20261201", "1430") << N << Rangs{};
        // 14:35 is five minutes from both 14:30 and 14:40. Neither line is preferred: both ranks
        // come back, in log order, with the state Ambigue.
        QTest::newRow("deux contacts a 10 minutes")
            << QList<QByteArray>{Contact, Ligne_Test("I1AAA", "0002", "01/12/26", "14:40")}
            << Record("I1AAA", "20M", "SSB", "20261201", "1435") << M << Rangs{0, 1};
        // 15:10 is 40 minutes from the confirmation, so one candidate remains and the result is
        // not ambiguous.
        QTest::newRow("le second hors de la fenetre")
            << QList<QByteArray>{Contact, Ligne_Test("I1AAA", "0002", "01/12/26", "15:10")}
            << Record("I1AAA", "20M", "SSB", "20261201", "1430") << A << Rangs{0};
        // The fifth argument, true, makes a line that is already marked. Its rank is still
        // returned, with a state that sets it apart from a line left to mark.
        QTest::newRow("deja marque")
            << QList<QByteArray>{Ligne_Test("I1AAA", "0001", "01/12/26", "14:30", true)}
            << Record("I1AAA", "20M", "SSB", "20261201", "1430") << D << Rangs{0};
        // Contact cut to its first 100 bytes stands for a damaged line. It must not match,
        // although the record itself agrees with the contact.
        QTest::newRow("ligne retouchee a la main")
            << QList<QByteArray>{Contact.left(100)}
            << Record("I1AAA", "20M", "SSB", "20261201", "1430") << N << Rangs{};
        // The rank is the position in the log given, counted from 0, so the middle line gives 1.
        QTest::newRow("parmi d'autres stations")
            << QList<QByteArray>{Ligne_Test("I2BBB", "0002", "01/12/26", "14:30"), Contact,
                                 Ligne_Test("I3CCC", "0003", "01/12/26", "14:30")}
            << Record("I1AAA", "20M", "SSB", "20261201", "1430") << A << Rangs{1};
    }
    void rapproche() {
        QFETCH(QList<QByteArray>, log);
        QFETCH(QByteArray, record);
        QFETCH(int, etat);
        QFETCH(Rangs, rangs);
        const QList<Confirmation> c = Lues(record);
        // Stops here if the record was not read, so a parsing failure is not taken for a pairing
        // failure.
        QCOMPARE(c.size(), 1);
        const std::vector<Rapprochement> r = Rapproche(En_Place(log), c);
        // One confirmation in gives one result out, even when nothing matches. The check also has
        // to come before r[0] is used.
        QCOMPARE(r.size(), size_t(1));
        QCOMPARE(int(r[0].etat), etat);
        QCOMPARE(r[0].rangs, rangs);
    }

    void lecture_du_rapport() {
        QFile f(QStringLiteral(QEL_SOURCES "/tests/confirm/donnees/lotw_confirmations.adi"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const Lecture_Confirmations l = Lit_Confirmations(f.readAll(), Source_Confirmation::LoTW);
        QCOMPARE(l.confirmations.size(), 5);
        // The date of the last QSL is kept as the report's text, time included, unlike date_qsl
        // below, which is a QDate.
        QCOMPARE(l.derniere_qsl, QByteArray("2026-12-20 18:04:33"));
        const Confirmation& c = l.confirmations.at(0);
        QCOMPARE(c.indicatif, QByteArray("I1AAA"));
        QCOMPARE(c.bande, QByteArray("14 Mhz"));
        QCOMPARE(c.mode, QByteArray("SSB"));
        QCOMPARE(c.date, QDate(2026, 12, 1));
        // Minutes since midnight: 14 * 60 + 30 = 870.
        QCOMPARE(c.minute, 14 * 60 + 30);
        QCOMPARE(c.date_qsl, QDate(2026, 12, 15));
        // brut keeps the record's own text from its first field on, so fields that are not parsed
        // remain available.
        QVERIFY(c.brut.startsWith("<APP_LoTW_OWNCALL:5>F4ABC"));
        QCOMPARE(l.confirmations.at(4).mode, QByteArray("TTY"));
    }

    // A record that names no contact the log could hold is set aside, not matched.
    void records_illisibles_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("sans date") << Record("I1AAA", "20M", "SSB", {}, "1430");
        // Month 13, day 40: eight digits that look like a date but name no day. The next row does
        // the same for the time with 24:60.
        QTest::newRow("date impossible") << Record("I1AAA", "20M", "SSB", "20261340", "1430");
        QTest::newRow("heure impossible") << Record("I1AAA", "20M", "SSB", "20261201", "2460");
        QTest::newRow("bande inconnue") << Record("I1AAA", "33M", "SSB", "20261201", "1430");
        QTest::newRow("sans indicatif") << Record({}, "20M", "SSB", "20261201", "1430");
        // OLIVIA has six letters. The record is refused rather than matched on a shortened mode.
        QTest::newRow("mode trop long") << Record("I1AAA", "20M", "OLIVIA", "20261201", "1430");
    }
    void records_illisibles() {
        QFETCH(QByteArray, record);
        // A good record follows the bad one, with nothing between <eoh> and the first field. The
        // reader must therefore resume after the rejected record's <eor>: one confirmation read,
        // one set aside.
        const Lecture_Confirmations l =
            Lit_Confirmations("<eoh>" + record + Record("I1AAA", "20M", "SSB", "20261201", "1430"),
                              Source_Confirmation::eQSL);
        QCOMPARE(l.confirmations.size(), 1);
        QCOMPARE(l.illisibles.size(), 1);
        QCOMPARE(l.confirmations.at(0).source, Source_Confirmation::eQSL);
    }

    void fichier_des_confirmations() {
        const QByteArray l =
            Ligne_Confirmation(QStringLiteral("LoTW"), QDate(2026, 12, 15), Contact);
        // Source, QSL date, then call, date, time, band and mode as the log writes them. The line
        // carries no line end; the caller adds it.
        QCOMPARE(l, QByteArray("LoTW;20261215;I1AAA;01/12/26;14:30;14 Mhz;SSB"));
        QCOMPARE(Nom_Fichier_Confirmations(QStringLiteral("F4ABC_P")),
                 QStringLiteral("F4ABC_P_VKR_Confirmations.txt"));
        // Lines mended by hand are skipped; the others read whatever their line ends.
        const QByteArray contenu = l + "\r\nnote a la main\nLoTW;;;;;;\r\n" +
                                   Ligne_Confirmation(QStringLiteral("eQSL"), {}, Contact) + "\n";
        // The content mixes CRLF and LF. "note a la main" has no separators, while "LoTW;;;;;;"
        // has all six but names no contact; both are skipped, which leaves two entries out of four
        // lines.
        const QList<Confirmation_Enregistree> e = Lit_Confirmations_Enregistrees(contenu);
        QCOMPARE(e.size(), 2);
        QCOMPARE(e.at(0).source, QStringLiteral("LoTW"));
        QCOMPARE(e.at(0).date_qsl, QByteArray("20261215"));
        // The key read back from the file must equal the one computed from the log line, since the
        // two are compared to recognise a contact.
        QCOMPARE(e.at(0).cle, Identite_Contact(Contact));
        QCOMPARE(e.at(1).source, QStringLiteral("eQSL"));
        // A null QDate is written as an empty field, and the entry still counts: the QSL date is
        // optional, the contact is not.
        QCOMPARE(e.at(1).date_qsl, QByteArray());
    }

    void a_envoyer() {
        const QList<QByteArray> log{Contact, Ligne_Test("I2BBB", "0002", "01/12/26", "15:00"),
                                    Contact.left(90),
                                    Ligne_Test("I3CCC", "0003", "02/12/26", "10:00")};
        // I2BBB is recorded as sent to LoTW and I1AAA as sent to eQSL. Both services share one
        // text, so the source must filter it.
        const QByteArray envois =
            Ligne_Confirmation(QStringLiteral("LoTW"), {}, log.at(1)) + "\r\n" +
            Ligne_Confirmation(QStringLiteral("eQSL"), {}, log.at(0)) + "\r\n";
        // Rank 1 has gone to LoTW and rank 2 is a line cut to 90 bytes, which is not offered for
        // sending; 0 and 3 remain. The parentheses around Rangs{0, 3} keep the macro from
        // splitting it at the comma.
        QCOMPARE(
            Rangs_A_Envoyer(En_Place(log), Contacts_Envoyes(envois, Source_Confirmation::LoTW)),
            (Rangs{0, 3}));
        QCOMPARE(
            Rangs_A_Envoyer(En_Place(log), Contacts_Envoyes(envois, Source_Confirmation::eQSL)),
            (Rangs{1, 3}));
        // A contact changed since (its time mended) is a new one to send.
        QList<QByteArray> change = log;
        // The time is part of a contact's identity: at 15:05 the line no longer equals the 15:00
        // entry in envois, so rank 1 returns to the list.
        change[1] = Ligne_Test("I2BBB", "0002", "01/12/26", "15:05");
        QCOMPARE(
            Rangs_A_Envoyer(En_Place(change), Contacts_Envoyes(envois, Source_Confirmation::LoTW)),
            (Rangs{0, 1, 3}));
    }

    void reponses_eqsl_envoi_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("refus");
        QTest::addColumn<int>("ajoutes");
        QTest::addColumn<int>("avertissements");
        QTest::newRow("tout ajoute")
            << QByteArray("<BODY>Result: 2 out of 2 records added<BR></BODY>") << true << false << 2
            << 0;
        // A duplicate does not make the upload fail: ok stays true, one record is added and the
        // Warning line is counted apart.
        QTest::newRow("un doublon")
            << QByteArray("Warning: Y=2026 M=12 D=01 I2BBB 40M CW Bad record: Duplicate<BR>\n"
                          "Result: 1 out of 2 records added<BR>")
            << true << false << 1 << 1;
        QTest::newRow("mauvais identifiant")
            << QByteArray("Error: No match on eQSL_User/eQSL_Pswd for date 20261221<BR>") << false
            << true << 0 << 0;
        // An error that does not concern the login must leave refus false, so that a busy server
        // is not reported as a wrong password.
        QTest::newRow("autre erreur")
            << QByteArray("Error: Server busy<BR>") << false << false << 0 << 0;
        QTest::newRow("page sans resultat")
            << QByteArray("<html>maintenance</html>") << false << false << 0 << 0;
    }
    void reponses_eqsl_envoi() {
        QFETCH(QByteArray, page);
        QFETCH(bool, ok);
        QFETCH(bool, refus);
        QFETCH(int, ajoutes);
        QFETCH(int, avertissements);
        const Reponse_Envoi_eQSL r = Lit_Reponse_Envoi_eQSL(page);
        QCOMPARE(r.etat.ok, ok);
        QCOMPARE(r.etat.identifiants_refuses, refus);
        QCOMPARE(r.ajoutes, ajoutes);
        QCOMPARE(r.avertissements.size(), avertissements);
        // A message is expected in all cases, even for a page that could not be understood.
        QVERIFY(!r.message.isEmpty());
    }

    void page_eqsl_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("vide");
        QTest::addColumn<bool>("refus");
        QTest::addColumn<QString>("fichier");
        QTest::newRow("lien relatif")
            << QByteArray("<LI><A HREF=\"../downloadedfiles/F4ABC1.adi\">.ADI file</A>") << true
            << false << false << QStringLiteral("http://127.0.0.1:9/downloadedfiles/F4ABC1.adi");
        // Backslashes in the link must become slashes before it is resolved, and the tag is
        // accepted in lower case as well.
        QTest::newRow("barres inverses")
            << QByteArray("<a href=\"..\\downloadedfiles\\F4ABC2.adi\">.ADI file</a>") << true
            << false << false << QStringLiteral("http://127.0.0.1:9/downloadedfiles/F4ABC2.adi");
        // The page says Error, yet an empty inbox is a success: ok and vide are true and there is
        // no file to fetch.
        QTest::newRow("rien de neuf") << QByteArray("Error: You have no log entries<BR>") << true
                                      << true << false << QString();
        QTest::newRow("mauvais identifiant")
            << QByteArray("Error: No such Username/Password found<BR>") << false << false << true
            << QString();
        QTest::newRow("sans lien")
            << QByteArray("<html>hello</html>") << false << false << false << QString();
    }
    void page_eqsl() {
        QFETCH(QByteArray, page);
        QFETCH(bool, ok);
        QFETCH(bool, vide);
        QFETCH(bool, refus);
        QFETCH(QString, fichier);
        // The second argument is the page's own address, the base for its relative link: from the
        // qslcard folder, "../downloadedfiles" climbs to the root of the site.
        const Page_eQSL p = Lit_Page_eQSL(
            page, QUrl(QStringLiteral("http://127.0.0.1:9/qslcard/DownloadInBox.cfm")));
        QCOMPARE(p.etat.ok, ok);
        QCOMPARE(p.vide, vide);
        QCOMPARE(p.etat.identifiants_refuses, refus);
        QCOMPARE(p.fichier.toString(), fichier);
    }

    void reponse_lotw() {
        // A header closed by <eoh> is enough for a valid reply, even with no record after it.
        QVERIFY(Lit_Reponse_LoTW("ARRL Logbook\r\n<eoh>\r\n").ok);
        const Reponse_Service refus = Lit_Reponse_LoTW("<p>Username/password incorrect</p>");
        QVERIFY(!refus.ok);
        QVERIFY(refus.identifiants_refuses);
        // Text that is neither ADIF nor a login refusal must fail without blaming the login.
        const Reponse_Service illisible = Lit_Reponse_LoTW("garbage");
        QVERIFY(!illisible.ok);
        QVERIFY(!illisible.identifiants_refuses);
        QVERIFY(illisible.erreur.contains(QStringLiteral("pas un fichier ADIF")));
    }
};
QEL_TEST(Test_Rapprochement)
#include "test_rapprochement.moc"
