#include "commun/monde.h"
#include "commun/registre.h"
#include "log/journal.h"

#include <QSignalSpy>
#include <QTest>

namespace {
QByteArray L(const QByteArray& ind, const QByteArray& date = "12/05/07") {
    return Ligne_Test(ind, "4783", date);
}
// A line mended by hand: shorter than a record.
const QByteArray Courte = "IK2ZZZ       MI   MARIO           4783  12/05/07 12:48";
} // namespace

class Test_Journal : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;
    std::unique_ptr<Journal> j;

    void Charge(const QByteArray& octets) {
        m->Ecrit_Fichier("F4ABC_VKR.log", octets);
        QVERIFY(j->Charge(m->ctx.Chemin_Log()));
    }

private slots:
    void init() {
        m = std::make_unique<Monde>();
        m->Station("F4ABC");
        j = std::make_unique<Journal>(m->fichiers);
    }

    // Rows keep each line's bytes whatever ended it; a line mended by hand
    // is a row too, shown but no record.
    void rangs_tels_que_lus() {
        Charge(L("A") + "\r\n" + Courte + "\n" + L("B") + "\r");
        QCOMPARE(j->Nombre(), 3);
        QCOMPARE(j->Octets_Ligne(1), Courte);
        QVERIFY(j->Est_Fiche(0));
        QVERIFY(!j->Est_Fiche(1));
        QCOMPARE(j->A_Jour(), j->Lignes()); // unchanged file: not read again
    }

    // A line that is no whole record is neither deleted nor doubled by a
    // modification: the change is refused with its line number.
    void ligne_non_fiche_refusee_data() {
        QTest::addColumn<bool>("suppression");
        QTest::newRow("modification") << false;
        QTest::newRow("suppression") << true;
    }
    void ligne_non_fiche_refusee() {
        QFETCH(bool, suppression);
        const QByteArray avant = L("A") + "\r\n" + Courte + "\r\n";
        Charge(avant);
        const Resultat r = suppression ? j->Supprime(1, Courte) : j->Remplace(1, Courte, L("X"));
        QVERIFY(!r.ok);
        QCOMPARE(r.erreur, QString::fromUtf8("La ligne 2 du fichier F4ABC_VKR.log n'est pas un QSO "
                                             "de 142 caractères (elle a été modifiée hors de "
                                             "QEL_VKR) : elle ne peut pas être %1.\r\nLe fichier "
                                             "n'a pas été modifié.")
                               .arg(suppression ? "supprimée" : "modifiée"));
        QCOMPARE(m->Lit_Log(), avant);
    }

    // Rewrites end every line with CR LF and keep every other byte; the
    // signal names the row changed.
    void changements_par_rang() {
        Charge(L("A") + "\n" + L("B") + "\n" + L("C"));
        QSignalSpy espion(j.get(), &Journal::Modifie);
        QVERIFY(j->Remplace(1, L("B"), L("Y")).ok);
        QCOMPARE(m->Lit_Log(), L("A") + "\r\n" + L("Y") + "\r\n" + L("C") + "\r\n");
        QVERIFY(j->Supprime(0, L("A")).ok);
        QVERIFY(j->Ajoute(L("D")).ok);
        QCOMPARE(m->Lit_Log(), L("Y") + "\r\n" + L("C") + "\r\n" + L("D") + "\r\n");
        QCOMPARE(j->Nombre(), 3);
        QCOMPARE(espion.size(), 3);
        QCOMPARE(espion.at(0).at(0).value<Journal::Nature>(), Journal::Nature::Modification);
        QCOMPARE(espion.at(0).at(1).toInt(), 1);
        QCOMPARE(espion.at(2).at(0).value<Journal::Nature>(), Journal::Nature::Ajout);
        QCOMPARE(espion.at(2).at(1).toInt(), 2);
    }

    // Another program changed the file: the journal reads it again, says
    // so, and a change still acts on the contact the user chose, now on
    // another row.
    void fichier_change_ailleurs() {
        Charge(L("A") + "\r\n" + L("B") + "\r\n");
        QSignalSpy espion(j.get(), &Journal::Modifie);
        m->Ecrit_Log({L("NEW"), L("A"), L("B")});
        const auto lignes = j->A_Jour();
        QVERIFY(lignes);
        QCOMPARE(lignes->Nombre(), 3);
        QCOMPARE(espion.size(), 1);
        QCOMPARE(espion.at(0).at(0).value<Journal::Nature>(), Journal::Nature::Externe);
        m->Ecrit_Log({L("NEW2"), L("NEW"), L("A"), L("B")});
        QVERIFY(j->Supprime(1, L("B")).ok); // row 1 is no longer B: B is found on row 3
        QCOMPARE(Decoupe_Lignes(m->Lit_Log()), (QList<QByteArray>{L("NEW2"), L("NEW"), L("A")}));
    }

    void log_illisible() {
        Charge(L("A") + "\r\n");
        m->fichiers.panne_lecture = true;
        m->Ecrit_Log({L("B")});
        QVERIFY(!j->A_Jour());
        QVERIFY(!j->Lisible());
        const Resultat s = j->Supprime(0, L("B"));
        QVERIFY(!s.ok);
        QVERIFY(
            s.erreur.startsWith(QString::fromUtf8("Impossible de lire le fichier F4ABC_VKR.log.")));
    }
};
QEL_TEST(Test_Journal)
#include "test_journal.moc"
