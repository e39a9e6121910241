// The main window's backup commands: the restore window, the undo of a
// deletion, and what a deletion leaves on screen.
#include "backup/actions_sauvegarde.h"
#include "backup/fenetre_restauration.h"
#include "backup/sauvegardes.h"
#include "backup/sauvegardes_auto.h"
#include "commun/disque_plein.h"
#include "commun/registre.h"
#include "entry/banc_main.h"
#include "log/fiche_qso.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

namespace {
// Stops the whole run with the missing name when no action has it. Callers dereference the result
// without a test, so a renamed action shows up here and not as a crash further on.
QAction* Action(const Banc_Main& b, const char* nom) {
    auto* a = b.f->findChild<QAction*>(QString::fromLatin1(nom));
    if (!a)
        qFatal("action absente: %s", nom);
    return a;
}
} // namespace

// The cases share one pattern: Demarre writes a log and opens the main window on it, a contact is
// usually deleted by its row, and the bytes of the log file are then compared. `b` is null between
// cases, so Demarre has to come before any use of it.
class Test_Annulation : public QObject {
    Q_OBJECT
    std::unique_ptr<Banc_Main> b;

    // Rows count from 0. The Yes must be queued before the click, because the confirmation is
    // asked while the click is being handled. The assignment replaces answers left over from an
    // earlier step.
    void Supprime_Ligne(int r) {
        b->Clic_Ligne(r);
        b->m.messages.reponses = {true};
        b->Clic("Annule_Saisie");
    }
    // Takes raw bytes rather than a list of contacts, so a case can choose its own line ends. The
    // file is written before the window starts, which then loads it as it stands.
    void Demarre(const QByteArray& log) {
        b = std::make_unique<Banc_Main>("F4ABC");
        b->m.Ecrit_Fichier("F4ABC_VKR.log", log);
        b->Demarre();
    }

private slots:
    // QtTest calls this after every case and every data row, even when a check has returned early,
    // so no window outlives its own row.
    void cleanup() { b.reset(); }

    void commandes_du_menu_fichier() {
        Demarre(Joint_Lignes(Cinq_Contacts()));
        auto* menu = b->f->findChild<QMenu*>("Menu_Fichier");
        QStringList textes;
        // Separators are skipped. The '&' that marks a keyboard mnemonic is removed, so the
        // comparison holds wherever the mnemonic is put in the text.
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                textes.append(a->text().remove(QLatin1Char('&')));
        QVERIFY(textes.contains("Restaurer une sauvegarde"));
        QVERIFY(textes.contains("Annuler la suppression"));
        QCOMPARE(Action(*b, "Mnu_Annuler_Suppression")->shortcut(),
                 QKeySequence(QKeySequence::Undo));
        // Nothing has been deleted yet in this run, so there is nothing to offer.
        QVERIFY(!Action(*b, "Mnu_Annuler_Suppression")->isEnabled());
    }

