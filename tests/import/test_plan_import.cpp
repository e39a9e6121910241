// The preview's counts, then the write: one rewrite of the log, the first
// names, the file of refusals; and nothing at all when something fails.
#include "commun/registre.h"
#include "import/plan_import.h"
#include "monde_import.h"

#include <QDir>
#include <QTest>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {
// Checks the import without any window: Prepare_Import reads a file and sorts its records into
// states, the ticks and choices change that plan in memory, and Execute_Import writes the result.
// The order is fixed: a plan is built against the log as it stands, then executed against the same
// log, and it is turned down if the log has changed in between. Each test starts from a new folder
// and this one-line log, and compares the bytes written, since both the log and the files of
// refused records must be readable again.
const QByteArray Log_Existant = Ligne_De("I1ABC|TO|GIANNI|0012|01/01/99|08:15|CW|1.8 Mhz|599|579|"
                                         "TORINO|*|PM");

// What the tcadif fixture gives against Log_Existant, its proposals ticked.
QList<QByteArray> Log_Attendu() {
    // The three new lines follow their dates (2000, 2007, 2010) and not their place in the file,
    // where IK2ABC comes first. The log is in Latin-1, hence the single bytes for the accented
    // capitals. IW3BBB has neither name nor confirmation, and its two columns stay blank.
    return {Log_Existant,
            Ligne_De("IZ4AAA|FC|LUCA|2001|01/01/00|00:00|SSB|7.0 Mhz|59|59|FORL\xCC|*|EM"),
            Ligne_De("IK2ABC|MI|MARIO|4783|12/05/07|12:48|SSB|14 Mhz|59|57|MILANO|*|LB"),
            Ligne_De("IW3BBB|PG||5100|20/07/10|10:10|TTY|10 Mhz|599|599|CITT\xC0 DI CASTELLO||UM")};
}

// "numero indicatif etat raison" for each element.
QStringList Etats(const Plan_Import& p) {
    // Puts a whole plan into one comparable list. The tick shows as " [x]", and a record without a
    // reason leaves a trailing blank, as in "1 IK2ABC À importer [x] ".
    QStringList r;
    for (int i = 0; i < p.elements.size(); ++i) {
        const Element_Import& e = p.elements.at(i);
        // The four texts go in through one call of arg(), which fills them in a single pass. With
        // chained calls, a percent sign followed by a digit inside a reason could be taken for a
        // place to fill.
        r.append(QStringLiteral("%1 %2 %3%4 %5")
                     .arg(e.numero)
                     .arg(QString::fromLatin1(e.Colonnes(1, 12)), Texte_Etat(e.etat),
                          e.coche ? QStringLiteral(" [x]") : QString(), p.Raison(i)));
    }
    return r;
}

// Does what the user does by ticking each proposal. Records in other states keep their tick as it
// is.
void Coche_Proposes(Plan_Import& p) {
    for (int i = 0; i < p.elements.size(); ++i)
        if (p.elements.at(i).etat == Etat_Import::Propose)
            p.Coche(i, true);
}

// Writes one ADIF field, its length counted in bytes: Champ("CALL", "IK2ABC") gives
// "<CALL:6>IK2ABC ". The final blank lies outside the counted length, so it is not part of the
// value.
QByteArray Champ(const char* nom, const QByteArray& v) {
    return "<" + QByteArray(nom) + ":" + QByteArray::number(v.size()) + ">" + v + " ";
}

// Notes the name of each file rewritten, then lets the real rewrite happen, so that one run gives
// both the order of the writes and their contents.
class Fichiers_Comptes final : public Fichiers_Texte {
public:
    QStringList reecrits;
    Resultat Reecrit(const QString& cible, const QString& temporaire,
                     const QList<QByteArray>& lignes) override {
        // Keeps what follows the last slash, since the folder changes with the test. The name is
        // noted before the write, so a failed attempt would be listed too.
        reecrits.append(cible.section(QLatin1Char('/'), -1));
        return Fichiers_Texte::Reecrit(cible, temporaire, lignes);
    }
};
} // namespace

// Prepare() stands for the preview and Execute() for the "Importer" button, with the plan passed
// by hand between them. A test can thus change the plan, the log or the file layer at the exact
// point that interests it.
class Test_Plan_Import : public QObject {
    Q_OBJECT
    std::unique_ptr<Monde> m;

    // Reads through the test's own file layer. The plan belongs to the caller, which may change
    // its ticks and choices before executing it.
    Plan_Import Prepare(const QString& nom) {
        return Prepare_Import(m->fichiers, m->ctx.Dossier_Programme, m->ctx.Chemin_Log(),
                              m->Chemin(nom));
    }
    // The file layer is a parameter, so a test can pass the one that counts the rewrites or the
    // one that simulates a failure. The name given in nom appears in the heading of the files of
    // refusals and duplicates.
    Bilan_Import Execute(Fichiers_Texte& f, const Plan_Import& p, const QString& nom) {
        return Execute_Import(f, m->ctx.Dossier_Programme, m->ctx.Chemin_Log(),
                              m->ctx.Indicatif_Station, nom, p);
    }

private slots:
    // Each test function and each data row gets a new world, which replaces and destroys the one
    // before; no cleanup is needed.
    void init() {
        m = std::make_unique<Monde>();
        Prepare_Monde(*m, {Log_Existant});
        m->Ecrit_Fichier("tcadif.adi", Fixture_ADIF("tcadif.adi"));
        m->Ecrit_Fichier("adif_parser_ts.adi", Fixture_ADIF("adif_parser_ts.adi"));
    }

