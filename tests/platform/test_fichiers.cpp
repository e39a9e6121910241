// The writer on real files in a temporary folder: line ends of other
// editors, links, permissions, refused files, a full disk.
#include "commun/disque_plein.h"
#include "commun/doubles.h"
#include "commun/registre.h"
#include "commun/tube_nomme.h"
#include "platform/fichiers_texte.h"
#include "platform/raisons_systeme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// The file is opened without the Text flag, so CR and LF reach the disk as given. A fixture that
// cannot be written ends the whole run, since the checks after it would mean nothing.
void Ecrit(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("fixture illisible");
    f.write(octets);
}

// A file that is absent or cannot be opened reads as empty, just like an empty one. A test that
// cares about the difference must look at the folder with Noms.
QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps the permission bits with the setuid, setgid and sticky bits, and drops the file type. stat
// follows links, so the mode of a link is that of its target.
mode_t Mode(const QString& chemin) {
    struct stat st {};
    ::stat(QFile::encodeName(chemin).constData(), &st);
    return st.st_mode & 07777;
}

// Every entry, hidden ones and links included, sorted.
QStringList Noms(const QString& dossier) {
    // Without QDir::System, named pipes, devices and broken links would be missing from the
    // listing, and a leftover of that sort would go unseen.
    QStringList l = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                            QDir::System);
    // The sort compares character codes, so capitals come first: "F4ABC_VKR.log" is expected
    // before "ailleurs".
    l.sort();
    return l;
}

// Records what a Fichiers_Texte tells its followers.
struct Suivi_Note final : Suivi_Fichiers {
    // Both callbacks append to this one list, so it holds the order of the calls as well as their
    // number. Only file names are kept, because the temporary folder's path changes at each run.
    QStringList vu;
    void Avant_Changement(const QString& c) override {
        vu.append("avant " + QFileInfo(c).fileName());
    }
    void Apres_Changement(const QString& c, bool fait) override {
        // The second call comes after a failure too: "fait" when the file was changed, "intact"
        // when it was not.
        vu.append((fait ? "fait " : "intact ") + QFileInfo(c).fileName());
    }
};
} // namespace

class Test_Fichiers : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> d;
    QString P(const QString& nom) const { return d->filePath(nom); }

