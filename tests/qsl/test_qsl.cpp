/*
 * Exercises the recording of received QSL cards on a log of fixed-width records, first through the
 * plain functions and then through the window that uses them. The functions offer the unconfirmed
 * QSOs whose line holds a text, then write an asterisk in column 137 of the lines ticked, finding
 * each by the number at the head of its displayed text. Most checks compare the log's bytes before
 * and after, so a stray change shows as an extra offset. The window half opens the real main
 * window, clicks and types as a user would, and reads the same log back.
 */
#include "commun/registre.h"
#include "entry/banc_main.h"

#include "log/fiche_qso.h"
#include "platform/texte_1252.h"
#include "qsl/fenetre_multi_qsl.h"
#include "qsl/marquage_qsl.h"
#include <QListView>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {
// Thirteen QSOs: nine callsigns hold F5, three of them already confirmed.
QList<QByteArray> Log_Treize() {
    // Order matters: the tests name these records by position, from 1. The confirmed ones are 3, 8
    // and 13, so a search for F5 must offer 1, 4, 5, 7, 9, 10 and 12. Inserting or moving an entry
    // shifts the expected numbers and offsets in both test classes.
    const struct {
        const char* indicatif;
        bool qsl;
    } qso[] = {{"F5ABC", false}, {"IK2AAA", false}, {"F5XYZ", true},   {"EA8/F5KK", false},
               {"F5DEF", false}, {"F6AAA", false},  {"F5GHI", false},  {"F5JKL", true},
               {"F5MNO", false}, {"F5PQR", false},  {"IK2BBB", false}, {"F5STU", false},
               {"F5VWX", true}};
    QList<QByteArray> r;
    int n = 1;
    for (const auto& q : qso) {
        // Reference and date grow with the position, 4701 and 11/05/07 for the first, 4713 and
        // 23/05/07 for the last, so no two records are equal. The day keeps two digits as long as
        // there are at most 21 entries.
        const QByteArray ref = QByteArray::number(4700 + n);
        const QByteArray date = QByteArray::number(10 + n) + "/05/07";
        r.append(Ligne_Test(q.indicatif, ref, date, "12:48", q.qsl));
        ++n;
    }
    return r;
}

QList<int> Numeros(const QList<QByteArray>& lignes) {
    // Reads the numbers back out of displayed lines, keeping their order, so one comparison checks
    // both which QSOs are offered and in what sequence.
    QList<int> r;
    for (const QByteArray& l : lignes)
        r.append(Numero_QSO(l));
    return r;
}

// Offsets at which two byte strings of the same length differ.
QList<qsizetype> Differences(const QByteArray& a, const QByteArray& b) {
    // Only the common length is compared: bytes added or lost at the end give no offset. Tests
    // that care about this compare the sizes or the whole content as well.
    QList<qsizetype> r;
    for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a.at(i) != b.at(i))
            r.append(i);
    return r;
}

// Offset of column 137 of record n in a log of 142-byte lines and CR LF.
qsizetype Colonne_QSL(int n) {
    // Records count from 1 and offsets from 0: record 2 gives 1 * 144 + 136 = 280, record 5 gives
    // 712. It holds only while the lines before n have the full 142 bytes. The cast comes before
    // the product, so the multiplication is done in the wide type.
    return qsizetype(n - 1) * 144 + 136;
}
} // namespace

// Checks the search and the marking without a window. Tests that touch the disk build their own
// Monde, so they share no log and can run in any order.
class Test_QSL_Logique : public QObject {
    Q_OBJECT
private slots:
    void numero_du_qso_data() {
        QTest::addColumn<QByteArray>("ligne");
        QTest::addColumn<int>("numero");
        QTest::newRow("1") << Formate_Ligne_Affichage(Log_Treize()[0], 1) << 1;
        QTest::newRow("1234") << Formate_Ligne_Affichage(Log_Treize()[0], 1234) << 1234;
        QTest::newRow("12345") << Formate_Ligne_Affichage(Log_Treize()[0], 12345) << 12345;
        // Zero can stand for "no number" because records count from 1.
        QTest::newRow("ligne vide d'un premier lancement") << QByteArray("  ") << 0;
    }
    void numero_du_qso() {
        QFETCH(QByteArray, ligne);
        QFETCH(int, numero);
        QCOMPARE(Numero_QSO(ligne), numero);
    }

