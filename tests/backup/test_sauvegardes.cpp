// Backups: their names, their copies, how many are kept, the restore, and
// when the program makes them on its own.
#include "backup/sauvegardes.h"
#include "backup/sauvegardes_auto.h"
#include "commun/monde.h"
#include "commun/registre.h"
#include "log/fichier_log.h"
#include "log/journal.h"
#include "reference/prenoms.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {
// The cases place their events in December 2026 and give the day, hour and minute in UTC. The
// names of the backups follow from these, whatever the real date and time zone.
const QDateTime Moment(int jour, int heure, int minute) {
    return QDateTime(QDate(2026, 12, jour), QTime(heure, minute), Qt::UTC);
}

// Keeps the order of the list, so a comparison checks the sorting as well as the content.
QStringList Noms(const QList<Sauvegarde>& l) {
    QStringList r;
    for (const Sauvegarde& s : l)
        r.append(QFileInfo(s.chemin).fileName());
    return r;
}

// A file that cannot be opened gives the same empty array as an empty file. Comparisons made with
// it need expected bytes that are not empty to prove that the file exists.
QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets when a file was last written, `secondes` before `depuis`.
void Date_Ecriture(const QString& chemin, const QDateTime& depuis, int secondes) {
    // setFileTime needs an open file, and opening with WriteOnly alone would empty it. ReadWrite
    // keeps the bytes.
    QFile f(chemin);
    if (!f.open(QIODevice::ReadWrite) ||
        !f.setFileTime(depuis.addSecs(-secondes), QFileDevice::FileModificationTime))
        qFatal("date d'ecriture impossible");
}

// The process's umask for one test.
struct Umask {
    const mode_t avant;
    // umask sets the new mask and returns the old one, which is kept. The destructor puts it back
    // even when a check returns early; the mask belongs to the whole process and would otherwise
    // change the permissions of files made by later cases.
    explicit Umask(mode_t m) : avant(::umask(m)) {}
    ~Umask() { ::umask(avant); }
};

// Lists folders as well as files, so a leftover temporary entry would show up, unless it is
// hidden. The sort is by character: '-' comes before '.', so "1405-2.log" precedes "1405.log". An
// absent folder gives an empty list.
QStringList Dans_Sauvegardes(const Monde& m) {
    QStringList l =
        QDir(m.Chemin("Sauvegardes")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    l.sort();
    return l;
}
} // namespace

// These cases call the backup functions directly and pass in the moment, without a clock or
// Sauvegardes_Auto. Each starts from a new Monde with the station F4ABC and no backup.
class Test_Sauvegardes : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;
    QString Sauvegardes() const { return m->Chemin("Sauvegardes"); }
    // Puts a file in the backup folder without the backup code, which lets a case create names and
    // contents the program would not make.
    void Pose(const QString& nom, const QByteArray& octets) const {
        QDir().mkpath(Sauvegardes());
        QFile f(Sauvegardes() + '/' + nom);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("fixture illisible");
        f.write(octets);
    }
    // Backs up the log of F4ABC as if it were the moment `t`. The result carries three things:
    // success or error, the path of the copy if one was made, and a separate note when old copies
    // could not be removed.
    Issue_Sauvegarde Sauve(const QDateTime& t) {
        return Sauvegarde_Fichier(m->fichiers, m->ctx.Dossier_Programme, Famille_Log("F4ABC"), t);
    }

