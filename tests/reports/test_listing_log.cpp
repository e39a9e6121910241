/*
 * Checks the numbered list of the log in its two forms: a text file that keeps every line whole,
 * and a printed version with narrower columns. Most tests write a log into a Monde, run
 * Enregistre_Log or Imprime_Log on its context, and compare the file, or the lines received by the
 * simulated printer, with text built here. The clock of that world is set before each test,
 * because the date appears in the titles and in the file name. Failures are switched on in the
 * same world, and the messages show what the user was told.
 */
#include "commun/monde.h"
#include "commun/registre.h"
#include "ecrivains_simples.h"
#include "journal_test.h"
#include "reports/listing_log.h"
#include "reports/ouverture_rapports.h"

#include <QTest>

namespace {
// Titles are kept as Latin-1 bytes, as in the saved file: B0 is the degree sign. For the printer
// they are turned into QString first.
const QByteArray Entete_Fichier =
    "   N\xB0 Indicatif   Prov  Prenom           Ref    Date    QTR  Mode  QRG  RSTR RSTE       "
    "Mom de la Mairie                                     QSL";
const QByteArray Entete_Imprime = "   N\xB0 Indicatif  Prenom      Ref    Date         Mom de la "
                                  "Mairie                                    QSL";
const QByteArray Credit = "Edit\xE9 avec QEL_VKR Revision  1.0.0 - Diplome des Mairies italiennes";

// A printed line built from the QSO's own fields.
QByteArray Imprimee(const QSO_Test& q, int n) {
    // The widths add up to 104: 5 for the number, 10 each for callsign and first name, 4 for the
    // reference, 8 for the date, 58 for the town with its four leading spaces, 1 for the star and
    // 8 for the gaps. Built from the QSO's fields and not from its log line, so it does not repeat
    // the cutting under test.
    return QByteArray::number(n).rightJustified(5, ' ') + " " + Cadre(q.indicatif, 10).left(10) +
           " " + Cadre(q.prenom, 10).left(10) + " " + q.ref + "  " + q.date + " " +
           Cadre("    " + q.nom, 58).left(58) + " " + (q.qsl ? "*" : " ") + " ";
}
} // namespace

class Test_Listing_Log : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;

    // Keeps the texts in printing order and drops the fonts, which are checked separately.
    QStringList Imprimees() const {
        QStringList r;
        for (const auto& l : m->imprimante.lignes)
            r.append(l.texte);
        return r;
    }