    // The deleted line comes back where it was, the log byte for byte as
    // before, odd line ends and doubles included.
    void annuler_par_le_menu_ou_ctrl_z_data() {
        // `log` is the exact content of the file, `ligne` the row to delete, counted from 0, and
        // `clavier` chooses Ctrl+Z in the callsign box instead of the menu action.
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<bool>("clavier");
        const QList<QByteArray> c = Cinq_Contacts();
        QTest::newRow("menu") << Joint_Lignes(c) << 1 << false;
        QTest::newRow("Ctrl+Z dans la saisie vide") << Joint_Lignes(c) << 2 << true;
        QTest::newRow("fins de ligne CR seul")
            << c[0] + "\r" + c[1] + "\r" + c[2] + "\r" << 1 << true;
        // Rows 1 and 3 hold the same bytes, so the line's text alone does not say which was
        // deleted. Putting it back at the end would give c0, c2, c1, c1 and fail the byte
        // comparison; taking out and restoring row 3 would leave the right bytes but select the
        // wrong row.
        QTest::newRow("deux lignes identiques")
            << Joint_Lignes({c[0], c[1], c[2], c[1]}) << 1 << false;
        // Here the last line has no CR LF and row 0 is deleted. The undo must neither add an end
        // to the last line nor glue anything to it.
        QTest::newRow("derniere ligne sans fin") << Joint_Lignes({c[0], c[1]}) + c[2] << 0 << true;
    }
    void annuler_par_le_menu_ou_ctrl_z() {
        QFETCH(QByteArray, log);
        QFETCH(int, ligne);
        QFETCH(bool, clavier);
        Demarre(log);
        // Taken before the deletion, as the reference for the list after the undo. The first five
        // characters are left out on both sides, so a difference there does not fail the test.
        const QString affichee = b->Texte(ligne).mid(5);
        Supprime_Ligne(ligne);
        // Without this check, a deletion that did nothing would let the comparison after the undo
        // pass.
        QVERIFY(b->m.Lit_Log() != log);
        QVERIFY(Action(*b, "Mnu_Annuler_Suppression")->isEnabled());
        if (clavier) {
            // keyClick sends the key straight to the given widget whatever has the focus. The
            // focus is therefore checked first, to show that a key pressed by the user right after
            // a deletion would reach this box.
            QVERIFY(b->E("Ind_A")->hasFocus());
            QTest::keyClick(b->E("Ind_A"), Qt::Key_Z, Qt::ControlModifier);
        } else {
            Action(*b, "Mnu_Annuler_Suppression")->trigger();
        }
        QCOMPARE(b->m.Lit_Log(), log);
        QCOMPARE(b->Nombre(), Decoupe_Lignes(log).size());
        // The contact is back in the list and on screen.
        QCOMPARE(b->Courante(), ligne);
        QCOMPARE(b->Texte(ligne).mid(5), affichee);
        // The entry box must show the callsign of the restored contact, cut here from the text of
        // the row saved before the deletion.
        QCOMPARE(b->E("Ind_A")->text(), Colonnes(affichee, 3, 14).trimmed());
        // One deletion can be undone once: after it the command is disabled again, as at the
        // start.
        QVERIFY(!Action(*b, "Mnu_Annuler_Suppression")->isEnabled());
        QVERIFY(!b->m.Fichiers_Presents().contains("Temporaire.txt"));
    }

    // Any other change of the log ends the offer.
    void plus_d_annulation_apres_un_autre_changement() {
        Demarre(Joint_Lignes(Cinq_Contacts()));
        Supprime_Ligne(1);
        // Opens another contact for modification and changes its report, so that the commit
        // rewrites the log after the deletion. The answer is queued again because the deletion had
        // its own.
        b->Double_Clic_Ligne(0);
        b->E("RST_A")->setText("33");
        b->m.messages.reponses = {true};
        b->Clic("Valide_A");
        const QByteArray apres = b->m.Lit_Log();
        QVERIFY(!Action(*b, "Mnu_Annuler_Suppression")->isEnabled());
        // Both ways in are covered: the menu command is disabled, and the shortcut typed in the
        // empty box must leave the file as the modification left it.
        QTest::keyClick(b->E("Ind_A"), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b->m.Lit_Log(), apres);
    }

    // A change made outside the program between the deletion and the undo
    // is not overwritten.
    void log_change_par_un_autre_programme() {
        Demarre(Joint_Lignes(Cinq_Contacts()));
        Supprime_Ligne(1);
        // The log goes from 5 lines to 4 with the deletion and back to 5 with this one. Comparing
        // the number of lines alone would therefore not reveal that the file had changed.
        QList<QByteArray> l = Decoupe_Lignes(b->m.Lit_Log());
        l.append(Ligne_Test("EA8ZZ", "0009", "20/05/07"));
        b->m.Ecrit_Log(l);
        Action(*b, "Mnu_Annuler_Suppression")->trigger();
        QCOMPARE(Decoupe_Lignes(b->m.Lit_Log()), l);
        QVERIFY2(b->m.messages.Dernier().contains(QString::fromUtf8("ne peut plus être annulée")),
                 qPrintable(b->m.messages.Dernier()));
        // The refusal also withdraws the offer, unlike the refusal during an entry, after which
        // the undo can still be made.
        QVERIFY(!Action(*b, "Mnu_Annuler_Suppression")->isEnabled());
    }

