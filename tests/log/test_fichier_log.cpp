/*
 * Runs log file changes (create, append, insert, replace, delete) and compares the resulting bytes
 * with the expected lines, then checks how station settings and clock texts are read. In the first
 * class each test starts from a new Monde with station F4ABC; its helpers load the log into a new
 * Journal, make one change and return the Resultat. Faults are set as flags on the file object of
 * that Monde, so a test writes its log first, sets the fault, then attempts the change. The second
 * class needs no Monde: it works on settings held in memory and on a clock set by hand.
 */
#include "commun/monde.h"
#include "commun/registre.h"
#include "log/fichier_log.h"
#include "log/journal.h"
#include "log/parametres.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The second field is always 4783, so two calls with the same first field, date and time give
// identical bytes. The tests on duplicates and on finding a line again depend on this.
QByteArray L(const QByteArray& ind, const QByteArray& date, const QByteArray& heure = "12:48") {
    return Ligne_Test(ind, "4783", date, heure);
}
} // namespace

// QtTest calls init before each test function and before each data row, so neither the log nor a
// fault flag carries over from one row to the next.
class Test_Fichier_Log : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;

    // Each change as a window makes it: the log read into a journal, the
    // contact named by the bytes shown for it.
    Resultat Modifie(const QByteArray& n, const QByteArray& a) {
        Journal j(m->fichiers);
        j.Charge(m->ctx.Chemin_Log());
        // The rank found is passed on unchecked, together with the bytes expected there. For a
        // line absent from the log, the refusal therefore has to come back in the Resultat of
        // Remplace.
        return j.Remplace(j.Rang_De(-1, a), a, n);
    }
    Resultat Supprime(const QByteArray& l) {
        // A new Journal for each deletion means the rank is looked up in the log as it stands now,
        // not in a list kept from an earlier change.
        Journal j(m->fichiers);
        j.Charge(m->ctx.Chemin_Log());
        return j.Supprime(j.Rang_De(-1, l), l);
    }
    Resultat Insere(const QByteArray& l) {
        Journal j(m->fichiers);
        j.Charge(m->ctx.Chemin_Log());
        // No rank is given: the place follows from the date and time inside the line itself.
        return j.Insere(l);
    }
    QList<QByteArray> Lignes() const { return Decoupe_Lignes(m->Lit_Log()); }
    // A QVERIFY2 that fails here returns from this helper only. The test is marked as failed but
    // its remaining lines still run, which is why the calls come last in a test or a loop pass.
    void Aucun_Temporaire() const {
        const QStringList f = m->Fichiers_Presents();
        QVERIFY2(!f.contains("Temporaire.txt") && !f.contains("Temporaire6.txt"),
                 qPrintable(f.join(',')));
    }