private slots:
    void init() {
        m = std::make_unique<Monde>();
        m->Station("F4ABC");
    }

    void noms_des_sauvegardes() {
        QCOMPARE(Nom_Sauvegarde(Famille_Log("F4ABC"), Moment(21, 14, 5)),
                 QStringLiteral("F4ABC_VKR_2026-12-21_1405.log"));
        // A number given as third argument is added as "-2"; without it the name has no suffix.
        // The callsign may itself contain an underscore.
        QCOMPARE(Nom_Sauvegarde(Famille_Log("F4ABC_P"), Moment(21, 14, 5), 2),
                 QStringLiteral("F4ABC_P_VKR_2026-12-21_1405-2.log"));
        QCOMPARE(Nom_Sauvegarde(Famille_Prenoms(), Moment(1, 0, 0)),
                 QStringLiteral("Liste_Prenom_2026-12-01_0000.txt"));
        // The time is UTC whatever the moment's zone.
        QCOMPARE(Nom_Sauvegarde(Famille_Log("F4ABC"), Moment(21, 14, 5).toOffsetFromUtc(3600)),
                 QStringLiteral("F4ABC_VKR_2026-12-21_1405.log"));
    }

    // Only the program's own names of that station count, newest first.
    void liste_des_sauvegardes() {
        // Of these ten names four are backups of the F4ABC log. Refused are another station
        // (F4ABC_P), a name without a date, 30 February, the suffix -1, since a second copy of a
        // minute is numbered 2, a further extension, and the first-name list.
        for (const char* n :
             {"F4ABC_VKR_2026-12-21_1405.log", "F4ABC_VKR_2026-12-21_1405-2.log",
              "F4ABC_VKR_2026-12-22_0800.log", "F4ABC_VKR_2025-01-01_2359.log",
              "F4ABC_P_VKR_2026-12-23_0000.log", "F4ABC_VKR_copie.log",
              "F4ABC_VKR_2026-02-30_1200.log", "F4ABC_VKR_2026-12-21_1405-1.log",
              "F4ABC_VKR_2026-12-21_1405.log.txt", "Liste_Prenom_2026-12-24_0000.txt"})
            Pose(n, "x");
        // The link and the folder below have valid names with the latest dates. If they were
        // accepted they would head the list, so the expected order also proves that only regular
        // files count.
        QVERIFY(QFile::link(Sauvegardes() + "/F4ABC_VKR_2026-12-22_0800.log",
                            Sauvegardes() + "/F4ABC_VKR_2026-12-30_0000.log"));
        QDir(Sauvegardes()).mkdir("F4ABC_VKR_2026-12-31_0000.log");
        QCOMPARE(Noms(Liste_Sauvegardes(m->ctx.Dossier_Programme, Famille_Log("F4ABC"))),
                 (QStringList{"F4ABC_VKR_2026-12-22_0800.log", "F4ABC_VKR_2026-12-21_1405-2.log",
                              "F4ABC_VKR_2026-12-21_1405.log", "F4ABC_VKR_2025-01-01_2359.log"}));
        QCOMPARE(Noms(Liste_Sauvegardes(m->ctx.Dossier_Programme, Famille_Prenoms())),
                 QStringList{"Liste_Prenom_2026-12-24_0000.txt"});
        // A station without backups gives an empty list, even when the folder is full of others.
        QVERIFY(Liste_Sauvegardes(m->ctx.Dossier_Programme, Famille_Log("F5XYZ")).isEmpty());
    }

    // Byte for byte, odd line ends included; the same bytes twice make one copy.
    void copie_exacte_sans_doublon() {
        const QByteArray log = Ligne_Test("IK2A", "4783", "12/05/07") + "\r" +
                               Ligne_Test("IK2B", "4784", "12/05/07"); // CR only, no last end
        m->Ecrit_Fichier("F4ABC_VKR.log", log);
        // Readable and writable by the owner alone, so the copy can be checked for the same
        // restriction.
        const auto prive = QFile::ReadOwner | QFile::WriteOwner;
        QFile::setPermissions(m->ctx.Chemin_Log(), prive);
        const Issue_Sauvegarde a = Sauve(Moment(21, 14, 5));
        QVERIFY(a.resultat.ok);
        QCOMPARE(QFileInfo(a.chemin).fileName(), QStringLiteral("F4ABC_VKR_2026-12-21_1405.log"));
        QCOMPARE(Lit(a.chemin), log);
        // Qt reports the rights of the current user in bits of their own, beside those of the
        // owner. The mask 0x7077 leaves them out and compares owner, group and others.
        QCOMPARE(QFileInfo(a.chemin).permissions() & 0x7077, prive);
        // The bytes have not changed since the copy of 14:05. The call succeeds, and the empty
        // path is what says that no file was made.
        const Issue_Sauvegarde b = Sauve(Moment(21, 18, 0));
        QVERIFY(b.resultat.ok);
        QVERIFY(b.chemin.isEmpty());
        // Changed within the same minute: a second copy of that minute.
        m->Ecrit_Fichier("F4ABC_VKR.log", log + "\r\n");
        // The name of 14:05 is already taken by other bytes. The new copy gets the suffix -2
        // instead of overwriting the first.
        QCOMPARE(QFileInfo(Sauve(Moment(21, 14, 5)).chemin).fileName(),
                 QStringLiteral("F4ABC_VKR_2026-12-21_1405-2.log"));
        QCOMPARE(Dans_Sauvegardes(*m),
                 (QStringList{"F4ABC_VKR_2026-12-21_1405-2.log", "F4ABC_VKR_2026-12-21_1405.log"}));
        // No log, nothing to keep.
        QFile::remove(m->ctx.Chemin_Log());
        // A missing log counts as success with no copy, not as an error.
        const Issue_Sauvegarde c = Sauve(Moment(22, 0, 0));
        QVERIFY(c.resultat.ok && c.chemin.isEmpty());
    }

    // The 31st backup removes the oldest of the station's own, nothing else.
    void trente_et_une_sauvegardes() {
        // Four files that are not backups of the F4ABC log: two with free names, one of another
        // station and one of the first-name list. They must neither count towards the 30 nor be
        // removed.
        Pose("notes.txt", "a moi");
        Pose("F4ABC_VKR_ancienne.log", "a moi aussi");
        Pose("F5XYZ_VKR_2026-01-01_0000.log", "une autre station");
        Pose("Liste_Prenom_2026-01-01_0000.txt", "la liste");
        QStringList faites;
        // The callsign changes each time, since identical bytes would make no copy, and the minute
        // moves on so each name is new. The count grows from 1 to 30 and stays at 30 on the last
        // round, when `i + 1` is 31.
        for (int i = 0; i < 31; ++i) {
            m->Ecrit_Log({Ligne_Test("IK" + QByteArray::number(i), "4783", "12/05/07")});
            const Issue_Sauvegarde s = Sauve(Moment(1, 10, 0).addSecs(60 * i));
            QVERIFY(s.resultat.ok);
            faites.append(QFileInfo(s.chemin).fileName());
            QCOMPARE(Liste_Sauvegardes(m->ctx.Dossier_Programme, Famille_Log("F4ABC")).size(),
                     qMin(i + 1, 30));
        }
        const QStringList restent =
            Noms(Liste_Sauvegardes(m->ctx.Dossier_Programme, Famille_Log("F4ABC")));
        QVERIFY(!restent.contains(faites.first()));
        // The second copy is still there, so exactly one was removed and it was the first.
        QVERIFY(restent.contains(faites.at(1)));
        QCOMPARE(restent.first(), faites.last());
        for (const char* n : {"notes.txt", "F4ABC_VKR_ancienne.log",
                              "F5XYZ_VKR_2026-01-01_0000.log", "Liste_Prenom_2026-01-01_0000.txt"})
            QVERIFY2(QFile::exists(Sauvegardes() + '/' + n), n);
    }

    // After the clock went back, 30 backups bear names in the future: the
    // new copy, whose name sorts oldest, was removed at once and the
    // function said it had made it. Age is the time of writing.
    void horloge_revenue_en_arriere() {
        // The real clock, unlike in the other cases: the new copy gets its time of writing from
        // the system, and the ages given below must be older than that.
        const QDateTime maintenant = QDateTime::currentDateTimeUtc();
        QStringList futures;
        // Thirty copies named for 2031 with different contents. Copy 0 is dated 30 hours back and
        // copy 29 one hour back, so order by name and order by age agree among them.
        for (int i = 0; i < 30; ++i) {
            const QString nom = Nom_Sauvegarde(Famille_Log("F4ABC"),
                                               QDateTime(QDate(2031, 1, 1), QTime(0, i), Qt::UTC));
            Pose(nom, "copie " + QByteArray::number(i) + "\r\n");
            // The first one posed is the one written longest ago.
            Date_Ecriture(Sauvegardes() + '/' + nom, maintenant, 3600 * (30 - i));
            futures.append(nom);
        }
        m->Ecrit_Log({Ligne_Test("IK2A", "4783", "12/05/07")});
        // Its name, of 2026, sorts before every name of 2031, while its time of writing is the
        // latest. By name it would be the first to go; by age it is copy 0.
        const Issue_Sauvegarde s = Sauve(Moment(21, 14, 5));
        QVERIFY(s.resultat.ok);
        // An empty note means that the removal of old copies raised no complaint.
        QVERIFY(s.elagage.isEmpty());
        QVERIFY2(QFileInfo::exists(s.chemin), qPrintable(s.chemin));
        QCOMPARE(Lit(s.chemin), m->Lit_Log());
        const QStringList restent =
            Noms(Liste_Sauvegardes(m->ctx.Dossier_Programme, Famille_Log("F4ABC")));
        // 30 copies plus the new one, less one removed.
        QCOMPARE(restent.size(), 30);
        QVERIFY(!restent.contains(futures.first()));
        for (const QString& n : futures.mid(1))
            QVERIFY2(restent.contains(n), qPrintable(n));
        // The same bytes again: the copy just written is the newest, none is added.
        const Issue_Sauvegarde t = Sauve(Moment(21, 14, 6));
        // The comparison is made with the copy written last. The last one by name is of 2031 and
        // has other bytes, so relying on it would add a needless copy here.
        QVERIFY(t.resultat.ok && t.chemin.isEmpty());
    }

    // The oldest cannot be removed: the copy is made all the same, and the
    // caller learns why the folder keeps more than 30.
    void elagage_impossible() {
        // Thirty copies, from 10:00 to 10:29 on 1 December: the next one made is over the limit
        // and requires a removal.
        for (int i = 0; i < 30; ++i)
            Pose(Nom_Sauvegarde(Famille_Log("F4ABC"), Moment(1, 10, i)), "vieille\r\n");
        m->Ecrit_Log({Ligne_Test("IK2A", "4783", "12/05/07")});
        // The removal failure is confined to paths of the Sauvegardes folder by the line after it.
        m->fichiers.panne_suppression = true;
        m->fichiers.pannes_limitees_a = "Sauvegardes";
        const Issue_Sauvegarde s = Sauve(Moment(21, 14, 5));
        // The backup itself is a success; the failed removal is reported apart, in `elagage`, and
        // names the oldest copy of 10:00 as the file that would not go.
        QVERIFY(s.resultat.ok);
        QCOMPARE(Lit(s.chemin), m->Lit_Log());
        QCOMPARE(s.elagage,
                 QString::fromUtf8("La sauvegarde de F4ABC_VKR.log est faite, mais le dossier "
                                   "Sauvegardes n'a pas pu être allégé de ses plus anciennes "
                                   "copies :\r\nImpossible de supprimer le fichier "
                                   "F4ABC_VKR_2026-12-01_1000.log :\r\nOpération non permise\r\n"
                                   "Il en garde donc plus de 30 : effacez vous-même les plus "
                                   "anciennes."));
        // 30 old copies and the new one: nothing was removed to make room.
        QCOMPARE(Liste_Sauvegardes(m->ctx.Dossier_Programme, Famille_Log("F4ABC")).size(), 31);
    }

    // A private log's copy is never left readable by others: when its
    // permissions cannot be set, the copy goes and the backup fails. A log
    // as open as the new copy needs no change.
    void droits_de_la_copie_data() {
        // `droits_log` holds the log's octal mode, and `faite` tells whether the backup must
        // succeed when permissions cannot be changed.
        QTest::addColumn<int>("droits_log");
        QTest::addColumn<bool>("faite");
        QTest::newRow("log prive") << 0600 << false;
        QTest::newRow("log lisible par tous") << 0644 << true;
    }
    void droits_de_la_copie() {
        QFETCH(int, droits_log);
        QFETCH(bool, faite);
        // With the mask 022 a file created with mode 0666 ends up as 0644. A log of 0644 thus
        // needs no change to its copy, while one of 0600 does. Without a fixed mask the result
        // would depend on the environment of the run.
        const Umask masque(022);
        m->Ecrit_Log({Ligne_Test("IK2A", "4783", "12/05/07")});
        QCOMPARE(::chmod(QFile::encodeName(m->ctx.Chemin_Log()).constData(), mode_t(droits_log)),
                 0);
        // Set after the chmod above, which calls the system directly to prepare the log.
        m->fichiers.panne_droits = true;
        const Issue_Sauvegarde s = Sauve(Moment(21, 14, 5));
        QCOMPARE(s.resultat.ok, faite);
        if (faite) {
            QCOMPARE(Dans_Sauvegardes(*m), QStringList{"F4ABC_VKR_2026-12-21_1405.log"});
            return;
        }
        QCOMPARE(s.resultat.erreur,
                 QString::fromUtf8("La sauvegarde de F4ABC_VKR.log dans le dossier Sauvegardes "
                                   "n'a pas pu être faite :\r\nla copie n'a pas pu être rendue "
                                   "aussi privée que le fichier :\r\nOpération non permise"));
        // The copy had been written by the time its rights were refused. The empty folder shows
        // that it was removed again.
        QCOMPARE(Dans_Sauvegardes(*m), QStringList());
    }

    // Empty or binary: refused before anything is written. Short lines and
    // lone CRs are told apart, not refused.
    void contenu_d_une_sauvegarde_data() {
        // `description` is what the question would say of the content, and `refus` the reason it
        // cannot be restored, empty when it can.
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("refus");
        const QList<QByteArray> c = Cinq_Contacts();
        QTest::newRow("saine") << Joint_Lignes(c.mid(0, 2)) << "2 QSO"
                               << "";
        QTest::newRow("CR seul") << c[0] + "\r" + c[1] + "\r" + c[2] << "3 QSO"
                                 << "";
        // Four lines, of which "IK2 note" and "x" are too short for a contact: 2 contacts and 2
        // others, still restorable.
        QTest::newRow("lignes courtes") << Joint_Lignes({c[0], "IK2 note", c[1], "x"})
                                        << "2 QSO et 2 lignes qui ne sont pas des QSO"
                                        << "";
        // No contact at all, yet not refused: short text lines are described to the user, who
        // decides. This row also checks the singular wording.
        QTest::newRow("une ligne courte")
            << Joint_Lignes({"IK2 note"}) << "0 QSO et 1 ligne qui n'est pas un QSO"
            << "";
        QTest::newRow("vide") << QByteArray() << "0 QSO"
                              << "La sauvegarde F4ABC_VKR_2026-12-20_0900.log est vide : rien "
                                 "n'a été restauré.";
        // The length of 16 keeps the NUL bytes. CR LF, then LF, then CR each end a line, and
        // "IHDR" is left after them, which makes the four lines of the description.
        QTest::newRow("binaire") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                 << "0 QSO et 4 lignes qui ne sont pas des QSO"
                                 << "La sauvegarde F4ABC_VKR_2026-12-20_0900.log n'est pas un log "
                                    "(son contenu est binaire) : rien n'a été restauré.";
        // Control characters without a single NUL, so the test for binary content cannot rest on
        // NUL alone.
        QTest::newRow("controles sans NUL")
            << QByteArray("\x01\x02\x03\x04\x05") << "0 QSO et 1 ligne qui n'est pas un QSO"
            << "La sauvegarde F4ABC_VKR_2026-12-20_0900.log n'est "
               "pas un log (son contenu est binaire) : rien n'a "
               "été restauré.";
    }
    void contenu_d_une_sauvegarde() {
        QFETCH(QByteArray, octets);
        QFETCH(QString, description);
        QFETCH(QString, refus);
        const QString nom = "F4ABC_VKR_2026-12-20_0900.log";
        Pose(nom, octets);
        // One reading of the file supplies both the description and the refusal, so what the user
        // is told matches what is decided.
        const Apercu_Sauvegarde a = Apercu(m->fichiers, Sauvegardes() + '/' + nom);
        QCOMPARE(Description(a), description);
        QCOMPARE(Refus_Restauration(a, nom), refus);
        m->Ecrit_Log(Cinq_Contacts());
        const QByteArray avant = m->Lit_Log();
        const Resultat r = Restaure_Sauvegarde(m->fichiers, m->ctx.Dossier_Programme, "F4ABC",
                                               Sauvegardes() + '/' + nom, Moment(21, 0, 0));
        if (refus.isEmpty()) {
            QVERIFY2(r.ok, qPrintable(r.erreur));
            // The log receives the bytes of the backup unchanged: short lines and lone CRs are not
            // repaired on the way.
            QCOMPARE(m->Lit_Log(), octets);
            return;
        }
        QCOMPARE(r.erreur, refus);
        QCOMPARE(m->Lit_Log(), avant);
        // The refusal comes before the copy of the current log, so the folder still holds just the
        // file that was refused.
        QCOMPARE(Dans_Sauvegardes(*m), QStringList{nom});
    }

    void restauration_octet_pour_octet() {
        const QList<QByteArray> ancien{Ligne_Test("IK2A", "4783", "12/05/07")};
        m->Ecrit_Log(ancien);
        // The copy is made by the program itself, and its path is then given back to the restore
        // as the user's choice.
        const QString choisie = Sauve(Moment(20, 9, 0)).chemin;
        const QByteArray actuel = Joint_Lignes({ancien[0], Ligne_Test("IK2B", "4784", "13/05/07"),
                                                Ligne_Test("IK2C", "4785", "14/05/07")});
        m->Ecrit_Fichier("F4ABC_VKR.log", actuel);
        QVERIFY(Restaure_Sauvegarde(m->fichiers, m->ctx.Dossier_Programme, "F4ABC", choisie,
                                    Moment(21, 14, 5)));
        QCOMPARE(m->Lit_Log(), Joint_Lignes(ancien));
        // The log as it was is itself a backup now: the restore can be undone.
        const QList<Sauvegarde> l =
            Liste_Sauvegardes(m->ctx.Dossier_Programme, Famille_Log("F4ABC"));
        // The chosen copy is kept, and the log of three contacts that it replaced is added as the
        // newest.
        QCOMPARE(l.size(), 2);
        QCOMPARE(Lit(l.first().chemin), actuel);
        QVERIFY(!m->Fichiers_Presents().contains("Temporaire.txt"));
    }

    // Never another station's backup, never a file the program did not make.
    void restauration_qui_melangerait_deux_logs() {
        m->Ecrit_Log({Ligne_Test("IK2A", "4783", "12/05/07")});
        const QByteArray avant = m->Lit_Log();
        // A well-formed name in the right folder, but of another station. The second file below is
        // outside the folder and has no backup name.
        Pose("F5XYZ_VKR_2026-12-20_0900.log",
             Joint_Lignes({Ligne_Test("EA8Z", "1111", "01/01/08")}));
        m->Ecrit_Fichier("copie.log", "x\r\n");
        for (const QString& c :
             {Sauvegardes() + "/F5XYZ_VKR_2026-12-20_0900.log", m->Chemin("copie.log")}) {
            const Resultat r = Restaure_Sauvegarde(m->fichiers, m->ctx.Dossier_Programme, "F4ABC",
                                                   c, Moment(21, 0, 0));
            QVERIFY(!r.ok);
            QVERIFY2(
                r.erreur.contains(QString::fromUtf8("n'est pas une sauvegarde du log de F4ABC")),
                qPrintable(r.erreur));
            QCOMPARE(m->Lit_Log(), avant);
        }
    }

    // Without a copy of the log as it stands, the restore does not happen.
    void restauration_sans_sauvegarde_prealable_refusee() {
        m->Ecrit_Log({Ligne_Test("IK2A", "4783", "12/05/07")});
        const QString choisie = Sauve(Moment(20, 9, 0)).chemin;
        // The log must differ from the copy just made. With the same bytes no new copy would be
        // needed, and the failure set up below would not come into play.
        m->Ecrit_Log({Ligne_Test("IK2B", "4784", "13/05/07")});
        const QByteArray avant = m->Lit_Log();
        // Replacing a file fails in the Sauvegardes folder alone. The log itself could still be
        // replaced, so its unchanged bytes prove that the restore stopped at the failed copy.
        m->fichiers.panne_renommage = true;
        m->fichiers.pannes_limitees_a = "Sauvegardes";
        const Resultat r = Restaure_Sauvegarde(m->fichiers, m->ctx.Dossier_Programme, "F4ABC",
                                               choisie, Moment(21, 0, 0));
        QVERIFY(!r.ok);
        QVERIFY2(r.erreur.endsWith(QString::fromUtf8("Le log n'a pas été remplacé.")),
                 qPrintable(r.erreur));
        QCOMPARE(m->Lit_Log(), avant);
    }
};
QEL_TEST(Test_Sauvegardes)