    void lignes_offertes_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QList<int>>("numeros");
        // Record 4 is EA8/F5KK, which shows that the text may sit anywhere in the callsign, not
        // just at its start.
        QTest::newRow("F5 n'importe ou") << QByteArray("F5") << QList<int>{1, 4, 5, 7, 9, 10, 12};
        QTest::newRow("vide: tout ce qui n'est pas confirme")
            << QByteArray() << QList<int>{1, 2, 4, 5, 6, 7, 9, 10, 11, 12};
        QTest::newRow("indicatif confirme") << QByteArray("F5XYZ") << QList<int>{};
        // The function compares bytes exactly; it is the window's callsign box that turns typed
        // lower case into capitals.
        QTest::newRow("casse exacte") << QByteArray("f5") << QList<int>{};
        QTest::newRow("espace non retire") << QByteArray(" F5") << QList<int>{};
    }
    void lignes_offertes() {
        QFETCH(QByteArray, texte);
        QFETCH(QList<int>, numeros);
        const QList<QByteArray> affichage = Affichages(Log_Treize());
        const QList<QByteArray> offertes = Cherche_QSO_Sans_QSL(texte, affichage);
        QCOMPARE(Numeros(offertes), numeros);
        // The number read from an offered line leads back to its source: number 4 must equal entry
        // 3 of the full list, byte for byte.
        for (const QByteArray& l : offertes)
            QCOMPARE(l, affichage.at(Numero_QSO(l) - 1)); // unchanged
    }

    // The window reads the log's bytes in place: the lines offered are the
    // main list's text, whatever the lines of a log mended by hand hold.
    void sur_les_lignes_du_log_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::newRow("F5") << QByteArray("F5");
        QTest::newRow("vide") << QByteArray();
        QTest::newRow("minuscules") << QByteArray("f5");
    }
    void sur_les_lignes_du_log() {
        QFETCH(QByteArray, texte);
        QList<QByteArray> log = Log_Treize();
        // Six irregular lines follow the thirteen, as records 14 to 19: a short one, one with an
        // undefined byte, a confirmed one that is too long, an unconfirmed one that is too long,
        // an empty one and one in lower case.
        QByteArray sans_caractere = Ligne_Test("F5QQQ", "4783", "12/05/07");
        sans_caractere[80] = '\x81'; // a byte Windows-1252 leaves undefined
        QByteArray confirme_long = Ligne_Test("F5RRR", "4783", "12/05/07", "12:48", true);
        log << QByteArray("F5SSS        MI") << sans_caractere << confirme_long + "  suite"
            << Ligne_Test("F5TTT", "4783", "12/05/07") + " suite" << QByteArray()
            << Ligne_Test("f5uuu", "4783", "12/05/07");
        QList<QByteArray> texte_liste;
        // The round trip through Unicode and back gives the bytes the main list's text really has.
        // Without it, the undefined byte of record 15 could differ between the two sides for a
        // reason unrelated to the search.
        for (const QByteArray& a : Affichages(log))
            texte_liste.append(Vers_1252(De_1252(a)).octets);
        const QList<QByteArray> attendu = Cherche_QSO_Sans_QSL(texte, texte_liste);
        // Two empty results would be equal and prove nothing. Even the lower-case search finds
        // something here, the callsign f5uuu of record 19.
        QVERIFY(!attendu.isEmpty());
        // The same lines are laid out with each style of line ending in turn; the result must not
        // depend on how the log separates its records.
        for (const Fins_De_Ligne& fins : Toutes_Les_Fins)
            QVERIFY2(Cherche_QSO_Sans_QSL(texte, En_Place(log, fins)) == attendu, fins.nom);
        // Of the added lines, 14, 15 and 17 are offered. 16 is already confirmed, 18 is empty and
        // 19 does not match in case.
        if (texte == "F5")
            QCOMPARE(Numeros(attendu), (QList<int>{1, 4, 5, 7, 9, 10, 12, 14, 15, 17}));
    }

    void ligne_vide_jamais_offerte() {
        // The empty text is the demanding case: it accepts every unconfirmed QSO, so only the
        // check on the line itself can keep a blank one out.
        QVERIFY(Cherche_QSO_Sans_QSL({}, Lignes_Log::Blanche()).isEmpty());
        QVERIFY(Cherche_QSO_Sans_QSL({}, QList<QByteArray>{QByteArray("  ")}).isEmpty());
    }

    void marque_data() {
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QByteArray>("apres");
        const QByteArray l = Log_Treize()[0];
        QByteArray marquee = l;
        // Index 136 is column 137, the same place that Colonne_QSL computes within a whole log.
        marquee[136] = '*';
        QTest::newRow("ligne normale") << l << marquee;
        // A line that is no record keeps every byte: nothing is cut or padded.
        QTest::newRow("plus longue que 142 laissee entiere") << l + "XYZ" << l + "XYZ";
        QTest::newRow("ligne courte laissee telle quelle")
            << QByteArray("F5ABC") << QByteArray("F5ABC");
        QTest::newRow("ligne vide laissee vide") << QByteArray() << QByteArray();
    }
    void marque() {
        QFETCH(QByteArray, avant);
        QFETCH(QByteArray, apres);
        // The line under test sits between two others, so a mark applied to a neighbour, or a
        // number taken as counting from 0, would be caught.
        QCOMPARE(Marque_QSL({"A", avant, "B"}, {2}), (QList<QByteArray>{"A", apres, "B"}));
    }

    void marque_hors_du_log() {
        const QList<QByteArray> log = Log_Treize();
        // The list has thirteen lines, so 0, 14 and -1 all miss it and are skipped. Enregistre_QSL
        // is stricter: given a number past the end, it reports Log_Change.
        QCOMPARE(Marque_QSL(log, {0, 14, -1}), log);
    }

    void marque_une_fiche() {
        Monde m;
        m.Station("F4ABC");
        m.Ecrit_Log(Log_Treize());
        const QByteArray avant = m.Lit_Log();
        // A leftover from an interrupted run is overwritten, then removed.
        m.Ecrit_Fichier("Temporaire4.txt", "reste");
        QCOMPARE(Enregistre_QSL(m.fichiers, m.ctx.Dossier_Programme, "F4ABC",
                                {Formate_Ligne_Affichage(Log_Treize()[1], 2)})
                     .etat,
                 Issue_QSL::Enregistre);
        // Exactly one byte may differ, at offset 280. The list is compared whole, so an extra
        // change elsewhere would fail too.
        QCOMPARE(Differences(avant, m.Lit_Log()), QList<qsizetype>{Colonne_QSL(2)});
        QCOMPARE(m.Lit_Log().at(Colonne_QSL(2)), '*');
        // The log must be the only file left, which also proves that the planted Temporaire4.txt
        // is gone.
        QCOMPARE(m.Fichiers_Presents(), QStringList{"F4ABC_VKR.log"});
        // A number past the end names no contact of this log: nothing is written.
        const QByteArray marque = m.Lit_Log();
        QCOMPARE(Enregistre_QSL(m.fichiers, m.ctx.Dossier_Programme, "F4ABC",
                                {Formate_Ligne_Affichage(Log_Treize()[1], 99)})
                     .etat,
                 Issue_QSL::Log_Change);
        QCOMPARE(m.Lit_Log(), marque);
    }

    // Logs mended outside the program: CR-only line ends (an old editor), a
    // contact glued to a last line that had no CR LF.
    void ligne_qui_n_est_pas_un_qso_refusee_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("marque");
        const QList<QByteArray> l = Log_Treize();
        QByteArray cr;
        for (const QByteArray& x : l.mid(0, 12))
            cr += x + "\r";
        QTest::newRow("fins de ligne CR seul") << cr << 5 << true;
        const QByteArray colle = Joint_Lignes(l.mid(0, 11)) + l[11] + l[12] + "\r\n";
        QTest::newRow("derniere ligne collee : refusee") << colle << 12 << false;
        QTest::newRow("derniere ligne collee : une autre se marque") << colle << 2 << true;
    }
    void ligne_qui_n_est_pas_un_qso_refusee() {
        QFETCH(QByteArray, contenu);
        QFETCH(int, numero);
        QFETCH(bool, marque);
        Monde m;
        m.Station("F4ABC");
        m.Ecrit_Fichier("F4ABC_VKR.log", contenu);
        const QList<QByteArray> avant = Decoupe_Lignes(contenu);
        // The displayed text is built from the line as it stands in the file, glued or not. The
        // log therefore agrees with the list, and a refusal can only come from the shape of the
        // line: Echec, not Log_Change.
        const Issue_QSL r = Enregistre_QSL(m.fichiers, m.ctx.Dossier_Programme, "F4ABC",
                                           {Formate_Ligne_Affichage(avant[numero - 1], numero)});
        if (!marque) {
            QCOMPARE(r.etat, Issue_QSL::Echec);
            QVERIFY2(
                r.erreur.startsWith(QString::fromUtf8(
                    "La ligne 12 du fichier F4ABC_VKR.log n'est pas un QSO de 142 caractères")),
                qPrintable(r.erreur));
            // A refusal leaves the file byte for byte as it was, including its irregular line
            // ends.
            QCOMPARE(m.Lit_Log(), contenu);
            return;
        }
        QCOMPARE(r.etat, Issue_QSL::Enregistre);
        // Every line is still there with every byte; only the mark changed.
        QList<QByteArray> attendu = avant;
        attendu[numero - 1][136] = '*';
        QCOMPARE(Decoupe_Lignes(m.Lit_Log()), attendu);
        // A successful save rewrites the whole log with the line ends of Joint_Lignes, so the file
        // that had only CR comes out in the usual form.
        QCOMPARE(m.Lit_Log(), Joint_Lignes(attendu));
    }

    void marquage_sans_log() {
        Monde m;
        const Issue_QSL r = Enregistre_QSL(m.fichiers, m.ctx.Dossier_Programme, "F4ABC",
                                           {Formate_Ligne_Affichage(Log_Treize()[0], 1)});
        QCOMPARE(r.etat, Issue_QSL::Echec);
        QVERIFY(r.erreur.contains("F4ABC_VKR.log"));
        // A failed save must not leave an empty log or a temporary file behind.
        QVERIFY(m.Fichiers_Presents().isEmpty());
    }

    // Past 99999 the number is wider than its five columns: the offered lines
    // still carry their own numbers, and the mark lands on the line ticked.
    void au_dela_de_99999_lignes() {
        Monde m;
        m.Station("F4ABC");
        const QList<QByteArray> log = Log_Long(100001);
        m.Ecrit_Log(log);
        const QByteArray avant = m.Lit_Log();
        const QList<QByteArray> offertes = Cherche_QSO_Sans_QSL("K10000", Affichages(log));
        // The text K10000 is also the start of the callsigns of records 100000 and 100001. Reading
        // only five digits of 100000 would give 10000, a record that is really in the list, so the
        // mistake would go unnoticed without this check.
        QCOMPARE(Numeros(offertes), (QList<int>{10000, 100000, 100001}));
        QCOMPARE(Cherche_QSO_Sans_QSL("K10000", En_Place(log)), offertes);
        // Record 10000 is left out of the save on purpose: if a long number were cut to five
        // digits, the mark would land there and show up among the differences.
        const Issue_QSL r =
            Enregistre_QSL(m.fichiers, m.ctx.Dossier_Programme, "F4ABC", offertes.mid(1));
        QCOMPARE(r.etat, Issue_QSL::Enregistre);
        QCOMPARE(Differences(avant, m.Lit_Log()),
                 (QList<qsizetype>{Colonne_QSL(100000), Colonne_QSL(100001)}));
    }

    void enregistre_en_une_reecriture() {
        Monde m;
        m.Station("F4ABC");
        m.Ecrit_Log(Log_Treize());
        const QByteArray avant = m.Lit_Log();
        const QList<QByteArray> a = Affichages(Log_Treize());
        // Both lines go in a single call, so they are recorded together or not at all. The
        // expected offsets are 712 and 1720.
        const Issue_QSL r =
            Enregistre_QSL(m.fichiers, m.ctx.Dossier_Programme, "F4ABC", {a[4], a[11]});
        QCOMPARE(r.etat, Issue_QSL::Enregistre);
        QCOMPARE(Differences(avant, m.Lit_Log()),
                 (QList<qsizetype>{Colonne_QSL(5), Colonne_QSL(12)}));
        QCOMPARE(m.Lit_Log().size(), avant.size());
    }

    // Whatever fails, the log keeps every byte and no temporary file stays.
    void pannes_data() {
        QTest::addColumn<int>("panne");
        QTest::addColumn<QString>("debut_message");
        QTest::newRow("lecture") << 0 << "Impossible de lire le fichier F4ABC_VKR.log";
        QTest::newRow("disque plein")
            << 1 << "Impossible de mettre à jour le fichier F4ABC_VKR.log";
        QTest::newRow("synchronisation")
            << 2 << "Impossible de mettre à jour le fichier F4ABC_VKR.log";
        QTest::newRow("remplacement")
            << 3 << "Impossible de mettre à jour le fichier F4ABC_VKR.log";
    }
    void pannes() {
        QFETCH(int, panne);
        QFETCH(QString, debut_message);
        Monde m;
        m.Station("F4ABC");
        m.Ecrit_Log(Log_Treize());
        const QByteArray avant = m.Lit_Log();
        // Each row switches on one fault only, so the message can be tied to the step that failed.
        // A reading fault has its own wording; the three later steps share one.
        m.fichiers.panne_lecture = panne == 0;
        m.fichiers.panne_ecriture = panne == 1;
        m.fichiers.panne_synchro = panne == 2;
        m.fichiers.panne_renommage = panne == 3;
        const QList<QByteArray> a = Affichages(Log_Treize());
        const Issue_QSL r = Enregistre_QSL(m.fichiers, m.ctx.Dossier_Programme, "F4ABC", {a[0]});
        QCOMPARE(r.etat, Issue_QSL::Echec);
        QVERIFY2(r.erreur.startsWith(debut_message), qPrintable(r.erreur));
        QCOMPARE(m.Lit_Log(), avant);
        QCOMPARE(m.Fichiers_Presents(), QStringList{"F4ABC_VKR.log"});
    }

    void log_en_lecture_seule() {
        Monde m;
        m.Station("F4ABC");
        m.Ecrit_Log(Log_Treize());
        const QByteArray avant = m.Lit_Log();
        QFile::setPermissions(m.ctx.Chemin_Log(), QFile::ReadOwner | QFile::ReadGroup);
        const Issue_QSL r = Enregistre_QSL(m.fichiers, m.ctx.Dossier_Programme, "F4ABC",
                                           {Affichages(Log_Treize())[0]});
        QCOMPARE(r.etat, Issue_QSL::Echec);
        QVERIFY2(r.erreur.startsWith("Le fichier F4ABC_VKR.log est en lecture seule"),
                 qPrintable(r.erreur));
        QCOMPARE(m.Lit_Log(), avant);
        // The mask drops the 0x0700 bits, which Qt fills in for the user running the test and
        // which can thus vary. What remains must be read for owner and group alone: the refused
        // save has not altered the permissions.
        QCOMPARE(QFileInfo(m.ctx.Chemin_Log()).permissions() & 0x7077,
                 QFile::ReadOwner | QFile::ReadGroup);
        QCOMPARE(m.Fichiers_Presents(), QStringList{"F4ABC_VKR.log"});
    }

    void log_change_derriere_la_liste() {
        Monde m;
        m.Station("F4ABC");
        const QList<QByteArray> a = Affichages(Log_Treize());
        // The first QSO was deleted: record 5 is now another QSO.
        m.Ecrit_Log(Log_Treize().mid(1));
        const QByteArray avant = m.Lit_Log();
        // Once the first record is gone, number 2 is F5XYZ and number 5 is F6AAA, while the
        // displayed lines still say IK2AAA and F5DEF. The save compares text as well as number,
        // and refuses the whole request.
        const Issue_QSL r =
            Enregistre_QSL(m.fichiers, m.ctx.Dossier_Programme, "F4ABC", {a[1], a[4]});
        QCOMPARE(r.etat, Issue_QSL::Log_Change);
        QVERIFY(!r.erreur.isEmpty());
        QCOMPARE(m.Lit_Log(), avant);
        // Past the end of a shortened log too.
        const Issue_QSL r2 = Enregistre_QSL(m.fichiers, m.ctx.Dossier_Programme, "F4ABC",
                                            {Formate_Ligne_Affichage(Log_Treize()[12], 13)});
        QCOMPARE(r2.etat, Issue_QSL::Log_Change);
        QCOMPARE(m.Lit_Log(), avant);
    }
};
QEL_TEST(Test_QSL_Logique)

