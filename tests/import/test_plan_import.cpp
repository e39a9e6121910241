// The preview's counts, then the write: one rewrite of the log, the first
// names, the file of refusals; and nothing at all when something fails.
#include "commun/registre.h"
#include "import/plan_import.h"
#include "monde_import.h"

#include <QTest>

namespace {
const QByteArray Log_Existant = Ligne_De("I1ABC|TO|GIANNI|0012|01/01/99|08:15|CW|1.8 Mhz|599|579|"
                                         "TORINO|*|PM");

// What the tcadif fixture gives against Log_Existant, in log order.
QList<QByteArray> Log_Attendu() {
    return {Log_Existant,
            Ligne_De("IZ4AAA|FC|LUCA|2001|01/01/00|00:00|SSB|7.0 Mhz|59|59|FORL\xCC|*|EM"),
            Ligne_De("IK2ABC|MI|MARIO|4783|12/05/07|12:48|SSB|14 Mhz|59|57|MILANO|*|LB"),
            Ligne_De("IW3BBB|PG||5100|20/07/10|10:10|TTY|10 Mhz|599|599|CITT\xC0 DI CASTELLO||UM"),
            Ligne_De("IT9FFF|PA|SALVO|9001|05/03/11|06:45|PSK|60M|599|599|BORGO NUOVO||SC")};
}

class Fichiers_Comptes final : public Fichiers_Texte {
public:
    QStringList reecrits;
    Resultat Reecrit(const QString& cible, const QString& temporaire,
                     const QList<QByteArray>& lignes) override {
        reecrits.append(cible.section(QLatin1Char('/'), -1));
        return Fichiers_Texte::Reecrit(cible, temporaire, lignes);
    }
};
} // namespace

class Test_Plan_Import : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;

    Plan_Import Prepare(const QString& nom) {
        return Prepare_Import(m->fichiers, m->ctx.Dossier_Programme, m->ctx.Chemin_Log(),
                              m->Chemin(nom));
    }
    Bilan_Import Execute(Fichiers_Texte& f, const Plan_Import& p, const QString& nom) {
        return Execute_Import(f, m->ctx.Dossier_Programme, m->ctx.Chemin_Log(),
                              m->ctx.Indicatif_Station, nom, p);
    }

