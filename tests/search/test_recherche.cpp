/*
 * Checks the search for logged contacts at two levels. The first test class calls the search and
 * refusal functions directly on lines held in memory, and compares the results byte by byte. The
 * second drives the real window through Banc_Recherche, which starts the main window, opens the
 * search with its button and lets the tests type, press Enter and click on results. Most tests
 * share the log of Log_Cinq, so the numbers they expect are positions in it counted from 1, while
 * rows in the main list count from 0.
 */
#include "commun/registre.h"
#include "entry/banc_main.h"

#include "log/fiche_qso.h"
#include "platform/texte_1252.h"
#include "search/fenetre_recherche.h"
#include "search/recherche_qso.h"
#include <QListWidget>

#include <QButtonGroup>
#include <QPointer>
#include <QRadioButton>

namespace {
// Five QSOs: three callsigns hold AB, two share reference 4783, two share a date.
QList<QByteArray> Log_Cinq() {
    // The order matters, since the expected numbers are positions here. AB is in F5ABC, IK1ABD and
    // AB1CD, which gives 2, 3 and 5; reference 4783 gives 2 and 5; the date 12/05/07 gives 2 and
    // 3. The third line is the one with the QSL flag set, which the result format and the click
    // test look for.
    return {Ligne_Test("IK2AAA", "0001", "10/05/07"), Ligne_Test("F5ABC", "4783", "12/05/07"),
            Ligne_Test("IK1ABD", "4784", "12/05/07", "09:30", true, "TO"),
            Ligne_Test("DL1XYZ", "0123", "13/05/07"), Ligne_Test("AB1CD", "4783", "01/01/08")};
}

// Lines that a log mended by hand may hold beside whole records.
QList<QByteArray> Log_Melange() {
    // The five whole records stay in front, so the odd lines take the numbers 6 to 12 in the order
    // they are appended.
    QList<QByteArray> log = Log_Cinq();
    // Offset 79 is the first letter of the town name MILANO and offset 80 the second. This line
    // therefore holds M, the undefined byte, then LANO; the next one has its M replaced by the
    // euro sign of Windows-1252.
    QByteArray sans_caractere = Ligne_Test("IK9ABZ", "4783", "12/05/07");
    sans_caractere[80] = '\x81'; // a byte Windows-1252 leaves undefined
    QByteArray euro = Ligne_Test("IK8ABE", "4785", "12/05/07");
    euro[79] = '\x80';
    log << QByteArray("IK2ABX       MI") // cut short
        << sans_caractere << euro
        << Ligne_Test("IK7ABY", "4783", "12/05/07") + "  suite" // longer than a record
        << QByteArray()                                         // empty
        << Ligne_Test("", "4783", "12/05/07")                   // no callsign
        << Ligne_Test("ik6abw", "4786", "12/05/07");            // lower case
    return log;
}

// The number is right-aligned in the first five columns. A wider one would be cut, 100001 reading
// as 10000, so the test on a very long log compares the text of the line instead.
int Numero_Resultat(const QByteArray& l) {
    return l.left(5).trimmed().toInt();
}

// The order of the results is kept and duplicates are not merged, so comparing with a list of
// numbers also checks that each line comes once and in log order.
QList<int> Numeros(const QList<QByteArray>& resultats) {
    QList<int> r;
    for (const QByteArray& l : resultats)
        r.append(Numero_Resultat(l));
    return r;
}
} // namespace

class Test_Recherche_Logique : public QObject {
    Q_OBJECT
private slots:
    void ligne_resultat_octet_par_octet() {
        // Row 2 is the third record, and its display line already carries the number 3.
        const QByteArray a = Affichages(Log_Cinq()).at(2);
        // The pieces are written apart to show the columns: the number and callsign fill 0 to 19,
        // the date starts at 22, the reference at 32, the town name at 43 and the QSL star stands
        // at 101. The name field is 56 wide, so MILANO is followed by 50 spaces.
        const QByteArray attendu = QByteArray("    3  IK1ABD       ") + "  " + "12/05/07" + "  " +
                                   "4784 " + "  " + "    " + "MILANO" + QByteArray(50, ' ') +
                                   "  * " + "LO ";
        QCOMPARE(Ligne_Resultat(a), attendu);
        QCOMPARE(attendu.size(), 106);
        // The placeholder line of a first run still gives a full-width line.
        QCOMPARE(Ligne_Resultat("  "), QByteArray(106, ' '));
    }

