/*
 * Checks the list of QSOs with Italian town halls, from the log's fixed-width lines to the screen,
 * the saved file and the printed page. The first tests call the formatting, sorting and naming
 * functions directly; the window tests set up a Monde with its own clock, printer and messages,
 * write a log in it, open the window and press its real controls. The log has to be written before
 * the window opens, because an open window goes on showing what it last read until an option
 * changes or Affiche is called.
 */
#include "commun/monde.h"
#include "commun/registre.h"
#include "ecrivains_simples.h"
#include "journal_test.h"
#include "platform/texte_1252.h"
#include "reports/fenetre_aff_contacte.h"
#include "reports/mairies_contactees.h"
#include "reports/ouverture_rapports.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>

namespace {
// A list line built from the QSO's own fields, not from the log columns.
QByteArray Attendue(const QSO_Test& q) {
    // The pieces add up to 110 bytes: 1 + 5 + 2 + 60 + 2 + 8 + 2 + 12 + 2 + 7 + 2 + 3 + 3 + 1. The
    // four blanks before the name count within its 60, and the band starts at byte 94, which is
    // where the print test cuts the line.
    return " " + Cadre(q.ref, 5) + "  " + Cadre("    " + q.nom, 60) + "  " + q.date + "  " +
           Cadre(q.indicatif, 12) + "  " + Cadre(q.bande, 7) + "  " + Cadre(q.mode, 3) + "   " +
           (q.qsl ? "*" : " ");
}

// The twelve QSOs in order of reference; the two 4783 follow their town hall.
QList<QByteArray> Attendues(bool confirmes) {
    // Positions in QSO_Douze(), ordered by hand so that the expectation does not lean on the sort
    // being tested. A change to the twelve QSOs means working this order out again; the confirmed
    // list is the same order with the unmarked QSOs left out.
    const int ordre[] = {0, 10, 9, 2, 4, 5, 6, 7, 8, 1, 11, 3};
    QList<QByteArray> r;
    for (int i : ordre)
        if (!confirmes || QSO_Douze().at(i).qsl)
            r.append(Attendue(QSO_Douze().at(i)));
    return r;
}

// Bytes are Windows-1252, B0 being the degree sign, and the blanks are compared exactly. The paper
// has its own column titles, spaced differently, so the two constants cannot replace each other.
const QByteArray Entete_Fichier =
    "   N\xB0   Ref        Nom de la Mairie                                           Date   "
    "Indicatif       Bande  Mode  QSL";
const QByteArray Entete_Imprime = "        N\xB0  Ref          Nom de la Mairie                  "
                                  "                       Date   Indicatif               Bande  "
                                  "Mode QSL";
// Closes both the file and the printed page, after one blank line in the file and two on paper.
const QByteArray Credit = "Edit\xE9 avec QEL_VKR Revision  1.0.0 - Diplome des Mairies italiennes";
} // namespace

// Qt Test runs init and cleanup around each test function, and around each row of a data-driven
// one, so no log, message or saved file carries over from one row to the next.
class Test_Mairies_Contactees : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;

    // Goes through the same entry point as the program, then finds the window by its registered
    // name. The cast gives null when no such window is open, which is why some tests check the
    // result first.
    Fenetre_Aff_Contacte* Ouvre() {
        Ouvre_Aff_Contacte(m->ctx);
        return qobject_cast<Fenetre_Aff_Contacte*>(m->ctx.fenetres.Ouverte("Aff_Contacte"));
    }
    // Looks a control up by type and object name. QVERIFY cannot be used here because it leaves
    // the function with a bare return, so a missing control ends the whole run through qFatal and
    // callers never receive null.
    template <class W> W* C(QWidget* f, const char* nom) {
        W* w = f->findChild<W*>(QString::fromLatin1(nom));
        if (!w)
            qFatal("controle absent: %s", nom);
        return w;
    }
    // Reads the rows through the view's model, so the comparison bears on what the list displays
    // and not on the window's own copy of the lines.
    QStringList Lignes_Liste(QWidget* f) {
        QStringList r;
        const QAbstractItemModel* l = C<QListView>(f, "Liste_QSO_Contacte")->model();
        for (int i = 0; i < l->rowCount(); ++i)
            r.append(l->index(i, 0).data().toString());
        return r;
    }