// The automatic backups, driven by the real log and first-name operations.
class Test_Sauvegardes_Auto : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;
    // Built from the context of `m`, so it must go first. Its declaration after `m` ensures that,
    // and cleanup follows the same order.
    std::unique_ptr<Sauvegardes_Auto> s;

    // Adds a line through the same file object that the program uses. No case tells `s` about it:
    // the backups follow from the change itself.
    bool Ajoute(const QByteArray& indicatif) {
        return m->fichiers
            .Ajoute_Ligne(m->ctx.Chemin_Log(), Ligne_Test(indicatif, "4783", "12/05/07"))
            .ok;
    }
    bool Prenom(const QByteArray& indicatif) {
        return Memorise_Prenom(m->fichiers, m->ctx.Dossier_Programme,
                               Ligne_Prenom(indicatif, "MARIO"))
            .ok;
    }
    // The contents rather than the names, so a case can compare each copy with the state the file
    // had at that time. Liste_Sauvegardes gives the newest first, and prepending reverses it.
    QList<QByteArray> Copies(const Famille_Sauvegarde& f) const {
        QList<QByteArray> r;
        for (const Sauvegarde& x : Liste_Sauvegardes(m->ctx.Dossier_Programme, f))
            r.prepend(Lit(x.chemin)); // oldest first
        return r;
    }