    // With a callsign being typed, Ctrl+Z is the text box's own undo.
    void ctrl_z_pendant_une_saisie() {
        Demarre(Joint_Lignes(Cinq_Contacts()));
        Supprime_Ligne(1);
        const QByteArray apres = b->m.Lit_Log();
        // Typed key by key, because setText would leave the box nothing to undo. How many
        // characters one Ctrl+Z takes back is up to the text box, hence the check for fewer than 3
        // rather than for an exact text.
        QTest::keyClicks(b->E("Ind_A"), "IK2");
        QTest::keyClick(b->E("Ind_A"), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b->m.Lit_Log(), apres);
        QVERIFY(b->E("Ind_A")->text().size() < 3);
        // The menu says why it waits.
        b->E("Ind_A")->setText("IK2");
        Action(*b, "Mnu_Annuler_Suppression")->trigger();
        QCOMPARE(b->m.Lit_Log(), apres);
        QVERIFY(b->m.messages.Dernier().startsWith("Terminez ou effacez la saisie en cours"));
        // Once the entry is cleared, the same command succeeds: the refusal just before did not
        // use up the pending undo, and the log is again the five contacts byte for byte.
        b->Clic("Efface_A");
        Action(*b, "Mnu_Annuler_Suppression")->trigger();
        QCOMPARE(b->m.Lit_Log(), Joint_Lignes(Cinq_Contacts()));
    }

    // Deleting the contact being modified, then committing: before, another
    // contact was replaced by the deleted one.
    void supprimer_le_qso_en_cours_de_modification() {
        Demarre(Joint_Lignes(Cinq_Contacts()));
        b->Double_Clic_Ligne(1);
        // One more Yes is queued than the single question expected. A second question would thus
        // be answered and go on, and the list of questions compared at the end would show it.
        b->m.messages.reponses = {true, true};
        b->Clic("Annule_Saisie");
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Saisie QSO"));
        QVERIFY(b->E("Ind_A")->text().isEmpty());
        QVERIFY(!b->C("Valide_A")->isEnabled());
        // The commit is tried although its button is disabled. The log must still hold contacts 0,
        // 2, 3 and 4, with none of them replaced by the deleted one.
        b->Clic("Valide_A");
        QList<QByteArray> attendu = Cinq_Contacts();
        attendu.removeAt(1);
        QCOMPARE(Decoupe_Lignes(b->m.Lit_Log()), attendu);
        QCOMPARE(b->m.messages.questions, QStringList{"Voulez vous Supprimer ce QSO ?"});
    }
};
QEL_TEST(Test_Annulation)

class Test_Fenetre_Restauration : public QObject {
    Q_OBJECT
    std::unique_ptr<Banc_Main> b;
    // The window can be destroyed on its own, after a successful restore for instance. QPointer
    // then becomes null, which cleanup and the end of the restore test rely on.
    QPointer<Fenetre_Restauration> w;

    // Writes a backup by hand under a chosen name, so a case sets dates and contents without
    // running the backup code. mkpath also succeeds when the folder is already there.
    void Pose(const QString& nom, const QList<QByteArray>& log) {
        QDir().mkpath(b->m.Chemin("Sauvegardes"));
        b->m.Ecrit_Fichier("Sauvegardes/" + nom, Joint_Lignes(log));
    }
    // Goes through the menu action, then fetches the window from the program's register under its
    // key. The window is application modal, yet trigger() returns while it is open, which lets the
    // case go on and use it. A missing window, or one of another type, stops the run.
    void Ouvre() {
        Action(*b, "Mnu_Restaurer")->trigger();
        w = qobject_cast<Fenetre_Restauration*>(b->m.ctx.fenetres.Ouverte("Restauration"));
        if (!w)
            qFatal("fenetre de restauration absente");
    }
    QTreeWidget* Liste() const { return w->findChild<QTreeWidget*>("Liste_Sauvegardes"); }
    // The texts of one row in column order, so a whole row can be compared at once. The row must
    // exist: topLevelItem returns null outside the range.
    QStringList Ligne(int i) const {
        QStringList r;
        for (int c = 0; c < Liste()->columnCount(); ++c)
            r.append(Liste()->topLevelItem(i)->text(c));
        return r;
    }

private slots:
    void init() {
        b = std::make_unique<Banc_Main>("F4ABC", Cinq_Contacts());
        b->Demarre();
        // This moment names any copy of the log made during a case: F4ABC_VKR_2026-12-21_1405.log.
        b->m.horloge.Regle(QDateTime(QDate(2026, 12, 21), QTime(14, 5), Qt::UTC));
    }
    // A window still open is closed while the main window and its context exist, and only then is
    // the bench destroyed. After a completed restore `w` is already null.
    void cleanup() {
        if (w)
            w->close();
        b.reset();
    }

