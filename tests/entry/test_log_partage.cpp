// The windows and reports count over the main list's bytes while the log
// file is still what the list was loaded from, and read the file again as
// soon as it changed behind the program's back.
#include "banc_main.h"
#include "commun/registre.h"
#include "log/fiche_qso.h"
#include "platform/lignes_log.h"
#include "reports/ouverture_rapports.h"
#include "reports/sorties.h"
#include "stats/fenetres_stats.h"

#include <QFile>

#include <cstdio>

namespace {
const QList<QByteArray> Log_Depart{
    Ligne_Test("IK1AAA", "1001", "01/02/10"),
    Ligne_Test("IK2BBB", "1002", "02/02/10"),
    Ligne_Test("IK3CCC", "1003", "03/02/10"),
};

QByteArray Octets_De(const QList<QByteArray>& lignes) {
    QByteArray r;
    for (const QByteArray& l : lignes)
        r += l + "\r\n";
    return r;
}

// The ways another program may change the log: a whole new copy renamed
// in place (editors, a copy from a backup), a line added at the end, the
// file cut, or removed.
enum class Changement { Renomme_Meme_Taille, Ajout, Coupe, Supprime };

void Change(const QString& chemin, Changement c) {
    switch (c) {
    case Changement::Renomme_Meme_Taille: {
        // Same size: only the file's identity tells the change.
        QList<QByteArray> l = Log_Depart;
        l[1] = Ligne_Test("IK9ZZZ", "1002", "02/02/10");
        const QString tmp = chemin + QStringLiteral(".nouveau");
        QFile f(tmp);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Octets_De(l));
        f.close();
        QVERIFY(std::rename(QFile::encodeName(tmp).constData(),
                            QFile::encodeName(chemin).constData()) == 0);
        break;
    }
    case Changement::Ajout: {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::Append));
        f.write(Ligne_Test("IK9ZZZ", "1004", "04/02/10") + "\r\n");
        break;
    }
    case Changement::Coupe:
        QVERIFY(QFile::resize(chemin, Octets_De(Log_Depart.first(2)).size()));
        break;
    case Changement::Supprime:
        QVERIFY(QFile::remove(chemin));
        break;
    }
}
} // namespace

class Test_Log_Partage : public QObject {
    Q_OBJECT
    std::unique_ptr<Banc_Main> b;

    Contexte& Ctx() { return b->m.ctx; }
    QByteArray Fichier() const { return b->m.Lit_Log(); }

private slots:
    void init() {
        b = std::make_unique<Banc_Main>("F4ABC", Log_Depart);
        b->Demarre();
        b->m.messages.Oublie();
    }
    void cleanup() { b.reset(); }

    // Unchanged, the log is not read again: the report gets the list's own
    // bytes, and the counts go over the list's lines.
    void fichier_inchange_partage() {
        const auto liste = b->f->Lignes_Octets();
        const auto octets = Lit_Octets_Log_Rapport(Ctx(), QString());
        QVERIFY(octets);
        QCOMPARE(*octets, Octets_De(Log_Depart));
        QCOMPARE(octets->constData(), liste->Octets().constData());
        QCOMPARE(Lit_Log_Station(Ctx()).lignes, liste);
    }

    // After the list is loaded again (as after every change the program
    // makes), it is shared again, with the file's new content.
    void partage_apres_rechargement() {
        Change(Ctx().Chemin_Log(), Changement::Ajout);
        b->f->Charge_Liste_QSO();
        const auto liste = b->f->Lignes_Octets();
        QCOMPARE(liste->Nombre(), 4);
        QCOMPARE(liste->Octets(), Fichier());
        QCOMPARE(Lit_Log_Station(Ctx()).lignes, liste);
        QCOMPARE(Lit_Octets_Log_Rapport(Ctx(), QString())->constData(),
                 liste->Octets().constData());
    }

    void changement_hors_du_programme_data() {
        QTest::addColumn<Changement>("changement");
        QTest::newRow("copie renommee, meme taille") << Changement::Renomme_Meme_Taille;
        QTest::newRow("ligne ajoutee") << Changement::Ajout;
        QTest::newRow("fichier coupe") << Changement::Coupe;
    }
    // The export, the reports and the counts then follow the file, not the
    // list shown.
    void changement_hors_du_programme() {
        QFETCH(Changement, changement);
        const auto liste = b->f->Lignes_Octets();
        Change(Ctx().Chemin_Log(), changement);
        const QByteArray fichier = Fichier();
        QVERIFY(fichier != liste->Octets());

        const auto octets = Lit_Octets_Log_Rapport(Ctx(), QString());
        QVERIFY(octets);
        QCOMPARE(*octets, fichier);
        const auto lignes = Lit_Log_Station(Ctx()).lignes;
        QVERIFY(lignes != liste);
        QCOMPARE(lignes->Octets(), fichier);

        Exporte_ADIF(Ctx());
        const QByteArray adi = b->m.Lit_Fichier(QStringLiteral("F4ABC_VKR.adi"));
        QCOMPARE(adi.count("<eor>"), qsizetype(Lignes_Log(fichier).Nombre()));
        QCOMPARE(adi.contains("<call:6>IK9ZZZ"), fichier.contains("IK9ZZZ"));
    }

    // A log removed behind the program's back is told missing, as before.
    void fichier_supprime() {
        Change(Ctx().Chemin_Log(), Changement::Supprime);
        QVERIFY(!Lit_Octets_Log_Rapport(Ctx(), QStringLiteral("Rien.")));
        QCOMPARE(b->m.messages.textes.size(), 1);
        QVERIFY(b->m.messages.textes.first().startsWith(
            QStringLiteral("Le fichier log F4ABC_VKR.log est introuvable.")));
        const Log_Lu lu = Lit_Log_Station(Ctx());
        QCOMPARE(lu.lignes->Nombre(), 0);
        QVERIFY(lu.avertissement.contains(QStringLiteral("introuvable")));
    }
};

QEL_TEST(Test_Log_Partage)
#include "test_log_partage.moc"
