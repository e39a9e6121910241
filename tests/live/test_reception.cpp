#include "cluster/fixtures_cluster.h"
#include "commun/registre.h"
#include "datagrammes_test.h"
#include "entry/banc_main.h"
#include "live/fenetre_liaison.h"
#include "live/reception_liaison.h"

#include <QAction>
#include <QHostAddress>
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
    Reception_Liaison* reception = nullptr;

    void Prepare(Banc_Main& banc) {
        banc.m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies_Cluster());
        banc.m.reglages.Ecrit("Setup ", "Cluster Alerte", "0");
        banc.Demarre();
        banc.m.messages.Oublie();
    }
    // The main window listening on free ports of 127.0.0.1.
    void Ecoute() {
        b = std::make_unique<Banc_Main>(QStringLiteral("F4ABC"), Log_Cluster());
        Prepare(*b);
        reception = b->f->findChild<Reception_Liaison*>();
        QVERIFY(reception);
        Reglages_Liaison r;
        r.wsjtx = r.adif = true;
        r.port_wsjtx = r.port_adif = 0;
        QVERIFY(reception->Ecoute().Demarre(r));
    }
    quint16 Port() const { return reception->Ecoute().Port_WSJTX(); }

    // The same contact typed from the keyboard as an insertion: the oracle.
    QByteArray Log_Tape(const QList<std::pair<const char*, QString>>& champs) {
        Banc_Main t(QStringLiteral("F4ABC"), Log_Cluster());
        Prepare(t);
        t.Clic("Ajout_QSO");
        for (const auto& [nom, texte] : champs) {
            // The band and mode picked from their lists, as the user would.
            if (auto* boite = qobject_cast<QComboBox*>(t.C(nom))) {
                boite->setCurrentIndex(boite->findText(texte));
                QTest::keyClick(boite, Qt::Key_Return);
                continue;
            }
            t.Saisit(nom, texte, !texte.isEmpty());
        }
        QTest::keyClick(t.C("QSL_A"), Qt::Key_Return);
        QTest::keyClick(t.C("Valide_A"), Qt::Key_Return);
        return t.m.Lit_Log();
    }

private slots:
    void cleanup() {
        b.reset();
        reception = nullptr;
    }

    void contact_avec_reference_valide_par_entree() {
        Ecoute();
        QSO_WSJTX q;
        q.indicatif = "IK2ZZZ";
        q.commentaire = "VKR 7025";
        Envoie(Port(), Heartbeat());
        Envoie(Port(), QSO_Logged(q));
        QTRY_COMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2ZZZ"));
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Insertion QSO"));
        QCOMPARE(b->E("Ref_A")->text(), QStringLiteral("7025"));
        QCOMPARE(b->E("Date_A")->text(), QStringLiteral("15/06/24"));
        QCOMPARE(b->E("Heure_A")->text(), QStringLiteral("12:30"));
        QCOMPARE(b->B("Mode_A")->currentText(), QStringLiteral("FT8"));
        QCOMPARE(b->B("Bande_A")->currentText(), QStringLiteral("14 Mhz"));
        QCOMPARE(b->E("RST_A")->text(), QStringLiteral("+02"));
        QCOMPARE(b->E("RSTE_A")->text(), QStringLiteral("-08"));
        QCOMPARE(b->m.messages.textes, QStringList());
        // Nothing written before the user's Enter; the twin "Logged ADIF" changes nothing.
        const QByteArray avant = b->m.Lit_Log();
        Envoie(Port(), Logged_ADIF(ADIF_WSJTX("IK2ZZZ", "VKR 7025")));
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
        QCOMPARE(b->m.Lit_Log().split('\n'), tape.split('\n'));
        QVERIFY(b->m.Lit_Log() != avant);
    }

    void doublon_refuse_comme_tape() {
        Ecoute();
        // 4783 is in the log already: the chain stops at the reference and says so.
        QSO_WSJTX q;
        q.indicatif = "IK2ZZZ";
        q.commentaire = "VKR 4783";
        const QByteArray avant = b->m.Lit_Log();
        Envoie(Port(), QSO_Logged(q));
        QTRY_COMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2ZZZ"));
        QTRY_VERIFY(!b->m.messages.textes.isEmpty());
        QVERIFY(!b->C("Valide_A")->isEnabled());
        QCOMPARE(b->m.Lit_Log(), avant);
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
        QCOMPARE(liste->topLevelItemCount(), 1);
        QCOMPARE(liste->topLevelItem(0)->text(0), QStringLiteral("IK2ZZZ"));
        QTest::keyClicks(w->findChild<QLineEdit*>("Ref_A"), "7025");
        QTest::keyClick(w->findChild<QLineEdit*>("Ref_A"), Qt::Key_Return);
        QCOMPARE(b->E("Ref_A")->text(), QStringLiteral("7025"));
        QCOMPARE(liste->topLevelItemCount(), 0);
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
        for (const QByteArray i : {"IK2AAB", "IK2AAC"}) {
            q.indicatif = i;
            Envoie(Port(), QSO_Logged(q));
        }
        QTRY_COMPARE(reception->En_Attente().size(), 2);
        // The program started again finds them.
        Reception_Liaison relue(b->m.ctx, nullptr);
        QCOMPARE(relue.En_Attente().size(), 2);
        QCOMPARE(relue.En_Attente().at(1).indicatif, QStringLiteral("IK2AAC"));
        QCOMPARE(relue.En_Attente().at(1).date, QStringLiteral("15/06/2024"));
        QCOMPARE(relue.En_Attente().at(1).heure, QStringLiteral("12:30"));
        QCOMPARE(relue.En_Attente().at(1).mode, QStringLiteral("FT8"));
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
        b->Saisit("Ind_A", "IW1ABC");
        QSO_WSJTX q;
        q.indicatif = "IK2ZZZ";
        Envoie(Port(), QSO_Logged(q));
        QTRY_COMPARE(reception->En_Attente().size(), 1);
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IW1ABC"));
    }

    void mauvais_datagrammes_ne_changent_rien() {
        Ecoute();
        const QByteArray avant = b->m.Lit_Log();
        QByteArray tronque = QSO_Logged();
        tronque.chop(40);
        for (const QByteArray& d : {tronque, QByteArray(65'507, 'x'), QByteArray("\xad\xbc")})
            Envoie(Port(), d);
        QTRY_COMPARE(reception->Ecoute().Rejetes(), quint64(3));
        QCOMPARE(b->m.Lit_Log(), avant);
        QCOMPARE(b->E("Ind_A")->text(), QString());
        QVERIFY(reception->En_Attente().isEmpty());
        QVERIFY(!b->m.ctx.fichiers.Existe(b->m.Chemin("Contacts_Recus.adi")));
    }
};

QEL_TEST(Test_Reception)
#include "test_reception.moc"