    void liste_la_plus_recente_en_premier() {
        const QList<QByteArray> c = Cinq_Contacts();
        Pose("F4ABC_VKR_2026-12-19_0800.log", c.mid(0, 2));
        Pose("F4ABC_VKR_2026-12-20_2130.log", c.mid(0, 3));
        // An empty second copy of the same minute. It comes before the first copy of 21:30, with a
        // count of 0 and empty cells for the last contact.
        Pose("F4ABC_VKR_2026-12-20_2130-2.log", {});
        Pose("F5XYZ_VKR_2026-12-21_0000.log", c);
        Ouvre();
        QCOMPARE(w->windowTitle(), QStringLiteral("Restaurer une sauvegarde"));
        QCOMPARE(w->windowModality(), Qt::ApplicationModal);
        QCOMPARE(w->findChild<QLabel*>("Titre")->text(),
                 QStringLiteral("Sauvegardes du log de F4ABC"));
        // Four files were put in the folder, three are listed: the one of F5XYZ belongs to another
        // station, though its name bears the latest date.
        QCOMPARE(Liste()->topLevelItemCount(), 3);
        // The cells are the date and time of the backup, its number of contacts, then the callsign
        // and date of its last contact. The suffix -2 of the file name becomes "(2)" after the
        // time.
        QCOMPARE(Ligne(0), (QStringList{"20/12/2026", "21:30 (2)", "0", "", ""}));
        QCOMPARE(Ligne(1), (QStringList{"20/12/2026", "21:30", "3", "IK2CCC", "13/05/07"}));
        QCOMPARE(Ligne(2), (QStringList{"19/12/2026", "08:00", "2", "IK2BBB", "11/05/07"}));
        // The newest backup is selected and the list has the focus as soon as the window opens, so
        // the keyboard can be used at once.
        QCOMPARE(Liste()->currentItem(), Liste()->topLevelItem(0));
        QCOMPARE(w->focusWidget(), Liste());
    }

    void sans_sauvegarde() {
        // The Sauvegardes folder holds nothing here. The window must still open, with its button
        // disabled and the reason given in the label.
        Ouvre();
        QCOMPARE(Liste()->topLevelItemCount(), 0);
        QVERIFY(!w->findChild<QPushButton*>("Restaure")->isEnabled());
        QVERIFY(w->findChild<QLabel*>("Explication")
                    ->text()
                    .startsWith("Aucune sauvegarde du log de F4ABC"));
    }

