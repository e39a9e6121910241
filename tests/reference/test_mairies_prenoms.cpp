/*
 * Exercises lookups in the town hall list, the log and the first-name list, plus the rewrite of
 * the first-name list, against files written in the test itself. Cherche_Mairie and Cherche_Prenom
 * take the program folder at each call, while Cherche_Doublon takes the log path. Most tests write
 * a file through Monde, call the function with m->fichiers, then compare the result or the bytes
 * left on disk. The flags panne_lecture and panne_renommage stay set for the rest of a test, so
 * the failure checks come last.
 */
#include "commun/monde.h"
#include "commun/registre.h"
#include "reference/mairies.h"
#include "reference/prenoms.h"

#include <QTest>

namespace {
// Builds one fixed-column list line: key at byte 4, name at 15, province at 49 and region at 61,
// given a four-byte key and a two-byte province.
QByteArray Entree(const QByteArray& cle, const QByteArray& nom, const QByteArray& prov,
                  const QByteArray& reg) {
    // The true argument makes leftJustified cut as well as pad, so a long name cannot push the
    // province and region out of their columns. The 34-character "San Valentino in Abruzzo
    // Citeriore" loses its last letter here.
    return "    " + cle + "       " + nom.leftJustified(33, ' ', true) + " " + prov +
           QByteArray(10, ' ') + reg;
}
} // namespace

class Test_Mairies_Prenoms : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;

