// Every menu item and button of the main window reaches its window or action.
#include "banc_main.h"
#include "commun/registre.h"

// Runs each command of the table in a bench of its own, so a window or message left by one row
// cannot affect the next. Printing has its own test because its result is read from the printer's
// record, not from a window or a message.
class Test_Menus : public QObject {
    Q_OBJECT
private slots:
    // Each row names a command and one expected result. A filled fenetre means a window must open,
    // and message is then not looked at; an empty one means a single message must appear. A window
    // row with an empty titre leaves the caption unchecked. A new command needs only a new row.
    void chaque_commande_data() {
        QTest::addColumn<QString>("commande"); // action or button
        QTest::addColumn<QString>("fenetre");  // window opened, or empty
        QTest::addColumn<QString>("titre");    // its caption
        QTest::addColumn<QString>("message");  // start of the message shown, or empty
        QTest::newRow("station") << "Mnu_New_Indicatif"
                                 << "Station"
                                 << "Selection Indicaif"
                                 << "";
        QTest::newRow("regions") << "Mnu_Regions_contacte"
                                 << "Regions_Contacte"
                                 << ""
                                 << "";
        QTest::newRow("provinces") << "Mnu_Provinces_contacte"
                                   << "Province_Contacte"
                                   << ""
                                   << "";
        QTest::newRow("carte regions") << "Mnu_Carte_Regions"
                                       << "Carte_Region"
                                       << ""
                                       << "";
        QTest::newRow("carte provinces") << "Mnu_Carte_Province"
                                         << "Carte_Province"
                                         << ""
                                         << "";
        QTest::newRow("scores") << "Mnu_Scores"
                                << "Scores"
                                << "Scores VKR"
                                << "";
        QTest::newRow("contactees") << "Mnu_Aff_Contacte"
                                    << "Aff_Contacte"
                                    << ""
                                    << "";
        QTest::newRow("reglement") << "Mnu_Reglement"
                                   << "Reglement" << QString::fromUtf8("Règlement") << "";
        QTest::newRow("mode d'emploi") << "Mnu_Mode_Emploi"
                                       << "Mode_Emploi"
                                       << "Mode d'emploi"
                                       << "";
        // Recherche and QSL are push buttons, not menu actions, so these two rows go through the
        // click branch of chaque_commande.
        QTest::newRow("recherche") << "Recherche"
                                   << "Recherche_Indicatif"
                                   << "Recherche QSO"
                                   << "";
        QTest::newRow("qsl") << "QSL"
                             << "Multi_QSL"
                             << "Enregistrement des QSL"
                             << "";
        QTest::newRow("historique") << "Mnu_Historique"
                                    << ""
                                    << ""
                                    << "V1.0.0   le 01/01/2010";
        QTest::newRow("a propos") << "MNU_Apropos"
                                  << ""
                                  << ""
                                  << "";
        // The message has to name the file that chaque_commande writes before the start.
        QTest::newRow("revision") << "Mnu_Revision"
                                  << ""
                                  << ""
                                  << "Nom du Fichier       : Liste_Mairie.txt";
        QTest::newRow("adif") << "Mnu_Adif"
                              << ""
                              << ""
                              << "Le fichier a ";
        QTest::newRow("enregistrer") << "Mnu_Enr_Contacte"
                                     << ""
                                     << ""
                                     << "Le log a ";
    }
    void chaque_commande() {
        QFETCH(QString, commande);
        QFETCH(QString, fenetre);
        QFETCH(QString, titre);
        QFETCH(QString, message);
        Banc_Main b("F4ABC", {Ligne_Test("IK2ABC", "4783", "12/05/07")});
        // Written before the start so the program finds it in place. Its number 4783 is also the
        // reference of the only contact in the log, so that contact has an entry in the list.
        b.m.Ecrit_Fichier("Liste_Mairie.txt",
                          "    4783       Milano\r\n      1       21/12/2026\r\n");
        b.Demarre();
        // Drops what the start itself may have shown; otherwise the count of exactly one message
        // below could include it.
        b.m.messages.Oublie();
        // An action is tried first and a button second, so a misspelt name in the table also ends
        // up in the click branch. The temporary made by toLatin1 lives until the end of the
        // statement, which keeps the pointer valid during the call.
        if (auto* a = b.f->findChild<QAction*>(commande))
            a->trigger();
        else
            b.Clic(commande.toLatin1().constData());
        if (!fenetre.isEmpty()) {
            QWidget* w = b.m.ctx.fenetres.Ouverte(fenetre);
            // Leaves the test when the window is not open, before w is used, and prints the name
            // that was looked for.
            QVERIFY2(w, qPrintable(fenetre));
            QVERIFY(w->isVisible());
            if (!titre.isEmpty())
                QCOMPARE(w->windowTitle(), titre);
            w->close();
        } else {
            // Exactly one message is expected, and a failure here leaves the test before textes[0]
            // is read from an empty list.
            QCOMPARE(b.m.messages.textes.size(), 1);
            // Only the start is compared, so the rest of the text may vary; on failure the message
            // really shown is printed.
            QVERIFY2(b.m.messages.textes[0].startsWith(message),
                     qPrintable(b.m.messages.textes[0]));
        }
    }

    // One command must lead to one print dialog and one document, and that document must have
    // lines: a job opened but left blank would pass the two counts and fail the last check.
    void impression_du_log() {
        Banc_Main b("F4ABC", {Ligne_Test("IK2ABC", "4783", "12/05/07")});
        b.Demarre();
        b.f->findChild<QAction*>("Mnu_Imp_Contacte")->trigger();
        QCOMPARE(b.m.imprimante.dialogues, 1);
        QCOMPARE(b.m.imprimante.documents, 1);
        QVERIFY(!b.m.imprimante.lignes.isEmpty());
    }
};
QEL_TEST(Test_Menus)
#include "test_menus.moc"
