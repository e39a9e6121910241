/*
 * Drives the main entry window and the cluster window together, from Return pressed on a received
 * spot to the contact in the log. Prepare builds the bench, opens the cluster window through its
 * menu action and feeds it the four sample lines, so it has to run before the other helpers.
 * Entree_Sur then plays the user's key, and the tests read the entry boxes, the recorded messages
 * and questions, the log and the mark shown beside the spot. The bench and the window are shared
 * members, torn down by cleanup between tests.
 */
#include "fixtures_cluster.h"

#include "cluster/fenetre_cluster.h"
#include "commun/registre.h"
#include "entry/banc_main.h"
#include "platform/fichiers_texte.h"

#include <QMenu>
#include <QTableView>

namespace {
// The clock of the main window stands at 12/05/07 12:48 UTC.
const QString Necessaire = QStringLiteral("DX de F5XYZ:  14250.0  IQ2AB   VKR 0042 59   1230Z");
// The reference is in lower case with a hyphen, and still has to be read as 4783, a town hall
// already in the log of the fixture.
const QString Contacte = QStringLiteral("DX de F5XYZ:   7025.0  IQ2CD   vkr-4783 cw   1231Z");
const QString Sans_Ref = QStringLiteral("DX de F5XYZ:  21300.0  EA1AB   cq           1232Z");
// 14110 kHz: a segment of all modes, so no mode is known.
const QString Mode_Inconnu = QStringLiteral("DX de F5XYZ:  14110.0  IQ4GH   VKR 7025     1233Z");
} // namespace

class Test_Spot_Contact : public QObject {
    Q_OBJECT
    std::unique_ptr<Banc_Main> b;
    // A QPointer turns null by itself when the window is destroyed, so cleanup can delete it even
    // if the window has already gone.
    QPointer<Fenetre_Cluster> cluster;

    // The main window, then the cluster window opened from its menu.
    void Prepare(const QString& station = QStringLiteral("F4ABC")) {
        // Files and settings are written before Demarre so that they are in place when the main
        // window starts. An empty station stands for a first installation.
        b = std::make_unique<Banc_Main>(station, Log_Cluster());
        b->m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies_Cluster());
        b->m.Ecrit_Fichier("Liste_Prenom.txt", "IQ2AB           mario\r\n");
        b->m.reglages.Ecrit("Setup ", "Cluster Alerte", "0");
        b->Demarre();
        QAction* a = b->f->findChild<QAction*>("Mnu_Cluster");
        QVERIFY(a);
        a->trigger();
        cluster = qobject_cast<Fenetre_Cluster*>(b->m.ctx.fenetres.Ouverte("Cluster"));
        QVERIFY(cluster);
        cluster->Recoit({Necessaire, Contacte, Sans_Ref, Mode_Inconnu});
        // The tests count messages and questions from zero, so whatever opening and feeding
        // recorded is dropped here.
        b->m.messages.Oublie();
    }
    QTableView* Vue() const { return cluster->findChild<QTableView*>("Liste_Spots"); }
    // Walks the displayed spots from the top and returns the first with this callsign, or -1 if
    // none is displayed. The result is used as a row of the view's model, so both must keep the
    // same order.
    int Ligne_De(const QString& indicatif) const {
        for (int i = 0; i < cluster->Nombre_Affiches(); ++i)
            if (cluster->Affiche(i).spot.indicatif == indicatif)
                return i;
        return -1;
    }
    // Return goes to the view, not to the main window, and acts on the current row; that row is
    // therefore set first.
    void Entree_Sur(const QString& indicatif) {
        Vue()->setCurrentIndex(Vue()->model()->index(Ligne_De(indicatif), 0));
        QTest::keyClick(Vue(), Qt::Key_Return);
    }
    QString Etat(const QString& indicatif) const {
        return Vue()->model()->index(Ligne_De(indicatif), Modele_Spots::Col_Etat).data().toString();
    }
    // focusWidget gives the focus inside the main window even while another window is the active
    // one.
    QWidget* Focus() const { return b->f->focusWidget(); }