private slots:
    void init() {
        m = std::make_unique<Monde>();
        m->Station("F4ABC");
        // At 10:00 UTC on 15 March 2011, the source of 15/03/2011 in titles and 15_03_11 in file
        // names.
        m->horloge.Regle(QDateTime(QDate(2011, 3, 15), QTime(10, 0), Qt::UTC));
    }

    void nom_du_fichier() {
        // Slashes become underscores and the year loses its first two digits.
        QCOMPARE(Nom_Fichier_Listing("FXXXX", "15/03/2011"),
                 QStringLiteral("Mairies_Contactees_FXXXX_15_03_11.txt"));
    }

    void enregistre_data() {
        QTest::addColumn<int>("nombre");
        QTest::newRow("vide") << 0;
        QTest::newRow("douze") << 12;
        // Written in several pieces of about 1 MB.
        QTest::newRow("douze mille") << 12000;
    }
    void enregistre() {
        QFETCH(int, nombre);
        QList<QByteArray> log;
        // Adds the journal again and again and cuts the last copy to what is needed: no round for
        // 0, one for 12, a thousand for 12000.
        while (log.size() < nombre)
            log += Journal_Douze().mid(0, nombre - log.size());
        m->Ecrit_Log(log);
        Enregistre_Log(m->ctx);
        // The literal is split after E9 because a hex escape takes every hex digit that follows,
        // and the e of "es" is one.
        QByteArray attendu = QByteArray(20, ' ') +
                             "F4ABC Mairies contact\xE9"
                             "es au 15/03/2011\r\n\r\n" +
                             Entete_Fichier + "\r\n\r\n";
        // Numbers start at 1 and are aligned on the right in five places, with one space before
        // the untouched log line.
        for (int i = 0; i < log.size(); ++i)
            attendu += QByteArray::number(i + 1).rightJustified(5, ' ') + " " + log.at(i) + "\r\n";
        attendu += "\r\n" + Credit + "\r\n";
        const QString nom = "Mairies_Contactees_F4ABC_15_03_11.txt";
        QCOMPARE(m->Lit_Fichier(nom), attendu);
        QCOMPARE(m->messages.textes,
                 QStringList{QStringLiteral("Le log a été enregistré sous le nom : ") + nom +
                             QStringLiteral("\r\nDossier : ") + m->ctx.Dossier_Programme});
        if (nombre == 12) {
            // The title, a blank line, the column heads and another blank line take 0 to 3, so QSO
            // 1 is at 4 and QSO 12 at 15. A full line has 148 bytes: 6 for the number and 142 from
            // the log.
            const QList<QByteArray> l = Decoupe_Lignes(attendu);
            QCOMPARE(l.at(4).left(7), QByteArray("    1 I"));
            QCOMPARE(l.at(15).left(7), QByteArray("   12 I"));
            QCOMPARE(l.at(15).size(), 148);
            Garde_Sortie(m->Chemin(nom));
        }
    }

    // A log saved by another editor: each line listed as it stands, ended
    // by CR LF, the last one too.
    void enregistre_fins_de_ligne_data() {
        QTest::addColumn<int>("fins");
        for (int i = 0; i < int(std::size(Toutes_Les_Fins)); ++i)
            QTest::newRow(Toutes_Les_Fins[i].nom) << i;
    }
    void enregistre_fins_de_ligne() {
        QFETCH(int, fins);
        const Fins_De_Ligne& f = Toutes_Les_Fins[fins];
        // A blank line, a short line with small letters and a line with extra text at its end:
        // none may be dropped, mended or cut.
        const QList<QByteArray> log{Journal_Douze().at(0), QByteArray(), "IK2ZZZ       to",
                                    Journal_Douze().at(1) + " suite"};
        QByteArray octets = log.join(f.fin);
        if (f.apres_la_derniere)
            octets += f.fin;
        m->Ecrit_Fichier("F4ABC_VKR.log", octets);
        Enregistre_Log(m->ctx);
        QCOMPARE(m->Lit_Fichier("Mairies_Contactees_F4ABC_15_03_11.txt"),
                 Joint_Lignes(Fichier_Listing("F4ABC", "15/03/2011", log)));
        // The blank line takes number 2, so the short line after it is number 3.
        QVERIFY(m->Lit_Fichier("Mairies_Contactees_F4ABC_15_03_11.txt")
                    .contains("\r\n    3 IK2ZZZ       to\r\n    4 "));
    }

    // The names and titles take today's local date, written by the program
    // whatever the locale.
    void date_locale_quelle_que_soit_la_langue() {
        const QLocale avant;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // 23:30 UTC on the 14th, with two hours added, is 01:30 on the 15th, so a title made from
        // the UTC date would show the wrong day.
        m->horloge.Regle(QDateTime(QDate(2011, 3, 14), QTime(23, 30), Qt::UTC));
        m->horloge.Decalage(2 * 3600);
        m->Ecrit_Log({});
        Enregistre_Log(m->ctx);
        // Put back before the checks, because a failed check leaves the function at once and would
        // leave the US locale to later tests.
        QLocale::setDefault(avant);
        const QByteArray f = m->Lit_Fichier("Mairies_Contactees_F4ABC_15_03_11.txt");
        QVERIFY(f.startsWith(QByteArray(20, ' ') + "F4ABC Mairies contact\xE9"
                                                   "es au 15/03/2011\r\n"));
    }

    void enregistre_deux_fois() {
        m->Ecrit_Log(Journal_Douze());
        Enregistre_Log(m->ctx);
        m->Ecrit_Log(Journal_Douze().mid(0, 2));
        Enregistre_Log(m->ctx);
        // Four lines of heading, two QSOs, then a blank line and the credit: the second save
        // replaced the first and was not added to it.
        QCOMPARE(Decoupe_Lignes(m->Lit_Fichier("Mairies_Contactees_F4ABC_15_03_11.txt")).size(),
                 4 + 2 + 2);
        // Midnight of the next day gives a new name, and the list of the 15th stays beside it.
        m->horloge.Regle(QDateTime(QDate(2011, 3, 16), QTime(0, 0), Qt::UTC));
        Enregistre_Log(m->ctx);
        QCOMPARE(m->Fichiers_Presents(),
                 (QStringList{"F4ABC_VKR.log", "Mairies_Contactees_F4ABC_15_03_11.txt",
                              "Mairies_Contactees_F4ABC_16_03_11.txt"}));
    }

    void imprime_data() {
        QTest::addColumn<int>("nombre");
        QTest::newRow("vide") << 0;
        QTest::newRow("douze") << 12;
    }
    void imprime() {
        QFETCH(int, nombre);
        m->Ecrit_Log(Journal_Douze().mid(0, nombre));
        // A font unlike the listing's, and bold, so that both the change and the return can be
        // seen.
        m->imprimante.Change_Police({QStringLiteral("Arial"), 10.0, true});
        Imprime_Log(m->ctx);
        // The paper has its own title, with 31 spaces in front and two after the callsign, where
        // the file has 20 and one.
        QStringList attendues{QString(31, ' ') + "F4ABC  Mairies contactées au 15/03/2011", "",
                              QString::fromLatin1(Entete_Imprime), ""};
        for (int i = 0; i < nombre; ++i)
            attendues.append(QString::fromLatin1(Imprimee(QSO_Douze().at(i), i + 1)));
        attendues += {"", "", QString::fromLatin1(Credit)};
        QCOMPARE(Imprimees(), attendues);
        for (const auto& l : m->imprimante.lignes)
            QCOMPARE(l.police, (Police_Impression{QStringLiteral("Courier New"), 9.0, true}));
        // The first four lines are headings, so QSO i is at 4 + i. Every row has the same width,
        // which keeps the columns straight in a fixed-pitch font.
        for (int i = 0; i < nombre; ++i)
            QCOMPARE(Imprimees().at(4 + i).size(), 104);
        QCOMPARE(m->imprimante.documents, 1);
        // The name and the size come back after printing, but bold is off.
        QCOMPARE(m->imprimante.Police(), (Police_Impression{QStringLiteral("Arial"), 10.0, false}));
        QVERIFY(m->messages.textes.isEmpty());
    }

    // Long fields are cut on paper and kept whole in the saved file; a short
    // line gives shorter pieces.
    void champs_coupes_sur_papier() {
        QSO_Test q = QSO_Douze().at(0);
        q.indicatif = "IK2ABCDEFGHI";
        q.prenom = "MARIAGIOVANNA";
        q.nom = "SAN GIOVANNI IN PERSICETO DI SOPRA E DI SOTTO VECCHIO NU"; // 56
        const QByteArray l = q.Ligne();
        // The callsign and the first name keep 10 characters each. The town has 58 less its four
        // leading spaces, so 54 of its 56 characters remain: NU is lost and the space before it
        // stays.
        QCOMPARE(Ligne_Listing_Imprimee(l, 7),
                 QByteArray("    7 IK2ABCDEFG MARIAGIOVA 0012  01/01/99     SAN GIOVANNI IN "
                            "PERSICETO DI SOPRA E DI SOTTO VECCHIO  * "));
        QCOMPARE(Ligne_Listing(l, 7), "    7 " + l);
        // Cut at 30 characters, the line has no reference, date or town; the missing columns are
        // not padded to their full width.
        QCOMPARE(Ligne_Listing_Imprimee(l.left(30), 8),
                 QByteArray("    8 IK2ABCDEFG MARIAGIOVA    "));
        // Five digits fill the number column, and an empty log line leaves just the space after
        // them.
        QCOMPARE(Ligne_Listing(QByteArray(), 12345), QByteArray("12345 "));
    }

    void echecs_data() {
        QTest::addColumn<int>("panne");
        QTest::addColumn<QString>("message");
        QTest::newRow("log absent")
            << 0
            << "Le fichier log F4ABC_VKR.log est introuvable.\r\nLa liste n'a pas été enregistrée.";
        QTest::newRow("log illisible") << 1
                                       << "Impossible de lire le fichier log F4ABC_VKR.log.\r\nLa "
                                          "liste n'a pas été enregistrée.";
        QTest::newRow("disque plein")
            << 2 << "Impossible de mettre à jour le fichier Mairies_Contactees_F4ABC_15_03_11.txt";
    }
    void echecs() {
        QFETCH(int, panne);
        QFETCH(QString, message);
        const QString nom = "Mairies_Contactees_F4ABC_15_03_11.txt";
        // Stands for a list saved earlier the same day under the same name; a failed save must
        // leave it whole.
        m->Ecrit_Fichier(nom, "listing du matin\r\n");
        if (panne != 0)
            m->Ecrit_Log(Journal_Douze());
        // Set after both files are written, so the failure strikes Enregistre_Log alone. In row 0
        // neither switch is on and the log is missing.
        m->fichiers.panne_lecture = panne == 1;
        m->fichiers.panne_ecriture = panne == 2;
        Enregistre_Log(m->ctx);
        QCOMPARE(m->messages.textes.size(), 1);
        QVERIFY2(m->messages.Dernier().startsWith(message), qPrintable(m->messages.Dernier()));
        // Where the file is, or would have been.
        QVERIFY(m->messages.Dernier().endsWith(QStringLiteral("\r\nDossier : ") +
                                               m->ctx.Dossier_Programme));
        QCOMPARE(m->Lit_Fichier(nom), QByteArray("listing du matin\r\n"));
        QVERIFY(!m->Fichiers_Presents().contains("Temporaire_Export.txt"));
    }

    void impression_sans_log() {
        m->fichiers.panne_lecture = true;
        m->Ecrit_Log(Journal_Douze());
        Imprime_Log(m->ctx);
        QCOMPARE(
            m->messages.textes,
            QStringList{QStringLiteral("Impossible de lire le fichier log F4ABC_VKR.log.\r\nRien "
                                       "n'a été imprimé.") +
                        QStringLiteral("\r\nDossier : ") + m->ctx.Dossier_Programme});
        // The log is read before the dialog opens, so the user is not asked to choose a printer
        // for a list that can't be made.
        QCOMPARE(m->imprimante.dialogues, 0);
        QVERIFY(m->imprimante.lignes.isEmpty());
    }

    void impression_annulee() {
        m->Ecrit_Log(Journal_Douze());
        m->imprimante.reponse_dialogue = false;
        Imprime_Log(m->ctx);
        QCOMPARE(m->imprimante.dialogues, 1);
        QVERIFY(m->imprimante.lignes.isEmpty());
        // Cancelling starts no document, yet bold is off afterwards, just as after a real print.
        QCOMPARE(m->imprimante.documents, 0);
        QCOMPARE(m->imprimante.Police(), (Police_Impression{QStringLiteral("Arial"), 10.0, false}));
    }
};

QEL_TEST(Test_Listing_Log)
#include "test_listing_log.moc"
