// QSL cards sent: the file kept beside the log, the window that ticks and
// marks them, and the labels printed for them.
#include "commun/monde.h"
#include "commun/registre.h"
#include "entry/banc_main.h"
#include "log/fiche_qso.h"
#include "qsl/etiquettes.h"
#include "qsl/fenetre_qsl_envoi.h"
#include "qsl/qsl_envoyees.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

namespace {
// Four log lines at ranks 0 to 3, a layout the checks below count on. Only rank 0 is built with
// the last argument true, and its label ends in TNX QSL where the others end in PSE QSL. Rank 3
// has no call, so it counts as a log line but never as a card to send.
QList<QByteArray> Log_Envoi() {
    return {Ligne_Test("IK2AAA", "4783", "10/05/07", "10:00", true),
            Ligne_Test("IK2BBB", "0001", "11/05/07", "11:00"),
            Ligne_Test("IK2CCC", "0100", "12/05/07", "12:00"), Ligne_Test("", "", "", "")};
}

// Runs pdftotext with its output sent to standard output. The -layout option keeps labels of one
// row on one text line, and each page ends with a form feed, so counting form feeds counts pages.
QString Texte_PDF(const QString& chemin) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
    // A tool that doesn't start, takes over 30 seconds or returns an error gives a marker text,
    // which then fails the caller's comparison and shows up in its message.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext : échec>");
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

// Checks the parts that need no window: reading and writing the file of sent cards, the sheet
// settings, the text of a label and the PDF made from it.
class Test_QSL_Envoyees : public QObject {
    Q_OBJECT
private slots:
    void fichier_lu_avec_tolerance() {
        // Five lines, of which two count: the empty one, the one with two fields and the one
        // without a call are dropped, while spaces around fields are trimmed.
        const QList<QByteArray> lignes{"IK2AAA;10/05/07;10:00;4783;20/05/2007;bureau", "",
                                       "trop;peu",
                                       " IK2BBB ; 11/05/07 ; 11:00 ; 0001 ; 21/05/2007 ; direct ",
                                       ";10/05/07;10:00;4783;20/05/2007;bureau"};
        const QList<QSL_Envoyee> e = Lit_QSL_Envoyees(lignes);
        QCOMPARE(e.size(), 2);
        QCOMPARE(e[1],
                 (QSL_Envoyee{"IK2BBB", "11/05/07", "11:00", "0001", "21/05/2007", "direct"}));
        // Writing gives back the trimmed form, so a line loosely typed by hand comes out in the
        // regular one.
        QCOMPARE(Lignes_QSL_Envoyees(e),
                 (QList<QByteArray>{"IK2AAA;10/05/07;10:00;4783;20/05/2007;bureau",
                                    "IK2BBB;11/05/07;11:00;0001;21/05/2007;direct"}));
        const Lignes_Log log = En_Place(Log_Envoi());
        // Ranks 0 and 1 have their card and rank 3 has no contact, which leaves rank 2.
        QCOMPARE(Rangs_A_Envoyer(log, e), QList<int>{2});
        const Envois_Par_Contact index(e);
        QVERIFY(index.Du_Contact(log.Ligne(1)));
        QCOMPARE(index.Du_Contact(log.Ligne(1))->voie, QByteArray("direct"));
        QVERIFY(!index.Du_Contact(log.Ligne(2)));
        // A card sent again for the same contact: the latest is told.
        QList<QSL_Envoyee> deux = e;
        // Same call, date, time and reference as e[1]; only the sending date and the way differ,
        // so both entries answer for rank 1 and the later one in the list must win.
        deux.append({"IK2BBB", "11/05/07", "11:00", "0001", "02/06/2007", "manager"});
        QCOMPARE(Envois_Par_Contact(deux).Du_Contact(log.Ligne(1))->voie, QByteArray("manager"));
    }

