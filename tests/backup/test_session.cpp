// Taking the program folder at start: one copy at a time, the leftovers of
// a crash cleared, a missing log offered back.
#include "backup/sauvegardes.h"
#include "backup/session_dossier.h"
#include "commun/monde.h"
#include "commun/registre.h"
#include "commun/tube_nomme.h"
#include "import/plan_import.h"
#include "log/fichier_log.h"
#include "platform/navigateur.h"
#include "qsl/marquage_qsl.h"
#include "reports/textes_rapports.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Every file under the folder with its size and modification time.
QStringList Etat(const QString& dossier) {
    QStringList r;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        r.append(QStringLiteral("%1 %2 %3")
                     .arg(QDir(dossier).relativeFilePath(fi.filePath()))
                     .arg(fi.size())
                     .arg(fi.lastModified().toMSecsSinceEpoch()));
    }
    r.sort();
    return r;
}

QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A second program on the same folder: its own settings, messages and files.
struct Autre_Copie {
    Reglages_Memoire reglages;
    Horloge_Fixe horloge;
    Messages_Double messages;
    Fichiers_Texte fichiers;
    Imprimante_Double imprimante;
    Navigateur_Double navigateur;
    Contexte ctx;
    explicit Autre_Copie(const QString& dossier)
        : ctx{dossier,    QStringLiteral("FXXXX"),
              reglages,   horloge,
              messages,   fichiers,
              imprimante, navigateur,
              {},         nullptr,
              nullptr} {}
};

// One town hall and the revision line, in the list's columns.
const QByteArray Liste_Mairies =
    "    4783 040012Forl\xEC                             FC FC       ER \r\n"
    "      1.0.3  21/12/2026\r\n";

// Sets a file's times back, as a lock left by an earlier run has them.
void Vieillit(const QString& chemin) {
    struct timespec t[2];
    t[0].tv_sec = t[1].tv_sec = ::time(nullptr) - 3600;
    t[0].tv_nsec = t[1].tv_nsec = 0;
    ::utimensat(AT_FDCWD, QFile::encodeName(chemin).constData(), t, AT_SYMLINK_NOFOLLOW);
}

QString Nom_Du_Programme() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}
} // namespace

class Test_Session : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;

    void Pose(const QString& nom, const QByteArray& octets) const {
        QDir().mkpath(QFileInfo(m->Chemin(nom)).absolutePath());
        m->Ecrit_Fichier(nom, octets);
    }

