/*
 * Runs callsign look-ups through an Annuaire against the local Faux_Annuaire and checks three
 * traces: the result delivered, the requests the server recorded, and the cache file left on disk.
 * A test builds a Banc_Annuaire, adjusts its settings, passwords or server, then calls Cherche,
 * which starts the look-up and runs the event loop until Termine has added a result. Adjustments
 * have to come before that call. The cache outlives a look-up within a bench, so tests that need
 * the network a second time ask for a different callsign or move the clock.
 */
#include "commun/monde.h"
#include "commun/registre.h"
#include "donnees_annuaire.h"
#include "faux_annuaire.h"
#include "online/annuaire.h"
#include "online/cache_annuaire.h"
#include "online/coffre.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

// QTest data columns carry their values by meta-type; this declaration lets addColumn and QFETCH
// take the enum.
Q_DECLARE_METATYPE(Service_Annuaire)

namespace {
// The text before " : " is the service's name and the rest is the record. The alias tests split
// the line there with section() to insert the redirection, so the separator must occur once.
const QString Fiche_QRZ =
    QString::fromUtf8("QRZ.com : Giovanni Maria Battista Rossi · Milano · JN45nl · Italy");
// The locator is expected in lower case here, unlike in the QRZ line.
const QString Fiche_HamQTH = QString::fromUtf8("HamQTH : Giovanni Rossi · Milano · jn45nl · Italy");

// A look-up in its own world: a temporary data folder, the stand-in
// server, a password store in memory holding the good passwords.
struct Banc_Annuaire {
    Monde m;
    Faux_Annuaire serveur{Donnees_Annuaire};
    Coffre coffre;
    Reglages_Annuaire reglages;
    // Declared after m, serveur and coffre, so it is destroyed before them: it works on the
    // bench's own store, files and clock.
    std::unique_ptr<Annuaire> annuaire;
    QList<Resultat_Annuaire> resultats;
    QStringList etats;

    // Both services get the same account and password, so a test parameterised by service needs no
    // other set-up than Service(). The store's entries are named "QRZ" and "HamQTH", unlike the
    // lower-case names that Nom() gives.
    explicit Banc_Annuaire(Ordre_Annuaires ordre = Ordre_Annuaires::QRZ) {
        reglages.ordre = ordre;
        reglages.compte_qrz = reglages.compte_hamqth = serveur.compte;
        reglages.adresse_qrz = serveur.Adresse_QRZ();
        reglages.adresse_hamqth = serveur.Adresse_HamQTH();
        coffre.Ecrit(QStringLiteral("QRZ"), serveur.compte, serveur.mot_de_passe);
        coffre.Ecrit(QStringLiteral("HamQTH"), serveur.compte, serveur.mot_de_passe);
        Nouvel_Annuaire();
    }
    // Another run of the program on the same folder.
    void Nouvel_Annuaire() {
        // The settings are handed over as a function that copies reglages when called, so a test
        // may change them after the bench is built. Replacing the object drops what the former one
        // held in memory; the folder, the clock and the password store stay, so what a new run
        // still knows of earlier answers comes from the cache file.
        annuaire = std::make_unique<Annuaire>([this] { return reglages; }, coffre, m.fichiers,
                                              m.ctx.Dossier_Programme, m.horloge);
        // These connections have no receiver object: they end with the Annuaire that emits, which
        // the bench outlives.
        QObject::connect(annuaire.get(), &Annuaire::Termine,
                         [this](const Resultat_Annuaire& r) { resultats.append(r); });
        QObject::connect(annuaire.get(), &Annuaire::Etat,
                         [this](const QString&, const QString& e) { etats.append(e); });
    }
    // Looks `indicatif` up and waits for the answer.
    Resultat_Annuaire Cherche(const QString& indicatif) {
        // The count is taken before starting, so that an older result is not mistaken for the
        // answer. With two results already there, the wait ends when a third arrives.
        const qsizetype avant = resultats.size();
        // False means that no look-up was started and no signal will come, so waiting would only
        // run into the time limit.
        if (!annuaire->Cherche(indicatif))
            return {};
        // 8 s is well above the 3 s after which a silent server is given up, so reaching it means
        // that Termine was not emitted. The made-up result is not added to resultats.
        if (!QTest::qWaitFor([&] { return resultats.size() > avant; }, 8000))
            return {QStringLiteral("pas de reponse"), false, {}, {}};
        return resultats.last();
    }
    // Selects one service alone; a test of the two in sequence passes its order to the constructor
    // instead.
    void Service(Service_Annuaire s) {
        reglages.ordre =
            s == Service_Annuaire::QRZ ? Ordre_Annuaires::QRZ : Ordre_Annuaires::HamQTH;
    }
    // The name under which the server files its requests. It also begins the session keys: the
    // first one for QRZ is expected to be "qrzcle1".
    QString Nom(Service_Annuaire s) const {
        return s == Service_Annuaire::QRZ ? QStringLiteral("qrz") : QStringLiteral("hamqth");
    }
};

// Shared by the _data slots that need nothing but the service: QtTest then runs the test of the
// same name twice, once per row.
void Services_data() {
    QTest::addColumn<Service_Annuaire>("service");
    QTest::newRow("QRZ") << Service_Annuaire::QRZ;
    QTest::newRow("HamQTH") << Service_Annuaire::HamQTH;
}
} // namespace