private slots:
    // Qt Test calls this before each test function and again for each data row. Replacing the
    // pointer deletes the previous folder, so no row sees the files of another.
    void init() { d = std::make_unique<QTemporaryDir>(); }

    // Every editor's line end ends a line; a rewrite then writes CR LF.
    void fins_de_ligne_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QList<QByteArray>>("lignes");
        QTest::newRow("CR seul") << QByteArray("a\rbb\r") << QList<QByteArray>{"a", "bb"};
        QTest::newRow("CR seul sans fin finale")
            << QByteArray("a\rb") << QList<QByteArray>{"a", "b"};
        QTest::newRow("melange") << QByteArray("a\r\nb\nc\rd")
                                 << QList<QByteArray>{"a", "b", "c", "d"};
        // The first CR ends "a". The second CR belongs with the LF after it as a single line end,
        // which closes an empty line. Taking all three bytes one by one would give two empty
        // lines.
        QTest::newRow("CR puis CR LF: une ligne vide")
            << QByteArray("a\r\r\nb") << QList<QByteArray>{"a", "", "b"};
        QTest::newRow("LF puis CR: une ligne vide")
            << QByteArray("a\n\rb") << QList<QByteArray>{"a", "", "b"};
    }
    void fins_de_ligne() {
        QFETCH(QByteArray, contenu);
        QFETCH(QList<QByteArray>, lignes);
        // Both ways of reading lines, the list and the callback, must cut the same bytes at the
        // same places.
        QCOMPARE(Decoupe_Lignes(contenu), lignes);
        QList<QByteArray> vues;
        // The callback gets a view, which does not own its bytes, so a copy is kept for the
        // comparison after the walk.
        Parcourt_Lignes(contenu, [&](QByteArrayView l) {
            vues.append(l.toByteArray());
            return true;
        });
        QCOMPARE(vues, lignes);
    }

    // A log kept as a link (a synced folder): written through, the link stays.
    void reecriture_a_travers_un_lien() {
        QDir(d->path()).mkdir("ailleurs");
        const QString vrai = P("ailleurs/F4ABC_VKR.log"), lien = P("F4ABC_VKR.log");
        Ecrit(vrai, "un\r\n");
        QVERIFY(QFile::link("ailleurs/F4ABC_VKR.log", lien)); // relative, as users make them
        ::chmod(QFile::encodeName(vrai).constData(), 0640);
        Fichiers_Texte f;
        // The temporary file is named beside the link, while the real file lies in another folder.
        // The two listings below show that neither folder keeps a leftover and that the link was
        // not replaced by a plain file.
        QVERIFY(f.Reecrit(lien, P("Temporaire.txt"), {"deux", "trois"}).ok);
        QVERIFY(QFileInfo(lien).isSymLink());
        // symLinkTarget gives an absolute path even for a relative link, hence the comparison with
        // absoluteFilePath.
        QCOMPARE(QFileInfo(lien).symLinkTarget(), QFileInfo(vrai).absoluteFilePath());
        QCOMPARE(Lit(vrai), QByteArray("deux\r\ntrois\r\n"));
        QCOMPARE(Mode(vrai), mode_t(0640));
        QCOMPARE(Noms(d->path()), (QStringList{"F4ABC_VKR.log", "ailleurs"}));
        QCOMPARE(Noms(P("ailleurs")), QStringList{"F4ABC_VKR.log"});
        // The append goes through the link too.
        QVERIFY(f.Ajoute_Ligne(lien, "quatre").ok);
        QVERIFY(QFileInfo(lien).isSymLink());
        QCOMPARE(Lit(vrai), QByteArray("deux\r\ntrois\r\nquatre\r\n"));
    }

    void permissions_et_proprietaire_gardes() {
        const QString log = P("log.txt");
        // Mode 0604, with nothing for the group but reading for the others, is not one that a
        // common umask gives to a new file. Finding it after the rewrite means it was carried over
        // from the old file.
        Ecrit(log, "un\r\n");
        ::chmod(QFile::encodeName(log).constData(), 0604);
        // Only root can give the file to another user, so that part of the setup and its checks
        // depend on who runs the tests. The ids 1234 and 4321 are mere numbers and need no
        // account.
        const bool root = ::geteuid() == 0;
        if (root)
            QCOMPARE(::chown(QFile::encodeName(log).constData(), 1234, 4321), 0);
        Fichiers_Texte f;
        QVERIFY(f.Reecrit(log, P("Temporaire.txt"), {"deux"}).ok);
        QCOMPARE(Lit(log), QByteArray("deux\r\n"));
        QCOMPARE(Mode(log), mode_t(0604));
        // The skip comes after the contents and the mode were compared, so an ordinary user still
        // gets those checks.
        if (!root)
            QSKIP("only root can give a file to another user: owner not checked");
        QCOMPARE(QFileInfo(log).ownerId(), 1234u);
        QCOMPARE(QFileInfo(log).groupId(), 4321u);
    }

    // A file the user may not write (0444, even for root) is never replaced:
    // neither by the rewrite's rename nor by an append.
    void lecture_seule_refusee_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("reecriture") << "reecrit";
        QTest::newRow("ajout") << "ajoute";
        QTest::newRow("creation") << "cree";
    }
    void lecture_seule_refusee() {
        QFETCH(QString, operation);
        const QString log = P("F4ABC_VKR.log");
        Ecrit(log, "un\r\n");
        ::chmod(QFile::encodeName(log).constData(), 0444);
        // Root can open a 0444 file for writing, and a rename over it needs rights on the folder
        // only. The refusal therefore cannot wait for the system to fail: the file's own mode has
        // to be looked at first.
        Fichiers_Texte f;
        Suivi_Note suivi;
        f.Ajoute_Suivi(&suivi);
        // The last branch serves the "cree" row: writing an empty list over an existing file would
        // empty it, so this way of writing must be refused as well.
        const Resultat r = operation == "reecrit"  ? f.Reecrit(log, P("Temporaire.txt"), {"deux"})
                           : operation == "ajoute" ? f.Ajoute_Ligne(log, "deux")
                                                   : f.Ecrit_Lignes(log, {});
        QVERIFY(!r.ok);
        QVERIFY2(r.erreur.startsWith("Le fichier F4ABC_VKR.log est en lecture seule"),
                 qPrintable(r.erreur));
        QCOMPARE(Lit(log), QByteArray("un\r\n"));
        QCOMPARE(Mode(log), mode_t(0444));
        QCOMPARE(Noms(d->path()), QStringList{"F4ABC_VKR.log"});
        QVERIFY(suivi.vu.isEmpty()); // a refusal is no change: no backup for it
    }

    // A folder or a device where the log should be is refused, never read
    // without end nor replaced.
    void ni_dossier_ni_peripherique_data() {
        QTest::addColumn<bool>("dossier");
        QTest::addColumn<QString>("operation");
        // Two kinds of obstacle times three operations make six rows, named for instance "dossier
        // reecrit" or "peripherique cree".
        for (const bool dossier : {true, false})
            for (const char* op : {"reecrit", "ajoute", "cree"})
                QTest::addRow("%s %s", dossier ? "dossier" : "peripherique", op) << dossier << op;
    }
    void ni_dossier_ni_peripherique() {
        QFETCH(bool, dossier);
        QFETCH(QString, operation);
        const QString log = P("F4ABC_VKR.log");
        // The device is reached through a link, since the test cannot count on being allowed to
        // create one. /dev/zero gives bytes without end, so reading it as a log would never
        // finish.
        if (dossier)
            QVERIFY(QDir(d->path()).mkdir("F4ABC_VKR.log"));
        else
            QVERIFY(QFile::link("/dev/zero", log));
        Fichiers_Texte f;
        QVERIFY(!f.Lit_Octets(log).has_value());
        const Resultat r = operation == "reecrit"  ? f.Reecrit(log, P("Temporaire.txt"), {"x"})
                           : operation == "ajoute" ? f.Ajoute_Ligne(log, "x")
                                                   : f.Ecrit_Lignes(log, {});
        QVERIFY(!r.ok);
        QVERIFY2(r.erreur.startsWith(
                     QString::fromUtf8("Le fichier F4ABC_VKR.log n'est pas un fichier ordinaire")),
                 qPrintable(r.erreur));
        QCOMPARE(Noms(d->path()), QStringList{"F4ABC_VKR.log"});
        // The obstacle itself must survive: the folder is still a folder, and the link is still a
        // link rather than a plain file renamed over it.
        QCOMPARE(QFileInfo(log).isDir(), dossier);
        QCOMPARE(QFileInfo(log).isSymLink(), !dossier);
    }

    // What is read must be a plain file: anything else is told by its kind
    // and its path, and never opened (a named pipe would wait for a writer).
    void ce_qui_n_est_pas_un_fichier_data() {
        QTest::addColumn<QString>("sorte");
        QTest::addColumn<QString>("refus");
        // An empty refus means that Refus_Lecture has nothing to say. That holds for a plain file
        // and for an absent one: the latter has no contents to read, but it is not of a wrong
        // kind.
        QTest::newRow("fichier") << "fichier" << QString();
        QTest::newRow("absent") << "absent" << QString();
        QTest::newRow("tube nomme") << "tube" << QString::fromUtf8("un tube nommé");
        QTest::newRow("lien vers un tube nomme")
            << "lien tube" << QString::fromUtf8("un tube nommé");
        QTest::newRow("dossier") << "dossier" << QString::fromUtf8("un dossier");
        QTest::newRow("lien vers un peripherique")
            << "peripherique" << QString::fromUtf8("un périphérique");
    }
    void ce_qui_n_est_pas_un_fichier() {
        QFETCH(QString, sorte);
        QFETCH(QString, refus);
        const QString chemin = P("Liste_Prenom.txt");
        // Filled only in the rows that need a pipe. It is declared outside the branches so that
        // the pipe lasts until the reads and the checks are over.
        std::optional<Tube_Nomme> tube;
        if (sorte == "fichier") {
            Ecrit(chemin, "F4ABC        JEAN\r\n");
        } else if (sorte == "tube") {
            tube.emplace(chemin);
        } else if (sorte == "lien tube") {
            tube.emplace(P("tube"));
            QVERIFY(QFile::link(P("tube"), chemin));
        } else if (sorte == "dossier") {
            QVERIFY(QDir(d->path()).mkdir("Liste_Prenom.txt"));
        } else if (sorte == "peripherique") {
            QVERIFY(QFile::link("/dev/null", chemin));
        }
        QVERIFY(!tube || tube->Cree());
        Fichiers_Texte f;
        const auto octets = f.Lit_Octets(chemin);
        const auto lignes = f.Lit_Lignes(chemin);
        // Asked after both reads, so that it covers Lit_Octets and Lit_Lignes alike. Rows without
        // a pipe pass at once.
        QVERIFY(!tube || !tube->A_Bloque());
        QCOMPARE(octets.has_value(), sorte == "fichier");
        QCOMPARE(lignes.has_value(), sorte == "fichier");
        if (refus.isEmpty()) {
            QCOMPARE(Refus_Lecture(chemin), QString());
        } else {
            // This message gives the whole path, where the refusals of the writer give the file
            // name alone. Passing both values in one arg call fills both places in a single pass,
            // so a "%2" inside the path would not be replaced.
            QCOMPARE(Refus_Lecture(chemin),
                     QString::fromUtf8("Le fichier %1 n'est pas un fichier ordinaire (c'est %2) : "
                                       "QEL_VKR ne peut pas le lire.")
                         .arg(chemin, refus));
        }
    }

    // A temporary file planted as a link is removed, never written through.
    void temporaire_lien_jamais_suivi() {
        QDir(d->path()).mkdir("ailleurs");
        const QString autre = P("ailleurs/precieux.txt"), log = P("log.txt");
        Ecrit(autre, "a garder\r\n");
        Ecrit(log, "un\r\n");
        // The link takes the very name the rewrite uses for its temporary file. Writing through it
        // would overwrite precieux.txt.
        QVERIFY(QFile::link(autre, P("Temporaire.txt")));
        Fichiers_Texte f;
        QVERIFY(f.Reecrit(log, P("Temporaire.txt"), {"deux"}).ok);
        QCOMPARE(Lit(autre), QByteArray("a garder\r\n"));
        // If the planted link had been kept and then renamed, log.txt would now be a link to the
        // other file.
        QVERIFY(!QFileInfo(log).isSymLink());
        QCOMPARE(Lit(log), QByteArray("deux\r\n"));
        QCOMPARE(Noms(d->path()), (QStringList{"ailleurs", "log.txt"}));
    }

    // A last line mended by hand without its end keeps its bytes: the new
    // line is its own line.
    void ajout_apres_une_derniere_ligne_sans_fin_data() {
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QByteArray>("apres");
        QTest::newRow("sans fin de ligne") << QByteArray("A") << QByteArray("A\r\nB\r\n");
        QTest::newRow("CR LF") << QByteArray("A\r\n") << QByteArray("A\r\nB\r\n");
        // A lone CR already ends the line, as a lone LF does in the next row, so nothing is put
        // before B. Only the row "sans fin de ligne" needs a CR LF added, and the old line ends
        // are not converted.
        QTest::newRow("CR seul") << QByteArray("A\r") << QByteArray("A\rB\r\n");
        QTest::newRow("LF seul") << QByteArray("A\n") << QByteArray("A\nB\r\n");
        // An empty file has no last line to close: the new line must not be preceded by an empty
        // one.
        QTest::newRow("vide") << QByteArray() << QByteArray("B\r\n");
    }
    void ajout_apres_une_derniere_ligne_sans_fin() {
        QFETCH(QByteArray, avant);
        QFETCH(QByteArray, apres);
        Ecrit(P("log.txt"), avant);
        Fichiers_Texte f;
        QVERIFY(f.Ajoute_Ligne(P("log.txt"), "B").ok);
        QCOMPARE(Lit(P("log.txt")), apres);
    }

    // A real full disk: the kernel refuses the bytes past the limit.
    void disque_plein_pendant_un_ajout() {
        // 142 letters and CR LF make 144 bytes, the size to which the file must return after the
        // failure.
        const QByteArray avant = QByteArray(142, 'A') + "\r\n";
        Ecrit(P("log.txt"), avant);
        Fichiers_Texte f;
        Resultat r;
        {
            // The limit is 144 + 50 = 194 bytes, while the append needs 144 + 144 = 288. Some
            // bytes can therefore reach the file before the refusal, and they have to be cut off
            // again. The limit ends with this block, so the later append has room.
            const Disque_Plein plein(avant.size() + 50);
            r = f.Ajoute_Ligne(P("log.txt"), QByteArray(142, 'B'));
        }
        QVERIFY(!r.ok);
        QVERIFY2(r.erreur.endsWith(QString::fromUtf8("Rien n'a été enregistré.")),
                 qPrintable(r.erreur));
        QCOMPARE(Lit(P("log.txt")), avant);
        // The next append starts on a clean line end.
        QVERIFY(f.Ajoute_Ligne(P("log.txt"), "C").ok);
        QCOMPARE(Lit(P("log.txt")), avant + "C\r\n");
    }

    void disque_plein_pendant_une_reecriture() {
        const QByteArray avant = QByteArray(142, 'A') + "\r\n";
        Ecrit(P("log.txt"), avant);
        Fichiers_Texte f;
        Resultat r;
        {
            // The new contents take 288 bytes and the limit is 200, so the temporary file cannot
            // be completed. The log, at 144 bytes, is not replaced, because the rename comes only
            // after a complete write.
            const Disque_Plein plein(200);
            r = f.Reecrit(P("log.txt"), P("Temporaire.txt"),
                          {QByteArray(142, 'A'), QByteArray(142, 'B')});
        }
        QVERIFY(!r.ok);
        QCOMPARE(Lit(P("log.txt")), avant);
        // The unfinished temporary file is removed as well, otherwise it would take up room on a
        // disk that has none.
        QCOMPARE(Noms(d->path()), QStringList{"log.txt"});
    }

    // When even the cut back fails, the message says the file was left longer.
    void ajout_qui_ne_peut_pas_etre_defait() {
        Ecrit(P("log.txt"), "A\r\n");
        Fichiers_Texte_En_Panne f;
        // With only the write failing, the file can still be cut back to its 3 bytes, "A" and CR
        // LF.
        f.panne_ecriture = true;
        Resultat r = f.Ajoute_Ligne(P("log.txt"), "BBBB");
        QVERIFY(!r.ok);
        QCOMPARE(Lit(P("log.txt")), QByteArray("A\r\n"));
        // The write failure is still on, so now neither the write nor the repair succeeds. The
        // message must then give the former size, 3 bytes, and must no longer promise that nothing
        // was recorded.
        f.panne_troncature = true;
        r = f.Ajoute_Ligne(P("log.txt"), "BBBB");
        QVERIFY(!r.ok);
        QVERIFY2(r.erreur.contains(
                     QString::fromUtf8("n'a pas pu être remis à sa taille d'avant (3 octets)")),
                 qPrintable(r.erreur));
        QVERIFY(!r.erreur.contains(QString::fromUtf8("Rien n'a été enregistré")));
    }

    void reecriture_octet_pour_octet() {
        const QByteArray contenu("a\rb\nc"); // kept exactly, line ends included
        Fichiers_Texte f;
        QVERIFY(f.Reecrit_Octets(P("copie.txt"), P("Temporaire.txt"), contenu).ok);
        QCOMPARE(Lit(P("copie.txt")), contenu);
        // Only the owner's read and write bits are compared, because the umask of the person
        // running the tests decides the others. copie.txt did not exist before, so this rewrite
        // also creates its target.
        QCOMPARE(Mode(P("copie.txt")) & 0600, mode_t(0600)); // a new file gets the usual mode
    }

    // The system's reasons land in French sentences: they are French too,
    // whatever the locale (under C.UTF-8 they read "File too large").
    void raisons_en_francais_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("message");
        QTest::newRow("disque plein")
            << "disque plein"
            << QString::fromUtf8("Impossible d'écrire dans le fichier log.txt :\r\nFichier trop "
                                 "grand (limite de taille atteinte)\r\nRien n'a été enregistré.");
        QTest::newRow("dossier absent")
            << "dossier absent"
            << QString::fromUtf8("Impossible de créer le fichier a.txt :\r\nFichier ou dossier "
                                 "introuvable");
        QTest::newRow("chemin par un fichier")
            << "chemin par un fichier"
            << QString::fromUtf8("Impossible d'accéder au fichier a.txt :\r\nUne partie du "
                                 "chemin n'est pas un dossier\r\nLe fichier n'a pas été "
                                 "modifié.");
        QTest::newRow("dossier a la place du temporaire")
            << "dossier temporaire"
            << QString::fromUtf8("Impossible de mettre à jour le fichier log.txt :\r\nLe fichier "
                                 "existe déjà\r\nLe fichier n'a pas été modifié.");
        QTest::newRow("supprimer un dossier")
            << "supprimer un dossier"
            << QString::fromUtf8("Impossible de supprimer le fichier dossier :\r\nC'est un "
                                 "dossier, pas un fichier");
    }
    void raisons_en_francais() {
        QFETCH(QString, cas);
        QFETCH(QString, message);
        Fichiers_Texte f;
        Ecrit(P("log.txt"), QByteArray(142, 'A') + "\r\n");
        Resultat r;
        if (cas == "disque plein") {
            // The log already holds 144 bytes, more than this limit of 100, so not one byte of the
            // append fits. The system's reason is then a file too large, which the expected text
            // puts in French.
            const Disque_Plein plein(100);
            r = f.Ajoute_Ligne(P("log.txt"), QByteArray(142, 'B'));
        } else if (cas == "dossier absent") {
            r = f.Ecrit_Lignes(P("absent/a.txt"), {"1"});
        } else if (cas == "chemin par un fichier") {
            // log.txt is a plain file used here as if it were a folder, which the system reports
            // differently from a missing folder.
            r = f.Reecrit(P("log.txt/a.txt"), P("Temporaire.txt"), {"1"});
        } else if (cas == "dossier temporaire") {
            // The inner folder keeps Temporaire.txt from being empty, so it cannot be removed as a
            // simple leftover. Creating the temporary file then fails because the name is taken.
            QVERIFY(QDir().mkpath(P("Temporaire.txt/dedans")));
            r = f.Reecrit(P("log.txt"), P("Temporaire.txt"), {"1"});
        } else if (cas == "supprimer un dossier") {
            QVERIFY(QDir().mkpath(P("dossier")));
            r = f.Supprime(P("dossier"));
        }
        QVERIFY(!r.ok);
        QCOMPARE(r.erreur, message);
        // Checked in all five cases: whatever failed, and on whatever path, log.txt keeps its 144
        // bytes.
        QCOMPARE(Lit(P("log.txt")), QByteArray(142, 'A') + "\r\n");
    }

    // Each common errno value has words of our own; a rare one keeps the
    // system's text with its number, so it can still be looked up.
    void raisons_systeme_communes() {
        // The text "(erreur" marks the fallback with the number. Its absence shows that the value
        // has a sentence of its own.
        for (const int e : {EROFS, ENOSPC, EACCES, EPERM, EDQUOT, EIO, ENOENT, EEXIST, EISDIR,
                            ENOTDIR, EMFILE, ENFILE, EFBIG, ENAMETOOLONG, ELOOP, EBUSY, EXDEV})
            QVERIFY2(!Raison_Systeme(e).contains(QLatin1String("(erreur")),
                     qPrintable(Raison_Systeme(e)));
        // A Linux value absent from the list above, so it takes the fallback. The number must come
        // at the very end.
        QVERIFY(Raison_Systeme(EHWPOISON).endsWith(QStringLiteral("(erreur %1)").arg(EHWPOISON)));
    }

    void suivi_avant_et_apres_chaque_changement() {
        Fichiers_Texte_En_Panne f;
        Suivi_Note suivi;
        f.Ajoute_Suivi(&suivi);
        QVERIFY(f.Ecrit_Lignes(P("a.txt"), {"1"}).ok);
        QVERIFY(f.Ajoute_Ligne(P("a.txt"), "2").ok);
        QVERIFY(f.Reecrit(P("a.txt"), P("Temporaire.txt"), {"3"}).ok);
        f.panne_renommage = true;
        QVERIFY(!f.Reecrit(P("a.txt"), P("Temporaire.txt"), {"4"}).ok);
        // Failures limited to other files leave this one working.
        f.pannes_limitees_a = "b.txt";
        // The rename failure set above is still on, but it now applies to b.txt alone. The rewrite
        // of a.txt succeeds, and the next one, on b.txt, fails.
        QVERIFY(f.Reecrit(P("a.txt"), P("Temporaire.txt"), {"5"}).ok);
        QVERIFY(!f.Reecrit(P("b.txt"), P("Temporaire.txt"), {"6"}).ok);
        // Removed before the deletion, so Supprime on a.txt leaves no trace in the list compared
        // below.
        f.Retire_Suivi(&suivi);
        QVERIFY(f.Supprime(P("a.txt")).ok);
        // Six operations give six pairs: create, append and rewrite succeed, the failed rename
        // leaves a.txt intact, the limited failure lets a.txt through, and b.txt stays intact. The
        // temporary file is not announced.
        QCOMPARE(suivi.vu,
                 (QStringList{"avant a.txt", "fait a.txt", "avant a.txt", "fait a.txt",
                              "avant a.txt", "fait a.txt", "avant a.txt", "intact a.txt",
                              "avant a.txt", "fait a.txt", "avant b.txt", "intact b.txt"}));
    }
};
QEL_TEST(Test_Fichiers)
#include "test_fichiers.moc"
