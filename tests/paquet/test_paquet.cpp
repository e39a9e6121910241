// The two installs (scripts/run's folder and the Debian package) from the
// build tree, the program started from each, and the package's own checks.
#include "commun/monde.h"
#include "commun/registre.h"
#include "help/pages_aide.h"
#include "platform/dossiers.h"
#include "reference/mairies.h"
#include "reference/provinces.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString Construction = QStringLiteral(QEL_CONSTRUCTION);
const QString Id = QStringLiteral("io.github.qel_vkr.qel_vkr");

struct Sortie {
    int code = -1;
    QString texte;
};

// Runs a program and returns its exit code with what it printed. Standard error is merged into the
// text, which gives a failed check its message and lets validateurs find the warnings of man. With
// no folder given, the program runs in the test's own working folder.
Sortie Lance(const QString& programme, const QStringList& arguments,
             const QString& dossier = QString()) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!dossier.isEmpty())
        p.setWorkingDirectory(dossier);
    p.start(programme, arguments);
    if (!p.waitForFinished(240000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAll())};
}

// The value of a key of the desktop entry's main group.
QString Valeur_Entree(const QString& fichier, const QString& cle) {
    // MultilineOption makes the anchors work line by line, so Name matches "Name=" but not
    // "Name[fr]=". The first match in the file wins, which is why the main group has to come
    // first, and a missing key gives an empty string. The key enters the pattern unescaped, so it
    // must hold no special character.
    const QRegularExpression re(QStringLiteral("^") + cle + QStringLiteral("=(.*)$"),
                                QRegularExpression::MultilineOption);
    return re.match(QString::fromUtf8(Lit_Chemin(fichier))).captured(1);
}
} // namespace

// Both layouts are installed once, under the temporary folder t, and the slots share those copies:
// t/dossier is the folder of scripts/run and t/usr stands for /usr. They do not stay as installed,
// because premier_lancement starts the programs, and the one in t/dossier keeps its data beside
// the executable.
class Test_Paquet : public QObject {
    Q_OBJECT
    QTemporaryDir t;
    QString Dossier() const { return t.filePath("dossier"); }
    QString Usr() const { return t.filePath("usr"); }
    QString Partage() const { return t.filePath("usr/share/qel-vkr"); }
    // The reference bytes come from the source tree and not from an install, so a bad copy is
    // never compared with itself.
    QString Livree() const {
        return Lit_Chemin(QStringLiteral(QEL_SOURCES "/assets/Liste_Mairie.txt"));
    }

private slots:
    // QTest runs this before the other slots and skips them if it fails. Unspecified is the
    // component CMake gives to install rules that name none, so the two runs install separate sets
    // of rules.
    void initTestCase() {
        QVERIFY(t.isValid());
        for (const auto& [prefixe, composant] :
             {std::pair{Dossier(), QStringLiteral("Unspecified")},
              std::pair{Usr(), QStringLiteral("paquet")}}) {
            const Sortie s =
                Lance(QStringLiteral(QEL_CMAKE),
                      {"--install", Construction, "--prefix", prefixe, "--component", composant});
            QVERIFY2(s.code == 0, qPrintable(s.texte));
        }
    }

    // Each layout's executable finds the pictures, pages and list where they were put.
    void fichiers_du_programme_data() {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<bool>("avec_les_donnees");
        QTest::newRow("dossier de scripts/run") << "dossier/QEL_VKR" << true;
        QTest::newRow("paquet") << "usr/bin/qel-vkr" << false;
    }
    void fichiers_du_programme() {
        QFETCH(QString, executable);
        QFETCH(bool, avec_les_donnees);
        const QFileInfo exe(t.filePath(executable));
        QVERIFY2(exe.isFile() && exe.isExecutable(), qPrintable(exe.filePath()));
        const Dossiers d = Choisit_Dossiers(QString(), exe.path(), t.filePath("personne"),
                                            QStringLiteral(QEL_PARTAGE_RELATIF));
        // In the folder layout the data lie beside the executable. For the package they must not,
        // since a system's bin folder is not the user's to write in.
        QCOMPARE(d.donnees == exe.path(), avec_les_donnees);
        for (const QString& nom : {QString::fromLatin1(Nom_Carte_Italie), Page_Reglement,
                                   Page_Mode_Emploi, QStringLiteral("aide.css")})
            QVERIFY2(QFileInfo(QDir(d.programme).filePath(nom)).isFile(), qPrintable(nom));
        QCOMPARE(Lit_Chemin(QDir(d.programme).filePath(Nom_Liste_Mairies)), Livree());
    }