private slots:
    void init() {
        // The new Monde is complete before the assignment destroys the previous one, so for a
        // moment both exist.
        m = std::make_unique<Monde>();
        m->Station("F4ABC");
    }

    void creation_vide_et_ajout() {
        QVERIFY(Creer_Fichier_Log(m->fichiers, m->ctx.Dossier_Programme, "F4ABC").ok);
        // A new log is zero bytes long, with no heading line.
        QCOMPARE(m->Lit_Log(), QByteArray());
        const QByteArray l = L("IK2ABC", "12/05/07");
        QVERIFY(m->fichiers.Ajoute_Ligne(m->ctx.Chemin_Log(), l).ok);
        // Ajoute_Ligne adds the CR LF itself; callers pass the line without it.
        QCOMPARE(m->Lit_Log(), l + "\r\n");
        // Creating again empties it.
        QVERIFY(Creer_Fichier_Log(m->fichiers, m->ctx.Dossier_Programme, "F4ABC").ok);
        QCOMPARE(m->Lit_Log(), QByteArray());
    }

    void remplace_la_troisieme_de_cinq() {
        QList<QByteArray> l;
        for (const char* i : {"A1", "A2", "A3", "A4", "A5"})
            l.append(L(i, "12/05/07"));
        m->Ecrit_Log(l);
        // The new date is later than that of the other four lines, yet the line must stay third:
        // replacing keeps the position and does not sort again.
        const QByteArray nouvelle = L("B3", "01/01/08");
        QVERIFY(Modifie(nouvelle, l[2]).ok);
        l[2] = nouvelle;
        QCOMPARE(Lignes(), l);
        Aucun_Temporaire();
    }

    // A contact no longer in the log is neither added again nor replaced
    // by another: the change is refused and the log left as it is.
    void remplace_ou_supprime_introuvable_est_refuse() {
        const QList<QByteArray> l{L("A1", "12/05/07"), L("A2", "12/05/07")};
        m->Ecrit_Log(l);
        const QByteArray avant = m->Lit_Log();
        // Both changes run while the braced list is being built, before the first pass of the
        // loop. Each comparison with avant therefore covers the two refusals together.
        for (const Resultat& r :
             {Modifie(L("B", "13/05/07"), L("ZZ", "12/05/07")), Supprime(L("ZZ", "12/05/07"))}) {
            QVERIFY(!r.ok);
            QCOMPARE(r.erreur, QString::fromUtf8("Le fichier F4ABC_VKR.log a été modifié depuis "
                                                 "l'affichage de la liste des QSO : ce QSO n'y "
                                                 "est plus.\r\nLe fichier n'a pas été modifié."));
            QCOMPARE(m->Lit_Log(), avant);
        }
    }

    // Of two identical lines, only the one named changes.
    void deux_lignes_identiques() {
        const QByteArray a = L("A", "12/05/07"), x = L("X", "12/05/07"), b = L("B", "12/05/07");
        m->Ecrit_Log({a, x, b, x});
        // The search must settle on the first x, at index 1; the one at index 3 keeps its bytes
        // and its place.
        QVERIFY(Modifie(L("Y", "12/05/07"), x).ok);
        QCOMPARE(Lignes(), (QList<QByteArray>{a, L("Y", "12/05/07"), b, x}));
        m->Ecrit_Log({a, x, b, x});
        // Here too the first copy goes: a, x, b, x becomes a, b, x. Removing the last one would
        // give a, x, b.
        QVERIFY(Supprime(x).ok);
        QCOMPARE(Lignes(), (QList<QByteArray>{a, b, x}));
        Aucun_Temporaire();
    }

    void insertion_data() {
        QTest::addColumn<QList<QByteArray>>("log");
        QTest::addColumn<QByteArray>("nouvelle");
        // Index the new line must have afterwards. Every row fits one rule: it goes before the
        // first line whose instant is not earlier than its own, or at the end if there is none.
        QTest::addColumn<int>("place");
        const QByteArray n = L("NEW", "12/05/07", "12:48");
        QTest::newRow("avant la ligne de meme instant")
            << QList<QByteArray>{L("A", "10/05/07"), L("B", "12/05/07", "12:48"),
                                 L("C", "20/05/07")}
            << n << 1;
        QTest::newRow("toutes anterieures: a la fin")
            << QList<QByteArray>{L("A", "10/05/07"), L("B", "11/05/07")} << n << 2;
        QTest::newRow("log vide") << QList<QByteArray>{} << n << 0;
        QTest::newRow("minute pres")
            << QList<QByteArray>{L("A", "12/05/07", "12:47"), L("B", "12/05/07", "12:49")} << n
            << 1;
        // Compared as text, 99 would come after 00. As years, 15/06/99 falls between the end of
        // 1998 and the start of 2000, hence index 1.
        QTest::newRow("99 avant 00")
            << QList<QByteArray>{L("A", "31/12/98", "23:59"), L("B", "01/01/00", "00:00")}
            << L("N", "15/06/99") << 1;
        QTest::newRow("00 apres 99")
            << QList<QByteArray>{L("A", "31/12/99", "23:59"), L("B", "01/01/00", "00:10")}
            << L("N", "01/01/00", "00:05") << 1;
        // Two-digit years up to 49 belong to 2000 and those from 50 to 1900. The log holds 2048
        // then 1950, both earlier than 2049, so the new line goes last.
        QTest::newRow("49 est 2049")
            << QList<QByteArray>{L("A", "01/01/48"), L("B", "01/01/50")} << L("N", "01/01/49") << 2;
        // The other side of the same limit: 1950 is earlier than 1951, the first line, so the new
        // line goes to index 0 although 49 follows.
        QTest::newRow("50 est 1950")
            << QList<QByteArray>{L("A", "01/01/51"), L("B", "01/01/49")} << L("N", "01/01/50") << 0;
        // The day does not exist, but its numbers still order it: month 2 with day 31 comes after
        // 28/02 and before 01/03.
        QTest::newRow("31/02 a sa place")
            << QList<QByteArray>{L("A", "28/02/07"), L("B", "01/03/07")} << L("N", "31/02/07") << 1;
        // The scan must stop at the first line, 20/05, which is already later than 10/05. A search
        // from the end or by halves would stop after 01/05 and give 2.
        QTest::newRow("non trie reste tel quel")
            << QList<QByteArray>{L("A", "20/05/07"), L("B", "01/05/07"), L("C", "25/05/07")}
            << L("N", "10/05/07") << 0;
    }
    void insertion() {
        QFETCH(QList<QByteArray>, log);
        QFETCH(QByteArray, nouvelle);
        QFETCH(int, place);
        m->Ecrit_Log(log);
        QVERIFY(Insere(nouvelle).ok);
        // The expected log is the old list with one line added, so this also proves that the other
        // lines keep their order, sorted or not.
        QList<QByteArray> attendu = log;
        attendu.insert(place, nouvelle);
        QCOMPARE(Lignes(), attendu);
        Aucun_Temporaire();
    }

    void instant_d_une_ligne_abimee() {
        // A line too short to hold the fields gives zero for each of them, and year 0 reads as
        // 2000.
        QCOMPARE(Instant_Ligne("court"), Instant_QSO(2000, 0, 0, 0, 0));
        const QByteArray l = L("A", "3x/02/7y", "ab:cd");
        // A field with one bad character counts as 0 as a whole: 3x is not read as 3, nor 7y as
        // 2007. The month, 02, is intact and is kept.
        QCOMPARE(Instant_Ligne(l), Instant_QSO(2000, 2, 0, 0, 0));
    }

    void reecriture_en_echec_laisse_le_log_intact_data() {
        QTest::addColumn<QString>("panne");
        QTest::newRow("disque plein") << "ecriture";
        QTest::newRow("synchronisation") << "synchro";
        QTest::newRow("renommage") << "renommage";
        QTest::newRow("lecture") << "lecture";
    }
    void reecriture_en_echec_laisse_le_log_intact() {
        QFETCH(QString, panne);
        const QList<QByteArray> l{L("A", "10/05/07"), L("B", "11/05/07"), L("C", "12/05/07")};
        m->Ecrit_Log(l);
        // Read before a fault is set, so that avant holds the true bytes of the log.
        const QByteArray avant = m->Lit_Log();
        // The row's text selects exactly one flag. A misspelt row would set none, and the changes
        // would then succeed and fail the test.
        m->fichiers.panne_ecriture = panne == "ecriture";
        m->fichiers.panne_synchro = panne == "synchro";
        m->fichiers.panne_renommage = panne == "renommage";
        m->fichiers.panne_lecture = panne == "lecture";
        // The three changes all run, with the fault still set, before the first check. None may
        // leave a trace that a later one could build on.
        for (const Resultat& r :
             {Modifie(L("X", "10/05/07"), l[0]), Supprime(l[1]), Insere(L("Y", "11/05/07"))}) {
            QVERIFY(!r.ok);
            // Only the file name and the assurance that nothing changed are required, as the cause
            // differs from row to row.
            QVERIFY(r.erreur.contains("F4ABC_VKR.log"));
            QVERIFY(r.erreur.contains(QString::fromUtf8("n'a pas été modifié")));
            QCOMPARE(m->Lit_Log(), avant);
            Aucun_Temporaire();
        }
    }

    void ajout_en_echec_ne_laisse_pas_de_demi_ligne() {
        const QList<QByteArray> l{L("A", "10/05/07")};
        m->Ecrit_Log(l);
        const QByteArray avant = m->Lit_Log();
        m->fichiers.panne_ecriture = true;
        // The append goes straight to the file object, without a Journal. Comparing all the bytes
        // afterwards would reveal even part of the new line.
        const Resultat r = m->fichiers.Ajoute_Ligne(m->ctx.Chemin_Log(), L("B", "11/05/07"));
        QVERIFY(!r.ok);
        QVERIFY(!r.erreur.isEmpty());
        QCOMPARE(m->Lit_Log(), avant);
    }

    // A log the user made read-only stays as it is, mode included: nothing
    // is renamed over it.
    void log_en_lecture_seule_data() {
        QTest::addColumn<QString>("operation");
        for (const char* op : {"modifie", "supprime", "insere", "ajoute"})
            QTest::newRow(op) << op;
    }
    void log_en_lecture_seule() {
        QFETCH(QString, operation);
        const QList<QByteArray> l{L("A", "10/05/07"), L("B", "11/05/07")};
        m->Ecrit_Log(l);
        const QByteArray avant = m->Lit_Log();
        QFile::setPermissions(m->ctx.Chemin_Log(),
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        // One operation per row, and any name other than the first three falls through to the
        // append. The date given to Insere is later than both lines, so even an insertion at the
        // very end must be refused.
        const Resultat r = operation == "modifie"    ? Modifie(L("X", "10/05/07"), l[0])
                           : operation == "supprime" ? Supprime(l[0])
                           : operation == "insere"
                               ? Insere(L("Y", "10/06/07"))
                               : m->fichiers.Ajoute_Ligne(m->ctx.Chemin_Log(), l[0]);
        QVERIFY(!r.ok);
        QVERIFY2(r.erreur.startsWith("Le fichier F4ABC_VKR.log est en lecture seule"),
                 qPrintable(r.erreur));
        QCOMPARE(m->Lit_Log(), avant);
        // Owner, group and others: the "user" bits say what root may do.
        QCOMPARE(QFileInfo(m->ctx.Chemin_Log()).permissions() & 0x7077,
                 QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        Aucun_Temporaire();
    }

    // Left as a link to a file elsewhere, the temporary file is not written
    // through: that file keeps its bytes, the log stays a plain file.
    void temporaire_laisse_en_lien() {
        QTemporaryDir ailleurs;
        const QString autre = ailleurs.filePath("autre.txt");
        {
            // The inner block closes the file, so its bytes are written out before the link is
            // made and the log changed.
            QFile f(autre);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("rien a voir\r\n");
        }
        QVERIFY(QFile::link(autre, m->Chemin("Temporaire.txt")));
        const QList<QByteArray> l{L("A", "10/05/07"), L("B", "11/05/07")};
        m->Ecrit_Log(l);
        QVERIFY(Modifie(L("X", "10/05/07"), l[0]).ok);
        QCOMPARE(Lignes(), (QList<QByteArray>{L("X", "10/05/07"), l[1]}));
        // Renaming the link itself over the log would still show the right lines when read through
        // it, so the kind of file needs its own check.
        QVERIFY(!QFileInfo(m->ctx.Chemin_Log()).isSymLink());
        QFile f(autre);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("rien a voir\r\n"));
        Aucun_Temporaire();
    }

    // A last contact mended by hand and saved without its CR LF.
    void ajout_apres_un_dernier_qso_sans_fin_de_ligne() {
        const QByteArray a = L("A", "10/05/07"), b = L("B", "11/05/07"), n = L("N", "12/05/07");
        // Written as raw bytes, without a CR LF after b. A plain append would run b and n together
        // into one line; the missing end of line must be supplied first.
        m->Ecrit_Fichier("F4ABC_VKR.log", a + "\r\n" + b);
        QVERIFY(m->fichiers.Ajoute_Ligne(m->ctx.Chemin_Log(), n).ok);
        QCOMPARE(m->Lit_Log(), Joint_Lignes({a, b, n}));
    }

    void temporaire_d_un_essai_precedent_est_ecrase() {
        // Nothing of this older text may reach the log: the temporary file has to be started
        // afresh, not added to.
        m->Ecrit_Fichier("Temporaire.txt", "reste d'une coupure de courant\r\n");
        const QList<QByteArray> l{L("A", "10/05/07"), L("B", "11/05/07")};
        m->Ecrit_Log(l);
        QVERIFY(Supprime(l[0]).ok);
        QCOMPARE(Lignes(), QList<QByteArray>{l[1]});
        Aucun_Temporaire();
    }
};
QEL_TEST(Test_Fichier_Log)