    void planche_des_reglages_data() {
        QTest::addColumn<QStringList>(
            "valeurs"); // lignes, colonnes, largeur, hauteur, haut, gauche
        QTest::addColumn<bool>("par_defaut");
        QTest::newRow("rien") << QStringList{} << true;
        QTest::newRow("2 x 7 de 99 x 38") << QStringList{"7", "2", "99", "38", "15", "6"} << false;
        // Three columns of 80 make 240 in width, too much for the sheet. All six values then go
        // back to the default, not the width alone.
        QTest::newRow("trop large") << QStringList{"8", "3", "80", "37", "0", "0"} << true;
        // Its own default for the value that is no number.
        QTest::newRow("pas un nombre") << QStringList{"7", "2", "99", "38", "quinze", "6"} << false;
        // A sheet without columns could hold no label, so here too the whole default is taken.
        QTest::newRow("zero colonne") << QStringList{"8", "0", "70", "37", "0", "0"} << true;
    }
    // Writes the values under the station's own section, then reads them back as a sheet. The
    // first row writes nothing, which stands for a station that has never set its labels.
    void planche_des_reglages() {
        QFETCH(QStringList, valeurs);
        QFETCH(bool, par_defaut);
        Reglages_Memoire r;
        // Same order as the values in the rows above, since key i receives value i.
        const char* const cles[] = {"Etiquettes Lignes",     "Etiquettes Colonnes",
                                    "Etiquettes Largeur",    "Etiquettes Hauteur",
                                    "Etiquettes Marge Haut", "Etiquettes Marge Gauche"};
        for (int i = 0; i < valeurs.size(); ++i)
            r.Ecrit("Setup F4ABC", cles[i], valeurs[i]);
        const Planche p = Lit_Planche(r, "F4ABC");
        if (par_defaut)
            QCOMPARE(p, Planche{});
        else
            QCOMPARE(p, (Planche{7, 2, 99, 38, valeurs[4] == "15" ? 15 : 0.5, 6}));
        // The page tests rely on this number: 24 labels fill one default sheet and the 25th opens
        // a second.
        QCOMPARE(Planche{}.lignes * Planche{}.colonnes, 24);
    }

    void texte_d_une_etiquette() {
        const QList<QByteArray> log = Log_Envoi();
        QCOMPARE(Texte_Etiquette(log[0], "F4ABC/P", "bureau"),
                 (QStringList{"To : IK2AAA", "de F4ABC/P", "10/05/07  10:00 UTC",
                              "14 Mhz  SSB  RST 59", "MILANO (4783)", "TNX QSL"}));
        // The manager way is added to the first line; the bureau way of the label above leaves no
        // trace there.
        QCOMPARE(Texte_Etiquette(log[1], "F4ABC", "manager").first(),
                 QStringLiteral("To : IK2BBB via manager"));
        // The closing line follows the log line, not the way: log[1] lacks the last argument that
        // gave log[0] its TNX QSL.
        QCOMPARE(Texte_Etiquette(log[1], "F4ABC", "direct").last(), QStringLiteral("PSE QSL"));
    }