private slots:
    void cleanup() {
        // QtTest calls cleanup after every test function and data row. The cluster window goes
        // first, while the bench that it was opened from still exists.
        delete cluster;
        b.reset();
    }

    void menu_afficher() {
        Prepare();
        auto* menu = b->f->findChild<QMenu*>("Menu_Afficher");
        QAction* a = b->f->findChild<QAction*>("Mnu_Cluster");
        QCOMPARE(a->text().remove(QLatin1Char('&')), QStringLiteral("Cluster"));
        // Right after the other window of the menu; the text size comes below.
        QCOMPARE(menu->actions().first()->objectName(), QStringLiteral("Mnu_Aff_Contacte"));
        QCOMPARE(menu->actions().at(1), a);
        // A second trigger must bring back the same window, not make another, hence the comparison
        // of pointers below.
        a->trigger();
        QCOMPARE(b->m.ctx.fenetres.Ouverte("Cluster"), cluster.data());
        QCOMPARE(cluster->windowTitle(), QStringLiteral("Cluster"));
    }

    void spot_dans_la_saisie_data() {
        QTest::addColumn<QString>("indicatif");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("mairie");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("bande");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("necessaire") << "IQ2AB"
                                    << "RST_A"
                                    << "MARIO"
                                    << "0042" << QString::fromUtf8("FORLÌ") << "SSB"
                                    << "14 Mhz" << QStringList{};
        // The chain stops at the reference on a duplicate: the band has followed the spot to 7.0
        // Mhz, but the town hall stays empty and the mode box reads SSB although the comment says
        // cw.
        QTest::newRow("deja contactee")
            << "IQ2CD"
            << "Ref_A"
            << ""
            << "4783"
            << ""
            << "SSB"
            << "7.0 Mhz"
            << QStringList{QString::fromUtf8("4783 Mairie deja contactée le 10/05/07")};
        // The town hall is found, but 14110 kHz gives no mode, so the focus waits in Mode_A with
        // the box at SSB.
        QTest::newRow("mode inconnu") << "IQ4GH"
                                      << "Mode_A"
                                      << ""
                                      << "7025"
                                      << "VINCI"
                                      << "SSB"
                                      << "14 Mhz" << QStringList{};
        QTest::newRow("sans reference") << "EA1AB"
                                        << "Ref_A"
                                        << ""
                                        << ""
                                        << ""
                                        << "SSB"
                                        << "21 Mhz" << QStringList{};
    }
    // The chain runs as if typed: the first name, the duplicate check and
    // the town hall come in, and the user goes on with what is left.
    void spot_dans_la_saisie() {
        QFETCH(QString, indicatif);
        QFETCH(QString, focus);
        QFETCH(QString, prenom);
        QFETCH(QString, reference);
        QFETCH(QString, mairie);
        QFETCH(QString, mode);
        QFETCH(QString, bande);
        QFETCH(QStringList, messages);
        Prepare();
        Entree_Sur(indicatif);
        QCOMPARE(b->E("Ind_A")->text(), indicatif);
        QCOMPARE(Focus(), b->C(focus.toLatin1()));
        QCOMPARE(b->E("Prenom_A")->text(), prenom);
        QCOMPARE(b->E("Ref_A")->text(), reference);
        QCOMPARE(b->E("Rem_A")->text(), mairie);
        QCOMPARE(b->B("Mode_A")->currentText(), mode);
        QCOMPARE(b->B("Bande_A")->currentText(), bande);
        QCOMPARE(b->m.messages.textes, messages);
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Saisie QSO"));
    }

    // From the spot to the log in one key and the reports, then the mark follows.
    void contact_enregistre() {
        Prepare();
        Entree_Sur("IQ2AB");
        QCOMPARE(b->E("Distr_A")->text(), QStringLiteral("FC"));
        QCOMPARE(b->E("Date_A")->text(), QStringLiteral("12/05/07"));
        QCOMPARE(b->E("Heure_A")->text(), QStringLiteral("12:48"));
        // Band and mode taken from the spot are also saved for the station. The default of ?
        // differs from the expected values, so a missing key fails the comparison.
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", "bande Utilisee", "?"), QStringLiteral("4"));
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", "Mode Utilise", "?"), QStringLiteral("0"));
        QCOMPARE(Etat("IQ2AB"), QString::fromUtf8("Nécessaire"));
        b->Saisit("RST_A", "");
        b->Saisit("RSTE_A", "57", true);
        b->Saisit("Rem_A", "");
        QTest::keyClick(b->C("QSL_A"), Qt::Key_Return);
        // The answer is queued before the key, because the question comes up while the key press
        // is being handled.
        b->m.messages.reponses = {true};
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
        const QList<QByteArray> log = Decoupe_Lignes(b->m.Lit_Log());
        QCOMPARE(log.size(), Log_Cluster().size() + 1);
        QVERIFY(log.last().startsWith("IQ2AB        FC   MARIO           0042  12/05/07 12:48 SSB "
                                      "14 Mhz  59  57 "));
        QCOMPARE(Etat("IQ2AB"), QString::fromUtf8("Contactée le 12/05/07"));
        // Deleted from the main list: needed again.
        b->Clic_Ligne(b->Nombre() - 1);
        b->m.messages.reponses = {true};
        b->Clic("Annule_Saisie");
        QCOMPARE(Decoupe_Lignes(b->m.Lit_Log()).size(), Log_Cluster().size());
        QCOMPARE(Etat("IQ2AB"), QString::fromUtf8("Nécessaire"));
    }

    void saisie_en_cours_protegee() {
        Prepare();
        QTest::keyClicks(b->E("Ind_A"), "ik2xxx");
        // The question count grows over the whole test: 1 after this refusal, 2 after the accepted
        // replacement, still 2 after the spot that follows a spot, 3 once a logged contact is
        // open.
        b->m.messages.reponses = {false};
        Entree_Sur("IQ2AB");
        QCOMPARE(b->m.messages.questions.size(), 1);
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2XXX"));
        // A spot's own callsign is no typing of the user's: the next spot goes straight in.
        b->m.messages.reponses = {true};
        Entree_Sur("IQ2AB");
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IQ2AB"));
        Entree_Sur("IQ4GH");
        QCOMPARE(b->m.messages.questions.size(), 2);
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IQ4GH"));
        // A logged contact open for modification is protected too.
        b->Clic_Ligne(0);
        b->Double_Clic_Ligne(0);
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Modification QSO"));
        b->m.messages.reponses = {false};
        Entree_Sur("IQ2AB");
        QCOMPARE(b->m.messages.questions.size(), 3);
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Modification QSO"));
    }

    // Whatever the user typed after a spot, in any field, is asked about
    // before the next spot clears it.
    void frappe_apres_un_spot_data() {
        QTest::addColumn<QString>("spot");
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("texte");
        QTest::newRow("reference d'un spot sans") << "EA1AB"
                                                  << "Ref_A"
                                                  << "1234";
        QTest::newRow("report") << "IQ2AB"
                                << "RST_A"
                                << "5";
        QTest::newRow("prenom") << "IQ2AB"
                                << "Prenom_A"
                                << "x";
        QTest::newRow("nom de la mairie") << "IQ2AB"
                                          << "Rem_A"
                                          << "x";
    }
    void frappe_apres_un_spot() {
        QFETCH(QString, spot);
        QFETCH(QString, champ);
        QFETCH(QString, texte);
        Prepare();
        Entree_Sur(spot);
        QLineEdit* e = b->E(champ.toLatin1());
        QVERIFY(e->isEnabled());
        QTest::keyClicks(e, texte);
        // Read back instead of reusing texte, since a box may change what is typed, as Ind_A turns
        // ik2xxx into IK2XXX, or may already hold the spot's own text.
        const QString tape = e->text();
        b->m.messages.reponses = {false};
        Entree_Sur("IQ4GH");
        QCOMPARE(b->m.messages.questions.size(), 1);
        QCOMPARE(b->E("Ind_A")->text(), spot);
        QCOMPARE(e->text(), tape);
    }

    // Before a station is set the chain stops at the callsign with its message.
    void premiere_installation() {
        Prepare(QString());
        Entree_Sur("IQ2AB");
        QCOMPARE(b->m.messages.textes.size(), 1);
        QVERIFY(b->m.messages.textes[0].contains(QStringLiteral("Premiere installation")));
        QVERIFY(!b->E("Prenom_A")->isEnabled());
    }
};

// The class has Q_OBJECT inside a .cpp, so the moc output is included at the end of the file.
QEL_TEST(Test_Spot_Contact)
#include "test_spot_contact.moc"