    // Confirmed: the log as it stands is backed up, the copy put in place and
    // the main list reloaded. Answered No: nothing changes.
    void restaurer_data() {
        QTest::addColumn<bool>("oui");
        QTest::newRow("Oui") << true;
        QTest::newRow("Non") << false;
    }
    void restaurer() {
        QFETCH(bool, oui);
        const QList<QByteArray> c = Cinq_Contacts();
        Pose("F4ABC_VKR_2026-12-19_0800.log", c.mid(0, 2));
        Pose("F4ABC_VKR_2026-12-20_2130.log", c.mid(0, 3));
        const QByteArray avant = b->m.Lit_Log();
        b->Double_Clic_Ligne(4); // a modification under way is dropped with its log
        Ouvre();
        // Row 1 is the older copy, of 19/12 with 2 contacts, while row 0 is selected on opening.
        // The result therefore proves that the selected row is restored and not the default one.
        Liste()->setCurrentItem(Liste()->topLevelItem(1));
        // Drops what was said while opening, so the list of questions compared below holds this
        // one alone.
        b->m.messages.Oublie();
        b->m.messages.reponses = {oui};
        QTest::keyClick(w->findChild<QPushButton*>("Restaure"), Qt::Key_Space);
        QCOMPARE(
            b->m.messages.questions,
            QStringList{QString::fromUtf8("Voulez vous remplacer le log F4ABC_VKR.log (5 QSO) par "
                                          "la sauvegarde du 19/12/2026 à 08:00 UTC (2 QSO) ?\r\n"
                                          "Le log actuel sera d'abord sauvegardé.")});
        // The count of 2 shows that the copy of the current log is not made before the answer: a
        // No leaves both the log and the backup folder as they were.
        if (!oui) {
            QCOMPARE(b->m.Lit_Log(), avant);
            QVERIFY(w->isVisible());
            QCOMPARE(Liste_Sauvegardes(b->m.ctx.Dossier_Programme, Famille_Log("F4ABC")).size(), 2);
            return;
        }
        QCOMPARE(b->m.Lit_Log(), Joint_Lignes(c.mid(0, 2)));
        QCOMPARE(b->Nombre(), 2);
        // The modification opened on row 4 has no meaning in a log of 2 contacts. The window must
        // be back in entry mode, with no edit pending and an empty callsign box.
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Saisie QSO"));
        QVERIFY(!b->f->Edition_En_Cours());
        QVERIFY(b->E("Ind_A")->text().isEmpty());
        const QList<Sauvegarde> l =
            Liste_Sauvegardes(b->m.ctx.Dossier_Programme, Famille_Log("F4ABC"));
        // The newest backup is now the log of 5 contacts saved just before it was replaced, named
        // after the clock set in init.
        QCOMPARE(QFileInfo(l.first().chemin).fileName(),
                 QStringLiteral("F4ABC_VKR_2026-12-21_1405.log"));
        QFile f(l.first().chemin);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), avant);
        QVERIFY(b->m.messages.Dernier().startsWith(QString::fromUtf8(
            "Le log F4ABC_VKR.log a été restauré depuis la sauvegarde du 19/12/2026 à 08:00 UTC")));
        // The window may be deleted only once control is back in the event loop. QTRY_VERIFY keeps
        // the loop running while it waits, where a plain QVERIFY could come too early.
        QTRY_VERIFY(w.isNull());
    }

    // A damaged backup: the question says what it holds; an empty or
    // binary one is refused before any question. Before, each was put in
    // place of the log without a word.
    void sauvegarde_endommagee_data() {
        // `octets` is the content of the backup, `dit` the one text the user gets, and `question`
        // tells whether that text is a question or a plain refusal.
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("dit");
        QTest::addColumn<bool>("question");
        const QList<QByteArray> c = Cinq_Contacts();
        QTest::newRow("vide") << QByteArray()
                              << QString::fromUtf8("La sauvegarde F4ABC_VKR_2026-12-20_2130.log "
                                                   "est vide : rien n'a été restauré.")
                              << false;
        // The length is given because the data contains NUL bytes. Without it the array would stop
        // at the first one, after 5 bytes instead of 10.
        QTest::newRow("binaire") << QByteArray("PK\x03\x04\x14\0\0\0\x08\0", 10)
                                 << QString::fromUtf8("La sauvegarde F4ABC_VKR_2026-12-20_2130.log "
                                                      "n'est pas un log (son contenu est binaire) "
                                                      ": rien n'a été restauré.")
                                 << false;
        // The second line is cut to 60 characters, too short for a contact. Of three lines, the
        // question must count 2 contacts and 1 other.
        QTest::newRow("lignes courtes")
            << Joint_Lignes({c[0], c[1].left(60), c[2]})
            << QString::fromUtf8("Voulez vous remplacer le log F4ABC_VKR.log (5 QSO) par la "
                                 "sauvegarde du 20/12/2026 à 21:30 UTC (2 QSO et 1 ligne qui "
                                 "n'est pas un QSO) ?\r\nLe log actuel sera d'abord sauvegardé.")
            << true;
    }
    void sauvegarde_endommagee() {
        QFETCH(QByteArray, octets);
        QFETCH(QString, dit);
        QFETCH(bool, question);
        QDir().mkpath(b->m.Chemin("Sauvegardes"));
        // Written raw rather than through Pose, which would join lines and add line ends of its
        // own.
        b->m.Ecrit_Fichier("Sauvegardes/F4ABC_VKR_2026-12-20_2130.log", octets);
        const QByteArray avant = b->m.Lit_Log();
        Ouvre();
        b->m.messages.Oublie();
        b->m.messages.reponses = {false};
        QTest::keyClick(w->findChild<QPushButton*>("Restaure"), Qt::Key_Space);
        // `textes` receives questions as well as plain messages, so one comparison covers both
        // kinds of row. The number of questions then tells them apart.
        QCOMPARE(b->m.messages.textes, QStringList{dit});
        QCOMPARE(b->m.messages.questions.size(), question ? 1 : 0);
        QCOMPARE(b->m.Lit_Log(), avant);
        // Still one backup: neither a refusal nor a No makes a copy of the current log.
        QCOMPARE(Liste_Sauvegardes(b->m.ctx.Dossier_Programme, Famille_Log("F4ABC")).size(), 1);
    }
};
QEL_TEST(Test_Fenetre_Restauration)

