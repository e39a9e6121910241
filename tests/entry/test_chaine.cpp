// The entry area driven through its own interface, as a rig link or a spot
// window would drive it.
#include "banc_main.h"
#include "commun/registre.h"
#include "entry/chaine_saisie.h"
#include "log/fiche_qso.h"

using Champ = Chaine_Saisie::Champ;

namespace {
// Serves both as the log the bench starts with and, in refus_et_champs_hors_d_atteinte(), as the
// log expected afterwards. A line added here counts in both places.
QList<QByteArray> Deux() {
    return {Ligne_Test("IK2AAA", "0001", "10/05/07", "10:00"),
            Ligne_Test("IK2BBB", "0002", "11/05/07", "11:00")};
}
// One town hall in fixed columns: 4 blanks, the reference, then 7 more characters bring the name
// to offset 15. The name is padded to 33, which puts the province FC at offset 49 and the region
// ER at offset 61. The widths must stay as they are.
const QByteArray Mairie_4783 = "    4783       " + QByteArray("Forli").leftJustified(33, ' ') +
                               " FC" + QByteArray(10, ' ') + "ER\r\n";
} // namespace

class Test_Chaine : public QObject {
    Q_OBJECT
    std::unique_ptr<Banc_Main> b;
    Chaine_Saisie& S() { return b->f->Saisie(); }
    // The section name carries the call sign that init() gives to Banc_Main, so the two must
    // change together.
    QString Reglage(const char* cle) const {
        return b->m.reglages.Lit("Setup F4ABC", QString::fromLatin1(cle), "?");
    }

private slots:
    // The lists are written before Demarre(), so the window finds them whenever it reads them.
    void init() {
        b = std::make_unique<Banc_Main>("F4ABC", Deux());
        b->m.Ecrit_Fichier("Liste_Mairie.txt", Mairie_4783);
        b->m.Ecrit_Fichier("Liste_Prenom.txt", "");
        b->Demarre();
    }
    // Destroys the window and its settings with the bench, so one test's typing and remembered
    // picks do not reach the next.
    void cleanup() { b.reset(); }

    void un_spot_devient_un_contact() {
        QVERIFY(S().Nouveau_QSO());
        QVERIFY(S().Ecrit(Champ::Ind_A, "ik2xyz"));
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2XYZ"));
        QVERIFY(S().Entree(Champ::Ind_A));
        QVERIFY(S().Entree(Champ::Prenom_A));
        // The list turns 4783 into FORLI in Rem_A, and with province and region known the focus
        // goes straight to Mode_A.
        QVERIFY(S().Ecrit(Champ::Ref_A, "4783"));
        QVERIFY(S().Entree(Champ::Ref_A));
        QCOMPARE(b->E("Rem_A")->text(), QStringLiteral("FORLI"));
        QCOMPARE(b->Focus(), b->C("Mode_A"));
        // The band box is not reached yet: a pick still lands in it.
        QVERIFY(!b->C("Bande_A")->isEnabled());
        // Position 6 is 21 Mhz and position 1 below is CW, as the log columns show further down.
        QVERIFY(S().Choisit(Champ::Bande_A, 6));
        QVERIFY(S().Choisit(Champ::Mode_A, 1));
        // This must be the chain's own order: Entree() returns false on a field the chain has not
        // reached, and the loop would stop there.
        for (Champ c : {Champ::Mode_A, Champ::Bande_A, Champ::RST_A, Champ::RSTE_A, Champ::Rem_A,
                        Champ::QSL_A})
            QVERIFY(S().Entree(c));
        QCOMPARE(b->Focus(), b->C("Valide_A"));
        // The answer has to be queued before Valide(), which asks for confirmation while it runs.
        b->m.messages.reponses = {true};
        QVERIFY(S().Valide());
        const QByteArray derniere = Decoupe_Lignes(b->m.Lit_Log()).last();
        // Columns count from 1 with both ends included: 1 to 12 is the 6-letter call and 6 blanks.
        // 56 to 66 is 11 characters, "CW" with two blanks and then "21 Mhz" with one.
        QCOMPARE(Colonnes(derniere, 1, 12), QByteArray("IK2XYZ      "));
        QCOMPARE(Colonnes(derniere, 56, 66), QByteArray("CW  21 Mhz "));
        // The settings keep the position in the list, not its label.
        QCOMPARE(Reglage("bande Utilisee"), QStringLiteral("6"));
        QCOMPARE(Reglage("Mode Utilise"), QStringLiteral("1"));
        // The next contact starts on what was picked.
        QCOMPARE(b->B("Bande_A")->currentText(), QStringLiteral("21 Mhz"));
        QVERIFY(b->E("Ind_A")->hasFocus());
    }