    void etiquettes_une_planche_et_deux_data() {
        QTest::addColumn<int>("nombre");
        QTest::addColumn<int>("pages");
        QTest::newRow("une planche") << 24 << 1;
        QTest::newRow("deux planches") << 25 << 2;
    }
    // Builds the labels without a window and counts them in the text of the PDF, so a label lost
    // or printed twice at the page break changes a total.
    void etiquettes_une_planche_et_deux() {
        QFETCH(int, nombre);
        QFETCH(int, pages);
        // A missing tool fails the test instead of skipping it, so the PDF can't go unchecked
        // unnoticed.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QFAIL("pdftotext manque : scripts/setup tests l'installe (poppler-utils)");
        QList<QStringList> e;
        // Calls run from K1, so the last label bears the number of labels, K24 or K25, and can be
        // looked for by name.
        for (int i = 0; i < nombre; ++i)
            e.append(
                Texte_Etiquette(Ligne_Test("K" + QByteArray::number(i + 1), "4783", "10/05/07"),
                                "F4ABC", "bureau"));
        QTemporaryDir d;
        const QString chemin = d.filePath("etiquettes.pdf");
        Ecrit_Chemin(chemin, PDF_Etiquettes(Planche{}, e));
        const QString texte = Texte_PDF(chemin);
        // One form feed ends each page, the last included, so the count is the number of pages
        // itself.
        QCOMPARE(int(texte.count(QLatin1Char('\f'))), pages);
        QCOMPARE(int(texte.count("To : K")), nombre);
        QCOMPARE(int(texte.count("PSE QSL")), nombre);
        QCOMPARE(int(texte.count("MILANO (4783)")), nombre);
        // Three to a row: the first row holds K1, K2 and K3 side by side.
        QVERIFY2(texte.contains(QRegularExpression("To : K1\\s+To : K2\\s+To : K3\\n")),
                 qPrintable(texte.left(400)));
        QVERIFY(texte.contains(QStringLiteral("To : K%1").arg(nombre)));
    }
};
QEL_TEST(Test_QSL_Envoyees)

namespace {
// A station, its log and the window over them. The window is not opened by the constructor, so a
// test can first put files or faults in place. It is declared after the Monde whose context it
// uses, and so is destroyed before it.
struct Banc_Envoi {
    Monde m;
    std::unique_ptr<Fenetre_QSL_Envoi> f;
    Banc_Envoi() {
        m.Station("F4ABC");
        m.Ecrit_Log(Log_Envoi());
    }
    // Assigning over an open window would build the new one before the old is destroyed; a test
    // that plays a restart resets f first.
    Fenetre_QSL_Envoi* Ouvre() {
        f = std::make_unique<Fenetre_QSL_Envoi>(m.ctx);
        f->show();
        return f.get();
    }
    QTableView* Vue() const { return f->findChild<QTableView*>("QSL_A_Envoyer"); }
    int Rangees() const { return Vue()->model()->rowCount(); }
    // Takes a row of the table, not a log rank: the two part as soon as a sent card has left the
    // table. The key goes to the current cell, so column 0 must be made current first.
    void Coche_Au_Clavier(int ligne) {
        Vue()->setCurrentIndex(Vue()->model()->index(ligne, 0));
        QTest::keyClick(Vue(), Qt::Key_Space);
    }
    void Clic(const char* nom) {
        QTest::mouseClick(f->findChild<QPushButton*>(nom), Qt::LeftButton);
    }
    // Reads the file of F4ABC whatever the current station, which lets a test check that it stayed
    // as it was after a change of station.
    QByteArray Fichier() const { return m.Lit_Fichier("F4ABC_VKR_QSL_Envoyees.txt"); }
};
} // namespace

// Drives the window by its keys and buttons, then checks what is left in the table, the file, the
// messages, the PDF and the printer.
class Test_Fenetre_QSL_Envoi : public QObject {
    Q_OBJECT
private slots:
    void marquer_envoyees_puis_relire() {
        Banc_Envoi b;
        b.Ouvre();
        // Four log lines give three rows, as the line without a contact is not offered.
        QCOMPARE(b.Rangees(), 3);
        b.Coche_Au_Clavier(0);
        b.Coche_Au_Clavier(2);
        QCOMPARE(b.f->Cochees(), (QList<int>{0, 2}));
        // A fixed date keeps the expected file independent of the day the test runs.
        b.f->findChild<QDateEdit*>("Date_Envoi")->setDate(QDate(2007, 5, 20));
        auto* voie = b.f->findChild<QComboBox*>("Voie");
        voie->setCurrentIndex(voie->findText("direct"));
        b.Clic("Marquer_Envoyees");
        // No file existed before, so marking creates it, in log order. The card's date has a
        // four-digit year, while the contact keeps the two digits of the log.
        QCOMPARE(b.Fichier(), QByteArray("IK2AAA;10/05/07;10:00;4783;20/05/2007;direct\r\n"
                                         "IK2CCC;12/05/07;12:00;0100;20/05/2007;direct\r\n"));
        QCOMPARE(b.m.messages.Dernier(),
                 QString::fromUtf8("2 QSL notées envoyées le 20/05/2007 (direct)."));
        QCOMPARE(b.Rangees(), 1);
        // After a restart only the card not sent is left.
        b.f.reset();
        b.Ouvre();
        QCOMPARE(b.Rangees(), 1);
        QCOMPARE(b.Vue()->model()->index(0, 1).data().toString(), QStringLiteral("IK2BBB"));
    }