    // The real program, started with an empty home, settles its data folder
    // before the first-run message; its start-up writes that folder to the
    // settings ("Chemin Repertoire").
    void premier_lancement_data() {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("variable"); // QEL_VKR_DOSSIER, from the temporary folder
        QTest::addColumn<QString>("donnees");  // expected data folder: "~/" home, "T/" temporary
        QTest::addColumn<bool>("deja_la");     // the user's files are there already
        QTest::newRow("paquet") << "usr/bin/qel-vkr"
                                << ""
                                << "~/.local/share/QEL_VKR" << false;
        QTest::newRow("paquet, fichiers de l'utilisateur gardes")
            << "usr/bin/qel-vkr"
            << ""
            << "~/.local/share/QEL_VKR" << true;
        QTest::newRow("paquet et QEL_VKR_DOSSIER") << "usr/bin/qel-vkr"
                                                   << "choisi"
                                                   << "T/choisi" << false;
        QTest::newRow("dossier de scripts/run") << "dossier/QEL_VKR"
                                                << ""
                                                << "T/dossier" << false;
    }
    void premier_lancement() {
        QFETCH(QString, executable);
        QFETCH(QString, variable);
        QFETCH(QString, donnees);
        QFETCH(bool, deja_la);
        // Each row gets a new home: settings left by an earlier start would end the wait below at
        // once, perhaps with another row's folder.
        QTemporaryDir maison;
        // mid(2) drops the two-character mark: "~/.local/share/QEL_VKR" becomes
        // .local/share/QEL_VKR under maison, and "T/choisi" becomes choisi under t.
        const QString attendu = donnees.startsWith(QLatin1Char('~'))
                                    ? maison.filePath(donnees.mid(2))
                                    : t.filePath(donnees.mid(2));
        const QString liste = QDir(attendu).filePath(Nom_Liste_Mairies);
        const QString log = QDir(attendu).filePath("F4ABC_VKR.log");
        // The award's own list, in the shipped list's columns.
        const QByteArray officielle =
            "    0001 066001Liste officielle                  AQ AQ       AZ \r\n";
        // These files are in place before the program starts, and the list differs from the
        // shipped one, so a copy made over it would show in the comparison at the end.
        if (deja_la) {
            Ecrit_Chemin(liste, officielle);
            Ecrit_Chemin(log, "un contact\r\n");
        }
        const bool variable_choisie = !variable.isEmpty();

        QProcess p;
        // The caller's environment is kept, except for what steers the folders. An inherited
        // XDG_DATA_HOME would take the place of .local/share in the home, and an inherited
        // QEL_VKR_DOSSIER would upset the rows that expect the default folder.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", maison.path());
        env.insert("XDG_CONFIG_HOME", maison.filePath(".config"));
        env.remove("XDG_DATA_HOME");
        env.remove("QEL_VKR_DOSSIER");
        if (variable_choisie)
            env.insert("QEL_VKR_DOSSIER", t.filePath(variable));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(t.filePath(executable), {});
        QVERIFY(p.waitForStarted());
        // The file is polled with a new QSettings at each try, to see what the other process has
        // written. The space before the slash in "Setup /Chemin Repertoire" is part of the group's
        // name and must be kept.
        const QString reglages = maison.filePath(".config/VKR/VKR.conf");
        // The first-run message waits for a click; the settings are written by then.
        QTRY_VERIFY_WITH_TIMEOUT(
            QSettings(reglages, QSettings::IniFormat).value("Setup /Chemin Repertoire").isValid(),
            20000);
        // Noted before the kill and checked after it, so that a failed check does not leave the
        // program running. It catches a program that wrote its settings and then ended by itself.
        const bool toujours_la = p.state() == QProcess::Running;
        p.kill();
        p.waitForFinished();
        QVERIFY(toujours_la);

        QCOMPARE(
            QSettings(reglages, QSettings::IniFormat).value("Setup /Chemin Repertoire").toString(),
            attendu);
        QCOMPARE(Lit_Chemin(liste), deja_la ? officielle : Livree());
        QVERIFY(QFile::exists(QDir(attendu).filePath("Liste_Prenom.txt")));
        if (deja_la)
            QCOMPARE(Lit_Chemin(log), QByteArray("un contact\r\n"));
        // When the data go elsewhere, no second, default folder may appear in the home.
        if (!donnees.startsWith(QLatin1Char('~')))
            QVERIFY(!QFileInfo::exists(maison.filePath(".local/share/QEL_VKR")));
    }

