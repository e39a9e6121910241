// Where the program keeps the user's files and finds its own.
#include "commun/monde.h"
#include "commun/registre.h"
#include "platform/dossiers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each test builds its own temporary tree, so the result does not depend on the folders of the
// machine. Choisit_Dossiers is checked on its answer alone, and Prepare_Dossier_Donnees on what it
// leaves on the disk.
class Test_Dossiers : public QObject {
    Q_OBJECT
private slots:
    // "T/" stands for a temporary folder, "./" for the current directory.
    void choix_data() {
        QTest::addColumn<QString>("variable"); // QEL_VKR_DOSSIER
        QTest::addColumn<bool>("marque");      // left beside the executable by the folder install
        QTest::addColumn<QString>("donnees");
        QTest::addColumn<QString>("programme");
        QTest::newRow("variable") << "T/choisi" << false << "T/choisi"
                                  << "T/usr/share/qel-vkr";
        // The variable moves only the user's files. The marker still decides where the program
        // finds its own, so programme stays T/usr/bin here, while the row above without the marker
        // gives T/usr/share/qel-vkr.
        QTest::newRow("variable avant le dossier installe") << "T/choisi" << true << "T/choisi"
                                                            << "T/usr/bin";
        QTest::newRow("installe par scripts/run") << "" << true << "T/usr/bin"
                                                  << "T/usr/bin";
        QTest::newRow("paquet") << "" << false << "T/home/.local/share/QEL_VKR"
                                << "T/usr/share/qel-vkr";
        QTest::newRow("variable vide comme absente")
            << "  " << false << "T/home/.local/share/QEL_VKR"
            << "T/usr/share/qel-vkr";
        // This value starts with neither "T/" nor "./", so chemin passes it on as it is. The
        // answer must be absolute with "rel/.." folded away: the current directory followed by
        // vkr.
        QTest::newRow("variable relative") << "rel/../vkr" << false << "./vkr"
                                           << "T/usr/share/qel-vkr";
    }
    void choix() {
        QFETCH(QString, variable);
        QFETCH(bool, marque);
        QFETCH(QString, donnees);
        QFETCH(QString, programme);
        QTemporaryDir t;
        const auto chemin = [&](const QString& p) {
            if (p.startsWith(QLatin1String("T/")))
                return t.filePath(p.mid(2));
            if (p.startsWith(QLatin1String("./")))
                return QDir::current().absoluteFilePath(p.mid(2));
            return p;
        };
        QDir().mkpath(t.filePath("usr/bin"));
        // The marker lies in usr/bin, the folder given below as the executable's own. It must be
        // written before the call.
        if (marque)
            Ecrit_Chemin(t.filePath(QStringLiteral("usr/bin/") + Marque_Dossier_Programme), "x\n");
        // The last argument is relative to the executable's folder: from T/usr/bin,
        // "../share/qel-vkr" leads to T/usr/share/qel-vkr, the folder expected when there is no
        // marker.
        const Dossiers d =
            Choisit_Dossiers(chemin(variable), t.filePath("usr/bin"),
                             t.filePath("home/.local/share"), QStringLiteral("../share/qel-vkr"));
        QCOMPARE(d.donnees, chemin(donnees));
        QCOMPARE(d.programme, chemin(programme));
    }

    void premier_lancement_puis_fichiers_gardes() {
        QTemporaryDir t;
        const Dossiers d{t.filePath("home/QEL_VKR"), t.filePath("share")};
        Ecrit_Chemin(t.filePath("share/Liste_Mairie.txt"), "    0001 livree\r\n");
        QVERIFY(Prepare_Dossier_Donnees(d));
        QCOMPARE(Lit_Chemin(t.filePath("home/QEL_VKR/Liste_Mairie.txt")),
                 QByteArray("    0001 livree\r\n"));
        QCOMPARE(Lit_Chemin(t.filePath("home/QEL_VKR/Liste_Prenom.txt")), QByteArray());

        // The user's own list and names, and a new shipped list: nothing is replaced.
        Ecrit_Chemin(t.filePath("home/QEL_VKR/Liste_Mairie.txt"), "    0001 officielle\r\n");
        Ecrit_Chemin(t.filePath("home/QEL_VKR/Liste_Prenom.txt"), "F4ABC     JEAN\r\n");
        Ecrit_Chemin(t.filePath("share/Liste_Mairie.txt"), "    0001 nouvelle\r\n");
        // A second start finds both files already there. It must succeed as the first did, and the
        // user's bytes win over the newer shipped ones.
        QVERIFY(Prepare_Dossier_Donnees(d));
        QCOMPARE(Lit_Chemin(t.filePath("home/QEL_VKR/Liste_Mairie.txt")),
                 QByteArray("    0001 officielle\r\n"));
        QCOMPARE(Lit_Chemin(t.filePath("home/QEL_VKR/Liste_Prenom.txt")),
                 QByteArray("F4ABC     JEAN\r\n"));
        // The exact listing, hidden files included, also shows that no temporary or backup copy is
        // left behind. entryList sorts by name, so the order is fixed.
        QCOMPARE(QDir(t.filePath("home/QEL_VKR")).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"Liste_Mairie.txt", "Liste_Prenom.txt"}));
    }

    void liste_livree_absente() {
        QTemporaryDir t;
        // A shipped list that cannot be found is no error: the call succeeds, creates no list, and
        // still creates the names file.
        QVERIFY(Prepare_Dossier_Donnees({t.filePath("donnees"), t.filePath("rien")}));
        QVERIFY(!QFile::exists(t.filePath("donnees/Liste_Mairie.txt")));
        QVERIFY(QFile::exists(t.filePath("donnees/Liste_Prenom.txt")));
    }

    void dossier_impossible() {
        QTemporaryDir t;
        // A plain file stands where a parent folder is needed, so no folder can be made below it.
        // Unlike a permission, this stops root too.
        Ecrit_Chemin(t.filePath("fichier"), "pas un dossier");
        const Resultat r = Prepare_Dossier_Donnees({t.filePath("fichier/QEL_VKR"), t.path()});
        QVERIFY(!r);
        QVERIFY2(r.erreur.startsWith(
                     QStringLiteral("Le dossier des fichiers ne peut pas être créé :\r\n")),
                 qPrintable(r.erreur));
        QVERIFY(r.erreur.contains(t.filePath("fichier/QEL_VKR")));
    }
};
QEL_TEST(Test_Dossiers)
#include "test_dossiers.moc"