// A commit on a full disk: before, the log kept the first bytes of the
// contact without its CR LF and the next contact was glued to them.
class Test_Disque_Plein : public QObject {
    Q_OBJECT
    // A first-name list of 20 callsigns, larger than a disk of 300 bytes.
    static QByteArray Liste_Longue() {
        QByteArray l;
        // Starting at 10 keeps the number at two digits, so each line has 23 bytes: 6 of callsign,
        // 10 spaces, 5 letters and CR LF. Twenty lines make 460 bytes, a figure the free-space
        // rows below depend on.
        for (int i = 0; i < 20; ++i)
            l += "IK2A" + QByteArray::number(i + 10) + "          LUIGI\r\n";
        return l;
    }
    // A new contact through the whole entry chain, up to "Valider le QSO".
    static void Tape(Banc_Main& b) {
        b.Saisit("Ind_A", "IK2ZZZ");
        b.Saisit("Prenom_A", "mario");
        b.Saisit("Ref_A", "0999");
        for (const char* n : {"Mode_A", "Bande_A", "RST_A", "RSTE_A"})
            b.Saisit(n, "");
        b.Saisit("Rem_A", "MILANO");
        // Return in the last field ends the entry. The commit itself is left to the caller, who
        // first sets the answers and the space on the disk.
        QTest::keyClick(b.C("QSL_A"), Qt::Key_Return);
    }

private slots:
    void validation_sur_un_disque_plein() {
        Banc_Main b("F4ABC", Cinq_Contacts());
        b.m.Ecrit_Fichier("Liste_Prenom.txt", "");
        b.Demarre();
        const QByteArray avant = b.m.Lit_Log();
        // The same entry as Tape but without a first name, so the log is the file this case puts
        // to the test.
        const auto tape = [&] {
            b.Saisit("Ind_A", "IK2ZZZ");
            b.Saisit("Prenom_A", "");
            b.Saisit("Ref_A", "0999");
            for (const char* n : {"Mode_A", "Bande_A", "RST_A", "RSTE_A"})
                b.Saisit(n, "");
            b.Saisit("Rem_A", "MILANO");
            QTest::keyClick(b.C("QSL_A"), Qt::Key_Return);
        };
        tape();
        b.m.messages.reponses = {true};
        {
            // The new line takes 142 bytes and CR LF, 144 in all, and the limit leaves 60. The
            // write thus starts and then fails, and the bytes already written must be taken back.
            // The inner block ends the limit before the second try.
            const Disque_Plein plein(avant.size() + 60);
            QTest::keyClick(b.C("Valide_A"), Qt::Key_Return);
        }
        QCOMPARE(b.m.Lit_Log(), avant);
        QVERIFY2(b.m.messages.Dernier().endsWith(QString::fromUtf8("Rien n'a été enregistré.")),
                 qPrintable(b.m.messages.Dernier()));
        // What was typed stays for another try, which stores one clean line.
        QCOMPARE(b.E("Ind_A")->text(), QStringLiteral("IK2ZZZ"));
        QVERIFY(b.C("Valide_A")->isEnabled());
        b.m.messages.reponses = {true};
        b.Clic("Valide_A");
        const QList<QByteArray> lignes = Decoupe_Lignes(b.m.Lit_Log());
        QCOMPARE(lignes.mid(0, 5), Cinq_Contacts());
        QCOMPARE(lignes.size(), 6);
        // Had the 60 bytes of the failed try stayed, the new contact would follow them on the same
        // line and make it longer than 142.
        QCOMPARE(lignes[5].size(), 142);
        QVERIFY(b.m.Lit_Log().endsWith("\r\n"));
    }

