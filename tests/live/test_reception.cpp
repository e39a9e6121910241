/*
 * Follows a contact from the datagram to the log through the main window. Reception_Liaison puts a
 * received contact in the entry area, where it is committed at once or waits for Enter, or else
 * keeps it in a list saved in Contacts_Recus.adi. The tests cover what sends it to the list: no
 * reference, a refusal, an entry area in use. They also take it out again with a reference typed
 * or searched by name. The oracle for a written contact is the log of a second bench where the
 * same contact is typed by hand, compared byte for byte.
 */
#include "cluster/fixtures_cluster.h"
#include "commun/registre.h"
#include "datagrammes_test.h"
#include "entry/banc_main.h"
#include "entry/choix_mairie.h"
#include "live/fenetre_liaison.h"
#include "live/reception_liaison.h"

#include <QAction>
#include <QFileInfo>
#include <QHostAddress>
#include <QToolButton>
#include <QTreeWidget>
#include <QUdpSocket>

namespace {
void Envoie(quint16 port, const QByteArray& d) {
    QUdpSocket s;
    QCOMPARE(s.writeDatagram(d, QHostAddress::LocalHost, port), qint64(d.size()));
}
} // namespace

class Test_Reception : public QObject {
    Q_OBJECT
    std::unique_ptr<Banc_Main> b;
    // Belongs to the main window's object tree, so it is not deleted here and dangles as soon as
    // the bench is gone.
    Reception_Liaison* reception = nullptr;

    // Shared by the bench under test and the typed one, because their logs can be compared only if
    // both start from the same state.
    void Prepare(Banc_Main& banc) {
        banc.m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies_Cluster());
        banc.m.reglages.Ecrit("Setup ", "Cluster Alerte", "0");
        banc.Demarre();
        banc.m.messages.Oublie();
    }
    // The main window listening on free ports of 127.0.0.1, as the
    // station's settings say.
    void Ecoute(bool automatique = false) {
        b = std::make_unique<Banc_Main>(QStringLiteral("F4ABC"), Log_Cluster());
        Prepare(*b);
        reception = b->f->findChild<Reception_Liaison*>();
        QVERIFY(reception);
        Reglages_Liaison r;
        r.wsjtx = r.adif = true;
        {
            // Both sockets are bound at the same time, so the system has to give two different
            // ports. They close at the end of the block, before Applique_Reglages() opens those
            // numbers for the link.
            QUdpSocket a, d;
            QVERIFY(a.bind(QHostAddress::LocalHost, 0) && d.bind(QHostAddress::LocalHost, 0));
            r.port_wsjtx = a.localPort();
            r.port_adif = d.localPort();
        }
        r.validation_auto = automatique;
        // Applique_Reglages() takes no argument: the settings must be stored for the current
        // station before it is called.
        Ecrit_Reglages_Liaison(b->m.ctx.reglages, b->m.ctx.Indicatif_Station, r);
        reception->Applique_Reglages();
        QCOMPARE(reception->Ecoute().Erreur(), QString());
        QVERIFY(reception->Ecoute().Port_WSJTX() != 0);
    }
    quint16 Port() const { return reception->Ecoute().Port_WSJTX(); }
    // The link's window, active: its shortcuts work only then.
    void Ouvre_Fenetre(QPointer<Fenetre_Liaison>& w) {
        b->f->findChild<QAction*>("Mnu_Liaison")->trigger();
        w = qobject_cast<Fenetre_Liaison*>(b->m.ctx.fenetres.Ouverte("Liaison"));
        QVERIFY(w);
        // Lets the window be shown before it is activated. The window system grants activation
        // later, hence the wait that follows.
        QCoreApplication::processEvents();
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w.data());
    }
    // Null when the search window is not open, which the tests use to see that it has closed.
    Fenetre_Choix_Mairie* Choix() const {
        return qobject_cast<Fenetre_Choix_Mairie*>(b->m.ctx.fenetres.Ouverte("Choix_Mairie"));
    }
    // The entry area as a clear leaves it.
    void Saisie_Vide() {
        // The texts alone would not prove it: the mode must be back to plain entry and the
        // validation button disabled as well.
        QCOMPARE(b->E("Ind_A")->text(), QString());
        QCOMPARE(b->E("Ref_A")->text(), QString());
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Saisie QSO"));
        QVERIFY(!b->C("Valide_A")->isEnabled());
    }

    // The same contact typed from the keyboard as an insertion: the oracle.
    QByteArray Log_Tape(const QList<std::pair<const char*, QString>>& champs) {
        // A bench of its own, so typing here leaves the log under test alone. It goes away on
        // return and only the bytes of its log remain.
        Banc_Main t(QStringLiteral("F4ABC"), Log_Cluster());
        Prepare(t);
        t.Clic("Ajout_QSO");
        for (const auto& [nom, texte] : champs) {
            // The band and mode picked from their lists, as the user would.
            if (auto* boite = qobject_cast<QComboBox*>(t.C(nom))) {
                // findText() gives -1 for a text not in the list, which would clear the choice, so
                // the names must match the lists exactly, as "14 Mhz" does.
                boite->setCurrentIndex(boite->findText(texte));
                QTest::keyClick(boite, Qt::Key_Return);
                continue;
            }
            t.Saisit(nom, texte, !texte.isEmpty());
        }
        // Return is pressed on the QSL field and then on the validation button; the log is read
        // after the second.
        QTest::keyClick(t.C("QSL_A"), Qt::Key_Return);
        QTest::keyClick(t.C("Valide_A"), Qt::Key_Return);
        return t.m.Lit_Log();
    }

    // IK2ZZZ's FT8 contact of the datagrams, with Vinci, typed.
    QByteArray Log_Tape_7025() {
        // The fields follow the order of entry. An empty text means that the field is passed with
        // nothing typed by the test, so what the program fills in by itself is kept for the
        // comparison.
        return Log_Tape({{"Ind_A", "IK2ZZZ"},
                         {"Prenom_A", "MARIO"},
                         {"Ref_A", "7025"},
                         {"Distr_A", ""},
                         {"Loc_A", ""},
                         {"Date_A", "15/06/24"},
                         {"Heure_A", "12:30"},
                         {"Mode_A", "FT8"},
                         {"Bande_A", "14 Mhz"},
                         {"RST_A", "+02"},
                         {"RSTE_A", "-08"},
                         {"Rem_A", ""}});
    }