// Each test builds its own bench, so it starts with an empty cache, no session and no recorded
// request, and the tests can run in any order.
class Test_Annuaire : public QObject {
    Q_OBJECT
private slots:
    void session_puis_recherches_data() { Services_data(); }
    void session_puis_recherches() {
        QFETCH(Service_Annuaire, service);
        Banc_Annuaire b;
        b.Service(service);
        // Lower case and a /p suffix: the result must repeat the callsign as typed, although the
        // request is made for its base form.
        const Resultat_Annuaire r = b.Cherche(QStringLiteral("ik2abc/p"));
        QVERIFY(r.trouve);
        QCOMPARE(r.indicatif, QStringLiteral("ik2abc/p"));
        QCOMPARE(r.ligne, service == Service_Annuaire::QRZ ? Fiche_QRZ : Fiche_HamQTH);
        // The first name is a field of its own, not cut out of the full name: for HamQTH it is
        // "Gianni" while the displayed line says "Giovanni Rossi".
        QCOMPARE(r.fiche.prenom, service == Service_Annuaire::QRZ
                                     ? QStringLiteral("Giovanni Maria Battista")
                                     : QStringLiteral("Gianni"));
        // The base callsign is what was asked for, with the session's key.
        const auto& q = b.serveur.requetes.last().valeurs;
        QCOMPARE(q.queryItemValue(QStringLiteral("callsign")), QStringLiteral("IK2ABC"));
        // The two services name the session key differently in their requests: "s" for QRZ, "id"
        // for HamQTH.
        QCOMPARE(q.queryItemValue(service == Service_Annuaire::QRZ ? QStringLiteral("s")
                                                                   : QStringLiteral("id")),
                 b.Nom(service) + QStringLiteral("cle1"));
        // The key serves the next look-ups: one login for the session.
        QCOMPARE(b.Cherche(QStringLiteral("IK2ZZZ")).trouve, false);
        QCOMPARE(b.serveur.Connexions(b.Nom(service)), 1);
        // IK2ABC and IK2ZZZ make two; the login is not counted among the searches.
        QCOMPARE(b.serveur.Recherches(b.Nom(service)), 2);
    }

    void alias_data() { Services_data(); }
    void alias() {
        QFETCH(Service_Annuaire, service);
        Banc_Annuaire b;
        b.Service(service);
        const Resultat_Annuaire r = b.Cherche(QStringLiteral("IK2OLD"));
        QVERIFY(r.trouve);
        // The record is that of the callsign led to, not of the one asked for.
        QCOMPARE(r.fiche.indicatif, QStringLiteral("IK2ABC"));
        const QString fiche = service == Service_Annuaire::QRZ ? Fiche_QRZ : Fiche_HamQTH;
        const QString nom = fiche.section(QStringLiteral(" : "), 0, 0);
        // For QRZ this gives "QRZ.com : IK2OLD renvoie à IK2ABC — Giovanni Maria Battista Rossi ·
        // Milano · JN45nl · Italy".
        QCOMPARE(r.ligne, nom + QString::fromUtf8(" : IK2OLD renvoie à IK2ABC — ") +
                              fiche.section(QStringLiteral(" : "), 1));
    }