    void recherches_data() {
        // The kind of search travels through the table as an int and is cast back to
        // Genre_Recherche in the test.
        QTest::addColumn<int>("genre");
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QList<int>>("numeros");
        const int ind = int(Genre_Recherche::Indicatif), dat = int(Genre_Recherche::Date),
                  ref = int(Genre_Recherche::Reference);
        // A callsign matches on any part of it, whereas a date or a reference must match whole:
        // 12/05 and 478 find nothing although several records begin with them.
        QTest::newRow("partie d'indicatif") << ind << QByteArray("AB") << QList<int>{2, 3, 5};
        QTest::newRow("indicatif entier") << ind << QByteArray("DL1XYZ") << QList<int>{4};
        QTest::newRow("indicatif absent") << ind << QByteArray("ZZ9") << QList<int>{};
        // The search does not fold case. A user can still type small letters because the window's
        // boxes turn them into capitals before the search runs.
        QTest::newRow("casse exacte") << ind << QByteArray("ab") << QList<int>{};
        QTest::newRow("date") << dat << QByteArray("12/05/07") << QList<int>{2, 3};
        QTest::newRow("date sans zero") << dat << QByteArray("12/5/07") << QList<int>{};
        QTest::newRow("date partielle") << dat << QByteArray("12/05") << QList<int>{};
        QTest::newRow("reference") << ref << QByteArray("4783") << QList<int>{2, 5};
        QTest::newRow("reference partielle") << ref << QByteArray("478") << QList<int>{};
    }
    void recherches() {
        QFETCH(int, genre);
        QFETCH(QByteArray, texte);
        QFETCH(QList<int>, numeros);
        const auto r = Resultats_Recherche(Affichages(Log_Cinq()), Genre_Recherche(genre), texte);
        QCOMPARE(Numeros(r), numeros);
        // Every result must have the full width, whatever the kind of search. The rows that expect
        // no result leave this loop idle.
        for (const QByteArray& l : r)
            QCOMPARE(l.size(), 106);
    }

    // The window searches the log's bytes in place: the same lines as a search
    // of the main list's text, each with its row.
    void sur_les_lignes_du_log_data() {
        // No expected numbers are given here: the search of the display text, run on the same log,
        // provides the expected lines.
        QTest::addColumn<int>("genre");
        QTest::addColumn<QByteArray>("texte");
        const int ind = int(Genre_Recherche::Indicatif), dat = int(Genre_Recherche::Date),
                  ref = int(Genre_Recherche::Reference);
        QTest::newRow("partie d'indicatif") << ind << QByteArray("AB");
        // The line cut short has only 15 bytes and ends long before the date and reference
        // columns, yet its callsign must still be found.
        QTest::newRow("indicatif d'une ligne courte") << ind << QByteArray("IK2ABX");
        // This matches just the record logged in small letters, number 12. IK6 in capitals would
        // not find it.
        QTest::newRow("minuscules") << ind << QByteArray("ik6");
        QTest::newRow("date") << dat << QByteArray("12/05/07");
        QTest::newRow("reference") << ref << QByteArray("4783");
    }
    void sur_les_lignes_du_log() {
        QFETCH(int, genre);
        QFETCH(QByteArray, texte);
        const QList<QByteArray> log = Log_Melange();
        // The reference goes through the same trip as text shown in a list: decoded from
        // Windows-1252, then encoded again. A byte that does not survive the trip unchanged is
        // thus expected in its changed form, and the search in place has to give that same form.
        QList<QByteArray> texte_liste;
        for (const QByteArray& a : Affichages(log))
            texte_liste.append(Vers_1252(De_1252(a)).octets);
        const QList<QByteArray> attendu =
            Resultats_Recherche(texte_liste, Genre_Recherche(genre), texte);
        // Two empty lists would compare equal and prove nothing, so each row of the table must
        // find at least one line.
        QVERIFY(!attendu.isEmpty());
        // The same records are laid out with each style of line ending, since a search in place
        // depends on where every line starts and stops. The name of the style is printed if the
        // comparison fails.
        for (const Fins_De_Ligne& fins : Toutes_Les_Fins) {
            const Lignes_Log lignes = En_Place(log, fins);
            const QList<Trouve> r = Resultats_Recherche(lignes, Genre_Recherche(genre), texte);
            QList<QByteArray> trouvees;
            for (const Trouve& t : r) {
                trouvees.append(t.ligne);
                // The row counts from 0 and the printed number from 1: the line numbered 7 has row
                // 6. This holds only if the short and empty lines are counted too.
                QCOMPARE(t.rang, Numero_Resultat(t.ligne) - 1);
                // The way back is checked as well: from the text of a result alone, the row must
                // be found again, as is needed when a result is clicked.
                QCOMPARE(Rang_Du_Resultat(lignes, t.ligne), t.rang);
            }
            QVERIFY2(trouvees == attendu, fins.nom);
        }
    }