    void apercu_d_un_fichier_mixte_data() {
        QTest::addColumn<QString>("fichier");
        // Both files hold the same seven contacts written by different programs, so one set of
        // expected results serves for the two.
        QTest::newRow("tcadif") << "tcadif.adi";
        QTest::newRow("adif-parser-ts") << "adif_parser_ts.adi";
    }
    void apercu_d_un_fichier_mixte() {
        QFETCH(QString, fichier);
        const QByteArray log_avant = m->Lit_Log();
        const Plan_Import p = Prepare(fichier);
        QCOMPARE(p.faute, QString());
        QCOMPARE(p.lus, 7);
        QCOMPARE(p.sans_mairie, 0);
        // One ticked, two proposed, two duplicates and two refused: the seven records read, each
        // counted once.
        QCOMPARE(p.Coches(), 1);
        QCOMPARE(p.Compte(Etat_Import::Propose), 2);
        QCOMPARE(p.Doublons(), 2);
        QCOMPARE(p.Refuses(), 2);
        // Record 2 is a duplicate of the log, while record 6 is a duplicate of record 1 of the
        // same file, and its reason says so. The band of record 5 is quoted as it was read, which
        // is why the case of its letter depends on the file.
        QCOMPARE(Etats(p),
                 (QStringList{
                     QString::fromUtf8("1 IK2ABC À importer [x] "),
                     QString::fromUtf8("2 I1XYZ Doublon 0012 Mairie deja contactée le 01/01/99"),
                     QString::fromUtf8("3 IZ4AAA Proposé référence proposée d'après le nom : "
                                       "cochez-la si c'est bien un contact de mairie"),
                     QString::fromUtf8("4 IW3BBB Proposé référence proposée d'après le nom : "
                                       "cochez-la si c'est bien un contact de mairie"),
                     QString::fromUtf8("5 IT9FFF À corriger bande \"60%1\" hors de la liste du "
                                       "diplôme (12 bandes, de 160m à 70cm)")
                         .arg(fichier == "tcadif.adi" ? "M" : "m"),
                     QString::fromUtf8("6 IK8JJJ Doublon 4783 Mairie deja contactée le 12/05/07 "
                                       "(record 1 de ce fichier)"),
                     QString::fromUtf8("7 IS0GGG À corriger mode \"OLIVIA/OLIVIA 8/250\" trop "
                                       "long pour la colonne Mode (3 caractères maxi)")}));
        // Nothing is written before "Importer".
        QCOMPARE(m->Lit_Log(), log_avant);
        // The full list of the folder shows that preparing a plan creates no file, not even a
        // temporary one.
        QCOMPARE(m->Fichiers_Presents(),
                 (QStringList{"F4ABC_VKR.log", "Liste_Mairie.txt", "Liste_Prenom.txt",
                              "adif_parser_ts.adi", "tcadif.adi"}));
    }

    void import_en_une_reecriture() {
        Fichiers_Comptes f;
        Plan_Import p = Prepare("tcadif.adi");
        Coche_Proposes(p);
        const Bilan_Import b = Execute(f, p, "tcadif.adi");
        QVERIFY(b.ecrit);
        QCOMPARE(b.message,
                 QString::fromUtf8("3 QSO importés dans le log F4ABC_VKR.log.\r\n"
                                   "2 doublons n'ont pas été importés : ils sont dans le fichier "
                                   "F4ABC_VKR_doublons.adi.\r\n"
                                   "2 records refusés sont dans le fichier F4ABC_VKR_refus.adi : "
                                   "corrigez-les puis importez ce fichier.\r\n"
                                   "Dossier : ") +
                     QDir::toNativeSeparators(m->ctx.Dossier_Programme));
        QCOMPARE(Decoupe_Lignes(m->Lit_Log()), Log_Attendu());
        // The log is written once for the three contacts, and before the rest. This order matters:
        // if the log cannot be written, the name memory and the two ADIF files are not touched, as
        // echec_de_l_ecriture() checks.
        QCOMPARE(f.reecrits, (QStringList{"F4ABC_VKR.log", "Liste_Prenom.txt",
                                          "F4ABC_VKR_doublons.adi", "F4ABC_VKR_refus.adi"}));
        // A record without NAME leaves the name memory alone.
        QCOMPARE(m->Lit_Fichier("Liste_Prenom.txt"),
                 QByteArray("IK2ABC          MARIO\r\nIZ4AAA          LUCA\r\n"));
        // The temporary files used for the rewrites must be gone once they are over.
        QVERIFY(!m->Fichiers_Presents().contains("Temporaire6.txt"));
        QVERIFY(!m->Fichiers_Presents().contains("Temporaire_Import.txt"));
    }

    // A proposal left unticked goes nowhere: the user said it is no town hall.
    void propose_non_coche_n_est_pas_importe() {
        const Plan_Import p = Prepare("tcadif.adi");
        QVERIFY(Execute(m->fichiers, p, "tcadif.adi").ecrit);
        const QList<QByteArray> log = Decoupe_Lignes(m->Lit_Log());
        // The line already there plus IK2ABC, the one record ticked by the plan itself.
        QCOMPARE(log.size(), 2);
        QVERIFY(log.at(1).startsWith("IK2ABC"));
        // A proposal left out is neither a refusal to correct nor a duplicate, so it must appear
        // in neither file.
        QVERIFY(!m->Lit_Fichier("F4ABC_VKR_refus.adi").contains("IZ4AAA"));
        QVERIFY(!m->Lit_Fichier("F4ABC_VKR_doublons.adi").contains("IZ4AAA"));
    }