    void cle_expiree_renouvelee_data() { Services_data(); }
    void cle_expiree_renouvelee() {
        QFETCH(Service_Annuaire, service);
        Banc_Annuaire b;
        b.Service(service);
        QVERIFY(b.Cherche(QStringLiteral("IK2ABC")).trouve);
        b.serveur.Expire_Sessions();
        // Another callsign than the one kept in the cache.
        const Resultat_Annuaire r = b.Cherche(QStringLiteral("IK2OLD"));
        QVERIFY2(r.trouve, qPrintable(r.ligne));
        // One login before IK2ABC, and one after the server refused the dead key for IK2OLD.
        QCOMPARE(b.serveur.Connexions(b.Nom(service)), 2);
        // Refused, renewed, answered.
        QCOMPARE(b.serveur.Recherches(b.Nom(service)), 3);
        // The last request must carry the second key: the search was repeated with the new one,
        // without the caller asking again.
        QCOMPARE(b.serveur.requetes.last().valeurs.queryItemValue(
                     service == Service_Annuaire::QRZ ? QStringLiteral("s") : QStringLiteral("id")),
                 b.Nom(service) + QStringLiteral("cle2"));
    }

    void echecs_data() {
        QTest::addColumn<Service_Annuaire>("service");
        QTest::addColumn<QString>("indicatif");
        QTest::addColumn<QString>("panne"); // what is wrong besides the callsign
        QTest::addColumn<QString>("ligne");
        for (const Service_Annuaire s : {Service_Annuaire::QRZ, Service_Annuaire::HamQTH}) {
            const QString n =
                s == Service_Annuaire::QRZ ? QStringLiteral("QRZ.com") : QStringLiteral("HamQTH");
            // Starts a row named for instance "QRZ.com absent" and fills its first column, the
            // service. What is streamed after it must follow the order of the other columns:
            // callsign, fault, expected line. Seven cases for two services make 14 rows.
            const auto ligne = [&](const char* cas) -> QTestData& {
                return QTest::newRow(qPrintable(n + QLatin1Char(' ') + QLatin1String(cas))) << s;
            };
            ligne("absent") << "IK2ZZZ"
                            << "" << QStringLiteral("IK2ZZZ inconnu de ") + n;
            ligne("mauvais mot de passe")
                << "IK2ABC"
                << "mot de passe"
                << n + QString::fromUtf8(" refuse l'identifiant ou le mot de passe");
            ligne("mot de passe inconnu")
                << "IK2ABC"
                << "coffre vide"
                << n + QString::fromUtf8(" : mot de passe à saisir (Station > Services en ligne…)");
            ligne("sans identifiant")
                << "IK2ABC"
                << "sans compte"
                << n + QString::fromUtf8(" : identifiant à saisir (Station > Services en ligne…)");
            ligne("charabia") << "BROUILLE" << QString()
                              << n + QString::fromUtf8(" a répondu de façon illisible");
            ligne("erreur HTTP") << "PANNE" << QString()
                                 << QString::fromUtf8("127.0.0.1 répond par l'erreur HTTP 500");
            ligne("serveur absent")
                << "IK2ABC"
                << "port ferme"
                << QString::fromUtf8("127.0.0.1 injoignable (réseau absent ou adresse fausse)");
        }
    }
    void echecs() {
        QFETCH(Service_Annuaire, service);
        QFETCH(QString, indicatif);
        QFETCH(QString, panne);
        Banc_Annuaire b;
        b.Service(service);
        // The faults are set up after the bench has stored good accounts and passwords, so each of
        // these steps undoes just one part of a working set-up.
        if (panne == QStringLiteral("mot de passe"))
            b.coffre.Ecrit(Cle_Coffre(service), b.serveur.compte, QStringLiteral("mauvais"));
        if (panne == QStringLiteral("coffre vide"))
            b.coffre.Efface(Cle_Coffre(service), b.serveur.compte);
        if (panne == QStringLiteral("sans compte"))
            b.reglages.compte_qrz = b.reglages.compte_hamqth = QString();
        if (panne == QStringLiteral("port ferme")) {
            // Port 0 lets the system pick a free port. Closing the server then leaves an address
            // where nothing listens, so the connection is refused at once instead of timing out.
            QTcpServer libre;
            libre.listen(QHostAddress::LocalHost, 0);
            const QString adresse =
                QStringLiteral("http://127.0.0.1:%1/xml").arg(libre.serverPort());
            libre.close();
            b.reglages.adresse_qrz = b.reglages.adresse_hamqth = adresse;
        }
        const Resultat_Annuaire r = b.Cherche(indicatif);
        QCOMPARE(r.trouve, false);
        QTEST(r.ligne, "ligne");
        // A failure too ends in exactly one Termine. The check of the file below also covers the
        // "absent" rows: a callsign the service does not know is not remembered.
        QCOMPARE(b.resultats.size(), 1);
        // Nothing kept of a failure.
        QVERIFY(!QFileInfo::exists(b.m.Chemin(Nom_Cache_Annuaire)));
    }