    void entree_de_bureau() {
        const QString entree = Usr() + "/share/applications/" + Id + ".desktop";
        QCOMPARE(Valeur_Entree(entree, "Categories"), QStringLiteral("HamRadio;Network;"));
        // The value is joined to the bin folder as it stands, so Exec has to be the bare program
        // name: "qel-vkr %U" would fail here.
        const QString exec = Valeur_Entree(entree, "Exec");
        QVERIFY(QFileInfo(Usr() + "/bin/" + exec).isExecutable());
        const QString icone = Valeur_Entree(entree, "Icon");
        const QString theme = Usr() + "/share/icons/hicolor/";
        QVERIFY(QFile::exists(theme + "scalable/apps/" + icone + ".svg"));
        for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QImage image(theme + QStringLiteral("%1x%1/apps/").arg(n) + icone + ".png");
            // A missing or unreadable picture loads as a null image of size 0 x 0, so this
            // comparison also proves that the file is there.
            QCOMPARE(image.size(), QSize(n, n));
        }
        // The metadata must point to the desktop entry by its exact file name; that text is
        // searched for as it stands, so even a change of spacing inside the element fails.
        const QString metainfo = Usr() + "/share/metainfo/" + Id + ".metainfo.xml";
        QVERIFY(Lit_Chemin(metainfo).contains("<launchable type=\"desktop-id\">" + Id.toUtf8() +
                                              ".desktop</launchable>"));
    }

    void validateurs_data() {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QStringList>("arguments"); // "@" is the installed /usr
        QTest::newRow("desktop-file-validate")
            << "desktop-file-validate" << QStringList{"@/share/applications/" + Id + ".desktop"};
        QTest::newRow("appstreamcli") << "appstreamcli"
                                      << QStringList{"validate", "--no-net", "--pedantic",
                                                     "@/share/metainfo/" + Id + ".metainfo.xml"};
        // With -l, man reads the file it is given and does not look the page up among those
        // installed on the machine.
        QTest::newRow("man") << "man" << QStringList{"--warnings",
                                                     "-E",
                                                     "UTF-8",
                                                     "-l",
                                                     "-Tutf8",
                                                     "-Z",
                                                     "@/share/man/man1/qel-vkr.1.gz"};
    }
    void validateurs() {
        QFETCH(QString, programme);
        QFETCH(QStringList, arguments);
        for (QString& a : arguments)
            a.replace(QLatin1Char('@'), Usr());
        const Sortie s = Lance(programme, arguments);
        QVERIFY2(s.code == 0, qPrintable(s.texte));
        // man only warns on its error output.
        if (programme == QLatin1String("man"))
            QVERIFY2(!s.texte.contains(QLatin1String("warning")), qPrintable(s.texte));
    }

    void paquet_debian() {
        QTemporaryDir sortie;
        // CPack runs in the build tree because it looks for CPackConfig.cmake in the working
        // folder. -B sends the package to a temporary folder, which goes away with the slot.
        const Sortie c =
            Lance(QStringLiteral(QEL_CPACK), {"-G", "DEB", "-B", sortie.path()}, Construction);
        QVERIFY2(c.code == 0, qPrintable(c.texte));
        // The name is fixed down to the architecture, so this slot expects a build for amd64 and a
        // file named after the QEL_VERSION of the build.
        const QString deb = sortie.filePath(
            QStringLiteral("qel-vkr_%1_amd64.deb").arg(QStringLiteral(QEL_VERSION)));
        QVERIFY2(QFile::exists(deb), qPrintable(c.texte));
        const Sortie champs = Lance("dpkg-deb", {"-f", deb, "Depends"});
        // This looks for a piece of text, so a longer package name that starts the same way, such
        // as libqt6widgets6t64, passes too.
        QVERIFY2(champs.texte.contains(QLatin1String("libqt6widgets6")), qPrintable(champs.texte));
        const Sortie contenu = Lance("dpkg-deb", {"-c", deb});
        for (const char* chemin : {"./usr/bin/qel-vkr", "./usr/share/qel-vkr/Liste_Mairie.txt",
                                   "./usr/share/doc/qel-vkr/copyright"})
            QVERIFY2(contenu.texte.contains(QLatin1String(chemin)), chemin);
        // By default lintian fails on errors alone; the option makes its warnings fail as well.
        const Sortie l = Lance("lintian", {"--fail-on", "error,warning", deb});
        QVERIFY2(l.code == 0, qPrintable(l.texte));
    }
};
QEL_TEST(Test_Paquet)
#include "test_paquet.moc"