private slots:
    void init() {
        m = std::make_unique<Monde>();
        m->Station("F4ABC");
        m->Ecrit_Log({Ligne_Test("IK2A", "4783", "12/05/07")});
        m->Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies);
    }
    void cleanup() { m.reset(); }

    // The second copy says so, and leaves every file as it found it (a
    // leftover of the first copy included).
    void deuxieme_copie_sur_le_meme_dossier() {
        const auto premiere = Ouvre_Dossier_Programme(m->ctx);
        QVERIFY(premiere);
        QVERIFY(QFile::exists(m->Chemin("QEL_VKR.lock")));
        m->Ecrit_Fichier("Temporaire6.txt", "une reecriture de la premiere copie en cours");
        const QStringList avant = Etat(m->ctx.Dossier_Programme);
        Autre_Copie autre(m->ctx.Dossier_Programme);
        autre.reglages.Ecrit("Setup ", "Indicatif Station", "F4ABC");
        QVERIFY(!Ouvre_Dossier_Programme(autre.ctx));
        QCOMPARE(autre.messages.textes.size(), 1);
        QVERIFY2(autre.messages.textes[0].startsWith(
                     QString::fromUtf8("QEL_VKR est déjà ouvert sur ces fichiers")),
                 qPrintable(autre.messages.textes[0]));
        QVERIFY(autre.messages.textes[0].contains(m->ctx.Dossier_Programme));
        QCOMPARE(Etat(m->ctx.Dossier_Programme), avant);
        QVERIFY(m->messages.textes.isEmpty());
    }

    void la_fin_de_la_premiere_libere_le_dossier() {
        Autre_Copie autre(m->ctx.Dossier_Programme);
        QVERIFY(Ouvre_Dossier_Programme(m->ctx));
        QVERIFY(!QFile::exists(m->Chemin("QEL_VKR.lock")));
        QVERIFY(Ouvre_Dossier_Programme(autre.ctx));
        QVERIFY(autre.messages.textes.isEmpty());
    }

    // A lock is stale when the copy that wrote it cannot be running: its
    // process is gone, its number now belongs to another program, or the
    // machine has restarted since. A lock of a running copy is never taken.
    void verrou_d_une_copie_arretee_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<bool>("repris");
        QTest::newRow("processus termine") << "termine" << true;
        QTest::newRow("numero repris par un autre programme") << "autre programme" << true;
        QTest::newRow("machine redemarree depuis") << "redemarrage" << true;
        QTest::newRow("copie en marche") << "en marche" << false;
    }
    void verrou_d_une_copie_arretee() {
        QFETCH(QString, cas);
        QFETCH(bool, repris);
        qint64 pid = ::getpid();
        QString programme = Nom_Du_Programme();
        QByteArray demarrage = QSysInfo::bootUniqueId();
        if (cas == "termine") {
            QProcess p;
            p.start(QStringLiteral("true"), {});
            QVERIFY(p.waitForStarted());
            pid = p.processId();
            QVERIFY(p.waitForFinished());
        } else if (cas == "autre programme") {
            pid = ::getppid();
            programme = QStringLiteral("QEL_VKR");
        } else if (cas == "redemarrage") {
            demarrage = "un-autre-demarrage";
        }
        m->Ecrit_Fichier("QEL_VKR.lock", QByteArray::number(pid) + '\n' + programme.toUtf8() +
                                             '\n' + QSysInfo::machineHostName().toUtf8() + '\n' +
                                             QSysInfo::machineUniqueId() + '\n' + demarrage + '\n');
        const auto session = Ouvre_Dossier_Programme(m->ctx);
        QCOMPARE(bool(session), repris);
        if (repris) {
            QVERIFY(m->messages.textes.isEmpty());
            QVERIFY(
                Lit(m->Chemin("QEL_VKR.lock")).startsWith(QByteArray::number(::getpid()) + '\n'));
        } else {
            QCOMPARE(m->messages.textes.size(), 1);
        }
    }

    // A lock that reads as no lock (nothing, garbage, no process number)
    // and that no copy holds is taken over, with no word; the lock put in its
    // place keeps out any other copy, an older one too. A file that was
    // created this very second is given that second (a copy may be starting).
    void verrou_abime_repris_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<bool>("recent");
        QByteArray binaire;
        for (int i = 0; i < 4096; ++i)
            binaire.append(char((i * 37) % 256));
        QTest::newRow("vide") << QByteArray() << false;
        QTest::newRow("vide, cree a l'instant") << QByteArray() << true;
        QTest::newRow("texte") << QByteArray("ceci n'est pas un verrou\n") << false;
        QTest::newRow("binaire") << binaire << false;
        QTest::newRow("numero nul") << QByteArray("0\nQEL_VKR\nailleurs\n") << false;
        QTest::newRow("numero negatif") << QByteArray("-42\nQEL_VKR\n") << false;
    }
    void verrou_abime_repris() {
        QFETCH(QByteArray, contenu);
        QFETCH(bool, recent);
        const QString chemin = m->Chemin("QEL_VKR.lock");
        m->Ecrit_Fichier("QEL_VKR.lock", contenu);
        if (!recent)
            Vieillit(chemin);
        m->Ecrit_Fichier("Temporaire.txt", "moitie d'une reecri");
        QElapsedTimer t;
        t.start();
        const auto session = Ouvre_Dossier_Programme(m->ctx);
        QVERIFY(session);
        QVERIFY2(m->messages.textes.isEmpty(), qPrintable(m->messages.textes.join('|')));
        // An old file is not given the second a starting copy gets; the
        // bound leaves room for a loaded machine.
        QVERIFY(t.elapsed() < (recent ? 3000 : 900));
        QVERIFY(Lit(chemin).startsWith(QByteArray::number(::getpid()) + '\n'));
        // The start went on: the leftover is gone.
        QVERIFY(!QFile::exists(m->Chemin("Temporaire.txt")));
        // What any copy does at its start: this lock is a live one.
        QLockFile autre(chemin);
        autre.setStaleLockTime(0);
        QVERIFY(!autre.tryLock(0));
        QCOMPARE(autre.error(), QLockFile::LockFailedError);
        qint64 pid = 0;
        QString machine, programme;
        QVERIFY(autre.getLockInfo(&pid, &machine, &programme));
        QCOMPARE(pid, qint64(::getpid()));
        QCOMPARE(machine, QSysInfo::machineHostName());
    }

    // A lock that reads as no lock but that a running copy holds (every copy
    // keeps an flock on its lock file) is that copy's: never taken.
    void verrou_abime_mais_tenu() {
        const QString chemin = m->Chemin("QEL_VKR.lock");
        m->Ecrit_Fichier("QEL_VKR.lock", "abime");
        Vieillit(chemin);
        const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        const QStringList avant = Etat(m->ctx.Dossier_Programme);
        QVERIFY(!Ouvre_Dossier_Programme(m->ctx));
        QCOMPARE(m->messages.textes.size(), 1);
        QVERIFY2(m->messages.textes[0].startsWith(
                     QString::fromUtf8("QEL_VKR est déjà ouvert sur ces fichiers")),
                 qPrintable(m->messages.textes[0]));
        QCOMPARE(Etat(m->ctx.Dossier_Programme), avant);
        // That copy ends: the next start takes the folder.
        ::close(fd);
        QVERIFY(Ouvre_Dossier_Programme(m->ctx));
        QCOMPARE(m->messages.textes.size(), 1);
    }

    // A folder, a link or a pipe where the lock goes is nothing a copy
    // writes: the start stops, says what to remove and where, and touches
    // nothing (a pipe is never opened: reading it would wait for ever).
    void verrou_qui_n_est_pas_un_fichier_data() {
        QTest::addColumn<QString>("sorte");
        QTest::addColumn<QString>("est");
        QTest::addColumn<QString>("consigne");
        QTest::newRow("dossier") << "dossier"
                                 << "un dossier"
                                 << QString::fromUtf8("Déplacez ce dossier ailleurs ou "
                                                      "supprimez-le, puis relancez QEL_VKR.");
        const QString lien = QString::fromUtf8("Supprimez ce lien (ce vers quoi il mène n'est pas "
                                               "touché), puis relancez QEL_VKR.");
        QTest::newRow("lien vers un fichier") << "lien"
                                              << "un lien symbolique" << lien;
        QTest::newRow("lien mort") << "lien mort"
                                   << "un lien symbolique" << lien;
        QTest::newRow("tube nomme")
            << "tube" << QString::fromUtf8("un tube nommé ou un périphérique")
            << "Supprimez-le, puis relancez QEL_VKR.";
    }
    void verrou_qui_n_est_pas_un_fichier() {
        QFETCH(QString, sorte);
        QFETCH(QString, est);
        QFETCH(QString, consigne);
        const QString chemin = m->Chemin("QEL_VKR.lock");
        std::optional<Tube_Nomme> tube;
        if (sorte == "dossier") {
            Pose("QEL_VKR.lock/a_garder.txt", "un fichier de l'utilisateur");
        } else if (sorte == "lien") {
            Pose("a_garder.txt", "un fichier de l'utilisateur");
            QVERIFY(QFile::link(m->Chemin("a_garder.txt"), chemin));
        } else if (sorte == "lien mort") {
            QVERIFY(QFile::link("/nulle/part", chemin));
        } else {
            tube.emplace(chemin);
            QVERIFY(tube->Cree());
        }
        m->Ecrit_Fichier("Temporaire.txt", "moitie d'une reecri");
        const QStringList avant = Etat(m->ctx.Dossier_Programme);
        QVERIFY(!Ouvre_Dossier_Programme(m->ctx));
        QVERIFY(!tube || !tube->A_Bloque());
        QCOMPARE(m->messages.textes,
                 QStringList{QString::fromUtf8("QEL_VKR ne peut pas démarrer : %1 est %2, à la "
                                               "place du fichier de verrou que QEL_VKR crée "
                                               "lui-même.\r\n%3")
                                 .arg(chemin, est, consigne)});
        QCOMPARE(Etat(m->ctx.Dossier_Programme), avant);
    }

    // A reference list that cannot serve is told at start, with its path,
    // as is a first-name list that is no plain file; the start goes on.
    void listes_au_demarrage_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("sorte");
        QTest::addColumn<QString>("avis"); // %1: the file's path
        const QString suite =
            QString::fromUtf8("\r\nSans la liste des Mairies, aucune référence "
                              "ne peut être trouvée : remettez-la à cet endroit.");
        const QString aucune = QString::fromUtf8("Le fichier %1 ne contient aucune ligne de Mairie "
                                                 "(il est vide, ou ce n'est pas la liste des "
                                                 "Mairies).") +
                               suite;
        const QString tube = QString::fromUtf8("Le fichier %1 n'est pas un fichier ordinaire "
                                               "(c'est un tube nommé) : QEL_VKR ne peut pas le "
                                               "lire.");
        QTest::newRow("liste livree") << "Liste_Mairie.txt"
                                      << "livree" << QString();
        QTest::newRow("une mairie apres du texte") << "Liste_Mairie.txt"
                                                   << "texte puis mairie" << QString();
        QTest::newRow("liste absente")
            << "Liste_Mairie.txt"
            << "absent" << QString::fromUtf8("Le fichier %1 est absent.") + suite;
        QTest::newRow("liste vide") << "Liste_Mairie.txt"
                                    << "vide" << aucune;
        QTest::newRow("liste binaire") << "Liste_Mairie.txt"
                                       << "binaire" << aucune;
        QTest::newRow("un log a la place") << "Liste_Mairie.txt"
                                           << "log" << aucune;
        QTest::newRow("liste de prenoms a la place") << "Liste_Mairie.txt"
                                                     << "prenoms" << aucune;
        QTest::newRow("liste tube nomme") << "Liste_Mairie.txt"
                                          << "tube" << tube + suite;
        QTest::newRow("prenoms tube nomme")
            << "Liste_Prenom.txt"
            << "tube"
            << tube + QString::fromUtf8("\r\nLes prénoms des correspondants ne seront ni "
                                        "retrouvés ni mémorisés.");
        QTest::newRow("prenoms absents") << "Liste_Prenom.txt"
                                         << "absent" << QString();
    }
    void listes_au_demarrage() {
        QFETCH(QString, nom);
        QFETCH(QString, sorte);
        QFETCH(QString, avis);
        const QString chemin = m->Chemin(nom);
        QFile::remove(chemin);
        std::optional<Tube_Nomme> tube;
        if (sorte == "livree") {
            QVERIFY(QFile::copy(QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR
                                                               "/../assets/Liste_Mairie.txt")),
                                chemin));
        } else if (sorte == "texte puis mairie") {
            m->Ecrit_Fichier(nom, "Liste des Mairies du diplome\r\n\r\n" + Liste_Mairies);
        } else if (sorte == "vide") {
            m->Ecrit_Fichier(nom, "");
        } else if (sorte == "binaire") {
            QByteArray b;
            for (int i = 0; i < 65536; ++i)
                b.append(char((i * 7919 + i / 256) % 256));
            m->Ecrit_Fichier(nom, b);
        } else if (sorte == "log") {
            m->Ecrit_Fichier(nom, m->Lit_Log());
        } else if (sorte == "prenoms") {
            m->Ecrit_Fichier(nom, "IK2ABC          MARIO\r\nF4XYZ           JEAN\r\n");
        } else if (sorte == "tube") {
            tube.emplace(chemin);
            QVERIFY(tube->Cree());
        }
        const auto session = Ouvre_Dossier_Programme(m->ctx);
        QVERIFY(session);
        QVERIFY(!tube || !tube->A_Bloque());
        QCOMPARE(m->messages.textes,
                 avis.isEmpty() ? QStringList{} : QStringList{avis.arg(chemin)});
    }

    // What a crash left is removed; the log is used as it stands.
    void restes_d_une_coupure() {
        QDir(m->ctx.Dossier_Programme).mkdir("ailleurs");
        QFile::rename(m->ctx.Chemin_Log(), m->Chemin("ailleurs/F4ABC_VKR.log"));
        QVERIFY(QFile::link(m->Chemin("ailleurs/F4ABC_VKR.log"), m->ctx.Chemin_Log()));
        const QByteArray log = m->Lit_Log();
        for (const QString& n :
             {Temporaire_Log, Temporaire_QSL, Temporaire_Import, Temporaire_Export,
              QStringLiteral("ailleurs/.F4ABC_VKR.log.Temporaire6.txt"),
              QStringLiteral("ailleurs/.F4ABC_VKR.log.Temporaire_Import.txt")})
            Pose(n, "moitie d'une reecri");
        QVERIFY(QFile::link("/nulle/part", m->Chemin("Temporaire6.txt")));
        // A folder of that name is nothing a rewrite leaves: not ours to remove.
        QVERIFY(QDir().mkpath(m->Chemin("Sauvegardes/Temporaire.txt")));
        Pose("Temporaire_a_moi.txt", "un fichier de l'utilisateur");
        const auto session = Ouvre_Dossier_Programme(m->ctx);
        QVERIFY(session);
        QCOMPARE(m->Fichiers_Presents(), (QStringList{"F4ABC_VKR.log", "Liste_Mairie.txt",
                                                      "QEL_VKR.lock", "Temporaire_a_moi.txt"}));
        QVERIFY(!QFileInfo(m->Chemin("Temporaire6.txt")).isSymLink());
        QCOMPARE(QDir(m->Chemin("Sauvegardes")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Temporaire.txt"});
        QCOMPARE(QDir(m->Chemin("ailleurs")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"F4ABC_VKR.log"});
        QCOMPARE(m->Lit_Log(), log);
        QVERIFY(m->messages.textes.isEmpty());
    }

    // A leftover that stays would make each rewrite through it fail: the
    // user is told at start which ones, and why. Before, nothing was said.
    void restes_qui_ne_partent_pas_data() {
        QTest::addColumn<QStringList>("restes");
        QTest::newRow("un") << QStringList{"Temporaire.txt"};
        QTest::newRow("deux") << QStringList{"Temporaire.txt", "Temporaire4.txt"};
    }
    void restes_qui_ne_partent_pas() {
        QFETCH(QStringList, restes);
        for (const QString& n : restes)
            Pose(n, "moitie d'une reecri");
        m->fichiers.panne_suppression = true;
        m->fichiers.pannes_limitees_a = "Temporaire";
        QVERIFY(Ouvre_Dossier_Programme(m->ctx));
        QCOMPARE(m->messages.textes.size(), 1);
        QStringList raisons;
        for (const QString& n : restes)
            raisons.append(QString::fromUtf8("Impossible de supprimer le fichier %1 :\r\nOpération "
                                             "non permise\r\n(%2)")
                               .arg(n, m->Chemin(n)));
        const QString attendu =
            restes.size() == 1
                ? QString::fromUtf8("Un fichier temporaire laissé par un arrêt brutal du programme "
                                    "n'a pas pu être effacé :\r\n%1\r\nEffacez-le vous-même : "
                                    "tant qu'il est là, les modifications qui passent par lui "
                                    "échouent.")
                : QString::fromUtf8("Des fichiers temporaires laissés par un arrêt brutal du "
                                    "programme n'ont pas pu être effacés :\r\n%1\r\nEffacez-les "
                                    "vous-même : tant qu'ils sont là, les modifications qui "
                                    "passent par eux échouent.");
        QCOMPARE(m->messages.textes[0], attendu.arg(raisons.join("\r\n")));
        for (const QString& n : restes)
            QVERIFY(QFileInfo::exists(m->Chemin(n)));
    }

    // The log is gone and a complete copy sits in a temporary file (the old
    // way of rewriting: delete, then copy): that copy is kept aside, and the
    // newest backup is offered.
    void log_absent_et_temporaire_complet_data() {
        QTest::addColumn<bool>("sauvegarde");
        QTest::addColumn<bool>("oui");
        QTest::newRow("sauvegarde restauree") << true << true;
        QTest::newRow("sauvegarde refusee") << true << false;
        QTest::newRow("sans sauvegarde : le temporaire repris") << false << true;
    }
    void log_absent_et_temporaire_complet() {
        QFETCH(bool, sauvegarde);
        QFETCH(bool, oui);
        const QByteArray copie = Joint_Lignes(
            {Ligne_Test("IK2A", "4783", "12/05/07"), Ligne_Test("IK2B", "4784", "13/05/07")});
        const QByteArray sauvee = m->Lit_Log();
        if (sauvegarde)
            Pose("Sauvegardes/F4ABC_VKR_2026-12-20_0900.log", sauvee);
        QFile::remove(m->ctx.Chemin_Log());
        m->Ecrit_Fichier("Temporaire6.txt", copie);
        m->Ecrit_Fichier("Temporaire.txt", "IK2A            MARIO\r\n"); // a first-name rewrite
        m->horloge.Regle(QDateTime(QDate(2026, 12, 21), QTime(14, 5), Qt::UTC));
        m->messages.reponses = {oui};
        QVERIFY(Ouvre_Dossier_Programme(m->ctx));
        QCOMPARE(m->messages.questions.size(), 1);
        const QString q = m->messages.questions[0];
        QVERIFY2(q.startsWith(QString::fromUtf8("Le log F4ABC_VKR.log est absent du dossier")),
                 qPrintable(q));
        QVERIFY2(q.contains(QString::fromUtf8("Un fichier temporaire complet (2 QSO)")),
                 qPrintable(q));
        QVERIFY(q.contains("Reste_Temporaire6_2026-12-21_1405.txt"));
        QCOMPARE(Lit(m->Chemin("Sauvegardes/Reste_Temporaire6_2026-12-21_1405.txt")), copie);
        QVERIFY(!m->Fichiers_Presents().contains("Temporaire6.txt"));
        QVERIFY(!m->Fichiers_Presents().contains("Temporaire.txt"));
        if (sauvegarde)
            QVERIFY2(
                q.endsWith(QString::fromUtf8("Voulez vous restaurer la dernière sauvegarde du log "
                                             "(du 20/12/2026 à 09:00 UTC, 1 QSO) ?")),
                qPrintable(q));
        else
            QVERIFY2(q.endsWith("Voulez vous reprendre ce fichier temporaire comme log ?"),
                     qPrintable(q));
        if (!oui)
            QVERIFY(!QFileInfo::exists(m->ctx.Chemin_Log()));
        else
            QCOMPARE(m->Lit_Log(), sauvegarde ? sauvee : copie);
        // Kept aside, never counted among the backups.
        QCOMPARE(Liste_Sauvegardes(m->ctx.Dossier_Programme, Famille_Log("F4ABC")).size(),
                 sauvegarde ? 1 : 0);
    }

    // Deleted outside the program: the newest backup is offered all the same.
    void log_absent_sans_temporaire() {
        const QByteArray sauvee = m->Lit_Log();
        Pose("Sauvegardes/F4ABC_VKR_2026-12-20_0900.log", sauvee);
        QFile::remove(m->ctx.Chemin_Log());
        m->messages.reponses = {true};
        QVERIFY(Ouvre_Dossier_Programme(m->ctx));
        QCOMPARE(m->messages.questions.size(), 1);
        QVERIFY(!m->messages.questions[0].contains("temporaire"));
        QCOMPARE(m->Lit_Log(), sauvee);
        // Nothing to offer without a backup or a copy: the start goes on as before.
        Monde vide;
        vide.Station("F5XYZ");
        vide.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies);
        QVERIFY(Ouvre_Dossier_Programme(vide.ctx));
        QVERIFY(vide.messages.textes.isEmpty());
    }
};
QEL_TEST(Test_Session)
#include "test_session.moc"
