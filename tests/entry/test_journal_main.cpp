#include "banc_main.h"
#include "commun/registre.h"
#include "log/journal.h"

namespace {
QByteArray L(const QByteArray& ind, const QByteArray& ref) {
    return Ligne_Test(ind, ref, "12/05/07");
}
// A contact mended by hand: its line lost its last columns.
const QByteArray Courte = L("IK2ZZZ", "0009").left(120);
} // namespace

// The main window changes exactly the row the user chose, through the journal.
class Test_Journal_Main : public QObject {
    Q_OBJECT
    std::unique_ptr<Banc_Main> b;
    QList<QByteArray> log_;

    QList<QByteArray> Lignes() const { return Decoupe_Lignes(b->m.Lit_Log()); }

private slots:
    void init() {
        log_ = {L("IK2AAA", "0001"), Courte, L("IK2BBB", "0002")};
        b = std::make_unique<Banc_Main>(QStringLiteral("F4ABC"), log_);
        b->Demarre();
    }

    // Deleting or modifying a line mended by hand is refused in words; the
    // log keeps it once, as it was.
    void ligne_abimee_supprimee() {
        b->Clic_Ligne(1);
        b->Clic("Annule_Saisie");
        QCOMPARE(b->m.messages.questions, QStringList{"Voulez vous Supprimer ce QSO ?"});
        QVERIFY(b->m.messages.Dernier().startsWith(
            QString::fromUtf8("La ligne 2 du fichier F4ABC_VKR.log n'est pas un QSO de 142 "
                              "caractères")));
        QCOMPARE(Lignes(), log_);
    }
    void ligne_abimee_modifiee() {
        b->Double_Clic_Ligne(1);
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Modification QSO"));
        b->E("RST_A")->setText("33");
        b->Clic("Valide_A");
        QVERIFY(
            b->m.messages.Dernier().contains(QString::fromUtf8("elle ne peut pas être modifiée")));
        QCOMPARE(Lignes(), log_);
        // What the user typed stays for another try.
        QCOMPARE(b->E("RST_A")->text(), QStringLiteral("33"));
    }

    // A byte the list cannot show (0x80 to 0x9F) no longer hides the contact
    // from a modification: the row itself is rewritten, not a copy added.
    void octets_hors_liste_modifies() {
        QByteArray l = L("IK2CCC", "0003");
        l[20] = char(0x81); // in the first name
        log_ = {L("IK2AAA", "0001"), l};
        b = std::make_unique<Banc_Main>(QStringLiteral("F4ABC"), log_);
        b->Demarre();
        b->Double_Clic_Ligne(1);
        b->E("RST_A")->setText("33");
        b->Clic("Valide_A");
        const QList<QByteArray> lignes = Lignes();
        QCOMPARE(lignes.size(), 2);
        QCOMPARE(lignes.at(1).mid(67, 3), QByteArray("33 "));
    }

    // A change made by another program is seen, and the list follows it
    // without a reload asked by anyone.
    void liste_suit_le_journal() {
        b->m.Ecrit_Log(log_ + QList<QByteArray>{L("IK2DDD", "0004")});
        QVERIFY(b->m.ctx.journal->A_Jour());
        QCOMPARE(b->Nombre(), 4);
        QVERIFY(b->Texte(3).contains(QStringLiteral("IK2DDD")));
    }
};
QEL_TEST(Test_Journal_Main)
#include "test_journal_main.moc"
