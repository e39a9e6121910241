// Many lines in one rewrite land exactly where one insertion each would put them.
#include "commun/monde.h"
#include "commun/registre.h"
#include "log/fichier_log.h"
#include "log/insertion_groupee.h"
#include "log/journal.h"
#include "platform/fichiers_texte.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
// The placement written straight to the file, as the journal does it.
Resultat Insere_Lignes_Log(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                           const QList<QByteArray>& nouvelles) {
    // The read yields an optional-like value: when it holds nothing, the function returns an error
    // naming the file without its folder, before anything is written.
    const auto contenu = f.Lit_Octets(chemin_log);
    if (!contenu)
        return Resultat::Echec(
            Message_Lecture_Impossible(chemin_log.section(QLatin1Char('/'), -1),
                                       QString::fromUtf8("Le fichier n'a pas été modifié.")));
    // The lines stay inside `contenu` for as long as the rewrite needs them.
    QList<QByteArray> lignes;
    // A record of 142 bytes plus CR LF takes 144 bytes, so a 1440-byte log reserves 11 slots. This
    // is only a capacity hint: shorter lines just make the list grow.
    lignes.reserve(contenu->size() / 144 + 1);
    Parcourt_Lignes(*contenu, [&lignes](QByteArrayView l) {
        lignes.append(QByteArray::fromRawData(l.constData(), l.size()));
        return true;
    });
    // Place_Lignes builds the complete new content in memory, so the file is rewritten once,
    // through the temporary, however many lines are added.
    return f.Reecrit(chemin_log, dossier + QLatin1Char('/') + Temporaire_Insertion,
                     Place_Lignes(lignes, nouvelles));
}

// "JJ/MM/AA HH:MM" per line; the callsign numbers the lines.
QList<QByteArray> Lignes(const QByteArray& prefixe, const QList<QByteArray>& instants) {
    QList<QByteArray> r;
    // Only non-empty entries advance the number: {"", "12/05/07 12:48"} with the prefix IK gives a
    // blank line, then callsign IK1. Unique callsigns let a comparison tell apart two lines of the
    // same instant.
    int n = 0;
    for (const QByteArray& i : instants)
        r.append(i.isEmpty() ? QByteArray()
                             : Ligne_Test(prefixe + QByteArray::number(++n), "4783", i.left(8),
                                          i.mid(9, 5)));
    return r;
}

// The reference: one insertion of the journal per new line.
QList<QByteArray> Une_Par_Une(Monde& m, const QList<QByteArray>& log,
                              const QList<QByteArray>& nouvelles) {
    // Each Insere works on the log left by the one before, so the order of `nouvelles` settles
    // ties. The function returns a list, which rules out QVERIFY (it returns nothing on failure),
    // hence qFatal.
    m.Ecrit_Log(log);
    Journal j(m.fichiers);
    j.Charge(m.ctx.Chemin_Log());
    for (const QByteArray& l : nouvelles)
        if (!j.Insere(l))
            qFatal("insertion impossible");
    return Decoupe_Lignes(m.Lit_Log());
}

// Counts the rewrites and passes each one on to the base class, so the file is still written.
class Fichiers_Comptes final : public Fichiers_Texte {
public:
    int reecritures = 0;
    Resultat Reecrit(const QString& cible, const QString& temporaire,
                     const QList<QByteArray>& lignes) override {
        ++reecritures;
        return Fichiers_Texte::Reecrit(cible, temporaire, lignes);
    }
};
} // namespace

// Holds the grouped placement to the result of repeated single insertions, then checks its cost in
// rewrites and what a failure leaves behind. The expected order is computed by the journal itself
// and not written out by hand.
class Test_Insertion_Groupee : public QObject {
    Q_OBJECT

private slots:
    void comme_une_par_une_data() {
        QTest::addColumn<QList<QByteArray>>("log");
        QTest::addColumn<QList<QByteArray>>("nouvelles");
        QTest::newRow("log vide, dans le desordre")
            << QList<QByteArray>{}
            << QList<QByteArray>{"12/05/07 12:48", "10/05/07 08:00", "20/05/07 09:00"};
        // Both new lines share the instant of the second log line: IK2, IZ1 and IZ2 must come out
        // in the same order by both routes.
        QTest::newRow("meme instant qu'une ligne du log")
            << QList<QByteArray>{"10/05/07 08:00", "12/05/07 12:48", "20/05/07 09:00"}
            << QList<QByteArray>{"12/05/07 12:48", "12/05/07 12:48"};
        // With a log that is not sorted, there is no single right place by time, so the scan
        // itself must choose the same row as the journal does.
        QTest::newRow("log hors de l'ordre du temps")
            << QList<QByteArray>{"20/05/07 09:00", "01/01/07 00:00", "15/05/07 10:00",
                                 "25/05/07 10:00", "11/05/07 10:00"}
            << QList<QByteArray>{"12/05/07 12:48", "21/05/07 00:00", "01/01/06 00:00",
                                 "30/12/09 23:59", "16/05/07 10:00"};
        // Two-digit years leave the century to the code; both routes must read 99, 00, 49 and 50
        // alike.
        QTest::newRow("annees 99 et 00") << QList<QByteArray>{"31/12/99 23:59", "01/01/00 00:00"}
                                         << QList<QByteArray>{"01/01/00 00:00", "15/06/99 12:00",
                                                              "01/01/49 00:00", "01/01/50 00:00"};
        // These rows don't say where an impossible date belongs, only that both routes put it in
        // the same place.
        QTest::newRow("dates qui ne sont pas des dates")
            << QList<QByteArray>{"31/02/07 12:00", "xx/yy/zz aa:bb", "01/03/07 00:00"}
            << QList<QByteArray>{"28/02/07 12:00", "ab/cd/ef gh:ij", "31/02/07 12:00"};
        QTest::newRow("ligne blanche du premier lancement")
            << QList<QByteArray>{"", "12/05/07 12:48"}
            << QList<QByteArray>{"01/01/00 00:00", "13/05/07 00:00"};
    }
    void comme_une_par_une() {
        QFETCH(QList<QByteArray>, log);
        QFETCH(QList<QByteArray>, nouvelles);
        Monde m;
        m.Station("F4ABC");
        const QList<QByteArray> l = Lignes("IK", log), n = Lignes("IZ", nouvelles);
        const QList<QByteArray> attendu = Une_Par_Une(m, l, n);
        QCOMPARE(Place_Lignes(l, n), attendu);
        // Une_Par_Une left its insertions in the file, so the starting log is written again before
        // the grouped insertion runs on it.
        m.Ecrit_Log(l);
        QVERIFY(Insere_Lignes_Log(m.fichiers, m.ctx.Dossier_Programme, m.ctx.Chemin_Log(), n).ok);
        QCOMPARE(Decoupe_Lignes(m.Lit_Log()), attendu);
        QVERIFY(!m.Fichiers_Presents().contains("Temporaire6.txt"));
    }