    void ligne_au_caractere_inconnu() {
        // Found on its row, its bytes as the main list's text gives them back.
        const auto r =
            Resultats_Recherche(En_Place(Log_Melange()), Genre_Recherche::Indicatif, "IK9ABZ");
        QCOMPARE(r.size(), 1);
        // Column 43 is where the town name starts in a result line, and six bytes cover the whole
        // altered name.
        QCOMPARE(r[0].ligne.mid(43, 6), Vers_1252(De_1252("M\x81LANO")).octets);
        // Five whole records and the line cut short come before it, hence row 6.
        QCOMPARE(r[0].rang, 6);
    }

    void cles_rognees_des_espaces_seuls() {
        // A date followed by a tab is not the same date followed by a space.
        const QList<QByteArray> log{Ligne_Test("IK2AAA", "0001", "12/05/0\t"),
                                    Ligne_Test("IK2BBB", "0002", "12/05/0 ")};
        // The trailing space is dropped, so the second record's date becomes 12/05/0 and matches.
        // The tab stays part of the first record's date. Trimming with QByteArray::trimmed would
        // remove the tab too and return both records.
        QCOMPARE(Numeros(Resultats_Recherche(Affichages(log), Genre_Recherche::Date, "12/05/0")),
                 QList<int>{2});
    }

    void refus_data() {
        // An empty message means that the text is accepted. The rows sit on each side of every
        // limit: 12 characters pass for a callsign and 13 do not, and a reference needs exactly 4.
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("message");
        const QString long12 = QStringLiteral("Attention 12 caracteres maxi pour l'indicatif");
        const QString format = QStringLiteral("Attention le format date doit etre JJ/MM/AA");
        const QString long8 =
            QStringLiteral("Attention 8 caracteres maxi pour la date (format jj/mm/aa)");
        const QString ref4 = QStringLiteral("Attention 4 caracteres pour la reference");
        QTest::newRow("indicatif 12") << "Indica"
                                      << "ABCDEFGHIJKL" << QString();
        QTest::newRow("indicatif 13") << "Indica"
                                      << "ABCDEFGHIJKLM" << long12;
        QTest::newRow("indicatif vide") << "Indica"
                                        << ""
                                        << "Entrez un indicatif";
        QTest::newRow("date juste") << "Data"
                                    << "12/05/07" << QString();
        // Seven characters are accepted here because both slashes are in their places, third and
        // sixth. In 12/5/07, also seven characters long, the second slash comes fifth and the text
        // is refused.
        QTest::newRow("date courte") << "Data"
                                     << "12/05/7" << QString();
        QTest::newRow("date vide") << "Data"
                                   << "" << format;
        QTest::newRow("date 12/5/07") << "Data"
                                      << "12/5/07" << format;
        QTest::newRow("date dix") << "Data"
                                  << "12/05/2007" << long8;
        // The trailing space counts as a ninth character: the text is not trimmed before its
        // length is checked, and the length message is given although the date itself is well
        // formed.
        QTest::newRow("date neuf") << "Data"
                                   << "12/05/07 " << long8;
        QTest::newRow("reference 4") << "Depa"
                                     << "4783" << QString();
        QTest::newRow("reference 3") << "Depa"
                                     << "478" << ref4;
        QTest::newRow("reference 5") << "Depa"
                                     << "47831" << ref4;
        QTest::newRow("reference vide") << "Depa"
                                        << "" << ref4;
    }
    void refus() {
        QFETCH(QString, boite);
        QFETCH(QString, texte);
        QFETCH(QString, message);
        // Any box name other than Indica and Data falls through to the reference check, so a
        // misspelt name in the table would test the wrong function.
        const QString r = boite == "Indica" ? Refus_Indicatif(texte)
                          : boite == "Data" ? Refus_Date(texte)
                                            : Refus_Reference(texte);
        QCOMPARE(r, message);
    }
};
QEL_TEST(Test_Recherche_Logique)

