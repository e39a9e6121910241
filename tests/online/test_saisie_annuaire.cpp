/*
 * Types callsigns into the main window and checks what a callbook answer does to it: the
 * Annuaire_A label shows the record, and the first-name field takes the name unless it is filled
 * already or the user has touched it. Ouvre starts the window against a local server, either
 * Faux_Annuaire or the separate process of Serveur_Separe, and cleanup takes down what the slot
 * built. Answers arrive while events are processed, so the slots wait for the label before
 * checking that other fields did not change.
 */
#include "commun/registre.h"
#include "donnees_annuaire.h"
#include "entry/banc_main.h"
#include "faux_annuaire.h"
#include "online/coffre.h"
#include "online/ouverture_services.h"
#include "online/reglages_annuaire.h"
#include "reference/prenoms.h"

#include <csignal>
#include <QAccessible>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace {
const QString Fiche_QRZ =
    QString::fromUtf8("QRZ.com : Giovanni Maria Battista Rossi · Milano · JN45nl · Italy");

// The stand-in as a process of its own, that the test may freeze; thawed
// and ended whatever the test's outcome.
struct Serveur_Separe {
    QProcess p;
    quint16 port = 0;
    // The server prints its port as its first line. toUInt gives 0 for text that is not a number,
    // and that counts as a failed start.
    bool Demarre() {
        p.start(QStringLiteral(QEL_FAUX_ANNUAIRE), {Donnees_Annuaire});
        if (!p.waitForStarted(5000) || !p.waitForReadyRead(5000))
            return false;
        port = quint16(p.readLine().trimmed().toUInt());
        return port != 0;
    }
    // A stopped process keeps its listening socket, so the window meets silence and not a refused
    // connection. Call this only after Demarre has succeeded: processId is 0 when nothing runs,
    // and kill with 0 signals the test's whole process group.
    void Gele() { ::kill(pid_t(p.processId()), SIGSTOP); }
    ~Serveur_Separe() {
        // This return also keeps a process id of 0 away from kill.
        if (p.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(p.processId()), SIGCONT);
        p.kill();
        p.waitForFinished(5000);
    }
};
} // namespace

class Test_Saisie_Annuaire : public QObject {
    Q_OBJECT
    std::unique_ptr<Banc_Main> b;
    std::unique_ptr<Faux_Annuaire> serveur;

    QLabel* Ligne() const { return b->C<QLabel>("Annuaire_A"); }
    // The main window on a log of its own, its callbook the stand-in at `port`.
    void Ouvre(quint16 port, const QByteArray& prenoms = {}) {
        // The first-name file and the settings are written before Demarre. The password has to
        // follow it, because the password store is reached through a child object of the window.
        b = std::make_unique<Banc_Main>(QStringLiteral("F4ABC"));
        b->m.Ecrit_Fichier("Liste_Prenom.txt", prenoms);
        Reglages_Annuaire a;
        a.ordre = Ordre_Annuaires::QRZ;
        a.compte_qrz = QStringLiteral("F4ABC");
        a.adresse_qrz = QStringLiteral("http://127.0.0.1:%1/qrz/xml/current/").arg(port);
        Ecrit_Reglages_Annuaire(b->m.reglages, QStringLiteral("F4ABC"), a);
        b->Demarre();
        // Start-up messages are dropped, so a later check that the list is empty speaks for the
        // lookup alone.
        b->m.messages.Oublie();
        auto* services = b->f->findChild<Services_En_Ligne*>();
        QVERIFY(services);
        services->Coffre_Mots_De_Passe().Ecrit(QStringLiteral("QRZ"), QStringLiteral("F4ABC"),
                                               QString::fromUtf8("bon+mot&de;passe é"));
    }
    void Ouvre() {
        serveur = std::make_unique<Faux_Annuaire>(Donnees_Annuaire);
        Ouvre(serveur->Port());
    }

private slots:
    void cleanup() {
        // The window goes first, while its server still exists.
        b.reset();
        serveur.reset();
    }

    // Cut at 15 characters, GIOVANNI MARIA BATTISTA ends on the space after MARIA; the field is
    // expected without that space, at 14.
    void le_prenom_vient_de_l_annuaire() {
        Ouvre();
        b->Saisit("Ind_A", QStringLiteral("ik2abc"));
        QCOMPARE(b->Focus(), b->C("Prenom_A"));
        QTRY_COMPARE(Ligne()->text(), Fiche_QRZ);
        // Upper-cased, within the field's 15 characters.
        QCOMPARE(b->E("Prenom_A")->text(), QStringLiteral("GIOVANNI MARIA"));
        // What a screen reader says is what the line shows.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Ligne());
        QCOMPARE(a->text(QAccessible::Name), Fiche_QRZ);
        QVERIFY(b->m.messages.textes.isEmpty());
        // Committed, the contact keeps it; the line goes with the callsign.
        b->Saisit("Prenom_A", {});
        QCOMPARE(b->E("Prenom_A")->text(), QStringLiteral("GIOVANNI MARIA"));
        b->Clic("Efface_A");
        QCOMPARE(Ligne()->text(), QString());
    }