namespace {
// Opens the main window on a log, then the QSL window over it, and gives the tests short names for
// what a user does there. Row numbers start at 0, whereas the QSO numbers shown in the rows start
// at 1.
struct Banc_QSL {
    Banc_Main b;
    // A QPointer turns null by itself when the window is destroyed, which lets a test see that
    // closing really deletes it.
    QPointer<Fenetre_Multi_QSL> w;

    explicit Banc_QSL(const QList<QByteArray>& log = Log_Treize())
        : b(QStringLiteral("F4ABC"), log) {
        b.Demarre();
        // Messages from the start are forgotten, so a test can compare the whole list of messages
        // with what its own actions caused.
        b.m.messages.Oublie();
        Ouvre();
    }
    // Can be called again after the window was closed; w then points to the new one. It stops the
    // program at once if the window is absent or of another type, since the helpers all go through
    // w.
    void Ouvre() {
        b.Clic("QSL");
        w = qobject_cast<Fenetre_Multi_QSL*>(b.m.ctx.fenetres.Ouverte(QStringLiteral("Multi_QSL")));
        if (!w)
            qFatal("fenetre des QSL absente");
    }
    // Finds a control by its object name, so renaming one in the window breaks the tests. A
    // missing control stops the run with its name instead of crashing later on a null pointer.
    template <class W = QWidget> W* C(const char* nom) const {
        W* c = w->findChild<W*>(QString::fromLatin1(nom));
        if (!c)
            qFatal("controle absent: %s", nom);
        return c;
    }
    QLineEdit* Indicatif() const { return C<QLineEdit>("Indicatif"); }
    QListView* Liste() const { return C<QListView>("Liste_QSO"); }
    int Nombre() const { return Liste()->model()->rowCount(); }
    QModelIndex Rang(int rang) const { return Liste()->model()->index(rang, 0); }
    QString Texte(int rang) const { return Rang(rang).data().toString(); }
    Qt::CheckState Coche_De(int rang) const {
        return Rang(rang).data(Qt::CheckStateRole).value<Qt::CheckState>();
    }
    // Typing key by key sends the text through the box's own input handling, which is how "f5"
    // becomes "F5". An empty text types nothing and searches with the box cleared.
    void Cherche(const QString& texte) {
        Indicatif()->clear();
        QTest::keyClicks(Indicatif(), texte);
        QTest::mouseClick(C<QPushButton>("Recherche"), Qt::LeftButton);
    }
    // Sets the tick straight in the model, for tests that are about saving; the mouse and keyboard
    // paths are checked in cocher.
    void Coche(int rang) { Liste()->model()->setData(Rang(rang), Qt::Checked, Qt::CheckStateRole); }
    // A click on the row's tick box, as the user ticks it.
    void Clique_Case(int rang) {
        // The place of the box inside a row depends on the platform style, so the style is asked
        // for it. The features must announce a check indicator and a text, as the style lays the
        // row out from them. The resulting rectangle is in viewport coordinates, hence the click
        // on the viewport.
        QStyleOptionViewItem opt;
        opt.initFrom(Liste());
        opt.rect = Liste()->visualRect(Rang(rang));
        opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QRect caseacocher =
            Liste()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, Liste());
        QTest::mouseClick(Liste()->viewport(), Qt::LeftButton, {}, caseacocher.center());
    }
    void Enregistre() { QTest::mouseClick(C<QPushButton>("Enregistre"), Qt::LeftButton); }
    QList<int> Numeros_Offerts() const {
        QList<int> r;
        for (int i = 0; i < Nombre(); ++i)
            r.append(Texte(i).left(5).trimmed().toInt());
        // Five columns are enough here because these logs have thirteen records at most.
        return r;
    }
};
} // namespace