namespace {
// A main window with the search window already open and active on top of it. The search window is
// held by a QPointer because it can close and be deleted during a test; the pointer then turns
// null, which is how the tests see that it has gone.
struct Banc_Recherche {
    Banc_Main b;
    QPointer<Fenetre_Recherche> w;

    explicit Banc_Recherche(const QList<QByteArray>& log = Log_Cinq(),
                            const QString& station = QStringLiteral("F4ABC"))
        : b(station, log) {
        // The messages are forgotten after the start and before the button is pressed, so that the
        // tests can compare the whole list of messages with what the search alone produced.
        b.Demarre();
        b.m.messages.Oublie();
        b.Clic("Recherche");
        w = qobject_cast<Fenetre_Recherche*>(
            b.m.ctx.fenetres.Ouverte(QStringLiteral("Recherche_Indicatif")));
        // A constructor cannot fail a test through QVERIFY and have the caller stop, so a missing
        // window ends the program instead of letting later lines use a null pointer.
        if (!w)
            qFatal("fenetre de recherche absente");
        // The window must be active before a test begins, because hasFocus is false for a widget
        // in an inactive window.
        QCoreApplication::processEvents();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qFatal("fenetre de recherche inactive");
    }
    // Finds a control by object name and type. A wrong name or a wrong type ends the run with the
    // name printed, so callers use the result without a null check.
    template <class W = QWidget> W* C(const char* nom) const {
        W* c = w->findChild<W*>(QString::fromLatin1(nom));
        if (!c)
            qFatal("controle absent: %s", nom);
        return c;
    }
    QLineEdit* E(const char* nom) const { return C<QLineEdit>(nom); }
    QListWidget* Resultats() const { return C<QListWidget>("QSO_Effectues"); }
    // Reads the numbers from the text on show, in list order, under the same five-column limit as
    // Numero_Resultat.
    QList<int> Numeros_Affiches() const {
        QList<int> r;
        for (int i = 0; i < Resultats()->count(); ++i)
            r.append(Resultats()->item(i)->text().left(5).trimmed().toInt());
        return r;
    }
    // The button is checked from code, with no mouse click, so what follows comes from the change
    // of option itself.
    void Option(int id) const {
        C<QRadioButton>(qPrintable(QStringLiteral("Option1_%1").arg(id)))->setChecked(true);
    }
};
} // namespace

