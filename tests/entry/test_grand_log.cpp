// A log of more than 99999 contacts: its numbers no longer fit the five
// columns kept for them, and every action still lands on the line shown.
#include "banc_main.h"
#include "commun/registre.h"
#include "log/fiche_qso.h"

namespace {
constexpr int Taille = 100001;
}

class Test_Grand_Log : public QObject {
    Q_OBJECT
    QList<QByteArray> log_;
    std::unique_ptr<Banc_Main> b;
    QList<QByteArray> Lignes() const { return Decoupe_Lignes(b->m.Lit_Log()); }

private slots:
    void initTestCase() { log_ = Log_Long(Taille); }
    void init() {
        b = std::make_unique<Banc_Main>("F4ABC", log_);
        b->Demarre();
        b->m.messages.Oublie();
    }
    void cleanup() { b.reset(); }

    void ligne_affichee_et_modifiee() {
        QCOMPARE(b->Nombre(), Taille);
        QVERIFY(b->Texte(Taille - 1).startsWith(QStringLiteral("100001  K100001 ")));
        b->f->Selectionne_Ligne(Taille - 1);
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("K100001"));
        QCOMPARE(b->E("Date_A")->text(), QStringLiteral("31/12/09"));
        QCOMPARE(b->E("Heure_A")->text(), QStringLiteral("23:59"));
        QCOMPARE(b->E("Rem_A")->text(), QStringLiteral("MILANO"));
        QCOMPARE(b->E("Loc_A")->text(), QStringLiteral("LO"));
        b->Double_Clic_Ligne(Taille - 1);
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Modification QSO"));
        QCOMPARE(b->E("Ref_A")->text(), QStringLiteral("0001"));
        b->E("RST_A")->setText("33");
        b->Clic("Valide_A");
        QList<QByteArray> attendu = log_;
        attendu.last().replace(67, 3, "33 ");
        QCOMPARE(Lignes(), attendu);
        QCOMPARE(b->m.messages.textes, b->m.messages.questions); // the question only
    }

    void ligne_supprimee() {
        b->f->Selectionne_Ligne(Taille - 2);
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("K100000"));
        b->Clic("Annule_Saisie");
        QCOMPARE(b->m.messages.questions, QStringList{"Voulez vous Supprimer ce QSO ?"});
        QList<QByteArray> attendu = log_;
        attendu.removeAt(Taille - 2);
        QCOMPARE(Lignes(), attendu);
        QCOMPARE(b->Nombre(), Taille - 1);
        // The entry area is cleared; the new last line, K100001 now numbered 100000, is selected.
        QVERIFY(b->E("Ind_A")->text().isEmpty());
        QVERIFY(b->f->Ligne_Selectionnee().startsWith(QStringLiteral("100000  K100001")));
    }
};
QEL_TEST(Test_Grand_Log)
#include "test_grand_log.moc"