// Checks the window itself: its controls, its state after each outcome and its effect on the main
// list. Each test opens its own bench, so a log marked by one is not seen by the next.
class Test_Fenetre_Multi_QSL : public QObject {
    Q_OBJECT
private slots:
    void ouverture() {
        Banc_QSL q;
        QCOMPARE(q.w->windowTitle(), QStringLiteral("Enregistrement des QSL"));
        QCOMPARE(q.w->windowModality(), Qt::ApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), q.w.data());
        QCOMPARE(q.C<QLabel>("Label1")->text(), QStringLiteral("Enregistrement des QSL multiples"));
        QVERIFY(q.C<QLabel>("Label1")->font().bold());
        QCOMPARE(q.C<QLabel>("Label2")->text(),
                 QStringLiteral("Pour rechercher les QSO avec la station"));
        QCOMPARE(q.C<QLabel>("Label2")->buddy(), q.Indicatif());
        QCOMPARE(q.C<QLabel>("Label3")->text(), QStringLiteral("cliquez sur"));
        QCOMPARE(
            q.C<QLabel>("Label4")->text(),
            QString::fromUtf8("Cochez dans la liste ci-dessus les QSL reçues puis cliquez sur"));
        QCOMPARE(q.C<QPushButton>("Recherche")->text(), QStringLiteral("Rechercher"));
        QCOMPARE(q.C<QPushButton>("Enregistre")->text(), QStringLiteral("Enregistrer"));
        QCOMPARE(q.C<QPushButton>("Quitter")->text(), QStringLiteral("Quitter"));
        // The callsign of the QSO last selected in the main list, the last one here.
        QCOMPARE(q.Indicatif()->text(), QStringLiteral("F5VWX"));
        QVERIFY(q.Indicatif()->font().bold());
        QCOMPARE(q.Nombre(), 0);
        // Saving is disabled until a first search has been made. After that it stays enabled, even
        // with an empty list.
        QVERIFY(!q.C("Enregistre")->isEnabled());
    }

    void sans_qso_selectionne_la_boite_est_vide() {
        Banc_QSL q(QList<QByteArray>{});
        QVERIFY(q.Indicatif()->text().isEmpty());
    }

    void recherche() {
        Banc_QSL q;
        q.Cherche("f5");
        QCOMPARE(q.Indicatif()->text(), QStringLiteral("F5"));
        QCOMPARE(q.Numeros_Offerts(), (QList<int>{1, 4, 5, 7, 9, 10, 12}));
        QVERIFY(q.C("Enregistre")->isEnabled());
        // Each line is the main list's line as it stands, unticked.
        QCOMPARE(q.Texte(1), q.b.Texte(3));
        for (int i = 0; i < q.Nombre(); ++i)
            QCOMPARE(q.Coche_De(i), Qt::Unchecked);
        q.Cherche("");
        QCOMPARE(q.Numeros_Offerts(), (QList<int>{1, 2, 4, 5, 6, 7, 9, 10, 11, 12}));
        // Enter in the box searches as the button does.
        q.Indicatif()->setText("IK2");
        QTest::keyClick(q.Indicatif(), Qt::Key_Return);
        QCOMPARE(q.Numeros_Offerts(), (QList<int>{2, 11}));
        QVERIFY(q.b.m.messages.textes.isEmpty());
    }

    void troisieme_et_septieme_enregistrees() {
        Banc_QSL q;
        const QByteArray avant = q.b.m.Lit_Log();
        q.Cherche("F5");
        // Rows 2 and 6 of the offered numbers 1, 4, 5, 7, 9, 10, 12 are records 5 and 12: the
        // position in this list is not the position in the log.
        q.Coche(2);
        q.Coche(6);
        q.Enregistre();
        QVERIFY(q.b.m.messages.textes.isEmpty());
        const QByteArray apres = q.b.m.Lit_Log();
        QCOMPARE(apres.size(), avant.size());
        QCOMPARE(Differences(avant, apres), (QList<qsizetype>{Colonne_QSL(5), Colonne_QSL(12)}));
        QCOMPARE(apres.at(Colonne_QSL(5)), '*');
        QCOMPARE(apres.at(Colonne_QSL(12)), '*');
        QCOMPARE(q.b.m.Fichiers_Presents(), QStringList{"F4ABC_VKR.log"});
        // The main list is reloaded with its last QSO selected.
        QCOMPARE(q.b.Texte(4).mid(151, 1), QStringLiteral("*"));
        QCOMPARE(q.b.Courante(), 12);
        QCOMPARE(q.b.Mode_Aff(), QStringLiteral("Affichage QSO"));
        QCOMPARE(q.b.E("Ind_A")->text(), QStringLiteral("F5VWX"));
        // The window stays, its list empty and its box as it was.
        QVERIFY(q.w && q.w->isVisible());
        QCOMPARE(q.Nombre(), 0);
        QCOMPARE(q.Indicatif()->text(), QStringLiteral("F5"));
        QVERIFY(q.C("Enregistre")->isEnabled());
        // The confirmed QSOs are not offered again.
        q.Cherche("F5");
        QCOMPARE(q.Numeros_Offerts(), (QList<int>{1, 4, 7, 9, 10}));
    }

    // Ticked and unticked as the user does it, with the mouse or the space bar.
    void cocher_data() {
        QTest::addColumn<bool>("clavier");
        QTest::newRow("souris") << false;
        QTest::newRow("clavier") << true;
    }
    void cocher() {
        QFETCH(bool, clavier);
        Banc_QSL q;
        const QByteArray avant = q.b.m.Lit_Log();
        q.Cherche("F5");
        // A list view may put off its layout; forcing it now gives the rows their real rectangles
        // before Clique_Case asks for them.
        q.Liste()->doItemsLayout();
        const auto bascule = [&](int rang) {
            if (clavier) {
                // The space bar acts on the current row, so the row must be made current first.
                q.Liste()->setCurrentIndex(q.Rang(rang));
                QTest::keyClick(q.Liste(), Qt::Key_Space);
            } else {
                q.Clique_Case(rang);
            }
        };
        bascule(0);
        QCOMPARE(q.Coche_De(0), Qt::Checked);
        // The second action on the same row must untick it, and row 0 is left that way: record 1
        // must be missing from the differences at the end.
        bascule(0);
        QCOMPARE(q.Coche_De(0), Qt::Unchecked);
        bascule(2);
        bascule(6);
        QCOMPARE(q.Coche_De(2), Qt::Checked);
        QCOMPARE(q.Coche_De(6), Qt::Checked);
        q.Enregistre();
        QVERIFY(q.b.m.messages.textes.isEmpty());
        QCOMPARE(Differences(avant, q.b.m.Lit_Log()),
                 (QList<qsizetype>{Colonne_QSL(5), Colonne_QSL(12)}));
    }

    // A new search starts with nothing ticked; ticks before it are not saved.
    void nouvelle_recherche_decoche() {
        Banc_QSL q;
        const QByteArray avant = q.b.m.Lit_Log();
        q.Cherche("F5");
        q.Coche(0);
        q.Cherche("F5");
        QCOMPARE(q.Coche_De(0), Qt::Unchecked);
        q.Enregistre();
        // The message shows that the earlier tick is gone from the model too, not merely from the
        // display.
        QCOMPARE(q.b.m.messages.textes, QStringList{"Selectionnez un ou plusieurs QSO"});
        QCOMPARE(q.b.m.Lit_Log(), avant);
    }

    void rien_de_coche_data() {
        QTest::addColumn<QString>("texte");
        QTest::newRow("recherche avec resultats") << "F5";
        QTest::newRow("recherche sans resultat") << "ZZ";
    }
    void rien_de_coche() {
        QFETCH(QString, texte);
        Banc_QSL q;
        const QByteArray avant = q.b.m.Lit_Log();
        q.Cherche(texte);
        const int offertes = q.Nombre();
        // The main list is moved to row 1 because a successful save reloads it and selects the
        // last QSO. Still finding row 1 at the end proves that no reload took place.
        q.b.f->Selectionne_Ligne(1);
        q.Enregistre();
        QCOMPARE(q.b.m.messages.textes, QStringList{"Selectionnez un ou plusieurs QSO"});
        QCOMPARE(q.b.m.Lit_Log(), avant);
        QCOMPARE(q.Nombre(), offertes);
        QCOMPARE(q.b.Courante(), 1);
    }

    void echec_de_la_reecriture() {
        Banc_QSL q;
        const QByteArray avant = q.b.m.Lit_Log();
        q.Cherche("F5");
        q.Coche(0);
        // Replacing the log is the last step of the save, so this fault strikes after the new
        // content has been written to the temporary file.
        q.b.m.fichiers.panne_renommage = true;
        q.Enregistre();
        QCOMPARE(q.b.m.messages.textes.size(), 1);
        QVERIFY(q.b.m.messages.Dernier().startsWith(
            QString::fromUtf8("Impossible de mettre à jour le fichier F4ABC_VKR.log")));
        QCOMPARE(q.b.m.Lit_Log(), avant);
        QCOMPARE(q.b.m.Fichiers_Presents(), QStringList{"F4ABC_VKR.log"});
        // The ticks stay: once the disk is back, the same click records them.
        QCOMPARE(q.Coche_De(0), Qt::Checked);
        q.b.m.fichiers.panne_renommage = false;
        // The row is not ticked again: the second click relies on the list and its tick having
        // survived the failure.
        q.Enregistre();
        QCOMPARE(Differences(avant, q.b.m.Lit_Log()), QList<qsizetype>{Colonne_QSL(1)});
    }

    void log_change_sous_la_fenetre() {
        Banc_QSL q;
        q.Cherche("F5");
        q.Coche(0);
        // The log is rewritten behind the open window: the ticked F5ABC was record 1, and record 1
        // is now IK2AAA.
        q.b.m.Ecrit_Log(Log_Treize().mid(1));
        const QByteArray avant = q.b.m.Lit_Log();
        q.Enregistre();
        QCOMPARE(q.b.m.messages.textes.size(), 1);
        QCOMPARE(q.b.m.Lit_Log(), avant);
        // The main list now shows the log as it is; the user searches again.
        QCOMPARE(q.b.Nombre(), 12);
        // Unlike after a failed write, the offered lines are dropped, because their numbers no
        // longer match the log and another try would be refused as well.
        QCOMPARE(q.Nombre(), 0);
    }

    void quitter_puis_rouvrir() {
        Banc_QSL q;
        q.Cherche("F5");
        QTest::mouseClick(q.C<QPushButton>("Quitter"), Qt::LeftButton);
        // The window is not necessarily destroyed within the click, so the check lets events run
        // until the pointer turns null.
        QTRY_VERIFY(q.w.isNull());
        // Row 1 is record 2, IK2AAA. The new window must take its callsign from this selection and
        // keep neither the old text nor the old results.
        q.b.Clic_Ligne(1);
        q.Ouvre();
        QCOMPARE(q.Indicatif()->text(), QStringLiteral("IK2AAA"));
        QCOMPARE(q.Nombre(), 0);
        QVERIFY(!q.C("Enregistre")->isEnabled());
    }
};
QEL_TEST(Test_Fenetre_Multi_QSL)

#include "test_qsl.moc"
