/*
 * Gives saved answers of two callbook services to the readers and checks what they make of them:
 * the nature of the answer, the session key, the record and its one-line form. A slot ending in
 * _data fills a table, and the slot of the same name without the suffix runs once per row. Further
 * slots take damaged XML, an error text outside the usual cases, callsigns with prefixes or
 * suffixes, and the login address. The class holds no data of its own, so no slot depends on
 * another having run.
 */
#include "commun/registre.h"
#include "donnees_annuaire.h"
#include "online/annuaire.h"
#include "online/reponses_annuaire.h"

#include <QTest>
#include <QUrlQuery>

using Nature = Reponse_Annuaire::Nature;
// Both types travel through QVariant as columns of the data tables, so the meta-type system has to
// know them. The macro specialises one of Qt's templates, so it must stay outside any namespace.
Q_DECLARE_METATYPE(Nature)
Q_DECLARE_METATYPE(Service_Annuaire)

class Test_Reponses : public QObject {
    Q_OBJECT
private slots:
    // Values in a row are matched to the columns by position, and their types are checked only at
    // run time. A new column therefore needs a value at the same place in each row. The empty
    // strings are expected results too: without a record, the callsign, first name and line must
    // come back empty.
    void reponses_enregistrees_data() {
        QTest::addColumn<Service_Annuaire>("service");
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("demande");
        QTest::addColumn<Nature>("nature");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("indicatif");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("ligne");
        const auto Q = Service_Annuaire::QRZ;
        const auto H = Service_Annuaire::HamQTH;
        const QString fiche_qrz =
            QString::fromUtf8("Giovanni Maria Battista Rossi · Milano · JN45nl · Italy");
        QTest::newRow("QRZ session") << Q << "qrz_session.xml"
                                     << "" << Nature::Session << "cle1"
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("QRZ fiche") << Q << "qrz_fiche.xml"
                                   << "IK2ABC" << Nature::Trouve << "cle1"
                                   << "IK2ABC"
                                   << "Giovanni Maria Battista" << fiche_qrz;
        QTest::newRow("QRZ alias par xref") << Q << "qrz_alias.xml"
                                            << "IK2OLD" << Nature::Alias << "cle1"
                                            << "IK2ABC"
                                            << "Giovanni Maria Battista" << fiche_qrz;
        // The file is the one used for the plain record row, and only the callsign asked for
        // differs. IK2OLD against a record for IK2ABC turns Trouve into Alias, and the record is
        // still returned whole.
        QTest::newRow("QRZ fiche d'un autre indicatif") << Q << "qrz_fiche.xml"
                                                        << "IK2OLD" << Nature::Alias << "cle1"
                                                        << "IK2ABC"
                                                        << "Giovanni Maria Battista" << fiche_qrz;
        // An unknown callsign does not end the session: the key is still expected here, while the
        // refusal and expired-key rows expect none.
        QTest::newRow("QRZ absent") << Q << "qrz_absent.xml"
                                    << "IK2ZZZ" << Nature::Absent << "cle1"
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("QRZ refus") << Q << "qrz_refus.xml"
                                   << "" << Nature::Refus << ""
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("QRZ cle expiree") << Q << "qrz_expiree.xml"
                                         << "IK2ABC" << Nature::Cle_Expiree << ""
                                         << ""
                                         << ""
                                         << "";
        QTest::newRow("HamQTH session") << H << "hamqth_session.xml"
                                        << "" << Nature::Session << "cle1"
                                        << ""
                                        << ""
                                        << "";
        // The first name and the line do not use the same text: Gianni is the first name, while
        // the line says Giovanni Rossi. No key is expected with a HamQTH record, unlike a QRZ one.
        QTest::newRow("HamQTH fiche")
            << H << "hamqth_fiche.xml"
            << "IK2ABC" << Nature::Trouve << ""
            << "IK2ABC"
            << "Gianni" << QString::fromUtf8("Giovanni Rossi · Milano · jn45nl · Italy");
        QTest::newRow("HamQTH fiche d'un autre indicatif")
            << H << "hamqth_fiche.xml"
            << "IK2OLD" << Nature::Alias << ""
            << "IK2ABC"
            << "Gianni" << QString::fromUtf8("Giovanni Rossi · Milano · jn45nl · Italy");
        QTest::newRow("HamQTH absent") << H << "hamqth_absent.xml"
                                       << "IK2ZZZ" << Nature::Absent << ""
                                       << ""
                                       << ""
                                       << "";
        QTest::newRow("HamQTH refus") << H << "hamqth_refus.xml"
                                      << "" << Nature::Refus << ""
                                      << ""
                                      << ""
                                      << "";
        QTest::newRow("HamQTH cle expiree") << H << "hamqth_expiree.xml"
                                            << "IK2ABC" << Nature::Cle_Expiree << ""
                                            << ""
                                            << ""
                                            << "";
        // One service's answer is garbage to the other.
        QTest::newRow("HamQTH lu comme QRZ") << Q << "hamqth_fiche.xml"
                                             << "IK2ABC" << Nature::Illisible << ""
                                             << ""
                                             << ""
                                             << "";
        QTest::newRow("page web") << Q << "brouille.txt"
                                  << "IK2ABC" << Nature::Illisible << ""
                                  << ""
                                  << ""
                                  << "";
        QTest::newRow("page web HamQTH") << H << "brouille.txt"
                                         << "IK2ABC" << Nature::Illisible << ""
                                         << ""
                                         << ""
                                         << "";
    }
    // QTEST leaves the slot at the first mismatch, so a wrong nature is reported before the fields
    // that follow from it. Ligne_Fiche also runs on the empty record of a refusal, and must then
    // return an empty string.
    void reponses_enregistrees() {
        QFETCH(Service_Annuaire, service);
        QFETCH(QString, fichier);
        QFETCH(QString, demande);
        const Reponse_Annuaire r = Lit_Reponse(service, Donnee_Annuaire(fichier), demande);
        QTEST(r.nature, "nature");
        QTEST(r.cle, "cle");
        QTEST(r.fiche.indicatif, "indicatif");
        QTEST(r.fiche.prenom, "prenom");
        QTEST(Ligne_Fiche(r.fiche), "ligne");
    }