private slots:
    void cleanup() {
        // Destroying the bench also destroys the object behind the raw pointer, which is cleared
        // for the next test.
        b.reset();
        reception = nullptr;
    }

    void contact_avec_reference_valide_par_entree() {
        Ecoute();
        QSO_WSJTX q;
        q.indicatif = "IK2ZZZ";
        // The reference is taken from the comment: "VKR 7025" must fill Ref_A with 7025.
        q.commentaire = "VKR 7025";
        Envoie(Port(), Heartbeat());
        Envoie(Port(), QSO_Logged(q));
        QTRY_COMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2ZZZ"));
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Insertion QSO"));
        QCOMPARE(b->E("Ref_A")->text(), QStringLiteral("7025"));
        QCOMPARE(b->E("Date_A")->text(), QStringLiteral("15/06/24"));
        QCOMPARE(b->E("Heure_A")->text(), QStringLiteral("12:30"));
        QCOMPARE(b->B("Mode_A")->currentText(), QStringLiteral("FT8"));
        // The 14075500 Hz of the datagram select the entry "14 Mhz" of the band list.
        QCOMPARE(b->B("Bande_A")->currentText(), QStringLiteral("14 Mhz"));
        // RST_A holds the report received and RSTE_A the one sent, the reverse of their order in
        // the datagram.
        QCOMPARE(b->E("RST_A")->text(), QStringLiteral("+02"));
        QCOMPARE(b->E("RSTE_A")->text(), QStringLiteral("-08"));
        QCOMPARE(b->m.messages.textes, QStringList());
        // Nothing written before the user's Enter; the twin "Logged ADIF" changes nothing.
        const QByteArray avant = b->m.Lit_Log();
        Envoie(Port(), Logged_ADIF(ADIF_WSJTX("IK2ZZZ", "VKR 7025")));
        // Nothing signals that a duplicate was ignored, so the test can only leave it time to do
        // harm and then compare.
        QTest::qWait(50);
        QCOMPARE(b->m.Lit_Log(), avant);
        QVERIFY(reception->En_Attente().isEmpty());
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);

        const QByteArray tape = Log_Tape({{"Ind_A", "IK2ZZZ"},
                                          {"Prenom_A", "MARIO"},
                                          {"Ref_A", "7025"},
                                          {"Distr_A", ""},
                                          {"Loc_A", ""},
                                          {"Date_A", "15/06/24"},
                                          {"Heure_A", "12:30"},
                                          {"Mode_A", "FT8"},
                                          {"Bande_A", "14 Mhz"},
                                          {"RST_A", "+02"},
                                          {"RSTE_A", "-08"},
                                          {"Rem_A", ""}});
        // Split into lines, so that a failure points at the first line that differs.
        QCOMPARE(b->m.Lit_Log().split('\n'), tape.split('\n'));
        // Two logs left unchanged would also be equal. This proves that the contact was really
        // written.
        QVERIFY(b->m.Lit_Log() != avant);
    }

    // With the box ticked the contact is written at once, without the
    // question, in the very bytes of the same contact typed; without it,
    // it waits for Enter and the question.
    void validation_selon_la_case_data() {
        QTest::addColumn<bool>("automatique");
        QTest::newRow("automatique") << true;
        QTest::newRow("par Entree") << false;
    }
    void validation_selon_la_case() {
        QFETCH(bool, automatique);
        Ecoute(automatique);
        const QByteArray avant = b->m.Lit_Log();
        // The user is in another window.
        QPointer<Fenetre_Liaison> w;
        // Opened before the datagram is sent, so that the test can see whether its arrival moves
        // the keyboard focus.
        Ouvre_Fenetre(w);
        QSO_WSJTX q;
        q.indicatif = "IK2ZZZ";
        q.commentaire = "VKR 7025";
        Envoie(Port(), QSO_Logged(q));
        if (automatique) {
            QTRY_VERIFY(b->m.Lit_Log() != avant);
            // Neither a message nor a box: nobody may be there to answer when contacts are written
            // automatically.
            QCOMPARE(b->m.messages.textes, QStringList());
            Saisie_Vide();
            // Nothing to answer: his keys stay where they were.
            QCOMPARE(QApplication::activeWindow(), w.data());
        } else {
            QTRY_COMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2ZZZ"));
            // Time for a wrong automatic commit to show before the log is compared.
            QTest::qWait(50);
            QCOMPARE(b->m.Lit_Log(), avant);
            // Enter now goes to "Valider le QSO".
            QTRY_COMPARE(QApplication::activeWindow(), b->f.get());
            // The active window is not enough: the button itself must have the focus for Enter to
            // validate.
            QCOMPARE(b->Focus(), b->C("Valide_A"));
            QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
            QCOMPARE(b->m.messages.questions,
                     QStringList{QString::fromUtf8("Voulez vous enregistrer ces données ?")});
        }
        QCOMPARE(b->m.Lit_Log().split('\n'), Log_Tape_7025().split('\n'));
        QVERIFY(reception->En_Attente().isEmpty());
        if (!automatique) {
            delete w;
            return;
        }
        // The next one finds the entry area free.
        q.indicatif = "IK2ZZY";
        q.commentaire = "VKR 0042";
        Envoie(Port(), QSO_Logged(q));
        QTRY_VERIFY(b->m.Lit_Log().contains("IK2ZZY"));
        QCOMPARE(b->m.messages.textes, QStringList());
        delete w;
    }

    // The chain refuses as when typed, whether the box is ticked or not:
    // nothing is written, no question is asked, and the whole contact waits
    // in "Contacts reçus" with the entry area free again.
    void refus_garde_le_contact_data() {
        QTest::addColumn<bool>("automatique");
        QTest::addColumn<bool>("wsjtx");
        QTest::addColumn<QByteArray>("datagramme");
        QTest::addColumn<QString>("refus");
        QSO_WSJTX q;
        q.indicatif = "IK2ZZZ";
        // The log the bench starts from already has this town hall, contacted on 10/05/07, so the
        // chain refuses it.
        q.commentaire = "VKR 4783";
        const QString deja = QString::fromUtf8("4783 Mairie deja contactée le 10/05/07");
        QTest::newRow("Mairie deja contactee, automatique")
            << true << true << QSO_Logged(q) << deja;
        QTest::newRow("Mairie deja contactee, par Entree")
            << false << true << QSO_Logged(q) << deja;
        // dB reports belong to FT8 and FT4 only.
        QTest::newRow("report en dB en SSB")
            << true << false
            << QByteArray("<CALL:6>IK2ZZZ <QSO_DATE:8>20240615 <TIME_ON:4>1230 <BAND:3>20m "
                          "<MODE:3>SSB <RST_RCVD:3>-08 <RST_SENT:2>59 <SIG:3>VKR "
                          "<SIG_INFO:4>7025 <EOR>")
            << QStringLiteral("R (de RST)doit etre compris entre 0 et 5");
    }
    void refus_garde_le_contact() {
        QFETCH(bool, automatique);
        QFETCH(bool, wsjtx);
        QFETCH(QByteArray, datagramme);
        QFETCH(QString, refus);
        Ecoute(automatique);
        const QByteArray avant = b->m.Lit_Log();
        Envoie(wsjtx ? Port() : reception->Ecoute().Port_ADIF(), datagramme);
        QTRY_COMPARE(reception->En_Attente().size(), 1);
        // The order counts: first the reason, as the keyboard entry gives it, then where to find
        // the contact.
        QCOMPARE(b->m.messages.textes,
                 (QStringList{refus, QString::fromUtf8("Le contact avec IK2ZZZ n'est pas "
                                                       "enregistré : il attend dans « Contacts "
                                                       "reçus » (menu Station, Liaison avec un "
                                                       "autre logiciel…).")}));
        QCOMPARE(b->m.Lit_Log(), avant);
        Saisie_Vide();
        // A reference into the waiting list, valid as long as no contact is added to it or removed
        // from it.
        const Contact_En_Attente& a = reception->En_Attente().first();
        QCOMPARE(a.indicatif, QStringLiteral("IK2ZZZ"));
        // The list shows the year in four digits, while the entry area has 15/06/24.
        QCOMPARE(a.date, QStringLiteral("15/06/2024"));
        QCOMPARE(a.heure, QStringLiteral("12:30"));
        QVERIFY(b->m.Lit_Fichier("Contacts_Recus.adi").startsWith("<CALL:6>IK2ZZZ "));
    }

    // Given another town hall from the list, the refused contact is
    // committed whole: nothing of it was lost.
    void doublon_repris_avec_une_autre_mairie() {
        Ecoute(true);
        QSO_WSJTX q;
        q.indicatif = "IK2ZZZ";
        q.commentaire = "VKR 4783";
        Envoie(Port(), QSO_Logged(q));
        QTRY_COMPARE(reception->En_Attente().size(), 1);
        b->m.messages.Oublie();
        // The same town hall again: refused again, and still in the list.
        QVERIFY(!reception->Saisit(0, "4783"));
        QCOMPARE(reception->En_Attente().size(), 1);
        // The refusal alone this time: the contact was already in the list, so its whereabouts are
        // not told again.
        QCOMPARE(b->m.messages.textes,
                 QStringList{QString::fromUtf8("4783 Mairie deja contactée le 10/05/07")});
        Saisie_Vide();
        QVERIFY(reception->Saisit(0, "7025"));
        // The contact leaves the list when the entry area accepts it, before it is written to the
        // log.
        QVERIFY(reception->En_Attente().isEmpty());
        // Enter is needed although automatic validation is on: a contact taken from the list by
        // hand waits for the user.
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
        QCOMPARE(b->m.Lit_Log(), Log_Tape_7025());
    }

    // The log cannot be written: the whole contact stays in the entry area,
    // and the user's own Enter commits it later, question included.
    void echec_d_ecriture_garde_le_contact_dans_la_saisie() {
        Ecoute(true);
        const QByteArray avant = b->m.Lit_Log();
        // The fault is limited to the log's file name, so that Contacts_Recus.adi can still be
        // written further down.
        b->m.fichiers.pannes_limitees_a = QFileInfo(b->m.ctx.Chemin_Log()).fileName();
        b->m.fichiers.panne_renommage = true;
        QSO_WSJTX q;
        q.indicatif = "IK2ZZZ";
        q.commentaire = "VKR 7025";
        Envoie(Port(), QSO_Logged(q));
        // With automatic validation the commit is tried at once, and a message is the sign that it
        // failed.
        QTRY_VERIFY(!b->m.messages.textes.isEmpty());
        QCOMPARE(b->m.messages.questions, QStringList());
        QCOMPARE(b->m.Lit_Log(), avant);
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2ZZZ"));
        QCOMPARE(b->E("Ref_A")->text(), QStringLiteral("7025"));
        QCOMPARE(b->E("Date_A")->text(), QStringLiteral("15/06/24"));
        QCOMPARE(b->E("RST_A")->text(), QStringLiteral("+02"));
        // The button must stay enabled, as it is the user's way to try again.
        QVERIFY(b->C("Valide_A")->isEnabled());
        // A contact coming meanwhile never clears it.
        q.indicatif = "IK2ZZY";
        Envoie(Port(), QSO_Logged(q));
        QTRY_COMPARE(reception->En_Attente().size(), 1);
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2ZZZ"));

        b->m.fichiers.panne_renommage = false;
        b->m.messages.Oublie();
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
        // The first try was automatic and asked nothing. This Enter is the user's, so the question
        // comes back.
        QCOMPARE(b->m.messages.questions,
                 QStringList{QString::fromUtf8("Voulez vous enregistrer ces données ?")});
        // One contact was added, the first: the one that came meanwhile is still waiting in the
        // list.
        QCOMPARE(b->m.Lit_Log(), Log_Tape_7025());
    }

    // F2 in "Contacts reçus" opens the search by name of the entry area;
    // the town hall chosen goes in and on as Enter there.
    void f2_cherche_la_mairie_par_son_nom_data() {
        QTest::addColumn<QString>("depuis");
        // Three ways into the same search: F2 from two controls, or a click on the button.
        QTest::newRow("F2 dans la reference") << "Ref_A";
        QTest::newRow("F2 dans la liste") << "Recus_A";
        QTest::newRow("bouton") << "Choix_Ref";
    }
    void f2_cherche_la_mairie_par_son_nom() {
        QFETCH(QString, depuis);
        Ecoute();
        QSO_WSJTX q;
        q.indicatif = "IK2ZZZ";
        // A comment without a reference, so the contact goes to the list.
        q.commentaire = "tnx fer QSO";
        Envoie(Port(), QSO_Logged(q));
        QTRY_COMPARE(reception->En_Attente().size(), 1);
        QPointer<Fenetre_Liaison> w;
        Ouvre_Fenetre(w);
        QWidget* d = w->findChild<QWidget*>(depuis);
        QVERIFY(d);
        d->setFocus();
        // The row's control decides the gesture: a tool button is clicked, the others receive F2.
        if (auto* bouton = qobject_cast<QToolButton*>(d))
            QTest::mouseClick(bouton, Qt::LeftButton);
        else
            QTest::keyClick(d, Qt::Key_F2);
        // Choix() is tested first, since it is null until the window has opened.
        QTRY_VERIFY(Choix() && Choix()->isVisible());
        auto* nom = Choix()->findChild<QLineEdit*>("Nom_Cherche");
        QTest::keyClicks(nom, "vinc");
        // "vinc" must leave a single match, so that Return takes it without a choice in the list.
        QCOMPARE(Choix()->Nombre_Trouvees(), 1);
        QCOMPARE(Choix()->Trouvee(0).reference, QStringLiteral("7025"));
        QTest::keyClick(nom, Qt::Key_Return);
        QTRY_COMPARE(b->E("Ref_A")->text(), QStringLiteral("7025"));
        QVERIFY(!Choix());
        // Both windows have a field named Ref_A. The one of the link window stays empty, as the
        // reference went straight to the entry area.
        QCOMPARE(w->findChild<QLineEdit*>("Ref_A")->text(), QString());
        QVERIFY(reception->En_Attente().isEmpty());
        QCOMPARE(b->m.messages.textes, QStringList());
        // The contact is ready for Enter, as if its reference had come with the datagram.
        QCOMPARE(b->Focus(), b->C("Valide_A"));
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
        QCOMPARE(b->m.Lit_Log(), Log_Tape_7025());
        delete w;
    }

    // A record that named a town: the search starts from its name.
    void f2_part_du_nom_propose() {
        Ecoute();
        QSO_WSJTX q;
        q.indicatif = "IK2ZZZ";
        // A name in place of a number: it cannot be used as a reference but it can start the
        // search.
        q.commentaire = "Vinci";
        Envoie(Port(), QSO_Logged(q));
        QTRY_COMPARE(reception->En_Attente().size(), 1);
        QPointer<Fenetre_Liaison> w;
        Ouvre_Fenetre(w);
        auto* ref = w->findChild<QLineEdit*>("Ref_A");
        ref->setFocus();
        QTest::keyClick(ref, Qt::Key_F2);
        QTRY_VERIFY(Choix() && Choix()->isVisible());
        auto* nom = Choix()->findChild<QLineEdit*>("Nom_Cherche");
        QCOMPARE(nom->text(), QStringLiteral("VINCI"));
        // The whole text is selected, so that typing another name replaces it.
        QCOMPARE(nom->selectedText(), QStringLiteral("VINCI"));
        QCOMPARE(Choix()->Nombre_Trouvees(), 1);
        QTest::keyClick(nom, Qt::Key_Return);
        QTRY_COMPARE(b->E("Ref_A")->text(), QStringLiteral("7025"));
        delete w;
    }

    // Escape, or a town hall the chain refuses: the contact stays in the list.
    void f2_sans_mairie_acceptee_garde_le_contact_data() {
        // An empty name stands for Escape. Otherwise it is typed and the match chosen, "milano"
        // leading to 4783, which the log already has.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("Echap") << "" << QStringList();
        QTest::newRow("Mairie deja contactee")
            << "milano" << QStringList{QString::fromUtf8("4783 Mairie deja contactée le 10/05/07")};
    }
    void f2_sans_mairie_acceptee_garde_le_contact() {
        QFETCH(QString, nom);
        QFETCH(QStringList, messages);
        Ecoute();
        QSO_WSJTX q;
        q.indicatif = "IK2ZZZ";
        q.commentaire = "tnx fer QSO";
        Envoie(Port(), QSO_Logged(q));
        QTRY_COMPARE(reception->En_Attente().size(), 1);
        const QByteArray avant = b->m.Lit_Log();
        QPointer<Fenetre_Liaison> w;
        Ouvre_Fenetre(w);
        auto* ref = w->findChild<QLineEdit*>("Ref_A");
        ref->setFocus();
        QTest::keyClick(ref, Qt::Key_F2);
        QTRY_VERIFY(Choix() && Choix()->isVisible());
        auto* cherche = Choix()->findChild<QLineEdit*>("Nom_Cherche");
        if (nom.isEmpty()) {
            QTest::keyClick(cherche, Qt::Key_Escape);
        } else {
            QTest::keyClicks(cherche, nom);
            QTest::keyClick(cherche, Qt::Key_Return);
        }
        // The search closes in both cases, also when the town hall chosen is refused afterwards.
        QTRY_VERIFY(!Choix());
        QTRY_COMPARE(b->m.messages.textes, messages);
        // Leaves time for an effect that comes late, before checking that nothing was lost or
        // written.
        QTest::qWait(20);
        QCOMPARE(reception->En_Attente().size(), 1);
        // The list on the screen is checked too, since it could differ from the one in memory.
        QCOMPARE(w->findChild<QTreeWidget*>("Recus_A")->topLevelItemCount(), 1);
        QCOMPARE(b->m.Lit_Log(), avant);
        Saisie_Vide();
        // Back in the list's box, for another town hall.
        QTRY_COMPARE(QApplication::activeWindow(), w.data());
        // The focus is back in the box where F2 was pressed, so another reference can be typed at
        // once.
        QCOMPARE(QApplication::focusWidget(), ref);
        delete w;
    }

    void contact_sans_reference_dans_contacts_recus() {
        Ecoute();
        QSO_WSJTX q;
        q.indicatif = "IK2ZZZ";
        q.commentaire = "tnx fer QSO";
        Envoie(Port(), QSO_Logged(q));
        QTRY_COMPARE(reception->En_Attente().size(), 1);
        QCOMPARE(b->E("Ind_A")->text(), QString());
        // Kept across a restart.
        QVERIFY(b->m.Lit_Fichier("Contacts_Recus.adi").startsWith("<CALL:6>IK2ZZZ "));

        b->f->findChild<QAction*>("Mnu_Liaison")->trigger();
        auto* w = qobject_cast<Fenetre_Liaison*>(b->m.ctx.fenetres.Ouverte("Liaison"));
        QVERIFY(w);
        auto* liste = w->findChild<QTreeWidget*>("Recus_A");
        // The window is opened after the contact came in, so it must fill its list from what is
        // already waiting.
        QCOMPARE(liste->topLevelItemCount(), 1);
        QCOMPARE(liste->topLevelItem(0)->text(0), QStringLiteral("IK2ZZZ"));
        QTest::keyClicks(w->findChild<QLineEdit*>("Ref_A"), "7025");
        QTest::keyClick(w->findChild<QLineEdit*>("Ref_A"), Qt::Key_Return);
        // Read without waiting: Return in the link window fills the entry area before keyClick()
        // comes back.
        QCOMPARE(b->E("Ref_A")->text(), QStringLiteral("7025"));
        QCOMPARE(liste->topLevelItemCount(), 0);
        // The saved copy goes with the entry in the list, or the contact would come back at the
        // next start.
        QCOMPARE(b->m.Lit_Fichier("Contacts_Recus.adi"), QByteArray());
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
        const QByteArray tape = Log_Tape({{"Ind_A", "IK2ZZZ"},
                                          {"Prenom_A", "MARIO"},
                                          {"Ref_A", "7025"},
                                          {"Distr_A", ""},
                                          {"Loc_A", ""},
                                          {"Date_A", "15/06/24"},
                                          {"Heure_A", "12:30"},
                                          {"Mode_A", "FT8"},
                                          {"Bande_A", "14 Mhz"},
                                          {"RST_A", "+02"},
                                          {"RSTE_A", "-08"},
                                          {"Rem_A", ""}});
        QCOMPARE(b->m.Lit_Log(), tape);
        delete w;
    }

    void contacts_recus_survivent_et_s_ecartent() {
        Ecoute();
        QSO_WSJTX q;
        q.commentaire = "tnx";
        // Taken by value because the list holds C strings, each converted to a QByteArray.
        for (const QByteArray i : {"IK2AAB", "IK2AAC"}) {
            q.indicatif = i;
            Envoie(Port(), QSO_Logged(q));
        }
        QTRY_COMPARE(reception->En_Attente().size(), 2);
        // The program started again finds them.
        Reception_Liaison relue(b->m.ctx, nullptr);
        QCOMPARE(relue.En_Attente().size(), 2);
        // The order of arrival is kept, so the second contact sent is at index 1.
        QCOMPARE(relue.En_Attente().at(1).indicatif, QStringLiteral("IK2AAC"));
        QCOMPARE(relue.En_Attente().at(1).date, QStringLiteral("15/06/2024"));
        QCOMPARE(relue.En_Attente().at(1).heure, QStringLiteral("12:30"));
        QCOMPARE(relue.En_Attente().at(1).mode, QStringLiteral("FT8"));
        // Discarding saves at once: the object made on the next line sees one contact left, and
        // IK2AAC has moved from index 1 to 0.
        relue.Ecarte(0);
        Reception_Liaison encore(b->m.ctx, nullptr);
        QCOMPARE(encore.En_Attente().size(), 1);
        QCOMPARE(encore.En_Attente().at(0).indicatif, QStringLiteral("IK2AAC"));
        // Without an entry area to type it in, it stays.
        QVERIFY(!encore.Saisit(0, "7025"));
        QCOMPARE(encore.En_Attente().size(), 1);
    }

    void contact_pendant_une_saisie_attend() {
        Ecoute();
        // One field typed is enough for the entry area to count as in use.
        b->Saisit("Ind_A", "IW1ABC");
        QSO_WSJTX q;
        q.indicatif = "IK2ZZZ";
        // The default comment carries a reference, "VKR 1234", yet what the user is typing comes
        // first.
        Envoie(Port(), QSO_Logged(q));
        QTRY_COMPARE(reception->En_Attente().size(), 1);
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IW1ABC"));
    }

    void mauvais_datagrammes_ne_changent_rien() {
        Ecoute();
        const QByteArray avant = b->m.Lit_Log();
        QByteArray tronque = QSO_Logged();
        // The optional tail is 47 bytes long, so cutting 40 leaves 7 of the 13 bytes of the start
        // time. A start cut short must be refused, unlike one that is wholly absent.
        tronque.chop(40);
        // Three different faults: a contact cut short, the largest payload with a wrong beginning,
        // and two bytes of the magic number.
        for (const QByteArray& d : {tronque, QByteArray(65'507, 'x'), QByteArray("\xad\xbc")})
            Envoie(Port(), d);
        QTRY_COMPARE(reception->Ecoute().Rejetes(), quint64(3));
        QCOMPARE(b->m.Lit_Log(), avant);
        QCOMPARE(b->E("Ind_A")->text(), QString());
        QVERIFY(reception->En_Attente().isEmpty());
        // The file must not even be created: a refused datagram leaves no trace on the disk.
        QVERIFY(!b->m.ctx.fichiers.Existe(b->m.Chemin("Contacts_Recus.adi")));
    }
};

QEL_TEST(Test_Reception)
#include "test_reception.moc"