    // Another station chosen while the window is open: its cards are read,
    // and marking writes its file with them, the other station's untouched.
    void autre_station_pendant_l_ouverture() {
        Banc_Envoi b;
        b.m.Ecrit_Fichier("F4ABC_VKR_QSL_Envoyees.txt",
                          "IK2AAA;10/05/07;10:00;4783;20/05/2007;bureau\r\n");
        b.Ouvre();
        QCOMPARE(b.Rangees(), 2);
        b.m.Station("F5XYZ");
        b.m.Ecrit_Log(Log_Envoi());
        b.m.Ecrit_Fichier("F5XYZ_VKR_QSL_Envoyees.txt",
                          "IK2BBB;11/05/07;11:00;0001;21/05/2007;direct\r\n");
        // The window keeps what it showed until told to refresh, so this comes after the new
        // station's log and file are written.
        b.f->Actualise();
        QCOMPARE(b.Rangees(), 2);
        // Row 0 is IK2AAA here: this station has only sent the card of IK2BBB.
        b.Coche_Au_Clavier(0);
        b.f->findChild<QDateEdit*>("Date_Envoi")->setDate(QDate(2007, 5, 22));
        b.Clic("Marquer_Envoyees");
        // The card already in the file stays first and the new one is added after it. The way was
        // left untouched, and bureau is what the list starts on.
        QCOMPARE(b.m.Lit_Fichier("F5XYZ_VKR_QSL_Envoyees.txt"),
                 QByteArray("IK2BBB;11/05/07;11:00;0001;21/05/2007;direct\r\n"
                            "IK2AAA;10/05/07;10:00;4783;22/05/2007;bureau\r\n"));
        QCOMPARE(b.Fichier(), QByteArray("IK2AAA;10/05/07;10:00;4783;20/05/2007;bureau\r\n"));
    }

    void rien_de_coche() {
        Banc_Envoi b;
        b.Ouvre();
        b.Clic("Marquer_Envoyees");
        QCOMPARE(b.m.messages.Dernier(), QString::fromUtf8("Cochez les QSL envoyées (Espace)."));
        QVERIFY(!b.m.Fichiers_Presents().contains("F4ABC_VKR_QSL_Envoyees.txt"));
    }

    void ecriture_echouee_laisse_le_fichier() {
        Banc_Envoi b;
        // This contact is not in the log, so its card hides no row and all three remain to be
        // ticked.
        const QByteArray avant = "IK9ZZZ;01/01/07;00:00;9999;02/01/2007;bureau\r\n";
        b.m.Ecrit_Fichier("F4ABC_VKR_QSL_Envoyees.txt", avant);
        b.Ouvre();
        b.m.fichiers.pannes_limitees_a = "QSL_Envoyees";
        // The failure comes at the rename, the step that would put the new content in place, so
        // the previous file must still be there whole.
        b.m.fichiers.panne_renommage = true;
        b.f->Coche_Tout(true);
        b.Clic("Marquer_Envoyees");
        QCOMPARE(b.Fichier(), avant);
        QVERIFY(
            b.m.messages.Dernier().endsWith(QString::fromUtf8("Les QSL n'ont pas été notées.")));
        // The cards stay on offer, since nothing was noted and the user may try again.
        QCOMPARE(b.Rangees(), 3);
    }

    void fichier_illisible_jamais_reecrit() {
        Banc_Envoi b;
        b.m.Ecrit_Fichier("F4ABC_VKR_QSL_Envoyees.txt", "x\r\n");
        b.m.fichiers.pannes_limitees_a = "QSL_Envoyees";
        // Set before opening, because the window reads the file as it opens. The button must then
        // be disabled: marking would replace cards that were never read.
        b.m.fichiers.panne_lecture = true;
        b.Ouvre();
        QVERIFY(b.m.messages.Dernier().startsWith(
            QStringLiteral("Impossible de lire le fichier F4ABC_VKR_QSL_Envoyees.txt.")));
        QVERIFY(!b.f->findChild<QPushButton*>("Marquer_Envoyees")->isEnabled());
    }

    void apercu_des_cochees() {
        Banc_Envoi b;
        b.Ouvre();
        b.Coche_Au_Clavier(1);
        b.Clic("Apercu_Etiquettes");
        const QString chemin = b.m.Chemin("F4ABC_VKR_Etiquettes.pdf");
        QCOMPARE(b.m.messages.Dernier(),
                 QString::fromUtf8("Les étiquettes ont été enregistrées dans le fichier : ") +
                     chemin);
        // The preview is shown by handing the saved PDF to the browser as a local file address.
        QCOMPARE(b.m.navigateur.adresses, QList<QUrl>{QUrl::fromLocalFile(chemin)});
        const QString texte = Texte_PDF(chemin);
        QCOMPARE(int(texte.count("To : ")), 1);
        QVERIFY(texte.contains("To : IK2BBB"));
        // Making labels does not mark the cards as sent; only the marking button writes that file.
        QVERIFY(!b.m.Fichiers_Presents().contains("F4ABC_VKR_QSL_Envoyees.txt"));
    }