    // A commit on a full disk with the day's backups due: before, three
    // boxes (the backup "Vos QSO sont enregistrés normalement", the first
    // name's failure, then "Rien n'a été enregistré" though the list was
    // written). Now the log goes first: when it fails nothing else is
    // written and one box says so.
    void un_seul_message_quand_rien_n_est_ecrit() {
        Banc_Main b("F4ABC", Cinq_Contacts());
        b.m.Ecrit_Fichier("Liste_Prenom.txt", Liste_Longue());
        b.Demarre();
        b.m.horloge.Regle(QDateTime(QDate(2026, 12, 21), QTime(14, 5), Qt::UTC));
        // Not called in this case: it only has to exist for a change made through the context to
        // be followed by the day's backups. Declared after `b`, it is destroyed before the context
        // it was given.
        const Sauvegardes_Auto sauvegardes(b.m.ctx);
        const QByteArray log = b.m.Lit_Log(), liste = b.m.Lit_Fichier("Liste_Prenom.txt");
        Tape(b);
        b.m.messages.Oublie();
        b.m.messages.reponses = {true};
        {
            const Disque_Plein plein(300); // less than either file
            QTest::keyClick(b.C("Valide_A"), Qt::Key_Return);
        }
        // Exactly two texts: the confirmation, then the failure of the log. A word about the first
        // name or a backup would add a third.
        QCOMPARE(b.m.messages.textes,
                 (QStringList{QString::fromUtf8("Voulez vous enregistrer ces données ?"),
                              QString::fromUtf8("Impossible d'écrire dans le fichier "
                                                "F4ABC_VKR.log :\r\nFichier trop grand (limite "
                                                "de taille atteinte)\r\nRien n'a été "
                                                "enregistré.")}));
        QCOMPARE(b.m.Lit_Log(), log);
        QCOMPARE(b.m.Lit_Fichier("Liste_Prenom.txt"), liste);
        // The folder is not even created, which shows that no backup was tried before the log was
        // written.
        QVERIFY(!QFileInfo::exists(b.m.Chemin("Sauvegardes")));
        // Room again: the contact, its first name and the copies of both as they were.
        b.m.messages.Oublie();
        b.m.messages.reponses = {true};
        b.Clic("Valide_A");
        // The confirmation is the only text this time: backups that succeed are silent.
        QCOMPARE(b.m.messages.textes.size(), 1);
        QCOMPARE(Decoupe_Lignes(b.m.Lit_Log()).size(), 6);
        QVERIFY(b.m.Lit_Fichier("Liste_Prenom.txt").endsWith("IK2ZZZ          MARIO\r\n"));
        // The copies hold the bytes from before the commit, although the log is written first.
        // They bear the minute set on the clock.
        QCOMPARE(Lit_Chemin(b.m.Chemin("Sauvegardes/F4ABC_VKR_2026-12-21_1405.log")), log);
        QCOMPARE(Lit_Chemin(b.m.Chemin("Sauvegardes/Liste_Prenom_2026-12-21_1405.txt")), liste);
    }