class Test_Fenetre_Recherche : public QObject {
    Q_OBJECT
private slots:
    void ouverture() {
        Banc_Recherche r;
        QCOMPARE(r.w->windowTitle(), QStringLiteral("Recherche QSO"));
        QCOMPARE(r.C<QLabel>("Label3")->text(), QStringLiteral("Rechercher un QSO par ..."));
        QCOMPARE(r.C<QLabel>("Label13")->text(),
                 QString::fromUtf8("      N°   Indicatif                Date    N° VKR        "
                                   "           Nom de la Mairie                                  "
                                   "                       QSL Reg "));
        QCOMPARE(r.Resultats()->toolTip(),
                 QStringLiteral("Cliquez sur le QSO pour le selectionner"));
        QCOMPARE(r.C<QPushButton>("Command1")->text(), QStringLiteral("Quitter"));
        // Option 1 is the callsign, which is why the focus is expected in Indica when the window
        // opens.
        QCOMPARE(r.w->findChild<QButtonGroup*>("Option1")->checkedId(), 1);
        QCOMPARE(r.C<QRadioButton>("Option1_2")->text(), QStringLiteral("Date"));
        QCOMPARE(r.C<QRadioButton>("Option1_3")->text(), QStringLiteral("Reference"));
        QVERIFY(r.E("Indica")->hasFocus());
        QVERIFY(r.E("Indica")->text().isEmpty());
        QCOMPARE(r.E("Data")->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(r.Resultats()->palette().color(QPalette::Base), QColor(255, 255, 192));
        // The main window has to stay usable while the search is open; the tests further down
        // reload its list under the results.
        QVERIFY(!r.w->isModal());
        // Pressing the button again brings the same window forward.
        r.b.Clic("Recherche");
        QCOMPARE(r.b.m.ctx.fenetres.Ouverte("Recherche_Indicatif"), r.w.data());
        // Counting the children as well as asking for the open window shows that the second press
        // created no hidden duplicate.
        QCOMPARE(r.b.f->findChildren<Fenetre_Recherche*>().size(), 1);
    }

    void options_et_boites() {
        Banc_Recherche r;
        // The link works both ways: choosing an option moves the focus to its box, and clicking in
        // a box chooses its option.
        r.Option(2);
        QVERIFY(r.E("Data")->hasFocus());
        r.Option(3);
        QVERIFY(r.E("Depa")->hasFocus());
        QTest::mouseClick(r.E("Indica"), Qt::LeftButton);
        QCOMPARE(r.w->Genre(), Genre_Recherche::Indicatif);
        QTest::mouseClick(r.E("Data"), Qt::LeftButton);
        QCOMPARE(r.w->Genre(), Genre_Recherche::Date);
    }

    void lettres_en_capitales() {
        Banc_Recherche r;
        // The capitals are made as the keys arrive, before any search. Digits pass unchanged, so
        // 4a8b becomes 4A8B.
        QTest::keyClicks(r.E("Indica"), "ik1abd");
        QCOMPARE(r.E("Indica")->text(), QStringLiteral("IK1ABD"));
        QTest::keyClicks(r.E("Depa"), "4a8b");
        QCOMPARE(r.E("Depa")->text(), QStringLiteral("4A8B"));
        // Enter is never put in a box.
        QTest::keyClick(r.E("Indica"), Qt::Key_Return);
        // Enter started the search instead of adding a character, and the lone result shows that
        // the small letters typed were searched as IK1ABD.
        QCOMPARE(r.Numeros_Affiches(), QList<int>{3});
        QVERIFY(r.b.m.messages.textes.isEmpty());
    }

    // Enter in `boite` with option `option` chosen and the three boxes as given.
    void messages_et_recherches_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("indica");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("depa");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QList<int>>("numeros");
        // True when a search was run, even one that found nothing: the boxes are then emptied.
        // After a refusal they keep their text so that the user can correct it.
        QTest::addColumn<bool>("boites_videes");
        const QStringList rien;
        const QStringList pas_trouve{QString::fromUtf8("Pas de QSO trouvé")};
        QTest::newRow("partie d'indicatif") << 1 << "Indica"
                                            << "ab"
                                            << ""
                                            << "" << rien << QList<int>{2, 3, 5} << true;
        QTest::newRow("indicatif absent") << 1 << "Indica"
                                          << "ZZ9"
                                          << ""
                                          << "" << pas_trouve << QList<int>{} << true;
        QTest::newRow("indicatif trop long")
            << 1 << "Indica"
            << "ABCDEFGHIJKLM"
            << ""
            << "" << QStringList{"Attention 12 caracteres maxi pour l'indicatif"} << QList<int>{}
            << false;
        // The date typed in the other box is not used as a fallback: with the callsign option, an
        // empty Indica is refused and the date stays where it was.
        QTest::newRow("indicatif vide")
            << 1 << "Indica"
            << ""
            << "12/05/07"
            << "" << QStringList{"Entrez un indicatif"} << QList<int>{} << false;
        QTest::newRow("date") << 2 << "Data"
                              << ""
                              << "12/05/07"
                              << "" << rien << QList<int>{2, 3} << true;
        QTest::newRow("date mal formee")
            << 2 << "Data"
            << ""
            << "12/5/07"
            << "" << QStringList{"Attention le format date doit etre JJ/MM/AA"} << QList<int>{}
            << false;
        QTest::newRow("date vide")
            << 2 << "Data"
            << ""
            << ""
            << "" << QStringList{"Attention le format date doit etre JJ/MM/AA"} << QList<int>{}
            << false;
        QTest::newRow("date de dix caracteres")
            << 2 << "Data"
            << ""
            << "12/05/2007"
            << "" << QStringList{"Attention 8 caracteres maxi pour la date (format jj/mm/aa)"}
            << QList<int>{} << false;
        // This text passes the format check, so the search runs, finds nothing and empties the
        // boxes, unlike the malformed dates above.
        QTest::newRow("date courte introuvable") << 2 << "Data"
                                                 << ""
                                                 << "12/05/7"
                                                 << "" << pas_trouve << QList<int>{} << true;
        QTest::newRow("reference") << 3 << "Depa"
                                   << ""
                                   << ""
                                   << "4783" << rien << QList<int>{2, 5} << true;
        QTest::newRow("reference de trois")
            << 3 << "Depa"
            << ""
            << ""
            << "478" << QStringList{"Attention 4 caracteres pour la reference"} << QList<int>{}
            << false;
        QTest::newRow("reference vide")
            << 3 << "Depa"
            << ""
            << ""
            << "" << QStringList{"Attention 4 caracteres pour la reference"} << QList<int>{}
            << false;
        // The option chosen decides the kind, whichever box got Enter.
        QTest::newRow("option date, Entree dans Indica") << 2 << "Indica"
                                                         << "F5"
                                                         << "13/05/07"
                                                         << "" << rien << QList<int>{4} << true;
        // With Enter in a box other than the option's own, an empty text gets a short request for
        // a date, not the message about the format that Enter in Data gives.
        QTest::newRow("option date, Data vide")
            << 2 << "Indica"
            << "F5"
            << ""
            << "" << QStringList{"Entrez une date"} << QList<int>{} << false;
        // The format is checked only when Enter is pressed in Data. From Indica the same text is
        // searched as it stands, matches no date and ends with the not-found message instead of a
        // refusal.
        QTest::newRow("option date, 12/5/07 sans controle")
            << 2 << "Indica"
            << "F5"
            << "12/5/07"
            << "" << pas_trouve << QList<int>{} << true;
        // The reference in Depa would give 2 and 5. The result is 4, from XYZ in DL1XYZ, because
        // the option says callsign.
        QTest::newRow("option indicatif, Entree dans Depa")
            << 1 << "Depa"
            << "xyz"
            << ""
            << "4783" << rien << QList<int>{4} << true;
        QTest::newRow("option indicatif, Indica vide")
            << 1 << "Depa"
            << ""
            << ""
            << "4783" << QStringList{"Entrez un indicatif"} << QList<int>{} << false;
        QTest::newRow("option reference, Depa vide")
            << 3 << "Data"
            << ""
            << "12/05/07"
            << "" << QStringList{"Entrez un departement"} << QList<int>{} << false;
    }
    void messages_et_recherches() {
        QFETCH(int, option);
        QFETCH(QString, boite);
        QFETCH(QString, indica);
        QFETCH(QString, data);
        QFETCH(QString, depa);
        QFETCH(QStringList, messages);
        QFETCH(QList<int>, numeros);
        QFETCH(bool, boites_videes);
        Banc_Recherche r;
        // The option is set before the typing. The keys are then sent straight to each box without
        // a mouse click, since a click would change the option and spoil the rows where the two
        // differ.
        r.Option(option);
        // Typed, so that the capitals come from the keys.
        QTest::keyClicks(r.E("Indica"), indica);
        QTest::keyClicks(r.E("Data"), data);
        QTest::keyClicks(r.E("Depa"), depa);
        QTest::keyClick(r.E(qPrintable(boite)), Qt::Key_Return);
        // The whole list is compared, so a second message, or one shown beside good results, fails
        // the test.
        QCOMPARE(r.b.m.messages.textes, messages);
        QCOMPARE(r.Numeros_Affiches(), numeros);
        QVERIFY(r.w->isVisible());
        if (boites_videes) {
            QVERIFY(r.E("Indica")->text().isEmpty());
            QVERIFY(r.E("Data")->text().isEmpty());
            QVERIFY(r.E("Depa")->text().isEmpty());
        } else {
            // The date is expected exactly as typed, while the reference is compared in capitals
            // because its box converts the letters.
            QCOMPARE(r.E("Data")->text(), data);
            QCOMPARE(r.E("Depa")->text(), depa.toUpper());
        }
    }