    // Paper gets the labels of the preview, sheet for sheet.
    void impression_comme_l_apercu_data() {
        QTest::addColumn<int>("nombre");
        QTest::addColumn<int>("pages");
        QTest::newRow("une planche") << 24 << 1;
        QTest::newRow("deux planches") << 25 << 2;
    }
    void impression_comme_l_apercu() {
        QFETCH(int, nombre);
        QFETCH(int, pages);
        Banc_Envoi b;
        // Replaces the four-line log before the window opens, with as many contacts as labels
        // wanted.
        b.m.Ecrit_Log(Log_Long(nombre));
        b.Ouvre();
        QTemporaryDir sortie;
        b.m.imprimante.pdf = sortie.filePath("imprimante.pdf");
        b.Clic("Tout_Cocher");
        b.Clic("Imprimer_Etiquettes");
        QCOMPARE(b.m.imprimante.dialogues, 1);
        QCOMPARE(b.m.messages.textes, QStringList());
        const QString papier = Texte_PDF(b.m.imprimante.pdf);
        QCOMPARE(int(papier.count(QLatin1Char('\f'))), pages);
        QCOMPARE(int(papier.count("To : K")), nombre);
        QCOMPARE(int(papier.count("PSE QSL")), nombre);
        QVERIFY2(papier.contains(QRegularExpression("^\\s*To : K1\\s+To : K2\\s+To : K3\\n")),
                 qPrintable(papier.left(400)));
        // The last label begins the second sheet when there is one.
        QVERIFY(papier.section(QLatin1Char('\f'), 0, 0).contains(QStringLiteral("To : K24\n")));
        // The text ends with a form feed, so the last section is empty and -2 starts at the last
        // page. With 25 labels that is the second sheet, with 24 the only one.
        QVERIFY(papier.section(QLatin1Char('\f'), -2)
                    .contains(QStringLiteral("To : K%1\n").arg(nombre)));
        b.Clic("Apercu_Etiquettes");
        QCOMPARE(Texte_PDF(b.m.Chemin("F4ABC_VKR_Etiquettes.pdf")), papier);
        // Printing writes nothing in the program folder.
        b.m.imprimante.pdf.clear();
        // The preview above left this PDF in the folder; it must go first, or the list checked
        // below would hold it.
        QFile::remove(b.m.Chemin("F4ABC_VKR_Etiquettes.pdf"));
        b.Clic("Imprimer_Etiquettes");
        QCOMPARE(b.m.Fichiers_Presents(), QStringList{"F4ABC_VKR.log"});
    }

    void impression_annulee_ou_refusee_data() {
        QTest::addColumn<bool>("cocher");
        QTest::addColumn<bool>("accepte");
        QTest::addColumn<int>("dialogues");
        QTest::addColumn<QString>("message");
        QTest::newRow("annulee") << true << false << 1 << QString();
        // The dialog is set to accept here, so its count of 0 shows that the refusal comes before
        // it opens.
        QTest::newRow("rien de coche")
            << false << true << 0
            << QString::fromUtf8("Cochez les QSL dont il faut une étiquette (Espace).");
    }
    void impression_annulee_ou_refusee() {
        QFETCH(bool, cocher);
        QFETCH(bool, accepte);
        QFETCH(int, dialogues);
        QFETCH(QString, message);
        Banc_Envoi b;
        b.Ouvre();
        QTemporaryDir sortie;
        b.m.imprimante.pdf = sortie.filePath("imprimante.pdf");
        b.m.imprimante.reponse_dialogue = accepte;
        if (cocher)
            b.f->Coche_Tout(true);
        b.Clic("Imprimer_Etiquettes");
        QCOMPARE(b.m.imprimante.dialogues, dialogues);
        QCOMPARE(b.m.imprimante.documents_pages, 0);
        QVERIFY(!QFile::exists(b.m.imprimante.pdf));
        QCOMPARE(b.m.messages.textes, message.isEmpty() ? QStringList() : QStringList{message});
        // Cancelling keeps the ticks, so the user need not tick the cards again.
        QCOMPARE(b.f->Cochees().isEmpty(), !cocher);
    }