    void reponses_abimees_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("vide") << QByteArray();
        // left(200) returns the whole array when it is shorter, so the file must stay longer than
        // 200 bytes for this row to hold a cut document.
        QTest::newRow("coupee") << Donnee_Annuaire("qrz_fiche.xml").left(200);
        QTest::newRow("racine sans rien") << QByteArray("<QRZDatabase version=\"1.34\"/>");
        // The length is given because the data starts with a zero byte: without it the array would
        // end there and repeat the empty row. Three escaped bytes and seven characters make 10.
        QTest::newRow("octets au hasard") << QByteArray("\x00\xff\xfe<<>>&&;", 10);
        QTest::newRow("autre racine") << QByteArray("<Session><Key>x</Key></Session>");
    }
    void reponses_abimees() {
        QFETCH(QByteArray, xml);
        QCOMPARE(Lit_Reponse_QRZ(xml, QStringLiteral("IK2ABC")).nature, Nature::Illisible);
    }

    void message_inconnu_du_service() {
        // Said in the service's words, neither a refusal nor a record.
        const Reponse_Annuaire r = Lit_Reponse_QRZ("<QRZDatabase><Session><Error>Your subscription "
                                                   "has ended</Error></Session></QRZDatabase>");
        QCOMPARE(r.nature, Nature::Erreur);
        QCOMPARE(r.message, QStringLiteral("Your subscription has ended"));
    }

    // Lower case is raised and whatever surrounds the callsign is dropped. The part to keep is the
    // first in IK2ABC/P, the last in F/IK2ABC and the middle one in HB9/IK2ABC/M, so position
    // alone cannot pick it.
    void indicatif_de_base_data() {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("base");
        QTest::newRow("simple") << "ik2abc"
                                << "IK2ABC";
        QTest::newRow("portable") << "IK2ABC/P"
                                  << "IK2ABC";
        QTest::newRow("prefixe") << "F/IK2ABC"
                                 << "IK2ABC";
        QTest::newRow("les deux") << "HB9/IK2ABC/M"
                                  << "IK2ABC";
        QTest::newRow("barre seule") << "/"
                                     << "";
    }
    void indicatif_de_base() {
        QFETCH(QString, tape);
        QTEST(Indicatif_De_Base(tape), "base");
    }

    void mot_de_passe_transmis_tel_quel_data() {
        QTest::addColumn<Service_Annuaire>("service");
        QTest::addColumn<QString>("cle_compte");
        QTest::addColumn<QString>("cle_mdp");
        QTest::newRow("QRZ") << Service_Annuaire::QRZ << "username"
                             << "password";
        QTest::newRow("HamQTH") << Service_Annuaire::HamQTH << "u"
                                << "p";
    }
    void mot_de_passe_transmis_tel_quel() {
        // A "+" read as a space or an "&" that splits the query would be a
        // refused login the user could not explain.
        QFETCH(Service_Annuaire, service);
        // The odd characters can each break a query in their own way: & separates parameters, =
        // splits a name from its value, # ends the query, and a literal %20 would come back as a
        // space if its % were not itself sent as %25.
        const QString mdp = QString::fromUtf8("a+b&c=d;e f%20é#");
        const QUrl u = Adresse_Connexion(service, QStringLiteral("https://exemple.test/xml"),
                                         QStringLiteral("F4ABC"), mdp);
        QCOMPARE(u.host(), QStringLiteral("exemple.test"));
        const QUrlQuery q(u);
        QFETCH(QString, cle_mdp);
        QFETCH(QString, cle_compte);
        QCOMPARE(q.queryItemValue(cle_mdp, QUrl::FullyDecoded), mdp);
        QCOMPARE(q.queryItemValue(cle_compte, QUrl::FullyDecoded), QStringLiteral("F4ABC"));
        QVERIFY(!u.fragment().contains(QLatin1Char('e')));
    }
};

// The class is declared in a .cpp, so its meta-object code has to be included here, after the
// class.
QEL_TEST(Test_Reponses)
#include "test_reponses.moc"