class Test_Parametres : public QObject {
    Q_OBJECT
private slots:
    // Accepted values include capitals, digits and an underscore, up to 12 characters; the other
    // rows must read as FXXXX. The name becomes part of a file name, as in F4ABC_VKR.log, so a
    // slash or a path cannot be let through.
    void indicatif_lu_data() {
        QTest::addColumn<QString>("stocke");
        QTest::addColumn<QString>("lu");
        QTest::newRow("absent") << QString() << "FXXXX";
        QTest::newRow("simple") << "F4ABC"
                                << "F4ABC";
        QTest::newRow("portable") << "F4ABC_P"
                                  << "F4ABC_P";
        QTest::newRow("douze") << "ABCDEFGHIJ12"
                               << "ABCDEFGHIJ12";
        QTest::newRow("treize") << "ABCDEFGHIJ123"
                                << "FXXXX";
        QTest::newRow("chemin") << "../../etc/x"
                                << "FXXXX";
        QTest::newRow("barre") << "F4ABC/P"
                               << "FXXXX";
        QTest::newRow("minuscules") << "f4abc"
                                    << "FXXXX";
        QTest::newRow("vide") << ""
                              << "FXXXX";
    }
    void indicatif_lu() {
        QFETCH(QString, stocke);
        QFETCH(QString, lu);
        Reglages_Memoire r;
        // A null string leaves the key unwritten, while the empty string of the last row is
        // stored. The two cases are thus tested apart, though both read as FXXXX.
        if (!stocke.isNull())
            r.Ecrit(Section_Setup, Cle_Indicatif_Station, stocke);
        QCOMPARE(Lit_Indicatif_Station(r), lu);
    }