    // Room for the contact but not for its backups (or not even for its
    // first name): the contact is written, and one box tells what was and
    // was not. Before, the backups took the room and the contact was refused.
    void place_pour_le_qso_seulement_data() {
        // `en_plus` is the space left beyond the 144 bytes of the contact's line, and `prenom`
        // tells whether the first name then fits.
        QTest::addColumn<int>("en_plus");
        QTest::addColumn<bool>("prenom");
        // The log's new line and the list's new copy, then a little more.
        QTest::newRow("le QSO et son prenom") << int(Liste_Longue().size() + 23 + 40) << true;
        // The list is rewritten whole, so its new copy needs 460 + 23 = 483 bytes. The row above
        // gives 523 and leaves 40 after it; this one gives 40 and the list fails. In both, 40
        // bytes are too few for either backup.
        QTest::newRow("le QSO seul") << 40 << false;
    }
    void place_pour_le_qso_seulement() {
        QFETCH(int, en_plus);
        QFETCH(bool, prenom);
        Banc_Main b("F4ABC", Cinq_Contacts());
        b.m.Ecrit_Fichier("Liste_Prenom.txt", Liste_Longue());
        b.Demarre();
        b.m.horloge.Regle(QDateTime(QDate(2026, 12, 21), QTime(14, 5), Qt::UTC));
        const Sauvegardes_Auto sauvegardes(b.m.ctx);
        const QByteArray liste = b.m.Lit_Fichier("Liste_Prenom.txt");
        Tape(b);
        b.m.messages.Oublie();
        b.m.messages.reponses = {true};
        // 144 is the new line of 142 bytes with its CR LF. Together with `en_plus` that makes 667
        // bytes free in the first row and 184 in the second.
        b.m.fichiers.place_libre = 144 + en_plus;
        QTest::keyClick(b.C("Valide_A"), Qt::Key_Return);
        b.m.fichiers.place_libre = -1;
        const QList<QByteArray> lignes = Decoupe_Lignes(b.m.Lit_Log());
        QCOMPARE(lignes.size(), 6);
        QCOMPARE(lignes.mid(0, 5), Cinq_Contacts());
        QCOMPARE(b.m.Lit_Fichier("Liste_Prenom.txt").endsWith("IK2ZZZ          MARIO\r\n"), prenom);
        const QString plein = QString::fromUtf8("Plus de place sur le disque\r\nLe fichier n'a pas "
                                                "été modifié.");
        // One box in three parts: what became of the contact and its first name, the failure of
        // each backup with its cause, and the closing reassurance. In the second row the disk's
        // message appears three times, once for each file that could not be written.
        QString attendu =
            prenom ? QString::fromUtf8("Le QSO est enregistré dans le log F4ABC_VKR.log.")
                   : QString::fromUtf8("Le QSO est enregistré dans le log F4ABC_VKR.log, mais pas "
                                       "son prénom :\r\nImpossible de mettre à jour le fichier "
                                       "Liste_Prenom.txt :\r\n") +
                         plein;
        attendu +=
            QString::fromUtf8("\r\n\r\nLa sauvegarde de F4ABC_VKR.log dans le dossier Sauvegardes "
                              "n'a pas pu être faite :\r\nImpossible de mettre à jour le fichier "
                              "F4ABC_VKR_2026-12-21_1405.log :\r\n") +
            plein +
            QString::fromUtf8("\r\nLa sauvegarde de Liste_Prenom.txt dans le dossier "
                              "Sauvegardes n'a pas pu être faite :\r\nImpossible de "
                              "mettre à jour le fichier Liste_Prenom_2026-12-21_1405.txt "
                              ":\r\n") +
            plein +
            QString::fromUtf8("\r\n\r\nVos QSO sont enregistrés normalement, mais sans "
                              "sauvegarde pour l'instant.");
        QCOMPARE(
            b.m.messages.textes,
            (QStringList{QString::fromUtf8("Voulez vous enregistrer ces données ?"), attendu}));
        // The entry area is ready for the next contact.
        QVERIFY(b.E("Ind_A")->text().isEmpty());
        // Copies that failed must leave no partial file behind. An absent folder gives an empty
        // list too, so this holds whether or not it was created.
        QCOMPARE(QDir(b.m.Chemin("Sauvegardes")).entryList(QDir::Files), QStringList());
        Q_UNUSED(liste);
    }
};
QEL_TEST(Test_Disque_Plein)
#include "test_fenetres_sauvegarde.moc"