    void imprimante_injoignable() {
        Banc_Envoi b;
        b.Ouvre();
        QTemporaryDir sortie;
        // The folder "absent" is never created, so the output can't be opened and the printing
        // fails after the ticks were accepted.
        b.m.imprimante.pdf = sortie.filePath("absent/imprimante.pdf");
        b.f->Coche_Tout(true);
        b.Clic("Imprimer_Etiquettes");
        QCOMPARE(b.m.messages.textes,
                 QStringList{QStringLiteral("L'impression n'a pas pu se faire : l'imprimante n'a "
                                            "pas pu etre ouverte.")});
        QVERIFY(!QFile::exists(b.m.imprimante.pdf));
    }
};
QEL_TEST(Test_Fenetre_QSL_Envoi)

namespace {
// The main window over the fixture log, two of its cards sent.
struct Banc_Envoi_Main : Banc_Main {
    // The base sets up the station and log; the cards are written before Demarre so that the main
    // window starts with them in place. Ranks 0 and 2 are sent, rank 1 is not.
    Banc_Envoi_Main() : Banc_Main(QStringLiteral("F4ABC"), Log_Envoi()) {
        m.Ecrit_Fichier("F4ABC_VKR_QSL_Envoyees.txt",
                        "IK2AAA;10/05/07;10:00;4783;20/05/2007;direct\r\n"
                        "IK2CCC;12/05/07;12:00;0100;21/05/2007;bureau\r\n");
        Demarre();
    }
    QLabel* Envoi() const { return C<QLabel>("QSL_Envoyee"); }
    QString Texte_Envoi() const { return Envoi()->text(); }
    // What a screen reader says of it.
    QString Lu() const {
        return QAccessible::queryAccessibleInterface(Envoi())->text(QAccessible::Name);
    }
    void Bas() { QTest::keyClick(Liste(), Qt::Key_Down); }
    void Haut() { QTest::keyClick(Liste(), Qt::Key_Up); }
};
} // namespace

// Follows the label of the status bar that tells whether the card of the selected contact was
// sent, as the selection, the file or the station changes.
class Test_QSL_Envoyee_Main : public QObject {
    Q_OBJECT
private slots:
    void date_suit_la_selection() {
        Banc_Envoi_Main b;
        QVERIFY(b.f->statusBar()->isAncestorOf(b.Envoi()));
        QVERIFY(b.Envoi()->isVisible());
        QCOMPARE(b.Texte_Envoi(), QString());
        b.Clic_Ligne(0);
        QCOMPARE(b.Texte_Envoi(), QString::fromUtf8("QSL envoyée le 20/05/2007 (direct)"));
        QCOMPARE(b.Lu(), b.Texte_Envoi());
        // From the keyboard, line after line.
        b.Bas();
        QCOMPARE(b.Courante(), 1);
        QCOMPARE(b.Texte_Envoi(), QString::fromUtf8("QSL non envoyée"));
        QCOMPARE(b.Lu(), b.Texte_Envoi());
        b.Bas();
        QCOMPARE(b.Texte_Envoi(), QString::fromUtf8("QSL envoyée le 21/05/2007 (bureau)"));
        // A line without a contact says nothing.
        b.Bas();
        QCOMPARE(b.Courante(), 3);
        QCOMPARE(b.Texte_Envoi(), QString());
        QCOMPARE(b.Lu(), QString());
        b.Haut();
        QCOMPARE(b.Texte_Envoi(), QString::fromUtf8("QSL envoyée le 21/05/2007 (bureau)"));
        QCOMPARE(b.m.messages.textes, QStringList());
    }