    void positions_lues() {
        Reglages_Memoire r;
        QCOMPARE(Lit_Position(r, "F4ABC", Cle_Bande).position, 0);
        // Section and key are spelt out here but read back through the constants, so a change to
        // the stored names, which would lose the users' settings, shows up.
        r.Ecrit("Setup F4ABC", "bande Utilisee", "4");
        r.Ecrit("Setup F4ABC", "Mode Utilise", "1");
        QCOMPARE(Liste_Bandes_Position(r, "F4ABC", Cle_Bande), QStringLiteral("14 Mhz"));
        QCOMPARE(Liste_Modes_Position(r, "F4ABC", Cle_Mode), QStringLiteral("CW"));
        // A stored -1 comes back as it is; it is not replaced by the 0 used when the key is
        // absent.
        r.Ecrit("Setup F4ABC", "Mode Utilise", "-1");
        QCOMPARE(Lit_Position(r, "F4ABC", Cle_Mode).position, -1);
        // Another station keeps its own.
        QCOMPARE(Lit_Position(r, "F5XYZ", Cle_Mode).position, 0);
    }

    void horloge_textes_data() {
        QTest::addColumn<QDateTime>("utc");
        // Seconds to add to UTC for local time: 7200 turns 12:48:00 into 14:48:00.
        QTest::addColumn<int>("decalage");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("heure");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("jour");
        QTest::newRow("fin 2009") << QDateTime(QDate(2009, 12, 31), QTime(23, 59, 59), Qt::UTC) << 0
                                  << "31/12/09"
                                  << "23:59:59"
                                  << "23:59:59"
                                  << "31/12/2009";
        QTest::newRow("debut 2010")
            << QDateTime(QDate(2010, 1, 1), QTime(0, 0, 0), Qt::UTC) << 0 << "01/01/10"
            << "00:00:00"
            << "00:00:00"
            << "01/01/2010";
        QTest::newRow("deux heures d'avance")
            << QDateTime(QDate(2007, 5, 12), QTime(12, 48, 0), Qt::UTC) << 7200 << "12/05/07"
            << "12:48:00"
            << "14:48:00"
            << "12/05/2007";
        // 23:30:05 plus 3600 seconds is 00:30:05 the next day. The UTC date stays at 12/05/07
        // while the day shown, which follows local time, is already 13/05/2007.
        QTest::newRow("local deja demain")
            << QDateTime(QDate(2007, 5, 12), QTime(23, 30, 5), Qt::UTC) << 3600 << "12/05/07"
            << "23:30:05"
            << "00:30:05"
            << "13/05/2007";
    }
    void horloge_textes() {
        QFETCH(QDateTime, utc);
        QFETCH(int, decalage);
        Horloge_Fixe h(utc, decalage);
        // QTEST fetches the expected column by its name, so only the two inputs need a QFETCH.
        QTEST(Date_UTC(h), "date");
        QTEST(Heure_UTC(h), "heure");
        QTEST(Heure_Locale(h), "locale");
        QTEST(Date_Du_Jour(h), "jour");
    }