    void resultats_au_format_de_la_liste() {
        Banc_Recherche r;
        // IK1 is found only in the third record, so the one line expected is that record formatted
        // with the number 3.
        QTest::keyClicks(r.E("Indica"), "IK1");
        QTest::keyClick(r.E("Indica"), Qt::Key_Return);
        QCOMPARE(r.Resultats()->count(), 1);
        QCOMPARE(r.Resultats()->item(0)->text(),
                 QString::fromLatin1(Ligne_Resultat(Formate_Ligne_Affichage(Log_Cinq()[2], 3))));
    }

    void une_recherche_remplace_la_precedente() {
        Banc_Recherche r;
        QTest::keyClicks(r.E("Indica"), "AB");
        QTest::keyClick(r.E("Indica"), Qt::Key_Return);
        QCOMPARE(r.Resultats()->count(), 3);
        // The first search emptied the box, so QQ is searched by itself and not as ABQQ. The three
        // earlier results must go even though the new search finds nothing to put in their place.
        QTest::keyClicks(r.E("Indica"), "QQ");
        QTest::keyClick(r.E("Indica"), Qt::Key_Return);
        QCOMPARE(r.Resultats()->count(), 0);
        QCOMPARE(r.b.m.messages.Dernier(), QString::fromUtf8("Pas de QSO trouvé"));
    }