    void serveur_lent_data() { Services_data(); }
    void serveur_lent() {
        QFETCH(Service_Annuaire, service);
        Banc_Annuaire b;
        b.Service(service);
        QElapsedTimer t;
        t.start();
        const Resultat_Annuaire r = b.Cherche(QStringLiteral("LENT"));
        const qint64 ms = t.elapsed();
        QCOMPARE(r.ligne, (service == Service_Annuaire::QRZ ? QStringLiteral("QRZ.com")
                                                            : QStringLiteral("HamQTH")) +
                              QString::fromUtf8(" ne répond pas (plus de 3 s)"));
        // The time includes the login before the search. The lower bound shows that the limit was
        // really waited for, the upper one that it was not spent twice, which would take 6 s.
        QVERIFY2(ms >= 2900 && ms < 4500, qPrintable(QString::number(ms)));
    }

    void les_deux_dans_l_ordre() {
        Banc_Annuaire b(Ordre_Annuaires::QRZ_Puis_HamQTH);
        // QRZ refuses the login: HamQTH answers.
        b.coffre.Ecrit(QStringLiteral("QRZ"), b.serveur.compte, QStringLiteral("mauvais"));
        const Resultat_Annuaire r = b.Cherche(QStringLiteral("IK2ABC"));
        QCOMPARE(r.ligne, Fiche_HamQTH);
        // The last state announced while searching tells why the first service was left and which
        // one is asked next; what may follow that text is not checked.
        QVERIFY(b.etats.last().startsWith(QString::fromUtf8(
            "QRZ.com refuse l'identifiant ou le mot de passe ; recherche dans HamQTH")));
        // Known to neither: both said, in order.
        QCOMPARE(b.Cherche(QStringLiteral("IK2ZZZ")).ligne,
                 QString::fromUtf8("QRZ.com refuse l'identifiant ou le mot de passe ; IK2ZZZ "
                                   "inconnu de HamQTH"));
        // QRZ answering first, HamQTH is never asked.
        b.coffre.Ecrit(QStringLiteral("QRZ"), b.serveur.compte, b.serveur.mot_de_passe);
        // Clears the requests of the two look-ups above, which did reach HamQTH. IK2OLD is used
        // next because IK2ABC is in the cache by now and would be answered without a request.
        b.serveur.requetes.clear();
        QCOMPARE(b.Cherche(QStringLiteral("IK2OLD")).fiche.indicatif, QStringLiteral("IK2ABC"));
        QCOMPARE(b.serveur.Recherches(QStringLiteral("hamqth")), 0);
    }

    void ou_saisir_l_identifiant_dit_une_fois() {
        Banc_Annuaire b(Ordre_Annuaires::QRZ_Puis_HamQTH);
        b.coffre.Efface(QStringLiteral("QRZ"), b.serveur.compte);
        b.reglages.compte_hamqth.clear();
        // Alone, each message ends with the menu path in brackets, as in the rows of echecs;
        // joined, the path must appear once, at the end.
        QCOMPARE(b.Cherche(QStringLiteral("IK2ABC")).ligne,
                 QString::fromUtf8("QRZ.com : mot de passe à saisir ; HamQTH : identifiant à "
                                   "saisir (Station > Services en ligne…)"));
        // Without an account or a password, not even a login is attempted.
        QVERIFY(b.serveur.requetes.isEmpty());
    }

    void aucun_annuaire() {
        Banc_Annuaire b(Ordre_Annuaires::Aucun);
        QVERIFY(!b.annuaire->Cherche(QStringLiteral("IK2ABC")));
        // Leaves time for a late signal or request to show up before checking that there is none.
        QTest::qWait(50);
        QVERIFY(b.resultats.isEmpty());
        QVERIFY(b.serveur.requetes.isEmpty());
    }