private slots:
    void init() {
        m = std::make_unique<Monde>();
        m->Station("F4ABC");
        m->horloge.Regle(Moment(21, 14, 5));
        // The log and the list are written before Sauvegardes_Auto exists, so that preparing them
        // does not count as a change of the day.
        m->Ecrit_Log({Ligne_Test("IK2A", "4783", "12/05/07")});
        m->Ecrit_Fichier("Liste_Prenom.txt", "IK2A            MARIO\r\n");
        s = std::make_unique<Sauvegardes_Auto>(m->ctx);
    }
    void cleanup() {
        s.reset();
        m.reset();
    }

    // Before the first change of the day, both files as they were; then
    // nothing until the next day; at the close, what changed.
    void premiere_modification_de_chaque_jour() {
        const QByteArray log0 = m->Lit_Log(), liste0 = m->Lit_Fichier("Liste_Prenom.txt");
        QVERIFY(Prenom("IK2B")); // a commit: the list first, then the log
        QVERIFY(Ajoute("IK2B"));
        // The copy holds the log without IK2B: it is the state before the change that is kept, not
        // the one after.
        QCOMPARE(Copies(Famille_Log("F4ABC")), QList<QByteArray>{log0});
        QCOMPARE(Copies(Famille_Prenoms()), QList<QByteArray>{liste0});
        m->horloge.Avance(3600);
        QVERIFY(Ajoute("IK2C"));
        // 15:05 on the same day: the log has had its copy, so this change adds none.
        QCOMPARE(Copies(Famille_Log("F4ABC")).size(), 1);
        const QByteArray log2 = m->Lit_Log();
        m->horloge.Regle(Moment(22, 0, 1)); // a run past midnight UTC
        QVERIFY(Ajoute("IK2D"));
        // One minute past midnight UTC is another day. The second copy is the log with IK2B and
        // IK2C, before IK2D was added.
        QCOMPARE(Copies(Famille_Log("F4ABC")), (QList<QByteArray>{log0, log2}));
        m->horloge.Avance(60);
        s->Fermeture();
        // Closing copies the final state, which no earlier copy holds since IK2D came after the
        // last one. The list has had no change since IK2B, but that change came after its only
        // copy, so it too gets a second one.
        QCOMPARE(Copies(Famille_Log("F4ABC")), (QList<QByteArray>{log0, log2, m->Lit_Log()}));
        QCOMPARE(Copies(Famille_Prenoms()),
                 (QList<QByteArray>{liste0, m->Lit_Fichier("Liste_Prenom.txt")}));
        QVERIFY(m->messages.textes.isEmpty());
        // A close with no change since makes none.
        m->horloge.Avance(60);
        s->Fermeture();
        QCOMPARE(Copies(Famille_Log("F4ABC")).size(), 3);
    }

    void fermeture_sans_modification() {
        s->Fermeture();
        // With no change made, closing does not even create the folder.
        QVERIFY(!QFileInfo::exists(m->Chemin("Sauvegardes")));
    }

    // A backup that cannot be written: the change is made, and told once.
    void sauvegarde_impossible_dite_une_fois_data() {
        QTest::addColumn<QString>("panne");
        QTest::newRow("disque plein") << "ecriture";
        QTest::newRow("remplacement") << "renommage";
        QTest::newRow("dossier impossible") << "dossier";
    }
    void sauvegarde_impossible_dite_une_fois() {
        QFETCH(QString, panne);
        // Confines the failures to the backup folder, so the log and the list can still be
        // written.
        m->fichiers.pannes_limitees_a = "Sauvegardes";
        m->fichiers.panne_ecriture = panne == "ecriture";
        m->fichiers.panne_renommage = panne == "renommage";
        // An ordinary file takes the name of the folder, so the folder cannot be created. This
        // needs no simulated failure.
        if (panne == "dossier")
            m->Ecrit_Fichier("Sauvegardes", "un fichier ou le dossier devrait etre");
        QVERIFY(Prenom("IK2B"));
        QVERIFY(Ajoute("IK2B"));
        QVERIFY(Ajoute("IK2C"));
        QCOMPARE(Decoupe_Lignes(m->Lit_Log()).size(), 3);
        QCOMPARE(m->Lit_Fichier("Liste_Prenom.txt"),
                 QByteArray("IK2A            MARIO\r\nIK2B            MARIO\r\n"));
        // Three changes to two files and a single box. It speaks of Liste_Prenom.txt, because that
        // file was changed first.
        QCOMPARE(m->messages.textes.size(), 1);
        QVERIFY2(
            m->messages.textes[0].startsWith(QString::fromUtf8(
                "La sauvegarde de Liste_Prenom.txt dans le dossier Sauvegardes n'a pas pu être "
                "faite")),
            qPrintable(m->messages.textes[0]));
        QVERIFY(m->messages.textes[0].contains(
            QString::fromUtf8("Vos QSO sont enregistrés normalement")));
        QVERIFY(m->messages.questions.isEmpty());
        // The disk comes back: the next change is backed up after all.
        m->fichiers.panne_ecriture = m->fichiers.panne_renommage = false;
        // Clears the way in the "dossier" row, where a file stands in place of the folder. In the
        // other rows a folder by that name is not removed, and the result is not checked.
        QFile::remove(m->Chemin("Sauvegardes"));
        const QByteArray avant = m->Lit_Log();
        QVERIFY(Ajoute("IK2D"));
        // The day is still the same: a failed backup does not use up the day's turn. The copy is
        // the log as it stood before IK2D, with the lines added during the failure.
        QCOMPARE(Copies(Famille_Log("F4ABC")), QList<QByteArray>{avant});
        QCOMPARE(m->messages.textes.size(), 1);
    }

    // Room for one copy of the log: the change takes it, the backup that
    // would have come first is told. Before, the backup was made and the
    // change refused.
    void le_changement_passe_avant_sa_sauvegarde() {
        m->Ecrit_Log(Cinq_Contacts());
        const QList<QByteArray> avant = Cinq_Contacts();
        QList<QByteArray> apres = avant;
        // The third contact is replaced in place, so the number and order of the lines stay the
        // same.
        apres[2] = Ligne_Test("IK2CCC", "0003", "12/05/07", "12:48", true);
        // A modification writes the whole log anew, which takes almost all of this space. Some 100
        // bytes are left, too few for a backup of five contacts.
        m->fichiers.place_libre = Joint_Lignes(avant).size() + 100;
        Journal journal(m->fichiers);
        QVERIFY(journal.Charge(m->ctx.Chemin_Log()));
        // The old line is passed with its index, beside the line to put there.
        const Resultat r = journal.Remplace(2, avant[2], apres[2]);
        QVERIFY2(r.ok, qPrintable(r.erreur));
        QCOMPARE(Decoupe_Lignes(m->Lit_Log()), apres);
        QCOMPARE(m->messages.textes.size(), 1);
        QVERIFY2(m->messages.textes[0].startsWith(QString::fromUtf8(
                     "La sauvegarde de F4ABC_VKR.log dans le dossier Sauvegardes n'a pas pu être "
                     "faite :\r\nImpossible de mettre à jour le fichier "
                     "F4ABC_VKR_2026-12-21_1405.log :\r\nPlus de place sur le disque\r\n")),
                 qPrintable(m->messages.textes[0]));
        QVERIFY(m->messages.textes[0].endsWith(QString::fromUtf8(
            "Vos QSO sont enregistrés normalement, mais sans sauvegarde pour l'instant.")));
        // The failed backup leaves nothing in the list that could be taken for a copy.
        QVERIFY(Copies(Famille_Log("F4ABC")).isEmpty());
    }

    // A change that failed leaves the file as it was: no backup, no word of
    // one; the next change that is made copies the file as it was then.
    void changement_echoue_sans_sauvegarde() {
        const QByteArray log0 = m->Lit_Log();
        m->fichiers.panne_ecriture = true;
        // The failure is tied to the name of the log file itself, so the change fails here and not
        // its backup.
        m->fichiers.pannes_limitees_a = "F4ABC_VKR.log";
        QVERIFY(!Ajoute("IK2B"));
        QVERIFY(!QFileInfo::exists(m->Chemin("Sauvegardes")));
        QVERIFY(m->messages.textes.isEmpty());
        m->fichiers.panne_ecriture = false;
        QVERIFY(Ajoute("IK2B"));
        // The failed try did not count as the day's first change: the copy is made at the first
        // success and holds the original log.
        QCOMPARE(Copies(Famille_Log("F4ABC")), QList<QByteArray>{log0});
    }

    // Old backups that cannot be removed are told once a run, the copies
    // still made.
    void elagage_impossible_dit_une_fois() {
        QDir().mkpath(m->Chemin("Sauvegardes"));
        // The folder is full from the start with 30 copies of different contents, so every new
        // copy calls for a removal that will fail.
        for (int i = 0; i < 30; ++i)
            m->Ecrit_Fichier("Sauvegardes/" +
                                 Nom_Sauvegarde(Famille_Log("F4ABC"), Moment(1, 10, i)),
                             "vieille " + QByteArray::number(i) + "\r\n");
        m->fichiers.panne_suppression = true;
        m->fichiers.pannes_limitees_a = "Sauvegardes";
        QVERIFY(Ajoute("IK2B"));
        // A new day makes a second backup due, and with it a second failed removal.
        m->horloge.Regle(Moment(22, 9, 0));
        QVERIFY(Ajoute("IK2C"));
        // 30 old copies and one for each of the two days. The box of the first day is not repeated
        // on the second.
        QCOMPARE(Copies(Famille_Log("F4ABC")).size(), 32);
        QCOMPARE(m->messages.textes.size(), 1);
        QVERIFY2(m->messages.textes[0].startsWith(QString::fromUtf8(
                     "La sauvegarde de F4ABC_VKR.log est faite, mais le dossier Sauvegardes n'a "
                     "pas pu être allégé")),
                 qPrintable(m->messages.textes[0]));
    }
};
QEL_TEST(Test_Sauvegardes_Auto)
#include "test_sauvegardes.moc"