    // The refused records come back as read, after their reason, and read again.
    void fichier_des_refus() {
        const Plan_Import p = Prepare("adif_parser_ts.adi");
        QVERIFY(Execute(m->fichiers, p, "adif_parser_ts.adi").ecrit);
        const QByteArray refus = m->Lit_Fichier("F4ABC_VKR_refus.adi");
        // The reason on screen has accents, the one in the file does not ("diplome", "160m a
        // 70cm"). The file's contents are printed if the comparison fails.
        QVERIFY2(refus.startsWith("Records refuses a l'import de adif_parser_ts.adi : corrigez-les "
                                  "puis importez ce fichier.\r\n<adif_ver:5>3.1.4 "
                                  "<programid:7>QEL_VKR\r\n<eoh>\r\n\r\n"
                                  "Record 5 : bande \"60m\" hors de la liste du diplome (12 "
                                  "bandes, de 160m a 70cm)\r\n<call:6>IT9FFF\n"),
                 refus.constData());
        QVERIFY(refus.contains("Record 7 : mode \"OLIVIA/OLIVIA 8/250\" trop long pour la "
                               "colonne Mode (3 caracteres maxi)\r\n<call:6>IS0GGG\n"));
        // The fields keep the case, order and line breaks of the source; nothing is rewritten in a
        // house style.
        QVERIFY(refus.endsWith("<submode:12>OLIVIA 8/250\n<rst_rcvd:2>59\n<rst_sent:2>59\n"
                               "<qth:4>4600\n<eor>\r\n"));
        // Plain printable ASCII and line ends: the file then reads the same in whatever encoding
        // an editor picks.
        for (const char c : refus)
            QVERIFY(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F));
        // The user corrects this file and imports it again, so the reader must skip the heading
        // and the reasons between records: 2 records come back, the last one with its 9 fields.
        const Lecture_ADIF l = Lit_ADIF(refus);
        QCOMPARE(l.records.size(), 2);
        QCOMPARE(l.records.at(1).Valeur("CALL"), QByteArrayView("IS0GGG"));
        QCOMPARE(l.records.at(1).champs.size(), 9);
    }

    // Every duplicate left out is in its own file, as read.
    void fichier_des_doublons() {
        // This file has both kinds of duplicate: record 2 against the log, and record 6 against
        // record 1 of the file. Each keeps its own reason.
        const Plan_Import p = Prepare("adif_parser_ts.adi");
        QVERIFY(Execute(m->fichiers, p, "adif_parser_ts.adi").ecrit);
        const QByteArray d = m->Lit_Fichier("F4ABC_VKR_doublons.adi");
        QVERIFY2(
            d.startsWith("Doublons laisses a l'import de adif_parser_ts.adi : ces mairies sont "
                         "deja dans le log.\r\n<adif_ver:5>3.1.4 <programid:7>QEL_VKR\r\n"
                         "<eoh>\r\n\r\nRecord 2 : 0012 Mairie deja contactee le "
                         "01/01/99\r\n<call:5>I1XYZ\n"),
            d.constData());
        QVERIFY(d.contains("Record 6 : 4783 Mairie deja contactee le 12/05/07 (record 1 de ce "
                           "fichier)\r\n<call:6>IK8JJJ\n"));
        // Read again, the file gives the two records back with their fields, so a duplicate left
        // out can still be recovered.
        const Lecture_ADIF l = Lit_ADIF(d);
        QCOMPARE(l.records.size(), 2);
        QCOMPARE(l.records.at(0).Valeur("QTH"), QByteArrayView("0012"));
    }

    // A duplicate that carries a confirmation the log lacks is offered, and
    // what it would replace is kept.
    void doublon_qui_confirme_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("etat");
        QTest::addColumn<bool>("coche");
        QTest::addColumn<QList<QByteArray>>("log_apres");
        // The line in the log for town hall 4783, without the star of a received confirmation. The
        // four cases differ in what they bring to it.
        const QByteArray sans_qsl = Ligne_De("IK2ABC|MI||4783|12/05/23|12:48|SSB|14 "
                                             "Mhz|59|59|MILANO||LB");
        // 13:08 against 12:48, same call, band and mode: taken for the same contact. The log keeps
        // its own time and reports and gains the star. Nothing is lost, so the record is ticked
        // from the start. The call in small letters also checks that case does not count.
        QTest::newRow("meme QSO, 20 minutes plus tard")
            << Champ("CALL", "ik2abc") + Champ("QSO_DATE", "20230512") + Champ("TIME_ON", "1308") +
                   Champ("BAND", "20m") + Champ("MODE", "SSB") + Champ("QTH", "4783") +
                   Champ("QSL_RCVD", "Y")
            << QString::fromUtf8("QSL à reporter") << true
            << QList<QByteArray>{Log_Existant, Ligne_De("IK2ABC|MI||4783|12/05/23|12:48|SSB|14 "
                                                        "Mhz|59|59|MILANO|*|LB")};
        // Another contact, but a confirmed one for a town hall the log holds without confirmation.
        // The whole line would be replaced, reports included, so this is offered without a tick.
        QTest::newRow("autre QSO de la mairie, confirme")
            << Champ("CALL", "IK2XYZ") + Champ("QSO_DATE", "20030101") + Champ("TIME_ON", "0800") +
                   Champ("BAND", "40m") + Champ("MODE", "CW") + Champ("QTH", "4783") +
                   Champ("QSL_RCVD", "Y")
            << QString::fromUtf8("À remplacer") << false
            << QList<QByteArray>{Log_Existant, Ligne_De("IK2XYZ|MI||4783|01/01/03|08:00|CW|7.0 "
                                                        "Mhz|||MILANO|*|LB")};
        // With 40 minutes between the two times the contacts are no longer taken for the same one:
        // the tolerance lies between the 20 minutes of the first case and this. The line is then
        // replaced rather than completed, and shows 13:28.
        QTest::newRow("meme QSO, 40 minutes plus tard")
            << Champ("CALL", "IK2ABC") + Champ("QSO_DATE", "20230512") + Champ("TIME_ON", "1328") +
                   Champ("BAND", "20m") + Champ("MODE", "SSB") + Champ("QTH", "4783") +
                   Champ("QSL_RCVD", "Y")
            << QString::fromUtf8("À remplacer") << false
            << QList<QByteArray>{Log_Existant, Ligne_De("IK2ABC|MI||4783|12/05/23|13:28|SSB|14 "
                                                        "Mhz|||MILANO|*|LB")};
        // The same record as in the second case without its confirmation: it brings nothing the
        // log lacks and stays a plain duplicate.
        QTest::newRow("non confirme")
            << Champ("CALL", "IK2XYZ") + Champ("QSO_DATE", "20030101") + Champ("TIME_ON", "0800") +
                   Champ("BAND", "40m") + Champ("MODE", "CW") + Champ("QTH", "4783")
            << QStringLiteral("Doublon") << false << QList<QByteArray>{Log_Existant, sans_qsl};
    }
    void doublon_qui_confirme() {
        QFETCH(QByteArray, record);
        QFETCH(QString, etat);
        QFETCH(bool, coche);
        QFETCH(QList<QByteArray>, log_apres);
        const QByteArray sans_qsl = Ligne_De("IK2ABC|MI||4783|12/05/23|12:48|SSB|14 "
                                             "Mhz|59|59|MILANO||LB");
        // Replaces the log written by init(), so that town hall 4783 is there before the plan is
        // made.
        m->Ecrit_Log({Log_Existant, sans_qsl});
        m->Ecrit_Fichier("confirme.adi", record + "<EOR>\r\n");
        Plan_Import p = Prepare("confirme.adi");
        QCOMPARE(p.elements.size(), 1);
        QCOMPARE(Texte_Etat(p.elements.at(0).etat), etat);
        QCOMPARE(p.elements.at(0).coche, coche);
        // Ticking works for the two states that can be imported and has no effect on a plain
        // duplicate, so a tick cannot bring a second line for a town hall into the log.
        p.Coche(0, true);
        QCOMPARE(p.elements.at(0).coche, etat != QLatin1String("Doublon"));
        const Bilan_Import b = Execute(m->fichiers, p, "confirme.adi");
        QCOMPARE(b.ecrit, etat != QLatin1String("Doublon"));
        QCOMPARE(Decoupe_Lignes(m->Lit_Log()), log_apres);
        if (etat == QString::fromUtf8("QSL à reporter")) {
            QVERIFY(b.message.startsWith(
                QString::fromUtf8("1 QSL reçue reportée sur un QSO du log F4ABC_VKR.log.")));
            // Adding the star takes no line out of the log and leaves no record aside, so there is
            // nothing to keep.
            QVERIFY(!m->Fichiers_Presents().contains("F4ABC_VKR_doublons.adi"));
        } else {
            // The line replaced, or the record left out, is kept in the file of duplicates.
            const Lecture_ADIF d = Lit_ADIF(m->Lit_Fichier("F4ABC_VKR_doublons.adi"));
            QCOMPARE(d.records.size(), 1);
            // For a plain duplicate the record kept is the one left out, IK2XYZ. For a replacement
            // it is the old line of the log, IK2ABC, turned into an ADIF record so that it can be
            // imported back.
            QCOMPARE(d.records.at(0).Valeur("CALL").toByteArray().toUpper(),
                     QByteArray(etat == QLatin1String("Doublon") ? "IK2XYZ" : "IK2ABC"));
            QCOMPARE(d.records.at(0).Valeur("QTH"), QByteArrayView("4783"));
        }
    }

    // A town hall of a reference shorter than four characters, found by its
    // name, is the log's own town hall: its column is padded there.
    void reference_courte_deja_au_log() {
        // The reference 78 sits in a column four characters wide. Compared without care for the
        // padding, it would differ from the 78 found through the name, and the town hall would be
        // taken for a new one.
        m->Ecrit_Log({Log_Existant, Ligne_De("IK1AAA|TO||78|01/02/20|10:00|SSB|14 Mhz|59|59|BORGO "
                                             "CORTO||PM")});
        m->Ecrit_Fichier("court.adi", Champ("CALL", "IK1BBB") + Champ("QSO_DATE", "20210101") +
                                          Champ("TIME_ON", "1000") + Champ("BAND", "20m") +
                                          Champ("MODE", "SSB") + Champ("QTH", "Borgo Corto") +
                                          "<EOR>\r\n");
        Plan_Import p = Prepare("court.adi");
        QCOMPARE(Etats(p), QStringList{QString::fromUtf8("1 IK1BBB Doublon 78 Mairie deja "
                                                         "contactée le 01/02/20")});
        // The tick is ignored on a duplicate, so the execution that follows has nothing to write.
        p.Coche(0, true);
        const QByteArray avant = m->Lit_Log();
        QVERIFY(!Execute(m->fichiers, p, "court.adi").ecrit);
        QCOMPARE(m->Lit_Log(), avant);
    }

    // Of two records of one town hall, the one that keeps most is imported.
    void doublons_dans_le_fichier_meme() {
        m->Ecrit_Fichier("double.adi",
                         "<CALL:5>IK2AA<QSO_DATE:8>20070513<TIME_ON:4>1248<BAND:3>20m<MODE:2>CW"
                         "<QTH:4>3100<EOR>\n"
                         "<CALL:5>IK2BB<QSO_DATE:8>20070512<TIME_ON:4>1248<BAND:3>20m<MODE:2>CW"
                         "<QTH:4>3100<QSL_RCVD:1>Y<EOR>\n"
                         "<CALL:5>IK2CC<QSO_DATE:8>20070514<TIME_ON:4>1248<BAND:3>20m<MODE:2>CW"
                         "<QTH:7>Firenze<QSL_RCVD:1>Y<EOR>\n");
        // Record 2 wins over record 1, which has no confirmation, and over record 3, which is
        // later and names its town hall without a reference. The state of record 1 depends on a
        // record that follows it, so the states can be settled only once the file has been read to
        // the end.
        const Plan_Import p = Prepare("double.adi");
        QCOMPARE(Etats(p),
                 (QStringList{QString::fromUtf8("1 IK2AA Doublon 3100 Mairie deja contactée le "
                                                "12/05/07 (record 2 de ce fichier)"),
                              QString::fromUtf8("2 IK2BB À importer [x] "),
                              QString::fromUtf8("3 IK2CC Doublon 3100 Mairie deja contactée le "
                                                "12/05/07 (record 2 de ce fichier)")}));
    }

    // A choice made in the preview settles the town hall, and duplicates follow it.
    void choix_d_une_mairie() {
        m->Ecrit_Fichier("choix.adi",
                         Champ("CALL", "IK1AA") + Champ("QSO_DATE", "20070513") +
                             Champ("TIME_ON", "1248") + Champ("BAND", "20m") + Champ("MODE", "CW") +
                             Champ("QTH", "San Giorgio") + "<EOR>\n" + Champ("CALL", "IK1BB") +
                             Champ("QSO_DATE", "20070514") + Champ("TIME_ON", "1248") +
                             Champ("BAND", "20m") + Champ("MODE", "CW") + Champ("SIG", "VKR") +
                             Champ("SIG_INFO", "3044") + Champ("QTH", "Assisi") + "<EOR>\n");
        // Two ways to need a choice: a name shared by two town halls, and a reference that
        // disagrees with the name in QTH.
        Plan_Import p = Prepare("choix.adi");
        QCOMPARE(Etats(p),
                 (QStringList{QString::fromUtf8("1 IK1AA À choisir le nom désigne 2 mairies de la "
                                                "liste : choisissez la bonne"),
                              QString::fromUtf8("2 IK1BB À choisir SIG_INFO 3044 = COMO, mais QTH "
                                                "= Assisi : choisissez la mairie")}));
        QCOMPARE(p.Coches(), 0);
        // A record waiting for a choice counts as refused. If it were left like this, it would go
        // to the file of refusals.
        QCOMPARE(p.Refuses(), 2);
        // A reference outside the candidates of the record changes nothing, so the record is still
        // waiting.
        p.Choisit(0, "9999"); // not a candidate
        QCOMPARE(p.elements.at(0).etat, Etat_Import::A_Choisir);
        p.Choisit(0, "5001");
        p.Choisit(1, "3045");
        // Choosing also ticks the record; no separate call to Coche() is needed.
        QCOMPARE(p.Coches(), 2);
        QCOMPARE(p.Nom_Mairie(1), QStringLiteral("ASSISI"));
        QVERIFY(Execute(m->fichiers, p, "choix.adi").ecrit);
        const QList<QByteArray> log = Decoupe_Lignes(m->Lit_Log());
        // The first line is the one that was already in the log. The province, name and region
        // written are those of the town hall chosen: PD for 5001, PG for 3045.
        QCOMPARE(log.mid(1),
                 (QList<QByteArray>{
                     Ligne_De("IK1AA|PD||5001|13/05/07|12:48|CW|14 Mhz|||SAN GIORGIO||VA"),
                     Ligne_De("IK1BB|PG||3045|14/05/07|12:48|CW|14 Mhz|||ASSISI||UM")}));
        // With both choices made no record is refused, and the file is not created empty.
        QVERIFY(!m->Fichiers_Presents().contains("F4ABC_VKR_refus.adi"));
    }

    // A town hall chosen that the log already holds is a duplicate, not ticked.
    void choix_d_une_mairie_deja_au_log() {
        m->Ecrit_Fichier("choix.adi", Champ("CALL", "IK1AA") + Champ("QSO_DATE", "20070513") +
                                          Champ("TIME_ON", "1248") + Champ("BAND", "20m") +
                                          Champ("MODE", "CW") + Champ("QTH", "Torino") +
                                          Champ("SIG", "VKR") + Champ("SIG_INFO", "4783") +
                                          "<EOR>\n");
        Plan_Import p = Prepare("choix.adi");
        // The name says Torino, the reference says 4783, which is Milano, so both are candidates
        // and the plan does not decide.
        QCOMPARE(p.elements.at(0).etat, Etat_Import::A_Choisir);
        p.Choisit(0, "0012");
        // 0012 is the town hall of the line already in the log. Duplicates are therefore searched
        // again after a choice, and the tick a choice would bring is not given.
        QCOMPARE(p.elements.at(0).etat, Etat_Import::Doublon);
        QCOMPARE(p.Coches(), 0);
        const QByteArray avant = m->Lit_Log();
        QVERIFY(!Execute(m->fichiers, p, "choix.adi").ecrit);
        QCOMPARE(m->Lit_Log(), avant);
    }

    // A general log: the contacts with no town hall are neither refused nor
    // written anywhere; names are proposed, references imported.
    void journal_general() {
        QByteArray f = "Journal general\r\n<EOH>\r\n";
        // 380 contacts with a place but no reference and no town hall of the list. They must be
        // set aside before the checks on their fields, or they would fill the file of refusals.
        for (int i = 0; i < 380; ++i)
            f += Champ("CALL", "DL" + QByteArray::number(i) + "ABC") +
                 Champ("QSO_DATE", "20230101") + Champ("TIME_ON", "1200") + Champ("BAND", "20m") +
                 Champ("MODE", "FT8") + Champ("NAME", "Hans Peter Maximilian") +
                 Champ("QTH", i % 2 ? "Urbana" : "Berlin") + "<EOR>\r\n";
        const QList<QByteArray> noms{"Torino", "Bari", "Palermo", "Aosta", "Ancona"};
        // The first 31 carry a reference, from 8000 to 8030. The last 5, from i = 31 to 35, take
        // the names 0 to 4 of the list and have no reference.
        for (int i = 0; i < 36; ++i)
            f += Champ("CALL", "IK" + QByteArray::number(i) + "AB") +
                 Champ("QSO_DATE", "20230102") + Champ("TIME_ON", "1200") + Champ("BAND", "40m") +
                 Champ("MODE", "SSB") +
                 (i < 31 ? Champ("SIG", "VKR") + Champ("SIG_INFO", QByteArray::number(8000 + i)) +
                               Champ("STATE", "RM")
                         : Champ("QTH", noms.at(i - 31))) +
                 "<EOR>\r\n";
        // These have a usable reference, 7100 to 7104, but a band that the award does not list:
        // real refusals, to be told from the contacts without a town hall.
        for (int i = 0; i < 5; ++i)
            f += Champ("CALL", "IZ" + QByteArray::number(i) + "AB") +
                 Champ("QSO_DATE", "20230103") + Champ("TIME_ON", "1200") + Champ("BAND", "60m") +
                 Champ("MODE", "SSB") + Champ("QTH", QByteArray::number(7100 + i)) + "<EOR>\r\n";
        m->Ecrit_Fichier("general.adi", f);
        const Plan_Import p = Prepare("general.adi");
        // 380 + 36 + 5 = 421 records read. Without the 380, 41 are left for the plan, and they
        // split into 31 ticked, 4 proposed, 1 duplicate and 5 refused.
        QCOMPARE(p.lus, 421);
        QCOMPARE(p.sans_mairie, 380);
        QCOMPARE(p.elements.size(), 41);
        QCOMPARE(p.Coches(), 31);
        QCOMPARE(p.Compte(Etat_Import::Propose), 4); // Torino is in the log
        QCOMPARE(p.Doublons(), 1);
        QCOMPARE(p.Refuses(), 5);
        const Bilan_Import b = Execute(m->fichiers, p, "general.adi");
        QVERIFY(b.message.contains(QString::fromUtf8("380 contacts sans Mairie ignorés.")));
        const QByteArray refus = m->Lit_Fichier("F4ABC_VKR_refus.adi");
        // The five contacts on the wrong band and nothing else; the foreign contacts are counted
        // in the message but kept in no file.
        QCOMPARE(Lit_ADIF(refus).records.size(), 5);
        QVERIFY(!refus.contains("DL1ABC"));
    }

    // An .adx import keeps its refusals in .adx: read again, each gives the
    // same reason, accents and all.
    void refus_d_un_adx_relus() {
        // Three causes of refusal: a name with a letter outside Latin-1, a band not in the list,
        // and a name shared by two town halls. The COMMENT of the second record holds escaped
        // signs and a double hyphen, which have to be written back as valid XML.
        const QByteArray adx =
            QString::fromUtf8(
                "<?xml version=\"1.0\" "
                "encoding=\"UTF-8\"?>\n<ADX><HEADER><ADIF_VER>3.1.4</ADIF_VER>"
                "</HEADER><RECORDS>"
                "<RECORD><CALL>IK2ABC</CALL><NAME>Łukasz</NAME><QSO_DATE>20070512</QSO_DATE>"
                "<TIME_ON>1248</TIME_ON><BAND>20m</BAND><MODE>SSB</MODE><QTH>4783</QTH></RECORD>"
                "<RECORD><CALL>IK2XYZ</CALL><QSO_DATE>20070512</QSO_DATE><TIME_ON>1248</TIME_ON>"
                "<BAND>60m</BAND><MODE>SSB</MODE><QTH_INTL>Forlì</QTH_INTL><QTH>Forli</QTH>"
                "<COMMENT>a &lt;b&gt; -- c</COMMENT></RECORD>"
                "<RECORD><CALL>IK2ZZZ</CALL><QSO_DATE>20070512</QSO_DATE><TIME_ON>1248</TIME_ON>"
                "<BAND>20m</BAND><MODE>SSB</MODE><QTH>San Giorgio</QTH></RECORD>"
                "</RECORDS></ADX>\n")
                .toUtf8();
        m->Ecrit_Fichier("etranger.adx", adx);
        const Plan_Import p = Prepare("etranger.adx");
        QCOMPARE(p.Refuses(), 3);
        // No record is ticked, so the log is not written, but the refusals are saved all the same.
        QVERIFY(!Execute(m->fichiers, p, "etranger.adx").ecrit);
        QVERIFY(!m->Fichiers_Presents().contains("F4ABC_VKR_refus.adi"));
        const QByteArray refus = m->Lit_Fichier("F4ABC_VKR_refus.adx");
        m->Ecrit_Fichier("relu.adx", refus);
        const Plan_Import relu = Prepare("relu.adx");
        QCOMPARE(relu.faute, QString());
        // The records keep their order, so even their numbers agree between the two readings.
        QCOMPARE(Etats(relu), Etats(p));
        // In .adx the reason is an XML comment, which a reader passes over: the second reading
        // finds the same three records and no extra text.
        QVERIFY(refus.contains("<!-- Record 1 : NAME contient "));
    }

    // A name the system cannot decode (Latin-1 bytes) is still the file chosen.
    void nom_de_fichier_hors_utf8() {
        // The single byte E9 is an accented letter in Latin-1 but is not valid UTF-8, the encoding
        // usual for file names on Linux.
        const QByteArray brut = QFile::encodeName(m->ctx.Dossier_Programme) + "/caf\xE9.adi";
        QFile source(m->Chemin("tcadif.adi"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray octets = source.readAll();
        // The file is created through the system calls, which take the raw bytes of the name.
        // Going through QFile would mean a QString first, which is the very conversion under test.
        const int fd = ::open(brut.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, octets.constData(), size_t(octets.size())), ssize_t(octets.size()));
        ::close(fd);
        // The path in the form the program handles, as a decoded QString. Preparing the import
        // must still reach the file from it.
        const QString chemin = m->ctx.Dossier_Programme + QStringLiteral("/") +
                               QFile::decodeName(QByteArray("caf\xE9.adi"));
        const Plan_Import p =
            Prepare_Import(m->fichiers, m->ctx.Dossier_Programme, m->ctx.Chemin_Log(), chemin);
        QCOMPARE(p.faute, QString());
        QCOMPARE(p.lus, 7);
    }

    // A large file of duplicates is planned in less than about twice its size.
    void apercu_d_un_gros_fichier_tient_en_memoire() {
        QByteArray gros;
        for (int i = 0; i < 100000; ++i)
            gros += "<CALL:6>IK2ABC <QSO_DATE:8>20070512 <TIME_ON:4>1248 <BAND:3>20m "
                    "<MODE:3>SSB <QTH:4>4783 <COMMENT:20>un commentaire long <EOR>\r\n";
        m->Ecrit_Fichier("gros.adi", gros);
        // Freed, then trimmed, so that the test's own text does not weigh on the starting measure.
        gros = {};
        malloc_trim(0);
        const auto occupe = [] {
            const struct mallinfo2 i = mallinfo2();
            // Bytes handed out from the heap plus those in separately mapped blocks. This counts
            // what is allocated and not what the process holds, so free memory kept by the
            // allocator does not disturb the result.
            return qint64(i.uordblks + i.hblkhd);
        };
        const qint64 avant = occupe();
        {
            const Plan_Import p = Prepare("gros.adi");
            QCOMPARE(p.lus, 100000);
            QCOMPARE(p.Doublons(), 99999);
            // Measured while the plan is still alive, as its size is the question; the block ends
            // its life just after.
            const qint64 pendant = occupe() - avant;
            // A record takes 127 bytes, so the file is about 12.7 MB and the ceiling 26.6 million
            // bytes. A plan that copied the fields of each record separately would soon pass it.
            QVERIFY2(pendant < 2 * 13'300'000, qPrintable(QString::number(pendant)));
        }
    }

    // Reader faults refuse their record; the reason keeps no "<" in the file.
    void fautes_de_lecture_refusees() {
        // The second record stops at the end of the file without <EOR>. It still counts as read,
        // and is refused rather than dropped, so the user can complete it.
        m->Ecrit_Fichier("casse.adi", "<CALL:6>IK2ABC<QSO_DATE:8>20070512<TIME_ON:4>1248"
                                      "<BAND:3>20m<MODE:3>SSB<QTH:4>4783<EOR>\r\n"
                                      "<CALL:6>IK2XYZ<QSO_DATE:8>20070513<TIME_ON:4>1248"
                                      "<BAND:3>20m<MODE:3>SSB<QTH:4>3100");
        const Plan_Import p = Prepare("casse.adi");
        QCOMPARE(p.lus, 2);
        QCOMPARE(p.Coches(), 1);
        QCOMPARE(p.Refuses(), 1);
        QCOMPARE(p.Raison(1), QStringLiteral("fin du fichier avant <EOR> : record incomplet"));
        QVERIFY(Execute(m->fichiers, p, "casse.adi").ecrit);
        const QByteArray refus = m->Lit_Fichier("F4ABC_VKR_refus.adi");
        // The reason names <EOR>, but in the file it is written [EOR]: a real tag in that text
        // would be read as the end of a record when the file is imported again.
        QVERIFY(refus.contains("Record 2 : fin du fichier avant [EOR] : record incomplet\r\n"
                               "<CALL:6>IK2XYZ"));
        // The missing end tag is added after the last field, so the saved record is complete for
        // the next reading.
        QVERIFY(refus.endsWith("<QTH:4>3100 <eor>\r\n"));
    }

    void echecs_avant_l_apercu_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("faute");
        // Each case stops the preview for the whole file. The text is the one shown to the user,
        // so it is compared in full.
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
        // Taken away after init() has written it. The ADIF file of this case is a good one, so the
        // fault can only come from the list.
        if (cas == "liste")
            QFile::remove(m->Chemin(Nom_Liste_Mairies));
        m->Ecrit_Fichier("vide.adi", "Un en-tete seul\r\n<EOH>\r\n");
        // The literal is cut after 7F because the E that follows is a hexadecimal digit and would
        // join the escape. The size is given to carry the null bytes.
        m->Ecrit_Fichier("binaire.adi", QByteArray("\x7F"
                                                   "ELF\x02\x01\x01\0\0\0<CALL:1>A<EOR>",
                                                   22));
        // The case names the file to read, except for the missing list, which uses the valid
        // fixture.
        const Plan_Import p = Prepare(cas == "liste" ? "tcadif.adi" : cas + ".adi");
        QCOMPARE(p.faute, faute);
        // A plan with a fault holds no element, so there is nothing in it to tick or to execute.
        QVERIFY(p.elements.isEmpty());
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
        // The two failures come at different moments: while the temporary file is being written,
        // or when it should take the place of the log. The plan is made before, so the reading is
        // not concerned.
        m->fichiers.panne_ecriture = panne == 0;
        m->fichiers.panne_renommage = panne == 1;
        const Bilan_Import b = Execute(m->fichiers, p, "tcadif.adi");
        QVERIFY(!b.ecrit);
        QVERIFY2(b.message.startsWith(
                     QString::fromUtf8("Impossible de mettre à jour le fichier F4ABC_VKR.log")),
                 qPrintable(b.message));
        QVERIFY(b.message.endsWith(QString::fromUtf8("Rien n'a été importé.")));
        QCOMPARE(m->Lit_Log(), avant);
        // The name memory is still empty although the plan has names to add, because it is written
        // after the log.
        QCOMPARE(m->Lit_Fichier("Liste_Prenom.txt"), QByteArray());
        // No refusals, no duplicates, and no temporary file left behind by the failed attempt.
        QCOMPARE(m->Fichiers_Presents(),
                 (QStringList{"F4ABC_VKR.log", "Liste_Mairie.txt", "Liste_Prenom.txt",
                              "adif_parser_ts.adi", "tcadif.adi"}));
    }

    void log_change_depuis_l_apercu() {
        const Plan_Import p = Prepare("tcadif.adi");
        // The log gains a line between the preview and the import. Its town hall, 3100, is not one
        // the plan would write, yet the change is enough: states and duplicates were worked out on
        // other contents.
        m->Ecrit_Log({Log_Existant, Ligne_De("IK2ABC|MI||3100|12/05/07|12:48|SSB|14 "
                                             "Mhz|59|59|FIRENZE||TC")});
        const QByteArray avant = m->Lit_Log();
        const Bilan_Import b = Execute(m->fichiers, p, "tcadif.adi");
        // The separate flag lets the caller tell this case from a failed write.
        QVERIFY(b.log_change);
        QVERIFY(!b.ecrit);
        QCOMPARE(m->Lit_Log(), avant);
        QVERIFY(!m->Fichiers_Presents().contains("F4ABC_VKR_refus.adi"));
    }

    // A station whose log file is gone gets one, as the main window would.
    void log_absent() {
        QFile::remove(m->ctx.Chemin_Log());
        Plan_Import p = Prepare("tcadif.adi");
        // Without the log, I1XYZ is no longer the duplicate of a line: it is ticked along with
        // IK2ABC. The duplicate inside the file remains one. The two proposals then bring the new
        // log to 4 lines.
        QCOMPARE(p.Coches(), 2);
        Coche_Proposes(p);
        QVERIFY(Execute(m->fichiers, p, "tcadif.adi").ecrit);
        QCOMPARE(Decoupe_Lignes(m->Lit_Log()).size(), 4);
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
        // A cut document is a warning and not a fault: the plan stays usable for the records that
        // were closed before the cut.
        QCOMPARE(p.faute, QString());
        QCOMPARE(p.avertissement,
                 QString::fromUtf8("XML illisible à la ligne 1 : le fichier s'arrête avant la fin "
                                   "du document"));
        QCOMPARE(p.elements.size(), 1);
        QCOMPARE(p.elements.at(0).etat, Etat_Import::A_Importer);
        // The name arrives in UTF-8 on two bytes and goes to the log in capitals as one Latin-1
        // byte, D2.
        QCOMPARE(QList<QByteArray>{Formate_Ligne_Log(*p.Fiche(0))},
                 QList<QByteArray>{Ligne_De("IK2ABC|MI|NICOL\xD2|4783|12/05/07|12:48|SSB|14 "
                                            "Mhz|||MILANO||LB")});
    }

    void refus_seuls() {
        // The first contact has a town hall but no date, time, band or mode, so it is refused. The
        // second has no town hall, so it is only counted.
        m->Ecrit_Fichier("refus.adi", "<CALL:6>IK2ABC <QTH:4>4783 <EOR>\r\n<CALL:6>DL1ABC <EOR>");
        const Plan_Import p = Prepare("refus.adi");
        QCOMPARE(p.Coches(), 0);
        const QByteArray avant = m->Lit_Log();
        const Bilan_Import b = Execute(m->fichiers, p, "refus.adi");
        QVERIFY(!b.ecrit);
        // One of each, which checks the singular forms of the sentences. The file of refusals is
        // written although the log is left alone.
        QCOMPARE(b.message, QString::fromUtf8("Aucun QSO importé : le log n'a pas été modifié.\r\n"
                                              "1 record refusé est dans le fichier "
                                              "F4ABC_VKR_refus.adi : corrigez-le puis importez "
                                              "ce fichier.\r\n1 contact sans Mairie ignoré.\r\n"
                                              "Dossier : ") +
                                QDir::toNativeSeparators(m->ctx.Dossier_Programme));
        QCOMPARE(m->Lit_Log(), avant);
    }

    void arret_demande() {
        // The last argument is called during the reading, and false asks it to stop. The plan then
        // says it was interrupted and holds no element, so a partial reading cannot be taken for a
        // complete one.
        const Plan_Import p =
            Prepare_Import(m->fichiers, m->ctx.Dossier_Programme, m->ctx.Chemin_Log(),
                           m->Chemin("tcadif.adi"), [](qint64, qint64) { return false; });
        QVERIFY(p.interrompu);
        QVERIFY(p.elements.isEmpty());
    }
};

// The class is declared in this source file, so the moc code included after this line has to come
// below its definition.
QEL_TEST(Test_Plan_Import)
#include "test_plan_import.moc"