    void refus_et_champs_hors_d_atteinte() {
        // Nothing typed: refused as Enter is, the user told.
        QVERIFY(!S().Entree(Champ::Ind_A));
        QCOMPARE(b->m.messages.textes, QStringList{"Entrez un indicatif"});
        QCOMPARE(b->Focus(), b->C("Ind_A"));
        // Fields the chain has not reached take nothing.
        QVERIFY(!S().Ecrit(Champ::Ref_A, "4783"));
        QVERIFY(b->E("Ref_A")->text().isEmpty());
        QVERIFY(!S().Entree(Champ::Ref_A));
        // Nor a character the log cannot hold, nor text in the QSL box.
        QVERIFY(!S().Ecrit(Champ::Ind_A, QString::fromUtf8("IKΩ")));
        QVERIFY(b->E("Ind_A")->text().isEmpty());
        QVERIFY(!S().Ecrit(Champ::QSL_A, "X"));
        // No commit before the chain's end.
        QVERIFY(!S().Valide());
        // No question was put, so the refusal comes before the confirmation and not from its
        // answer.
        QVERIFY(b->m.messages.questions.isEmpty());
        QCOMPARE(Decoupe_Lignes(b->m.Lit_Log()), Deux());
    }

    // The rows sit on the edges: bands run from 0 to 11, modes from 0 to 6. RST_A has no list to
    // pick from, so even position 0 is refused.
    void choix_de_bande_et_mode_data() {
        QTest::addColumn<int>("champ");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("bande 0") << int(Champ::Bande_A) << 0 << true;
        QTest::newRow("bande 11") << int(Champ::Bande_A) << 11 << true;
        QTest::newRow("bande 12") << int(Champ::Bande_A) << 12 << false;
        QTest::newRow("mode 6") << int(Champ::Mode_A) << 6 << true;
        QTest::newRow("mode 7") << int(Champ::Mode_A) << 7 << false;
        QTest::newRow("mode -1") << int(Champ::Mode_A) << -1 << false;
        QTest::newRow("autre champ") << int(Champ::RST_A) << 0 << false;
    }
    void choix_de_bande_et_mode() {
        QFETCH(int, champ);
        QFETCH(int, position);
        QFETCH(bool, accepte);
        const QString bande = b->B("Bande_A")->currentText();
        const QString mode = b->B("Mode_A")->currentText();
        // The count of writes also catches a refused pick that stores the value already there,
        // which reading the setting back would not show.
        const int ecritures = b->m.reglages.Nombre_Ecritures();
        QCOMPARE(S().Choisit(Champ(champ), position), accepte);
        if (!accepte) {
            QCOMPARE(b->B("Bande_A")->currentText(), bande);
            QCOMPARE(b->B("Mode_A")->currentText(), mode);
            QCOMPARE(b->m.reglages.Nombre_Ecritures(), ecritures);
            return;
        }
        QComboBox* boite = b->B(Champ(champ) == Champ::Mode_A ? "Mode_A" : "Bande_A");
        QCOMPARE(boite->currentIndex(), position);
        QCOMPARE(boite->currentText(), boite->itemText(position));
        QCOMPARE(Reglage(Champ(champ) == Champ::Mode_A ? "Mode Utilise" : "bande Utilisee"),
                 QString::number(position));
    }

    // With a logged contact on show, a pick changes the box but is not remembered for the next new
    // contact. Position 8 shows 28 Mhz and the count of writes stays put.
    void choix_sur_un_contact_affiche_sans_memoire() {
        b->Clic_Ligne(0);
        QVERIFY(!S().Nouveau_QSO());
        const int ecritures = b->m.reglages.Nombre_Ecritures();
        QVERIFY(S().Choisit(Champ::Bande_A, 8));
        QCOMPARE(b->B("Bande_A")->currentText(), QStringLiteral("28 Mhz"));
        QCOMPARE(b->m.reglages.Nombre_Ecritures(), ecritures);
        b->Clic("Ajout_QSO");
        QVERIFY(S().Nouveau_QSO());
    }

    void saisie_a_la_main_jusqu_au_prochain_contact() {
        b->Saisit("Ind_A", "IK2XYZ");
        b->Saisit("Prenom_A", "");
        b->Saisit("Ref_A", "4783");
        QVERIFY(!S().Tape_A_La_Main(Champ::Mode_A));
        QVERIFY(S().Choisit(Champ::Mode_A, 2)); // the program's pick is no typing
        QVERIFY(!S().Tape_A_La_Main(Champ::Mode_A));
        // Empties the box first so that the keys below make "fm" and not an addition to the label
        // picked.
        b->B("Mode_A")->setEditText("");
        QTest::keyClicks(b->C("Mode_A"), "fm");
        QVERIFY(S().Tape_A_La_Main(Champ::Mode_A));
        QVERIFY(!S().Tape_A_La_Main(Champ::Bande_A));
        QVERIFY(!S().Tape_A_La_Main(Champ::RST_A));
        QCOMPARE(Reglage("Mode Utilise"), QStringLiteral("2")); // "fm" names FM
        // Typed text set from outside counts as typed too.
        QVERIFY(S().Ecrit(Champ::Mode_A, "rtty"));
        QCOMPARE(b->B("Mode_A")->currentText(), QStringLiteral("RTTY"));
        // Efface() starts the next contact, so the mark of hand typing goes with the old one.
        S().Efface();
        QVERIFY(!S().Tape_A_La_Main(Champ::Mode_A));
    }
};
// The .moc file is included below because the class with Q_OBJECT is declared in this .cpp.
QEL_TEST(Test_Chaine)
#include "test_chaine.moc"