    // The file is read once; cards marked sent show at once.
    void lu_une_fois_puis_apres_marquage() {
        Banc_Envoi_Main b;
        // This first selection makes the label read the file. The read fault set next would show
        // on the following lines if each move read it again.
        b.Clic_Ligne(0);
        QCOMPARE(b.Texte_Envoi(), QString::fromUtf8("QSL envoyée le 20/05/2007 (direct)"));
        b.m.fichiers.pannes_limitees_a = "QSL_Envoyees";
        b.m.fichiers.panne_lecture = true;
        b.Bas();
        b.Bas();
        QCOMPARE(b.Texte_Envoi(), QString::fromUtf8("QSL envoyée le 21/05/2007 (bureau)"));
        b.Haut();
        QCOMPARE(b.Texte_Envoi(), QString::fromUtf8("QSL non envoyée"));
        // The fault is lifted before the window opens, as it reads the file itself and would
        // disable its marking button.
        b.m.fichiers.panne_lecture = false;

        Fenetre_QSL_Envoi envoi(b.m.ctx);
        envoi.Coche_Tout(true);
        // The window shows a single row, yet the answer is 1: ticked cards are given by log rank,
        // not by table row.
        QCOMPARE(envoi.Cochees(), QList<int>{1});
        envoi.findChild<QDateEdit*>("Date_Envoi")->setDate(QDate(2007, 6, 2));
        QTest::mouseClick(envoi.findChild<QPushButton*>("Marquer_Envoyees"), Qt::LeftButton);
        QVERIFY(b.m.Lit_Fichier("F4ABC_VKR_QSL_Envoyees.txt").contains("IK2BBB"));
        QCOMPARE(b.Courante(), 1);
        // The selection has not moved since, so the label was refreshed by the marking itself.
        QCOMPARE(b.Texte_Envoi(), QString::fromUtf8("QSL envoyée le 02/06/2007 (bureau)"));
        QCOMPARE(b.Lu(), b.Texte_Envoi());
    }

    void fichier_illisible() {
        Banc_Envoi_Main b;
        b.m.fichiers.pannes_limitees_a = "QSL_Envoyees";
        b.m.fichiers.panne_lecture = true;
        // Drops what the start may have said, so that the check at the end concerns the moves
        // alone.
        b.m.messages.Oublie();
        b.Clic_Ligne(0);
        QCOMPARE(b.Texte_Envoi(),
                 QString::fromUtf8("QSL envoyées : fichier F4ABC_VKR_QSL_Envoyees.txt illisible"));
        // Said in the bar, never in a box at each move.
        b.Bas();
        QCOMPARE(b.m.messages.textes, QStringList());
    }

    // Another station, its own cards; a reloaded list has no line selected.
    void autre_station() {
        Banc_Envoi_Main b;
        b.Clic_Ligne(0);
        QVERIFY(!b.Texte_Envoi().isEmpty());
        b.m.Station("F4XYZ");
        // The same contact as in the first station's log, with another date and way on its card:
        // the text below can only come from the new station's file.
        b.m.Ecrit_Log({Ligne_Test("IK2AAA", "4783", "10/05/07", "10:00")});
        b.m.Ecrit_Fichier("F4XYZ_VKR_QSL_Envoyees.txt",
                          "IK2AAA;10/05/07;10:00;4783;03/06/2007;manager\r\n");
        b.f->Charge_Liste_QSO();
        b.f->Change_Station(QStringLiteral("F4XYZ"));
        QCOMPARE(b.Texte_Envoi(), QString());
        b.Clic_Ligne(0);
        QCOMPARE(b.Texte_Envoi(), QString::fromUtf8("QSL envoyée le 03/06/2007 (manager)"));
    }

    // The bar takes room of its own: the entry area and the list keep theirs.
    void rien_de_cache_par_la_barre() {
        Banc_Envoi_Main b;
        QWidget* centre = b.f->centralWidget();
        // Direct children only, because a widget's geometry is given in its parent's coordinates
        // and deeper ones could not be compared with this rectangle.
        for (QWidget* w : centre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(centre->rect().contains(w->geometry()), qPrintable(w->objectName()));
        // QRect::bottom() is the last row inside: a widget at 0 with a height of 400 has its
        // bottom at 399, and the bar must begin at 400, with neither gap nor overlap.
        QCOMPARE(b.f->statusBar()->geometry().top(), centre->geometry().bottom() + 1);
    }
};
QEL_TEST(Test_QSL_Envoyee_Main)

#include "test_qsl_envoi.moc"