    void liste_principale_vide() {
        // The empty list is passed explicitly, since leaving the argument out would load the five
        // records.
        Banc_Recherche r(QList<QByteArray>{});
        QTest::keyClicks(r.E("Indica"), "F");
        QTest::keyClick(r.E("Indica"), Qt::Key_Return);
        r.Option(2);
        QTest::keyClicks(r.E("Data"), "12/05/07");
        QTest::keyClick(r.E("Data"), Qt::Key_Return);
        // Each of the two searches gives its own message, hence the same text twice.
        QCOMPARE(r.b.m.messages.textes, QStringList(2, QString::fromUtf8("Pas de QSO trouvé")));
    }

    void clic_sur_un_resultat() {
        Banc_Recherche r;
        QTest::keyClicks(r.E("Indica"), "AB");
        QTest::keyClick(r.E("Indica"), Qt::Key_Return);
        auto* l = r.Resultats();
        // The click goes to the viewport because visualItemRect gives positions in its
        // coordinates. Item 1 is the second of the results 2, 3 and 5, so it is QSO number 3, at
        // row 2 of the main list. Taking the position in the results for the row would select row
        // 1 instead.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(1)).center());
        // The third QSO is shown as a click in the main list shows it.
        QCOMPARE(r.b.Courante(), 2);
        QCOMPARE(r.b.f->Ligne_Selectionnee_Octets(), Formate_Ligne_Affichage(Log_Cinq()[2], 3));
        QCOMPARE(r.b.E("Ind_A")->text(), QStringLiteral("IK1ABD"));
        QCOMPARE(r.b.E("Ref_A")->text(), QStringLiteral("4784"));
        QVERIFY(r.b.C<QCheckBox>("QSL_A")->isChecked());
        QCOMPARE(r.b.Mode_Aff(), QStringLiteral("Affichage QSO"));
        QVERIFY(r.b.C("Annule_Saisie")->isEnabled());
        // The window closes after a pick, but its deletion may wait for the event loop, so the
        // check retries. The list of open windows must have dropped it too, or the button could
        // not open a new one.
        QTRY_VERIFY(r.w.isNull());
        QVERIFY(!r.b.m.ctx.fenetres.Ouverte("Recherche_Indicatif"));
    }