    void une_nouvelle_recherche_remplace_l_ancienne() {
        Banc_Annuaire b;
        // Calls the Annuaire directly, because the bench's Cherche would wait for the answer.
        QVERIFY(b.annuaire->Cherche(QStringLiteral("LENT")));
        // The first search must have reached the server before it is replaced; otherwise the test
        // would not cover a request under way.
        QTRY_COMPARE(b.serveur.Recherches(QStringLiteral("qrz")), 1);
        const Resultat_Annuaire r = b.Cherche(QStringLiteral("IK2ABC"));
        QCOMPARE(r.indicatif, QStringLiteral("IK2ABC"));
        // The first one's 3 s pass without a word of it.
        QTest::qWait(3300);
        QCOMPARE(b.resultats.size(), 1);
    }

    void reponses_gardees_trente_jours() {
        Banc_Annuaire b;
        QVERIFY(b.Cherche(QStringLiteral("IK2ABC")).trouve);
        QVERIFY(b.Cherche(QStringLiteral("IK2OLD")).trouve);
        const QByteArray fichier = b.m.Lit_Fichier(Nom_Cache_Annuaire);
        // One line per callsign asked for, nine fields parted by tabs: callsign asked, date of the
        // answer, service, callsign found, first name, full name, town, locator, country. For
        // IK2OLD the first and fourth differ, from which the "renvoie à" line can be built again.
        // The date is that of the bench's clock.
        QCOMPARE(fichier,
                 QString::fromUtf8("IK2ABC\t2007-05-12\tQRZ.com\tIK2ABC\tGiovanni Maria Battista\t"
                                   "Giovanni Maria Battista Rossi\tMilano\tJN45nl\tItaly\r\n"
                                   "IK2OLD\t2007-05-12\tQRZ.com\tIK2ABC\tGiovanni Maria Battista\t"
                                   "Giovanni Maria Battista Rossi\tMilano\tJN45nl\tItaly\r\n")
                     .toUtf8());
        // The temporary file must not outlast a successful write.
        QVERIFY(!QFileInfo::exists(b.m.Chemin(Temporaire_Cache_Annuaire)));
        // The next run answers from the file, without the network.
        b.Nouvel_Annuaire();
        b.serveur.requetes.clear();
        // The clock counts in seconds: 29 days of 86400 s leave the entries valid, and the one day
        // added further down makes 30, when they no longer are.
        b.m.horloge.Avance(29 * 86400);
        const Resultat_Annuaire r = b.Cherche(QStringLiteral("IK2OLD"));
        QCOMPARE(r.ligne, QString::fromUtf8("QRZ.com : IK2OLD renvoie à IK2ABC — ") +
                              Fiche_QRZ.section(QStringLiteral(" : "), 1));
        QVERIFY(b.serveur.requetes.isEmpty());
        // Thirty days on, the service is asked again.
        b.m.horloge.Avance(86400);
        QVERIFY(b.Cherche(QStringLiteral("IK2ABC")).trouve);
        // The requests were cleared before the cached answer, so this one search is the one made
        // after expiry.
        QCOMPARE(b.serveur.Recherches(QStringLiteral("qrz")), 1);
        // The expired one is dropped as the file is rewritten.
        QVERIFY(!b.m.Lit_Fichier(Nom_Cache_Annuaire).contains("IK2OLD"));
    }

    void cache_illisible_ou_impossible_a_ecrire() {
        Banc_Annuaire b;
        // Three kinds of bad line: a date that cannot be read, bytes that are not UTF-8, and a
        // line with a single field. Two begin with the callsign looked up, yet must not be taken
        // for its record.
        b.m.Ecrit_Fichier(Nom_Cache_Annuaire, "IK2ABC\tpas une date\n\xff\xfe garbage\nIK2ABC\n");
        // Makes the bench's file layer fail to rename, the step that puts the finished temporary
        // file in place of the cache.
        b.m.fichiers.panne_renommage = true;
        // A lost cache costs a look-up, never the answer.
        QCOMPARE(b.Cherche(QStringLiteral("IK2ABC")).ligne, Fiche_QRZ);
        // The old file must stay byte for byte as it was, since the new content goes to the
        // temporary file first.
        QCOMPARE(b.m.Lit_Fichier(Nom_Cache_Annuaire),
                 QByteArray("IK2ABC\tpas une date\n\xff\xfe garbage\nIK2ABC\n"));
        QVERIFY(!QFileInfo::exists(b.m.Chemin(Temporaire_Cache_Annuaire)));
    }
};

// The .moc file included below holds the meta-object code of a Q_OBJECT class defined in a .cpp;
// without it the program does not link.
QEL_TEST(Test_Annuaire)
#include "test_annuaire.moc"
