// The export as the menu runs it: files, messages, failures.
#include "adif/ecriture_adif.h"
#include "commun/monde.h"
#include "commun/registre.h"
#include "journal_test.h"
#include "platform/lignes_log.h"
#include "platform/liste_principale.h"
#include "reports/ouverture_rapports.h"

#include <QTest>

namespace {
// Compared byte for byte with the start of each export for F4ABC. It has six lines ended by CR LF,
// so records begin at index 6 once the file is split.
const QByteArray Entete =
    "Exportation du log de la station F4ABC au format ADIF\r\n"
    "\r\n"
    "Fichier produit par QEL_VKR Revision  1.0.0 <adif_ver:5>3.1.4 <programid:7>QEL_VKR "
    "<programversion:5>1.0.0\r\n"
    "\r\n"
    "\r\n"
    "<eoh>\r\n";

// Its province MI and reference 4783 come back in the record as state and sig_info.
QSO_Test Exemple() {
    return {"IK2ABC", "MI", "",   "4783",   "12/05/07", "12:48", "SSB",
            "14 Mhz", "59", "59", "MILANO", false,      "LO"};
}

} // namespace

class Test_Export_ADIF : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;

private slots:
    void init() {
        m = std::make_unique<Monde>();
        m->Station("F4ABC");
    }

    void export_du_log_vide() {
        m->Ecrit_Log({});
        Exporte_ADIF(m->ctx);
        QCOMPARE(m->Lit_Fichier("F4ABC_VKR.adi"), Entete);
        // The message names the folder as well as the file, on a second line separated by CR LF.
        QCOMPARE(
            m->messages.textes,
            QStringList{QStringLiteral("Le fichier a été enregistré sous le nom : F4ABC_VKR.adi") +
                        QStringLiteral("\r\nDossier : ") + m->ctx.Dossier_Programme});
        QCOMPARE(m->Fichiers_Presents(), (QStringList{"F4ABC_VKR.adi", "F4ABC_VKR.log"}));
    }

    // A log saved by another editor or mended by hand: every line but the
    // blank ones gives its record, whatever ends it.
    void fins_de_ligne_et_lignes_retouchees_data() {
        // The row holds an index into Toutes_Les_Fins and not the entry itself, so the struct need
        // not be declared to Qt's metatype system.
        QTest::addColumn<int>("fins");
        for (int i = 0; i < int(std::size(Toutes_Les_Fins)); ++i)
            QTest::newRow(Toutes_Les_Fins[i].nom) << i;
    }
    void fins_de_ligne_et_lignes_retouchees() {
        QFETCH(int, fins);
        const Fins_De_Ligne& f = Toutes_Les_Fins[fins];
        // Three fields as a person might retype them: a province in small letters, a mode that
        // ADIF names differently and a time of one character.
        QSO_Test minuscules = Exemple();
        minuscules.province = "mi";
        minuscules.mode = "TTY";
        minuscules.heure = "5";
        const QList<QByteArray> log{Exemple().Ligne(),
                                    QByteArray("   "),
                                    minuscules.Ligne(),
                                    QByteArray("IK2ZZZ       TO"),
                                    Exemple().Ligne() + "  suite",
                                    QByteArray()};
        QByteArray octets = log.join(f.fin);
        if (f.apres_la_derniere)
            octets += f.fin;
        // Written as raw bytes, because the endings themselves are under test.
        m->Ecrit_Fichier("F4ABC_VKR.log", octets);
        Exporte_ADIF(m->ctx);
        QByteArray attendu = Entete;
        // Each expected record is built from the clean line, without its ending, so a CR or LF
        // left in the last field would make the files differ. The export itself always ends its
        // records with CR LF.
        for (const int i : {0, 2, 3, 4})
            attendu += ADIF_SP(log.at(i), "F4ABC") + "\r\n";
        QCOMPARE(m->Lit_Fichier("F4ABC_VKR.adi"), attendu);
        // These three checks keep the comparison above from resting on ADIF_SP alone. Here TTY
        // becomes RTTY, and the time 5 comes out as 55 with length 2.
        QVERIFY(attendu.contains("<mode:4>RTTY <qso_date:8>20070512 <time_on:2>55 "));
        // Fields past the end of a short line are empty, and the date keeps only its century, 20.
        QVERIFY(attendu.contains("<call:6>IK2ZZZ <name:0> <band:0> <mode:0> <qso_date:2>20 "));
        QCOMPARE(attendu.count("<state:2>MI"), 3);
    }

    // The blank first-run line gives no record.
    void export_du_journal_de_douze() {
        // The blank line comes first in the log, yet record i must still match QSO i of the
        // journal, with no gap or shift.
        m->Ecrit_Log(QList<QByteArray>{QByteArray()} + Journal_Douze());
        Exporte_ADIF(m->ctx);
        const QList<QByteArray> l = Decoupe_Lignes(m->Lit_Fichier("F4ABC_VKR.adi"));
        QCOMPARE(l.size(), 6 + 12);
        QCOMPARE(Joint_Lignes(l.mid(0, 6)), Entete);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(l.at(6 + i), ADIF_SP(Journal_Douze().at(i), "F4ABC"));
        // Written out in full so that an error inside ADIF_SP can't hide in the loop above. The
        // reference appears twice, as qth and as sig_info, and the province closes the record as
        // state.
        QCOMPARE(l.at(6), QByteArray("<call:5>I1ABC <name:6>GIANNI <band:4>160m <mode:2>CW "
                                     "<qso_date:8>19990101 <time_on:4>0815 <rst_rcvd:3>599 "
                                     "<rst_sent:3>579 <qth:4>0012 <comment:6>TORINO "
                                     "<QSL_RCVD:1>Y <station_callsign:5>F4ABC <sig:3>VKR "
                                     "<sig_info:4>0012 <state:2>TO <eor>"));
        QCOMPARE(l.at(8), QByteArray("<call:6>IZ4AAA <name:4>LUCA <band:3>40m <mode:3>SSB "
                                     "<qso_date:8>20000101 <time_on:4>0000 <rst_rcvd:2>59 "
                                     "<rst_sent:2>59 <qth:4>2001 <comment:5>FORLI "
                                     "<QSL_RCVD:1>Y <station_callsign:5>F4ABC <sig:3>VKR "
                                     "<sig_info:4>2001 <state:2>FC <eor>"));
        Garde_Sortie(m->Chemin("F4ABC_VKR.adi"));
        Garde_Sortie(m->ctx.Chemin_Log());
    }

    // The first header line shows the callsign as the main window does.
    void indicatif_affiche() {
        // The main list as the export sees it: only the callsign matters here.
        struct Principale final : Liste_Principale {
            int Nombre_Lignes() const override { return 0; }
            QString Ligne(int) const override { return {}; }
            // An empty set of lines, not a null pointer. Since this list offers no QSO, the record
            // expected at the end of the file must come from the log written to the folder.
            std::shared_ptr<const Lignes_Log> Lignes_Octets() const override {
                return std::make_shared<const Lignes_Log>();
            }
            std::shared_ptr<const Lignes_Log> Lignes_Du_Fichier(const QString&) const override {
                return nullptr;
            }
            void Selectionne_Ligne(int) override {}
            QString Ligne_Selectionnee() const override { return {}; }
            void Charge_Liste_QSO() override {}
            void Change_Station(const QString&) override {}
            QString Indicatif_Affiche() const override { return QStringLiteral("F4ABC/P"); }
        } principale;
        // Set before the export, which asks the list for the callsign to show.
        m->ctx.liste = &principale;
        m->Station("F4ABC_P");
        m->Ecrit_Log({Exemple().Ligne()});
        Exporte_ADIF(m->ctx);
        const QByteArray f = m->Lit_Fichier("F4ABC_P_VKR.adi");
        QVERIFY(f.startsWith("Exportation du log de la station F4ABC/P au format ADIF\r\n"));
        // The callsign shown is used in every record too, not just in the header: F4ABC/P, with
        // its slash counted in the length 7.
        QVERIFY(f.endsWith(" <station_callsign:7>F4ABC/P <sig:3>VKR <sig_info:4>4783 "
                           "<state:2>MI <eor>\r\n"));
        QCOMPARE(m->messages.Dernier(),
                 QStringLiteral("Le fichier a été enregistré sous le nom : F4ABC_P_VKR.adi") +
                     QStringLiteral("\r\nDossier : ") + m->ctx.Dossier_Programme);
        m->ctx.fenetre_principale = nullptr;
    }

    void echecs_data() {
        QTest::addColumn<int>("panne");
        QTest::addColumn<QString>("debut_message");
        // Row 0 needs no failure switch, since the test simply does not write the log.
        QTest::newRow("log absent") << 0 << "Le fichier log F4ABC_VKR.log est introuvable.";
        QTest::newRow("log illisible") << 1 << "Impossible de lire le fichier log F4ABC_VKR.log.";
        QTest::newRow("disque plein")
            << 2 << "Impossible de mettre à jour le fichier F4ABC_VKR.adi";
        QTest::newRow("renommage") << 3 << "Impossible de mettre à jour le fichier F4ABC_VKR.adi";
    }
    // The earlier export stays whole, no temporary file is left, the user is told.
    void echecs() {
        QFETCH(int, panne);
        QFETCH(QString, debut_message);
        const QByteArray ancien = Entete + "<call:4>OLD1 <eor>\r\n";
        m->Ecrit_Fichier("F4ABC_VKR.adi", ancien);
        // The log is written before the switches below are set, so that a write failure strikes
        // the export and not the preparation.
        if (panne != 0)
            m->Ecrit_Log(Journal_Douze());
        // At most one switch is on in each row, so the message can be tied to a single step.
        m->fichiers.panne_lecture = panne == 1;
        m->fichiers.panne_ecriture = panne == 2;
        m->fichiers.panne_renommage = panne == 3;
        Exporte_ADIF(m->ctx);
        QCOMPARE(m->messages.textes.size(), 1);
        // Only the start is compared; what follows it is left free.
        QVERIFY2(m->messages.Dernier().startsWith(debut_message),
                 qPrintable(m->messages.Dernier()));
        QCOMPARE(m->Lit_Fichier("F4ABC_VKR.adi"), ancien);
        QVERIFY(!m->Fichiers_Presents().contains("Temporaire_Export.txt"));
    }
};

QEL_TEST(Test_Export_ADIF)
#include "test_export_adif.moc"