    // Past 99999 the number is wider than its five columns: the search reads
    // the date where it stands and the pick shows that very line.
    void au_dela_de_99999_lignes() {
        // One line more than 100000 gives a last number of six digits, which pushes every later
        // column of its display line one place to the right. A date read at the fixed column would
        // be off by one character.
        Banc_Recherche r(Log_Long(100001));
        r.Option(2);
        QTest::keyClicks(r.E("Data"), "31/12/09");
        QTest::keyClick(r.E("Data"), Qt::Key_Return);
        QVERIFY(r.b.m.messages.textes.isEmpty());
        auto* l = r.Resultats();
        // The date belongs to the last line alone, so a single result shows that the shifted line
        // was read properly and that no other line matched by accident.
        QCOMPARE(l->count(), 1);
        QVERIFY(l->item(0)->text().startsWith(QStringLiteral("100001  K100001 ")));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(0)).center());
        // Number 100001 is row 100000. The callsign and date boxes are checked too, since a number
        // cut to five digits would lead to another line.
        QCOMPARE(r.b.Courante(), 100000);
        QCOMPARE(r.b.E("Ind_A")->text(), QStringLiteral("K100001"));
        QCOMPARE(r.b.E("Date_A")->text(), QStringLiteral("31/12/09"));
    }

    // The main list reloaded under the results, with the line still there:
    // the pick finds it again.
    void clic_apres_un_rechargement() {
        Banc_Recherche r;
        QTest::keyClicks(r.E("Indica"), "DL1");
        QTest::keyClick(r.E("Indica"), Qt::Key_Return);
        r.b.m.Ecrit_Log(Log_Cinq() << Ligne_Test("I1NEW", "0999", "01/01/20"));
        r.b.f->Charge_Liste_QSO();
        // Row 0 is selected so that the row 3 expected below can only come from the click on the
        // result.
        r.b.f->Selectionne_Ligne(0);
        auto* l = r.Resultats();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(0)).center());
        QCOMPARE(r.b.Courante(), 3);
        QCOMPARE(r.b.E("Ind_A")->text(), QStringLiteral("DL1XYZ"));
    }

    void clic_sur_un_resultat_disparu() {
        Banc_Recherche r;
        QTest::keyClicks(r.E("Indica"), "DL1");
        QTest::keyClick(r.E("Indica"), Qt::Key_Return);
        // The QSO is deleted from the main window meanwhile.
        r.b.m.Ecrit_Log(Log_Cinq().mid(0, 3));
        // DL1XYZ was the fourth record and only three are left, so the result still on show refers
        // to a row that no longer exists.
        r.b.f->Charge_Liste_QSO();
        r.b.f->Selectionne_Ligne(0);
        auto* l = r.Resultats();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(0)).center());
        // The selection stays on row 0 instead of moving to some other QSO, and the search window
        // closes as it does after a successful pick.
        QCOMPARE(r.b.Courante(), 0);
        QTRY_VERIFY(r.w.isNull());
    }

    void quitter() {
        Banc_Recherche r;
        QTest::mouseClick(r.C<QPushButton>("Command1"), Qt::LeftButton);
        QTRY_VERIFY(r.w.isNull());
        // Opened again, it starts afresh.
        r.b.Clic("Recherche");
        // The pointer in the bench still refers to the deleted window and stays null, so the new
        // window is looked up again by name.
        auto* w =
            qobject_cast<Fenetre_Recherche*>(r.b.m.ctx.fenetres.Ouverte("Recherche_Indicatif"));
        QVERIFY(w);
        QCOMPARE(w->Genre(), Genre_Recherche::Indicatif);
    }
};
QEL_TEST(Test_Fenetre_Recherche)

#include "test_recherche.moc"
