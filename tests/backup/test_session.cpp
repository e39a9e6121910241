// Taking the program folder at start: one copy at a time, the leftovers of
// a crash cleared, a missing log offered back.
#include "backup/sauvegardes.h"
#include "backup/session_dossier.h"
#include "commun/monde.h"
#include "commun/registre.h"
#include "platform/navigateur.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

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

    // What a crash left is removed; the log is used as it stands.
    void restes_d_une_coupure() {
        QDir(m->ctx.Dossier_Programme).mkdir("ailleurs");
        QFile::rename(m->ctx.Chemin_Log(), m->Chemin("ailleurs/F4ABC_VKR.log"));
        QVERIFY(QFile::link(m->Chemin("ailleurs/F4ABC_VKR.log"), m->ctx.Chemin_Log()));
        const QByteArray log = m->Lit_Log();
        for (const char* n :
             {"Temporaire.txt", "Temporaire4.txt", "ailleurs/.F4ABC_VKR.log.Temporaire6.txt"})
            Pose(n, "moitie d'une reecri");
        QVERIFY(QFile::link("/nulle/part", m->Chemin("Temporaire6.txt")));
        // A folder of that name is nothing a rewrite leaves: not ours to remove.
        QVERIFY(QDir().mkpath(m->Chemin("Sauvegardes/Temporaire.txt")));
        Pose("Temporaire_a_moi.txt", "un fichier de l'utilisateur");
        const auto session = Ouvre_Dossier_Programme(m->ctx);
        QVERIFY(session);
        QCOMPARE(m->Fichiers_Presents(),
                 (QStringList{"F4ABC_VKR.log", "QEL_VKR.lock", "Temporaire_a_moi.txt"}));
        QVERIFY(!QFileInfo(m->Chemin("Temporaire6.txt")).isSymLink());
        QCOMPARE(QDir(m->Chemin("Sauvegardes")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Temporaire.txt"});
        QCOMPARE(QDir(m->Chemin("ailleurs")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"F4ABC_VKR.log"});
        QCOMPARE(m->Lit_Log(), log);
        QVERIFY(m->messages.textes.isEmpty());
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
        QVERIFY(Ouvre_Dossier_Programme(vide.ctx));
        QVERIFY(vide.messages.textes.isEmpty());
    }
};
QEL_TEST(Test_Session)
#include "test_session.moc"