private slots:
    void init() {
        m = std::make_unique<Monde>();
        Prepare_Monde(*m, {Log_Existant});
        m->Ecrit_Fichier("tcadif.adi", Fixture_ADIF("tcadif.adi"));
        m->Ecrit_Fichier("adif_parser_ts.adi", Fixture_ADIF("adif_parser_ts.adi"));
    }

    void apercu_d_un_fichier_mixte_data() {
        QTest::addColumn<QString>("fichier");
        QTest::newRow("tcadif") << "tcadif.adi";
        QTest::newRow("adif-parser-ts") << "adif_parser_ts.adi";
    }
    void apercu_d_un_fichier_mixte() {
        QFETCH(QString, fichier);
        const QByteArray log_avant = m->Lit_Log();
        const Plan_Import p = Prepare(fichier);
        QCOMPARE(p.faute, QString());
        QCOMPARE(p.lus, 7);
        QCOMPARE(p.lignes.size(), 4);
        QCOMPARE(p.Doublons(), 2);
        QCOMPARE(p.Refuses(), 1);
        QCOMPARE(p.ecarts.size(), 3);
        const auto ecart = [&p](int i) {
            const Ecart_Import& e = p.ecarts.at(i);
            return QStringLiteral("%1 %2 %3 %4")
                .arg(e.numero)
                .arg(e.indicatif, e.doublon ? "doublon" : "refus", e.raison);
        };
        QCOMPARE(ecart(0),
                 QString::fromUtf8("2 I1XYZ doublon 0012 Mairie deja contactée le 01/01/99"));
        QCOMPARE(ecart(1),
                 QString::fromUtf8("6 IK8JJJ doublon 4783 Mairie deja contactée le 12/05/07"));
        QCOMPARE(ecart(2), QString::fromUtf8("7 IS0GGG refus mode \"OLIVIA/OLIVIA 8/250\" trop "
                                             "long pour la colonne Mode (3 caractères maxi)"));
        // Nothing is written before "Importer".
        QCOMPARE(m->Lit_Log(), log_avant);
        QCOMPARE(m->Fichiers_Presents(),
                 (QStringList{"F4ABC_VKR.log", "Liste_Mairie.txt", "Liste_Prenom.txt",
                              "adif_parser_ts.adi", "tcadif.adi"}));
    }

    void import_en_une_reecriture() {
        Fichiers_Comptes f;
        const Plan_Import p = Prepare("tcadif.adi");
        const Bilan_Import b = Execute(f, p, "tcadif.adi");
        QVERIFY(b.ecrit);
        QCOMPARE(b.message,
                 QString::fromUtf8("4 QSO importés dans le log F4ABC_VKR.log.\r\n"
                                   "2 doublons n'ont pas été importés.\r\n"
                                   "1 record refusé est dans le fichier F4ABC_VKR_refus.adi : "
                                   "corrigez-le puis importez ce fichier."));
        QCOMPARE(Decoupe_Lignes(m->Lit_Log()), Log_Attendu());
        QCOMPARE(f.reecrits,
                 (QStringList{"F4ABC_VKR.log", "Liste_Prenom.txt", "F4ABC_VKR_refus.adi"}));
        // A record without NAME leaves the name memory alone.
        QCOMPARE(m->Lit_Fichier("Liste_Prenom.txt"),
                 QByteArray("IK2ABC          MARIO\r\nIZ4AAA          LUCA\r\n"
                            "IT9FFF          SALVO\r\n"));
        QVERIFY(!m->Fichiers_Presents().contains("Temporaire6.txt"));
        QVERIFY(!m->Fichiers_Presents().contains("Temporaire_Import.txt"));
    }

    // The refused records come back as read, after their reason, and read again.
    void fichier_des_refus() {
        const Plan_Import p = Prepare("adif_parser_ts.adi");
        QVERIFY(Execute(m->fichiers, p, "adif_parser_ts.adi").ecrit);
        const QByteArray refus = m->Lit_Fichier("F4ABC_VKR_refus.adi");
        QVERIFY2(refus.startsWith("Records refuses a l'import de adif_parser_ts.adi : corrigez-les "
                                  "puis importez ce fichier.\r\n<adif_ver:5>3.1.4 "
                                  "<programid:7>QEL_VKR\r\n<eoh>\r\n\r\n"
                                  "Record 7 : mode \"OLIVIA/OLIVIA 8/250\" trop long pour la "
                                  "colonne Mode (3 caracteres maxi)\r\n<call:6>IS0GGG\n"),
                 refus.constData());
        QVERIFY(refus.endsWith("<submode:12>OLIVIA 8/250\n<rst_rcvd:2>59\n<rst_sent:2>59\n"
                               "<qth:4>4600\n<eor>\r\n"));
        for (const char c : refus)
            QVERIFY(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F));
        const Lecture_ADIF l = Lit_ADIF(refus);
        QCOMPARE(l.records.size(), 1);
        QCOMPARE(l.records.at(0).Valeur("CALL"), QByteArrayView("IS0GGG"));
        QCOMPARE(l.records.at(0).champs.size(), 9);
    }

    // Reader faults refuse their record; the reason keeps no "<" in the file.
    void fautes_de_lecture_refusees() {
        m->Ecrit_Fichier("casse.adi", "<CALL:6>IK2ABC<QSO_DATE:8>20070512<TIME_ON:4>1248"
                                      "<BAND:3>20m<MODE:3>SSB<QTH:4>4783<EOR>\r\n"
                                      "<CALL:6>IK2XYZ<QSO_DATE:8>20070513<TIME_ON:4>1248"
                                      "<BAND:3>20m<MODE:3>SSB<QTH:4>3100");
        const Plan_Import p = Prepare("casse.adi");
        QCOMPARE(p.lus, 2);
        QCOMPARE(p.lignes.size(), 1);
        QCOMPARE(p.Refuses(), 1);
        QCOMPARE(p.ecarts.at(0).raison,
                 QStringLiteral("fin du fichier avant <EOR> : record incomplet"));
        QVERIFY(Execute(m->fichiers, p, "casse.adi").ecrit);
        const QByteArray refus = m->Lit_Fichier("F4ABC_VKR_refus.adi");
        QVERIFY(refus.contains("Record 2 : fin du fichier avant [EOR] : record incomplet\r\n"
                               "<CALL:6>IK2XYZ"));
        QVERIFY(refus.endsWith("<QTH:4>3100 <eor>\r\n"));
    }

    void doublons_dans_le_fichier_meme() {
        m->Ecrit_Fichier("double.adi",
                         "<CALL:5>IK2AA<QSO_DATE:8>20070513<TIME_ON:4>1248<BAND:3>20m<MODE:2>CW"
                         "<QTH:4>3100<EOR>\n"
                         "<CALL:5>IK2BB<QSO_DATE:8>20070512<TIME_ON:4>1248<BAND:3>20m<MODE:2>CW"
                         "<QTH:4>3100<EOR>\n");
        const Plan_Import p = Prepare("double.adi");
        QCOMPARE(p.lignes.size(), 1);
        QCOMPARE(p.ecarts.size(), 1);
        QCOMPARE(p.ecarts.at(0).raison,
                 QString::fromUtf8("3100 Mairie deja contactée le 13/05/07"));
    }

    void echecs_avant_l_apercu_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("faute");
        QTest::newRow("fichier absent") << "absent"
                                        << "Impossible de lire le fichier absent.adi.";
        QTest::newRow("liste des mairies absente")
            << "liste"
            << "Le fichier Liste_Mairie.txt est absent ou illisible : sans lui les mairies ne "
               "peuvent pas etre reconnues, rien n'est importe.";
        QTest::newRow("fichier vide") << "vide"
                                      << QString::fromUtf8("Aucun record ADIF dans ce fichier : "
                                                           "rien à importer.");
        QTest::newRow("fichier binaire") << "binaire"
                                         << "Ce fichier n'est pas un fichier ADIF : il contient "
                                            "des octets binaires.";
    }
    void echecs_avant_l_apercu() {
        QFETCH(QString, cas);
        QFETCH(QString, faute);
        if (cas == "liste")
            QFile::remove(m->Chemin(Nom_Liste_Mairies));
        m->Ecrit_Fichier("vide.adi", "Un en-tete seul\r\n<EOH>\r\n");
        m->Ecrit_Fichier("binaire.adi", QByteArray("\x7F"
                                                   "ELF\x02\x01\x01\0\0\0<CALL:1>A<EOR>",
                                                   22));
        const Plan_Import p = Prepare(cas == "liste" ? "tcadif.adi" : cas + ".adi");
        QCOMPARE(p.faute, faute);
        QVERIFY(p.lignes.isEmpty());
    }

    // A failed rewrite leaves the log byte for byte, and writes nothing else.
    void echec_de_l_ecriture_data() {
        QTest::addColumn<int>("panne");
        QTest::newRow("disque plein") << 0;
        QTest::newRow("renommage") << 1;
    }
    void echec_de_l_ecriture() {
        QFETCH(int, panne);
        const Plan_Import p = Prepare("tcadif.adi");
        const QByteArray avant = m->Lit_Log();
        m->fichiers.panne_ecriture = panne == 0;
        m->fichiers.panne_renommage = panne == 1;
        const Bilan_Import b = Execute(m->fichiers, p, "tcadif.adi");
        QVERIFY(!b.ecrit);
        QVERIFY2(b.message.startsWith(
                     QString::fromUtf8("Impossible de mettre à jour le fichier F4ABC_VKR.log")),
                 qPrintable(b.message));
        QVERIFY(b.message.endsWith(QString::fromUtf8("Rien n'a été importé.")));
        QCOMPARE(m->Lit_Log(), avant);
        QCOMPARE(m->Lit_Fichier("Liste_Prenom.txt"), QByteArray());
        QCOMPARE(m->Fichiers_Presents(),
                 (QStringList{"F4ABC_VKR.log", "Liste_Mairie.txt", "Liste_Prenom.txt",
                              "adif_parser_ts.adi", "tcadif.adi"}));
    }

    void log_change_depuis_l_apercu() {
        const Plan_Import p = Prepare("tcadif.adi");
        m->Ecrit_Log({Log_Existant, Ligne_De("IK2ABC|MI||3100|12/05/07|12:48|SSB|14 "
                                             "Mhz|59|59|FIRENZE||TC")});
        const QByteArray avant = m->Lit_Log();
        const Bilan_Import b = Execute(m->fichiers, p, "tcadif.adi");
        QVERIFY(b.log_change);
        QVERIFY(!b.ecrit);
        QCOMPARE(m->Lit_Log(), avant);
        QVERIFY(!m->Fichiers_Presents().contains("F4ABC_VKR_refus.adi"));
    }

    // A station whose log file is gone gets one, as the main window would.
    void log_absent() {
        QFile::remove(m->ctx.Chemin_Log());
        const Plan_Import p = Prepare("tcadif.adi");
        QCOMPARE(p.lignes.size(), 5);
        QVERIFY(Execute(m->fichiers, p, "tcadif.adi").ecrit);
        QCOMPARE(Decoupe_Lignes(m->Lit_Log()).size(), 5);
    }

    // A cut .adx keeps the records before the cut and says so.
    void adx_coupe() {
        m->Ecrit_Fichier(
            "coupe.adx",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ADX><RECORDS><RECORD>"
            "<CALL>IK2ABC</CALL><NAME>Nicol\xC3\xB2</NAME><QSO_DATE>20070512</QSO_DATE>"
            "<TIME_ON>1248</TIME_ON><BAND>20m</BAND><MODE>SSB</MODE><QTH>4783</QTH>"
            "</RECORD>");
        const Plan_Import p = Prepare("coupe.adx");
        QCOMPARE(p.faute, QString());
        QCOMPARE(p.avertissement,
                 QString::fromUtf8("XML illisible à la ligne 1 : Premature end of document."));
        QCOMPARE(p.lignes,
                 QList<QByteArray>{Ligne_De("IK2ABC|MI|NICOL\xD2|4783|12/05/07|12:48|SSB|14 "
                                            "Mhz|||MILANO||LB")});
    }

    void refus_seuls() {
        m->Ecrit_Fichier("refus.adi", "<CALL:6>IK2ABC<EOR>");
        const Plan_Import p = Prepare("refus.adi");
        const QByteArray avant = m->Lit_Log();
        const Bilan_Import b = Execute(m->fichiers, p, "refus.adi");
        QVERIFY(!b.ecrit);
        QCOMPARE(b.message, QString::fromUtf8("Aucun QSO importé : le log n'a pas été modifié.\r\n"
                                              "1 record refusé est dans le fichier "
                                              "F4ABC_VKR_refus.adi : corrigez-le puis importez "
                                              "ce fichier."));
        QCOMPARE(m->Lit_Log(), avant);
    }

    void arret_demande() {
        const Plan_Import p =
            Prepare_Import(m->fichiers, m->ctx.Dossier_Programme, m->ctx.Chemin_Log(),
                           m->Chemin("tcadif.adi"), [](qint64, qint64) { return false; });
        QVERIFY(p.interrompu);
        QVERIFY(p.lignes.isEmpty());
    }
};

QEL_TEST(Test_Plan_Import)
#include "test_plan_import.moc"