    void ce_qui_est_deja_la_reste_data() {
        QTest::addColumn<QByteArray>("prenoms"); // the first-name memory
        QTest::addColumn<QString>("tape");       // typed before the answer
        QTest::addColumn<QString>("prenom");
        QTest::newRow("prenom de la memoire") << Ligne_Prenom("IK2ABC", "MARIO") + "\r\n"
                                              << QString() << "MARIO";
        // Five backspaces take MARIO away. The field then looks like one never filled, yet the
        // answer must leave it empty, because the user emptied it.
        QTest::newRow("memoire effacee par l'utilisateur")
            << Ligne_Prenom("IK2ABC", "MARIO") + "\r\n"
            << QString("\b\b\b\b\b") << "";
        QTest::newRow("tape avant la reponse") << QByteArray() << QString("gio") << "GIO";
    }
    void ce_qui_est_deja_la_reste() {
        QFETCH(QByteArray, prenoms);
        QFETCH(QString, tape);
        serveur = std::make_unique<Faux_Annuaire>(Donnees_Annuaire);
        Ouvre(serveur->Port(), prenoms);
        b->Saisit("Ind_A", QStringLiteral("IK2ABC"));
        for (const QChar c : tape)
            c == QLatin1Char('\b') ? QTest::keyClick(b->C("Prenom_A"), Qt::Key_Backspace)
                                   : QTest::keyClick(b->C("Prenom_A"), c.toLatin1());
        QTRY_COMPARE(Ligne()->text(), Fiche_QRZ);
        // The label already shows the record; the extra wait catches a write to the name field
        // that would come after it.
        QTest::qWait(50);
        QTEST(b->E("Prenom_A")->text(), "prenom");
    }

    // Efface_A drops the first contact without waiting for its answer. If that answer were applied
    // late, the name field would hold GIOVANNI MARIA, whereas IK2ZZZ has no record and must leave
    // it empty.
    void une_reponse_en_retard_ne_touche_pas_au_contact_suivant() {
        Ouvre();
        b->Saisit("Ind_A", QStringLiteral("IK2ABC"));
        b->Clic("Efface_A");
        b->Saisit("Ind_A", QStringLiteral("IK2ZZZ"));
        QTRY_COMPARE(Ligne()->text(), QStringLiteral("IK2ZZZ inconnu de QRZ.com"));
        QTest::qWait(100);
        QCOMPARE(b->E("Prenom_A")->text(), QString());
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2ZZZ"));
        QVERIFY(b->m.messages.textes.isEmpty());
    }

    // The record has a locator, JN45nl, which the label shows, but Loc_A must stay blank. Trimming
    // lets a field of spaces count as empty.
    void rien_n_est_ecrit_dans_les_colonnes_du_log() {
        Ouvre();
        b->Saisit("Ind_A", QStringLiteral("IK2ABC"));
        QTRY_COMPARE(Ligne()->text(), Fiche_QRZ);
        for (const char* champ : {"Ref_A", "Distr_A", "Loc_A", "Rem_A"})
            QCOMPARE(b->E(champ)->text().trimmed(), QString());
    }

    void la_saisie_n_attend_jamais_un_serveur_gele() {
        Serveur_Separe s;
        QVERIFY(s.Demarre());
        Ouvre(s.port);
        // Alive first: the session is open.
        b->Saisit("Ind_A", QStringLiteral("IK2ABC"));
        QTRY_COMPARE(Ligne()->text(), Fiche_QRZ);
        b->Clic("Efface_A");
        // Frozen after one complete lookup, so what hangs is the query for IK2ZZZ and not the
        // login.
        s.Gele();
        QTest::keyClicks(b->C("Ind_A"), QStringLiteral("IK2ZZZ"));
        QElapsedTimer t;
        t.start();
        QTest::keyClick(b->C("Ind_A"), Qt::Key_Return);
        QVERIFY2(t.elapsed() < 200, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(b->Focus(), b->C("Prenom_A"));
        QVERIFY(Ligne()->text().startsWith(QStringLiteral("Recherche de IK2ZZZ")));
        // The user goes on typing meanwhile.
        QTest::keyClicks(b->C("Prenom_A"), QStringLiteral("luca"));
        QTRY_COMPARE_WITH_TIMEOUT(Ligne()->text(),
                                  QString::fromUtf8("QRZ.com ne répond pas (plus de 3 s)"), 3600);
        // The wait above counts from its own start, while t runs from just before Return: the 3 s
        // limit and 0.6 s of margin must cover the whole time the user sees.
        QVERIFY2(t.elapsed() < 3600, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(b->E("Prenom_A")->text(), QStringLiteral("LUCA"));
        QVERIFY(b->m.messages.textes.isEmpty());
    }
};

QEL_TEST(Test_Saisie_Annuaire)
#include "test_saisie_annuaire.moc"