    // Many random logs with few distinct instants, so that ties abound.
    void comme_une_par_une_au_hasard() {
        // The fixed seed gives the same sequence on each run, so a failing log can be reproduced.
        QRandomGenerator hasard(20070512);
        // There are 3 days, 2 years and 4 minutes, thus 24 possible instants, such as "11/05/01
        // 12:42". The text keeps the layout that Lignes cuts by position.
        const auto instant = [&hasard] {
            return QByteArray::number(10 + hasard.bounded(3)) + "/05/0" +
                   QByteArray::number(hasard.bounded(2)) +
                   " 12:" + QByteArray::number(40 + hasard.bounded(4));
        };
        for (int essai = 0; essai < 150; ++essai) {
            QList<QByteArray> log, nouvelles;
            // The bound is drawn once, when the loop starts: 0 to 11 log lines, so an empty log
            // can occur, then 1 to 12 new lines.
            for (int i = hasard.bounded(12); i > 0; --i)
                log.append(instant());
            for (int i = 1 + hasard.bounded(12); i > 0; --i)
                nouvelles.append(instant());
            Monde m;
            m.Station("F4ABC");
            const QList<QByteArray> l = Lignes("IK", log), n = Lignes("IZ", nouvelles);
            QCOMPARE(Place_Lignes(l, n), Une_Par_Une(m, l, n));
        }
    }

    void une_seule_reecriture() {
        Monde m;
        m.Station("F4ABC");
        m.Ecrit_Log(Lignes("IK", {"10/05/07 08:00", "20/05/07 09:00"}));
        // The counter is a separate object from m.fichiers, so writing the starting log through
        // `m` is not counted.
        Fichiers_Comptes f;
        const QList<QByteArray> n =
            Lignes("IZ", {"12/05/07 12:48", "01/01/07 00:00", "30/05/07 00:00"});
        QVERIFY(Insere_Lignes_Log(f, m.ctx.Dossier_Programme, m.ctx.Chemin_Log(), n).ok);
        QCOMPARE(f.reecritures, 1);
        QCOMPARE(Decoupe_Lignes(m.Lit_Log()).size(), 5);
    }

    // The number in each row selects which of the four switches below is turned on.
    void echec_laisse_le_log_intact_data() {
        QTest::addColumn<int>("panne");
        QTest::newRow("disque plein") << 0;
        QTest::newRow("synchronisation") << 1;
        QTest::newRow("renommage") << 2;
        QTest::newRow("lecture") << 3;
    }
    void echec_laisse_le_log_intact() {
        QFETCH(int, panne);
        Monde m;
        m.Station("F4ABC");
        m.Ecrit_Log(Lignes("IK", {"10/05/07 08:00", "20/05/07 09:00"}));
        // Taken before a fault is switched on, as the reference for the bytes that must survive.
        const QByteArray avant = m.Lit_Log();
        m.fichiers.panne_ecriture = panne == 0;
        m.fichiers.panne_synchro = panne == 1;
        m.fichiers.panne_renommage = panne == 2;
        m.fichiers.panne_lecture = panne == 3;
        const Resultat r = Insere_Lignes_Log(m.fichiers, m.ctx.Dossier_Programme,
                                             m.ctx.Chemin_Log(), Lignes("IZ", {"12/05/07 12:48"}));
        QVERIFY(!r.ok);
        // The message must name the log the user knows, whichever step failed.
        QVERIFY2(r.erreur.contains(QString::fromUtf8("F4ABC_VKR.log")), qPrintable(r.erreur));
        QCOMPARE(m.Lit_Log(), avant);
        // The folder must hold the log alone, so a failed rewrite may not leave its temporary
        // behind.
        QCOMPARE(m.Fichiers_Presents(), QStringList{"F4ABC_VKR.log"});
    }
};

QEL_TEST(Test_Insertion_Groupee)
#include "test_insertion_groupee.moc"