    void une_seconde_plus_tard() {
        Horloge_Fixe h(QDateTime(QDate(2009, 12, 31), QTime(23, 59, 59), Qt::UTC));
        QCOMPARE(Date_UTC(h), QStringLiteral("31/12/09"));
        // The same clock object is read again after the step, so the date must be worked out at
        // each call.
        h.Avance(1);
        QCOMPARE(Date_UTC(h), QStringLiteral("01/01/10"));
    }

private:
    // Declared outside the private slots, so QtTest does not run these two as tests.
    static QString Liste_Bandes_Position(const Reglages& r, const QString& i, const QString& c);
    static QString Liste_Modes_Position(const Reglages& r, const QString& i, const QString& c);
};
#include "log/bandes_modes.h"
QString Test_Parametres::Liste_Bandes_Position(const Reglages& r, const QString& i,
                                               const QString& c) {
    // value() gives an empty string for a position outside the list, such as -1, where indexing
    // would be invalid.
    return Liste_Bandes().value(Lit_Position(r, i, c).position);
}
QString Test_Parametres::Liste_Modes_Position(const Reglages& r, const QString& i,
                                              const QString& c) {
    return Liste_Modes().value(Lit_Position(r, i, c).position);
}
QEL_TEST(Test_Parametres)
#include "test_fichier_log.moc"