private slots:
    // Qt Test calls init before each test function and again before each data row, so files and
    // failure flags from one case cannot reach the next.
    void init() {
        m = std::make_unique<Monde>();
        m->Station("F4ABC");
    }

    void recherche_de_mairie() {
        // The key 4783 appears twice with different fields, which shows which entry wins. The
        // closing line holds a revision and a date instead of a town hall.
        m->Ecrit_Fichier(
            "Liste_Mairie.txt",
            Joint_Lignes({Entree("4783", "Forl\xEC", "FC", "EM"),
                          Entree("4783", "Doublon", "XX", "XX"),
                          Entree("12  ", "Trop court", "MI", "LB"),
                          Entree("0001", "San Valentino in Abruzzo Citeriore", "PE", "AZ"),
                          "      1       21/12/2026"}));
        const QString d = m->ctx.Dossier_Programme;
        const auto r = Cherche_Mairie(m->fichiers, d, "4783");
        QVERIFY(r.fiche.has_value());
        // Byte EC is the Latin-1 small i with grave accent and CC its capital, so upper-casing has
        // to cover accented letters and not just ASCII.
        QCOMPARE(r.fiche->nom, QByteArray("FORL\xCC")); // first entry, upper-cased
        QCOMPARE(r.fiche->province, QByteArray("FC"));
        QCOMPARE(r.fiche->region, QByteArray("EM"));
        QCOMPARE(Cherche_Mairie(m->fichiers, d, "0001").fiche->nom,
                 QByteArray("SAN VALENTINO IN ABRUZZO CITERIOR"));
        // A key shorter than four characters can never be typed.
        QVERIFY(!Cherche_Mairie(m->fichiers, d, "12  ").fiche);
        // An unknown key gives no fiche but lisible stays true, which lets a caller tell "not in
        // the list" from "list could not be read".
        QVERIFY(!Cherche_Mairie(m->fichiers, d, "9999").fiche);
        QVERIFY(Cherche_Mairie(m->fichiers, d, "9999").lisible);
    }

    // The index is built once per content, but a list replaced while the
    // program runs is the one looked up at the next Enter.
    void liste_remplacee_en_cours() {
        const QString d = m->ctx.Dossier_Programme;
        m->Ecrit_Fichier("Liste_Mairie.txt",
                         Joint_Lignes({Entree("4783", "Forl\xEC", "FC", "EM")}));
        QCOMPARE(Cherche_Mairie(m->fichiers, d, "4783").fiche->nom, QByteArray("FORL\xCC"));
        // Names are padded to 33 bytes, so this file has exactly the same length as the one it
        // replaces. A check on size alone would keep answering FORLÌ.
        m->Ecrit_Fichier("Liste_Mairie.txt", Joint_Lignes({Entree("4783", "Milano", "MI", "LB")}));
        QCOMPARE(Cherche_Mairie(m->fichiers, d, "4783").fiche->nom, QByteArray("MILANO"));
        // The list was read successfully just before, yet a failing read must be reported rather
        // than answered from what was indexed earlier.
        m->fichiers.panne_lecture = true;
        QVERIFY(!Cherche_Mairie(m->fichiers, d, "4783").lisible);
    }

    // Separates two cases that both lack a fiche: a missing file is not lisible, while an empty
    // one is lisible with liste_vide set.
    void liste_vide_ou_absente() {
        const QString d = m->ctx.Dossier_Programme;
        const auto absente = Cherche_Mairie(m->fichiers, d, "4783");
        QVERIFY(!absente.lisible);
        m->Ecrit_Fichier("Liste_Mairie.txt", "");
        const auto vide = Cherche_Mairie(m->fichiers, d, "4783");
        QVERIFY(vide.lisible);
        QVERIFY(vide.liste_vide);
        QVERIFY(!vide.fiche);
    }

    void doublon_premier_dans_l_ordre_du_log() {
        // Two lines carry 4783, dated 12/05/07 and 01/06/09; the one nearer the top of the log
        // supplies the date.
        m->Ecrit_Log({Ligne_Test("A", "1111", "01/01/08"), Ligne_Test("B", "4783", "12/05/07"),
                      Ligne_Test("C", "4783", "01/06/09"), "court 4783"});
        const Doublon d = Cherche_Doublon(m->fichiers, m->ctx.Chemin_Log(), "4783");
        QVERIFY(d.trouve);
        QCOMPARE(d.date, QByteArray("12/05/07"));
        QVERIFY(!Cherche_Doublon(m->fichiers, m->ctx.Chemin_Log(), "2222").trouve);
        // A line shorter than 38 bytes never matches.
        m->Ecrit_Log({QByteArray(34, ' ') + "478"});
        // The line has 34 + 3 = 37 bytes, one too few for a four-byte reference starting at byte
        // 34. Searching "478 " catches code that pads the missing byte, and "478" catches code
        // that compares only what is there.
        QVERIFY(!Cherche_Doublon(m->fichiers, m->ctx.Chemin_Log(), "478 ").trouve);
        QVERIFY(!Cherche_Doublon(m->fichiers, m->ctx.Chemin_Log(), "478").trouve);
        m->fichiers.panne_lecture = true;
        QVERIFY(!Cherche_Doublon(m->fichiers, m->ctx.Chemin_Log(), "4783").lisible);
    }

    void message_de_revision_data() {
        QTest::addColumn<QList<QByteArray>>("lignes");
        QTest::addColumn<QString>("texte");
        // The revision is taken from the last line, after an ordinary entry. The space after 1.0.3
        // belongs to the field: the row for an empty file has just one space after that colon.
        QTest::newRow("revision") << QList<QByteArray>{Entree("0001", "X", "MI", "LB"),
                                                       "      1.0.3   21/12/2026"}
                                  << QString::fromUtf8(
                                         "Nom du Fichier       : Liste_Mairie.txt\r\nRevision du "
                                         "fichier : 1.0.3 \r\nDate de révision    : 21/12/2026");
        // Without any line the three labels are still produced, with nothing after the last two.
        QTest::newRow("fichier vide")
            << QList<QByteArray>{}
            << QString::fromUtf8("Nom du Fichier       : Liste_Mairie.txt\r\nRevision du fichier "
                                 ": \r\nDate de révision    : ");
    }
    // Runs the same lines through the formatter directly and then through a file on disk, so a
    // difference in how the file is split into lines shows up in the second comparison.
    void message_de_revision() {
        QFETCH(QList<QByteArray>, lignes);
        QFETCH(QString, texte);
        QCOMPARE(Texte_Revision(lignes), texte);
        m->Ecrit_Fichier("Liste_Mairie.txt", Joint_Lignes(lignes));
        QCOMPARE(Message_Revision_Liste(m->fichiers, m->ctx.Dossier_Programme), texte);
    }

    void prenoms_recherche() {
        // The callsign fills 16 columns and the name starts at byte 16. IK2ABC is present twice,
        // with IK2ABC/P between, to test both repetition and a shared beginning.
        m->Ecrit_Fichier("Liste_Prenom.txt", "IK2ABC          luigi\r\n"
                                             "IK2ABC/P        PIERO\r\n"
                                             "ABCDEFGHIJ12    GIANNI\r\n"
                                             "IK2ABC          MARIO\r\n"
                                             "F5XYZ           \r\n");
        const QString d = m->ctx.Dossier_Programme;
        const auto p = Cherche_Prenom(m->fichiers, d, "IK2ABC");
        QVERIFY(p.trouve);
        QCOMPARE(p.prenom, QByteArray("MARIO")); // the last line decides
        QCOMPARE(Cherche_Prenom(m->fichiers, d, "IK2ABC/P").prenom, QByteArray("PIERO"));
        QCOMPARE(Cherche_Prenom(m->fichiers, d, "ABCDEFGHIJ12").prenom, QByteArray("GIANNI"));
        // A callsign stored with a blank name counts as found, so an empty prenom alone does not
        // mean that the callsign is unknown.
        QVERIFY(Cherche_Prenom(m->fichiers, d, "F5XYZ").trouve);
        QVERIFY(Cherche_Prenom(m->fichiers, d, "F5XYZ").prenom.isEmpty());
        // The whole callsign must match: IK2AB is only the beginning of a stored one.
        QVERIFY(!Cherche_Prenom(m->fichiers, d, "IK2AB").trouve);
        // Only spaces pad the callsign: one followed by a tab is another.
        m->Ecrit_Fichier("Liste_Prenom.txt", "IK2ABC\t         LUIGI\r\n"
                                             "\fF5XYZ          PAOLO\r\n");
        // Tab and form feed are whitespace that QByteArray::trimmed would remove, making both
        // lines match. The lookup must therefore strip spaces only.
        QVERIFY(!Cherche_Prenom(m->fichiers, d, "IK2ABC").trouve);
        QVERIFY(!Cherche_Prenom(m->fichiers, d, "F5XYZ").trouve);
    }

    void prenoms_memorisation() {
        const QString d = m->ctx.Dossier_Programme;
        // Pads to 16 columns, so 12 characters get four spaces. An empty name still leaves the
        // full padding, which keeps the line in the list's format.
        QCOMPARE(Ligne_Prenom("ABCDEFGHIJ12", "GIANNI"), QByteArray("ABCDEFGHIJ12    GIANNI"));
        QCOMPARE(Ligne_Prenom("IK2ABC", ""), QByteArray("IK2ABC          "));
        // Missing list: created with the line.
        QVERIFY(Memorise_Prenom(m->fichiers, d, Ligne_Prenom("IK2ABC", "MARIO")).ok);
        QCOMPARE(m->Lit_Fichier("Liste_Prenom.txt"), QByteArray("IK2ABC          MARIO\r\n"));
        m->Ecrit_Fichier("Liste_Prenom.txt",
                         "IK2ABC          MARIO\r\nIK2ABC/P        PIERO\r\nIK2ABC          X\r\n");
        // Every line of the callsign replaced, the suffixed one left alone.
        QVERIFY(Memorise_Prenom(m->fichiers, d, Ligne_Prenom("IK2ABC", "")).ok);
        // Both IK2ABC lines are rewritten in place with a blank name: none is removed or merged,
        // and the order of the list is unchanged.
        QCOMPARE(m->Lit_Fichier("Liste_Prenom.txt"),
                 QByteArray("IK2ABC          \r\nIK2ABC/P        PIERO\r\nIK2ABC          \r\n"));
        // A callsign not yet in the list is added at the end.
        QVERIFY(Memorise_Prenom(m->fichiers, d, Ligne_Prenom("F5XYZ", "ANNE")).ok);
        QVERIFY(m->Lit_Fichier("Liste_Prenom.txt").endsWith("F5XYZ           ANNE\r\n"));
        QVERIFY(!m->Fichiers_Presents().contains("Temporaire.txt"));
        const QByteArray avant = m->Lit_Fichier("Liste_Prenom.txt");
        // When the renaming fails, the call must return not ok and leave the previous list byte
        // for byte as it was.
        m->fichiers.panne_renommage = true;
        QVERIFY(!Memorise_Prenom(m->fichiers, d, Ligne_Prenom("I1NEW", "ZOE")).ok);
        QCOMPARE(m->Lit_Fichier("Liste_Prenom.txt"), avant);
    }

    // A list saved by another editor: CR or LF alone still ends each line, so
    // a commit replaces its own line and keeps every other name.
    void prenoms_fins_de_ligne_d_un_autre_editeur_data() {
        QTest::addColumn<QByteArray>("fin");
        // False leaves the last line without an ending, the case where an added or copied line
        // could be glued to it.
        QTest::addColumn<bool>("apres_la_derniere");
        QTest::newRow("CR seul") << QByteArray("\r") << true;
        QTest::newRow("LF seul") << QByteArray("\n") << true;
        QTest::newRow("derniere ligne sans fin") << QByteArray("\r\n") << false;
    }
    void prenoms_fins_de_ligne_d_un_autre_editeur() {
        QFETCH(QByteArray, fin);
        QFETCH(bool, apres_la_derniere);
        const QList<QByteArray> lignes{"IK2ABC          MARIO", "F5XYZ           ANNE",
                                       "EA8ZZ           PEPE"};
        m->Ecrit_Fichier("Liste_Prenom.txt",
                         lignes.join(fin) + (apres_la_derniere ? fin : QByteArray()));
        const QString d = m->ctx.Dossier_Programme;
        QCOMPARE(Cherche_Prenom(m->fichiers, d, "IK2ABC").prenom, QByteArray("MARIO"));
        QCOMPARE(Cherche_Prenom(m->fichiers, d, "EA8ZZ").prenom, QByteArray("PEPE"));
        QVERIFY(Memorise_Prenom(m->fichiers, d, Ligne_Prenom("IK2ABC", "LUIGI")).ok);
        // Whatever endings came in, the rewritten list has CR LF after each line, including the
        // last one.
        QCOMPARE(m->Lit_Fichier("Liste_Prenom.txt"),
                 QByteArray("IK2ABC          LUIGI\r\nF5XYZ           ANNE\r\nEA8ZZ           "
                            "PEPE\r\n"));
    }
};
QEL_TEST(Test_Mairies_Prenoms)
#include "test_mairies_prenoms.moc"