private slots:
    void init() {
        m = std::make_unique<Monde>();
        m->Station("F4ABC");
        // The fixed date ends up in titles and file names: 15 March 2011 gives "15/03/2011" in the
        // text and "15_03_11" in the name.
        m->horloge.Regle(QDateTime(QDate(2011, 3, 15), QTime(10, 0), Qt::UTC));
    }
    void cleanup() {
        // The windows are closed while m still exists, since they were opened on its context.
        // Closing only schedules their deletion, so the deferred deletes are sent by hand;
        // otherwise an old window could outlive its Monde, which the next init replaces.
        m->ctx.fenetres.Ferme_Tout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void ligne_de_l_exemple_data() {
        QTest::addColumn<int>("longueur");
        QTest::addColumn<QByteArray>("attendue");
        QTest::newRow("entiere") << 142
                                 << QByteArray(
                                        " 4783       MILANO                                   "
                                        "                 12/05/07  IK2ABC        14 Mhz   "
                                        "SSB   *");
        // A short line gives what it has of each field; the gaps stay.
        QTest::newRow("coupee dans la date")
            << 45 << QByteArray(" 4783     12/05  IK2ABC" + QByteArray(13, ' '));
        // With no field at all, only the gaps remain: 1 + 2 + 2 + 2 + 2 + 2 + 3 = 14 blanks. The
        // four blanks in front of a name are not among them, as they belong to the name's field.
        QTest::newRow("vide") << 0 << QByteArray(14, ' ');
    }
    void ligne_de_l_exemple() {
        QFETCH(int, longueur);
        QFETCH(QByteArray, attendue);
        const QSO_Test q{"IK2ABC", "MI", "",   "4783",   "12/05/07", "12:48", "SSB",
                         "14 Mhz", "59", "59", "MILANO", true,       "LO"};
        // The cut at 45 keeps five characters of the date, "12/05", and loses the name, which
        // comes later in the log line. The call sign is whole and still padded to 12, so the end
        // is 6 + 2 + 2 + 3 = 13 blanks.
        QCOMPARE(Ligne_Contacte(q.Ligne().left(longueur)), attendue);
    }

    void tri_par_reference() {
        QCOMPARE(Lignes_Contacte(Joint_Lignes(Journal_Douze()), Choix_Contacte::Contactes),
                 Attendues(false));
        QCOMPARE(Lignes_Contacte(Joint_Lignes(Journal_Douze()), Choix_Contacte::Confirmes),
                 Attendues(true));
        // An empty log gives an empty list, not one blank line.
        QVERIFY(Lignes_Contacte({}, Choix_Contacte::Confirmes).isEmpty());
        // Case does not count; equal lines keep the log's order.
        QSO_Test a = QSO_Douze().at(1), b = a, c = a;
        // The three lines differ only in the name. Folded, c and b are equal and keep their log
        // order, while a goes last for its "b", although it is first in the log.
        a.nom = "milano b";
        b.nom = "MILANO A";
        c.nom = "Milano a";
        QCOMPARE(Lignes_Contacte(Joint_Lignes({a.Ligne(), c.Ligne(), b.Ligne()}),
                                 Choix_Contacte::Contactes),
                 (QList<QByteArray>{Attendue(c), Attendue(b), Attendue(a)}));
        // Accented capitals and small letters sort together too.
        QSO_Test e = a, f = a;
        // By raw bytes C8 comes before E8 and e would lead. Folded, the two letters tie and the
        // next one decides: W before X, so f leads.
        e.nom = "\xC8X";
        f.nom = "\xE8W";
        QCOMPARE(Lignes_Contacte(Joint_Lignes({e.Ligne(), f.Ligne()}), Choix_Contacte::Contactes),
                 (QList<QByteArray>{Attendue(f), Attendue(e)}));
        // A line that is the start of another comes first, a NUL byte after it too.
        QByteArray nul = e.Ligne();
        // Byte 136 holds the QSL mark, the last byte of the list line. The short line is therefore
        // one byte shorter than the other and otherwise equal. A sort that took a missing byte for
        // zero would see a tie and leave nul first, as in the log.
        nul[136] = '\0';
        const QByteArray courte = nul.left(136);
        QCOMPARE(Lignes_Contacte(Joint_Lignes({nul, courte}), Choix_Contacte::Contactes),
                 (QList<QByteArray>{Ligne_Contacte(courte), Ligne_Contacte(nul)}));
    }

    // The list's order is the text's, compared without regard to case, equal
    // lines in log order; checked against that rule on lines that tie at
    // every depth, short ones too, with folded and unfolded letters.
    void ordre_du_texte_sans_casse_data() {
        QTest::addColumn<bool>("confirmes");
        QTest::newRow("contactes") << false;
        QTest::newRow("confirmes") << true;
    }
    void ordre_du_texte_sans_casse() {
        QFETCH(bool, confirmes);
        // The length is given because the NUL at the end would otherwise be lost. The pairs 9A/8A
        // and FF/9F are letters whose capitals are not 32 below them; F7 and D7 are 32 apart but
        // are signs, not letters; DF and B5 have no capital in Windows-1252.
        const QByteArray lettres("  aAeE\xE8\xC8\x9A\x8A\xFF\x9F\xF7\xD7\xDF\xB5zZ09*\0", 22);
        // The cuts fall inside fields and on both sides of their edges, such as 136 and 137 around
        // the QSL mark. The full 142 is repeated so that whole lines stay frequent, 4 draws in 14.
        const int longueurs[] = {0, 20, 38, 39, 40, 75, 76, 90, 136, 137, 142, 142, 142, 142};
        // A fixed seed gives the same 3000 lines on each run, so a failure can be reproduced.
        QRandomGenerator hasard(11);
        QList<QByteArray> log;
        for (int i = 0; i < 3000; ++i) {
            // Three base QSOs with at most two bytes changed make many lines that are equal or
            // differ only late, which is where a sort that compares field by field could go
            // astray.
            QByteArray l = QSO_Douze().at(hasard.bounded(3)).Ligne();
            for (int k = hasard.bounded(3); k > 0; --k)
                l[hasard.bounded(142)] = lettres.at(hasard.bounded(lettres.size()));
            // Half of the lines get the mark whatever their QSO had, before the cut is made; those
            // cut at 136 or less lose it again.
            if (hasard.bounded(2))
                l[136] = '*';
            log.append(l.left(longueurs[hasard.bounded(int(std::size(longueurs)))]));
        }
        QList<std::pair<QByteArray, QByteArray>> cles;
        // A line of 136 bytes or less has nothing at offset 136, so mid gives an empty array and
        // the line does not count as confirmed.
        for (const QByteArray& l : log)
            if (!confirmes || l.mid(136, 1) == "*")
                cles.append({Majuscules_1252(Ligne_Contacte(l)), Ligne_Contacte(l)});
        // Only the folded text is compared and the sort is stable, so lines that tie stay in log
        // order. With std::sort their order would be undefined and the expectation worthless.
        std::stable_sort(cles.begin(), cles.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<QByteArray> attendu;
        for (const auto& c : cles)
            attendu.append(c.second);
        const auto choix = confirmes ? Choix_Contacte::Confirmes : Choix_Contacte::Contactes;
        QCOMPARE(Lignes_Contacte(Joint_Lignes(log), choix), attendu);
    }

    // Every letter and its capital tie, whichever comes first in the log.
    void majuscules_a_egalite() {
        QSO_Test q = QSO_Douze().at(1);
        for (int c = 1; c < 256; ++c) {
            const QByteArray petite(1, char(c));
            // CR and LF would cut the log line in two once the lines are joined, and bytes without
            // a Windows-1252 character have no case to test.
            if (c == '\r' || c == '\n' || De_1252(petite) == QChar(QChar::ReplacementCharacter))
                continue;
            const QByteArray grande = Majuscules_1252(petite);
            q.nom = "A" + petite;
            const QByteArray a = q.Ligne();
            q.nom = "A" + grande;
            const QByteArray b = q.Ligne();
            // Has the same two letters and then a B where the others have a blank, so it must come
            // after both. It stands first or second in the logs below, which shows that a real
            // sort took place.
            q.nom = "A" + petite + "B";
            const QByteArray apres = q.Ligne();
            QCOMPARE(
                Lignes_Contacte(Joint_Lignes({apres, a, b}), Choix_Contacte::Contactes),
                (QList<QByteArray>{Ligne_Contacte(a), Ligne_Contacte(b), Ligne_Contacte(apres)}));
            // The same tie with the capital first in the log: the result swaps too. Were one of
            // the two letters simply sorted before the other, one of these two comparisons would
            // fail.
            QCOMPARE(
                Lignes_Contacte(Joint_Lignes({b, apres, a}), Choix_Contacte::Contactes),
                (QList<QByteArray>{Ligne_Contacte(b), Ligne_Contacte(a), Ligne_Contacte(apres)}));
        }
    }

    void noms_de_fichier() {
        // The slashes become underscores and the year keeps two digits. The two choices also
        // differ in the middle of the name: underscore between "Mairies" and "Italiennes" for
        // contacted, blank for confirmed. Programs and users find the files by these exact names.
        QCOMPARE(Nom_Fichier_Contacte("FXXXX", Choix_Contacte::Contactes, "15/03/2011"),
                 QStringLiteral("FXXXX_Mairies_Italiennes_contactes au 15_03_11.txt"));
        QCOMPARE(Nom_Fichier_Contacte("F4ABC", Choix_Contacte::Confirmes, "01/12/2009"),
                 QStringLiteral("F4ABC_Mairies Italiennes_confirmes au 01_12_09.txt"));
    }

    void fenetre_a_l_ouverture() {
        m->Ecrit_Log(Journal_Douze());
        Fenetre_Aff_Contacte* f = Ouvre();
        QVERIFY(f);
        QCOMPARE(f->objectName(), QStringLiteral("Aff_Contacte"));
        QCOMPARE(f->windowTitle(), QStringLiteral("VKR Contactés"));
        QVERIFY(C<QRadioButton>(f, "Option1_1")->isChecked());
        QCOMPARE(C<QRadioButton>(f, "Option1_1")->text(), QStringLiteral("contactés"));
        QCOMPARE(C<QRadioButton>(f, "Option1_2")->text(), QStringLiteral("confirmés"));
        QCOMPARE(C<QLabel>(f, "Nb_C")->text(), QStringLiteral("12"));
        QCOMPARE(C<QLabel>(f, "Label2")->text(), Entete_Contacte);
        QCOMPARE(C<QPushButton>(f, "Enregistrer")->text(), QStringLiteral("Enregistrer"));
        QCOMPARE(C<QPushButton>(f, "Imprimer")->text(), QStringLiteral("Imprimer"));
        QStringList attendues;
        // fromLatin1 is enough here, as the accented capitals of these names have the same code in
        // Latin-1 and Windows-1252.
        for (const QByteArray& l : Attendues(false))
            attendues.append(QString::fromLatin1(l));
        QCOMPARE(Lignes_Liste(f), attendues);
        // Row 3 is QSO 2 in the expected order; its accented capital shows that the log's bytes
        // are decoded properly on the way to the screen.
        QVERIFY(Lignes_Liste(f).at(3).contains(QStringLiteral("FORLÌ")));
        QVERIFY(!f->isModal());
        QVERIFY(f->testAttribute(Qt::WA_DeleteOnClose));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(f->minimumSize(), f->maximumSize());
    }

    void options_et_journal_vide() {
        m->Ecrit_Log({});
        Fenetre_Aff_Contacte* f = Ouvre();
        QCOMPARE(C<QLabel>(f, "Nb_C")->text(), QStringLiteral("0"));
        QCOMPARE(f->windowTitle(), QStringLiteral("VKR Contactés"));
        // The title follows the option even when both lists are empty.
        QTest::mouseClick(C<QRadioButton>(f, "Option1_2"), Qt::LeftButton);
        QCOMPARE(f->windowTitle(), QStringLiteral("VKR Confirmés"));
        QCOMPARE(C<QLabel>(f, "Nb_C")->text(), QStringLiteral("0"));
        QVERIFY(Lignes_Liste(f).isEmpty());
        // A QSO logged meanwhile appears when the option changes.
        m->Ecrit_Log(Journal_Douze());
        // Asking for the window again gives the one already open and does not read the log again:
        // the count stays at 0 although twelve QSOs are now there. Only the click that follows
        // refreshes it.
        QCOMPARE(Ouvre(), f);
        QCOMPARE(C<QLabel>(f, "Nb_C")->text(), QStringLiteral("0"));
        QTest::mouseClick(C<QRadioButton>(f, "Option1_1"), Qt::LeftButton);
        QCOMPARE(C<QLabel>(f, "Nb_C")->text(), QStringLiteral("12"));
        QTest::mouseClick(C<QRadioButton>(f, "Option1_2"), Qt::LeftButton);
        QCOMPARE(C<QLabel>(f, "Nb_C")->text(), QStringLiteral("6"));
        // Closed and opened again: "contactés" once more.
        f->close();
        // Destroys the closed window now, so that the next opening builds a new one and the return
        // to the first option is really tested.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Fenetre_Aff_Contacte* g = Ouvre();
        QVERIFY(C<QRadioButton>(g, "Option1_1")->isChecked());
        QCOMPARE(C<QLabel>(g, "Nb_C")->text(), QStringLiteral("12"));
    }

    void enregistrement_data() {
        QTest::addColumn<bool>("confirmes");
        QTest::addColumn<bool>("vide");
        QTest::newRow("contactes, vide") << false << true;
        QTest::newRow("confirmes, vide") << true << true;
        QTest::newRow("contactes, douze") << false << false;
        QTest::newRow("confirmes, douze") << true << false;
    }
    void enregistrement() {
        QFETCH(bool, confirmes);
        QFETCH(bool, vide);
        m->Ecrit_Log(vide ? QList<QByteArray>{} : Journal_Douze());
        Fenetre_Aff_Contacte* f = Ouvre();
        if (confirmes)
            QTest::mouseClick(C<QRadioButton>(f, "Option1_2"), Qt::LeftButton);
        QTest::mouseClick(C<QPushButton>(f, "Enregistrer"), Qt::LeftButton);

        // The name keeps plain "contactes" and "confirmes", while the title inside the file has
        // the accents.
        const QString nom = confirmes ? "F4ABC_Mairies Italiennes_confirmes au 15_03_11.txt"
                                      : "F4ABC_Mairies_Italiennes_contactes au 15_03_11.txt";
        // Title, blank line, column titles, blank line: four lines stand before the first QSO, and
        // other tests count on that. The confirmed title has no "Mairies", unlike the contacted
        // one.
        QByteArray attendu =
            QByteArray(30, ' ') + "F4ABC" +
            (confirmes ? " Italiennes confirm\xE9s au " : " Mairies Italiennes contact\xE9s au ") +
            "15/03/2011\r\n\r\n" + Entete_Fichier + "\r\n\r\n";
        int n = 0;
        // Numbers follow the sorted list, not the log, and are set right in five characters: the
        // first line starts with four blanks and "1". An empty list still gives a complete file
        // with titles and credit.
        for (const QByteArray& l : vide ? QList<QByteArray>{} : Attendues(confirmes))
            attendu += QByteArray::number(++n).rightJustified(5, ' ') + " " + l + "\r\n";
        attendu += "\r\n" + Credit + "\r\n";
        QCOMPARE(m->Lit_Fichier(nom), attendu);
        // The whole list of messages is compared, so a second message would fail the test as well.
        QCOMPARE(m->messages.textes,
                 QStringList{QStringLiteral("Le log a été enregistré sous le nom : ") + nom +
                             QStringLiteral("\r\nDossier : ") + m->ctx.Dossier_Programme});
        Garde_Sortie(m->Chemin(nom));
    }

    // The saved file is made in one buffer straight from the log's bytes: it
    // must be, byte for byte, the lines of the list numbered and joined.
    void fichier_en_un_tampon_data() {
        QTest::addColumn<QList<QByteArray>>("log");
        QTest::addColumn<bool>("confirmes");
        QTest::newRow("vide") << QList<QByteArray>{} << false;
        QTest::newRow("douze contactes") << Journal_Douze() << false;
        QTest::newRow("douze confirmes") << Journal_Douze() << true;
        // Lines mended by hand: cut inside a field, longer, accented, with a
        // byte Windows-1252 leaves undefined, and empty.
        QByteArray accent = QSO_Douze().at(2).Ligne();
        // Changed in place, so the line keeps its length and only the byte without a character
        // sets it apart.
        accent[80] = '\x81';
        const QByteArray l = QSO_Douze().at(0).Ligne();
        // 136 and 137 lie on each side of the QSL mark: the first line has none, the second keeps
        // it as its last byte. The empty line must still give a numbered line.
        QTest::newRow("lignes reparees")
            << QList<QByteArray>{l.left(3),     l.left(37), l.left(70),   l.left(136),
                                 l + "  suite", accent,     QByteArray(), l.left(137)}
            << false;
        // Past 99,999 lines the number takes six characters and pushes the line.
        QList<QByteArray> long_log;
        for (int i = 0; i < 100001; ++i)
            long_log.append(l);
        // Run with the confirmed option, so the filter has to let through 100001 marked lines
        // without losing count.
        QTest::newRow("plus de 99999 lignes") << long_log << true;
    }
    void fichier_en_un_tampon() {
        QFETCH(QList<QByteArray>, log);
        QFETCH(bool, confirmes);
        const auto choix = confirmes ? Choix_Contacte::Confirmes : Choix_Contacte::Contactes;
        const QByteArray octets = Joint_Lignes(log);
        // The reference goes the long way: list lines, then file lines, then joined. The buffer
        // version below starts from the same bytes and the same choice, so any difference comes
        // from how the file is put together.
        const QByteArray attendu = Joint_Lignes(
            Fichier_Contacte("F4ABC", choix, "15/03/2011", Lignes_Contacte(octets, choix)));
        const QByteArray fait =
            Contenu_Fichier_Contacte("F4ABC", choix, "15/03/2011", Tri_Contacte(octets, choix));
        // Sizes are compared first because a wrong length is then reported as two numbers.
        QCOMPARE(fait.size(), attendu.size());
        QVERIFY(fait == attendu);
        if (log.size() > 99999) {
            const QList<QByteArray> lignes = Decoupe_Lignes(fait);
            // Line n of the list is at index 4 + n - 1, after the four heading lines. Number
            // 100000, at index 4 + 99999, fills six characters and has no blank in front.
            QVERIFY(lignes.at(4).startsWith("    1 "));
            QVERIFY(lignes.at(4 + 99999).startsWith("100000 "));
            QVERIFY(lignes.at(4 + 100000).startsWith("100001 "));
        }
    }

    // The window saves what it shows, lines mended by hand included.
    void enregistrement_de_lignes_reparees() {
        const QByteArray l = QSO_Douze().at(4).Ligne();
        m->Ecrit_Log({l.left(50), l + " suite", l, QByteArray("x")});
        Fenetre_Aff_Contacte* f = Ouvre();
        f->Enregistre();
        const QString nom = "F4ABC_Mairies_Italiennes_contactes au 15_03_11.txt";
        QCOMPARE(m->Lit_Fichier(nom),
                 Joint_Lignes(Fichier_Contacte("F4ABC", Choix_Contacte::Contactes, "15/03/2011",
                                               f->Lignes())));
        // No line is dropped for being short: even the single "x" has its place in the list.
        QCOMPARE(f->Lignes().size(), 4);
    }

    // Saving again the same day replaces the file with the list now shown.
    void enregistrement_repete() {
        m->Ecrit_Log(Journal_Douze().mid(0, 3));
        Fenetre_Aff_Contacte* f = Ouvre();
        f->Enregistre();
        m->Ecrit_Log(Journal_Douze().mid(0, 1));
        f->Enregistre(); // the list shown, not the log, is saved
        const QString nom = "F4ABC_Mairies_Italiennes_contactes au 15_03_11.txt";
        // Four heading lines, three QSOs, then a blank line and the credit: nine. The log holds
        // one QSO by now, so seven would mean that saving had read it again.
        QCOMPARE(Decoupe_Lignes(m->Lit_Fichier(nom)).size(), 4 + 3 + 2);
        // Affiche reads the log again; the next save then gives seven lines, with nothing left
        // over from the longer file.
        f->Affiche();
        f->Enregistre();
        QCOMPARE(Decoupe_Lignes(m->Lit_Fichier(nom)).size(), 4 + 1 + 2);
        m->horloge.Regle(QDateTime(QDate(2011, 3, 16), QTime(10, 0), Qt::UTC));
        // The date in the name is taken when saving, not when the window opened: the same window
        // now writes a second file beside the first. The full listing also shows that no temporary
        // file remains.
        f->Enregistre();
        QCOMPARE(
            m->Fichiers_Presents(),
            (QStringList{"F4ABC_Mairies_Italiennes_contactes au 15_03_11.txt",
                         "F4ABC_Mairies_Italiennes_contactes au 16_03_11.txt", "F4ABC_VKR.log"}));
    }

    void impression_data() {
        QTest::addColumn<bool>("confirmes");
        QTest::newRow("contactes") << false;
        QTest::newRow("confirmes") << true;
    }
    void impression() {
        QFETCH(bool, confirmes);
        m->Ecrit_Log(Journal_Douze());
        // A font unlike the one used for printing, so that the check at the end can tell whether
        // it was put back.
        m->imprimante.Change_Police({QStringLiteral("Arial"), 12.0, true});
        Fenetre_Aff_Contacte* f = Ouvre();
        if (confirmes)
            QTest::mouseClick(C<QRadioButton>(f, "Option1_2"), Qt::LeftButton);
        QTest::mouseClick(C<QPushButton>(f, "Imprimer"), Qt::LeftButton);

        QList<QString> attendues{
            QString(26, ' ') + "F4ABC" +
                (confirmes ? " Liste des Mairies Italiennes confirmés au 15/03/2011"
                           : " Liste des Mairies Italiennes contactés au 15/03/2011"),
            "", QString::fromLatin1(Entete_Imprime), ""};
        int n = 0;
        // After four blanks and the number come the first 94 bytes of the line: reference, name,
        // date and call sign with its two blanks. The 16 bytes from the band on are cut off.
        for (const QByteArray& l : Attendues(confirmes))
            attendues.append(QString::fromLatin1(
                "    " + QByteArray::number(++n).rightJustified(5, ' ') + " " + l.left(94)));
        attendues += {"", "", QString::fromLatin1(Credit)};
        QStringList imprimees;
        for (const auto& l : m->imprimante.lignes) {
            imprimees.append(l.texte);
            QCOMPARE(l.police, (Police_Impression{QStringLiteral("Courier New"), 9.0, true}));
        }
        QCOMPARE(imprimees, attendues);
        // Band, mode and QSL mark stay off the paper.
        QVERIFY(!imprimees.at(4).contains(QStringLiteral("1.8 Mhz")));
        QCOMPARE(m->imprimante.dialogues, 1);
        QCOMPARE(m->imprimante.documents, 1);
        // Name and size of the font are back as before; the third member ends up false although it
        // was true at the start.
        QCOMPARE(m->imprimante.Police(), (Police_Impression{QStringLiteral("Arial"), 12.0, false}));
    }

    void impression_annulee() {
        m->Ecrit_Log(Journal_Douze());
        // The dialog is answered with a refusal: it was shown once, but no document is begun and
        // no line sent. The font still comes out as after a real print, with its third member
        // false.
        m->imprimante.reponse_dialogue = false;
        m->imprimante.Change_Police({QStringLiteral("Times"), 11.0, true});
        Fenetre_Aff_Contacte* f = Ouvre();
        f->Imprime();
        QCOMPARE(m->imprimante.dialogues, 1);
        QVERIFY(m->imprimante.lignes.isEmpty());
        QCOMPARE(m->imprimante.documents, 0);
        QCOMPARE(m->imprimante.Police(), (Police_Impression{QStringLiteral("Times"), 11.0, false}));
    }

    // An unreadable log: the window tells it, shows an empty list and stays usable.
    void journal_illisible() {
        m->Ecrit_Log(Journal_Douze());
        // Set before the window opens, so its very first reading fails.
        m->fichiers.panne_lecture = true;
        Fenetre_Aff_Contacte* f = Ouvre();
        QVERIFY(f);
        QCOMPARE(
            m->messages.textes,
            QStringList{QStringLiteral("Impossible de lire le fichier log F4ABC_VKR.log.\r\nLa "
                                       "liste des Mairies ne peut pas être affichée.") +
                        QStringLiteral("\r\nDossier : ") + m->ctx.Dossier_Programme});
        QCOMPARE(C<QLabel>(f, "Nb_C")->text(), QStringLiteral("0"));
        m->fichiers.panne_lecture = false;
        // Once reading works again, a change of option is enough to fill the list; the window need
        // not be reopened.
        QTest::mouseClick(C<QRadioButton>(f, "Option1_2"), Qt::LeftButton);
        QCOMPARE(C<QLabel>(f, "Nb_C")->text(), QStringLiteral("6"));
    }

    void ecriture_impossible() {
        m->Ecrit_Log(Journal_Douze());
        const QString nom = "F4ABC_Mairies_Italiennes_contactes au 15_03_11.txt";
        m->Ecrit_Fichier(nom, "ancienne liste\r\n");
        Fenetre_Aff_Contacte* f = Ouvre();
        // The failure is switched on after the opening, so it only touches the save. The file
        // already there must keep its old content to the byte, and the temporary file must be
        // gone.
        m->fichiers.panne_synchro = true;
        f->Enregistre();
        QCOMPARE(m->Lit_Fichier(nom), QByteArray("ancienne liste\r\n"));
        QVERIFY(m->messages.Dernier().startsWith(
            "Impossible de mettre à jour le fichier F4ABC_Mairies_Italiennes_contactes au "
            "15_03_11.txt"));
        QVERIFY(!m->Fichiers_Presents().contains("Temporaire_Export.txt"));
    }
};

// Q_OBJECT in a .cpp needs the .moc include after the class; without it the program does not link.
QEL_TEST(Test_Mairies_Contactees)
#include "test_mairies_contactees.moc"
