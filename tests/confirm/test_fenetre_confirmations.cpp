/*
 * Drives the confirmations window by its buttons and checks what reaches the network, the log, the
 * record files and the user. Banc ties together a temporary program folder, a loaded journal, a
 * local HTTP server and a scripted password source; Faux_TQSL adds a shell script that plays the
 * signing program. A test adjusts settings and answers first, then calls Ouvre, clicks and
 * compares. The first class covers downloads and marking, the second uploads, the third the
 * password store and the way in from the QSL window.
 */
#include "commun/monde.h"
#include "commun/registre.h"
#include "confirm/envois.h"
#include "confirm/fenetre_confirmations.h"
#include "confirm/ouverture_confirmations.h"
#include "confirm/reglages_confirm.h"
#include "confirm/services_confirm.h"
#include "entry/banc_main.h"
#include "faux_serveur.h"
#include "online/coffre.h"
#include "online/ouverture_services.h"

#include "adif/lecture_adif.h"
#include "log/fiche_qso.h"
#include "log/journal.h"
#include "platform/fichiers_texte.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {
const QString Mdp = QStringLiteral("s3cr3t");
const QString Rapport = QStringLiteral("/lotwuser/lotwreport.adi");
const QString Boite = QStringLiteral("/qslcard/DownloadInBox.cfm");
// Where the recorded inbox page leads: the inbox test expects the second request to ask for this
// path.
const QString Fichier_Boite = QStringLiteral("/downloadedfiles/F4ABC1234567.adi");
const QString Import = QStringLiteral("/qslcard/ImportADIF.cfm");

// A recorded answer that cannot be read ends the run; an empty body would otherwise be served as
// if it had been recorded.
QByteArray Donnee(const char* nom) {
    QFile f(QStringLiteral(QEL_SOURCES "/tests/confirm/donnees/") + QString::fromLatin1(nom));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("donnee absente: %s", nom);
    return f.readAll();
}

// The station's contacts that the recorded answers confirm, or not.
QList<QByteArray> Log_Station() {
    // Positions matter, as tests index this list from 0. I3CCC stands twice, ten minutes apart,
    // which makes its confirmation ambiguous; I4DDD already carries the QSL mark; the others are
    // unmarked.
    return {Ligne_Test("I1AAA", "0001", "01/12/26", "14:30"),
            Ligne_Test("I2BBB", "0002", "01/12/26", "15:00", false, "MI", "7.0 Mhz", "CW"),
            Ligne_Test("I3CCC", "0003", "02/12/26", "10:00"),
            Ligne_Test("I3CCC", "0004", "02/12/26", "10:10"),
            Ligne_Test("I4DDD", "0005", "03/12/26", "09:00", true, "MI", "14 Mhz", "FT8"),
            Ligne_Test("I5EEE", "0006", "04/12/26", "12:00", false, "MI", "21 Mhz", "TTY")};
}

// The column's start counts from 1, hence the -1. One byte is replaced, so the line keeps its
// fixed length.
QByteArray Marque(QByteArray l) {
    l[Col::QSL.debut - 1] = '*';
    return l;
}

// The order of the members counts: the journal is built on the files of `m`, and the window,
// declared last, is destroyed first, while the context, the server and the lists its callbacks
// fill still exist.
struct Banc {
    Monde m;
    Journal journal{m.fichiers};
    Faux_Serveur serveur;
    QStringList demandes; // "service compte", each time a password was asked
    // Same "service compte" form, one entry each time the window has a password dropped.
    QStringList oublis;
    // What the password source answers; without a value it acts as a user who gives none.
    std::optional<QString> mdp = Mdp;
    std::unique_ptr<Fenetre_Confirmations> w;

    explicit Banc(const QList<QByteArray>& log = Log_Station()) {
        // This moment comes back in the expected results: 20261221 as a day and 202612211015 as a
        // day with its time.
        m.horloge.Regle(QDateTime(QDate(2026, 12, 21), QTime(10, 15), Qt::UTC));
        // The callsign goes first because it names the log file; the log is then written before
        // the journal loads it.
        m.Station(QStringLiteral("F4ABC"));
        m.Ecrit_Log(log);
        journal.Charge(m.ctx.Chemin_Log());
        m.ctx.journal = &journal;
        Reglages_Confirmations r;
        r.compte_lotw = QStringLiteral("f4abc");
        r.compte_eqsl = QStringLiteral("F4ABC");
        // The services' addresses are turned to the local server, so the requests stay on this
        // machine.
        r.adresse_lotw = serveur.Adresse(Rapport);
        r.adresse_eqsl_reception = serveur.Adresse(Boite);
        r.adresse_eqsl_envoi = serveur.Adresse(Import);
        Ecrit_Reglages_Confirmations(m.reglages, m.ctx.Indicatif_Station, r);
        // By default each service answers well. A test that wants otherwise calls Repond again,
        // which replaces the answer of that path.
        serveur.Repond(Rapport, Donnee("lotw_confirmations.adi"));
        serveur.Repond(Boite, Donnee("eqsl_page.html"));
        serveur.Repond(Fichier_Boite, Donnee("eqsl_boite.adi"));
        serveur.Repond(Import, Donnee("eqsl_envoi_ok.html"));
    }
    Reglages_Confirmations Reglages() const {
        return Lit_Reglages_Confirmations(m.reglages, m.ctx.Indicatif_Station);
    }
    // Reads, changes and writes back the whole set, so that fields `f` leaves alone, such as the
    // local addresses, survive.
    void Regle(const std::function<void(Reglages_Confirmations&)>& f) {
        Reglages_Confirmations r = Reglages();
        f(r);
        Ecrit_Reglages_Confirmations(m.reglages, m.ctx.Indicatif_Station, r);
    }
    void Ouvre() {
        Secrets s;
        // The answer is given within the call itself, so an operation without a password can be
        // over before the click returns.
        s.lit = [this](const QString& service, const QString& compte,
                       std::function<void(std::optional<QString>)> reponse) {
            demandes.append(service + QLatin1Char(' ') + compte);
            reponse(mdp);
        };
        s.oublie = [this](const QString& service, const QString& compte) {
            oublis.append(service + QLatin1Char(' ') + compte);
        };
        w = std::make_unique<Fenetre_Confirmations>(m.ctx, std::move(s));
        w->show();
    }
    // The name and the type must both match; a control that is absent ends the run rather than
    // giving a null pointer to the test.
    template <class W = QWidget> W* C(const char* nom) const {
        W* c = w->findChild<W*>(QString::fromLatin1(nom));
        if (!c)
            qFatal("controle absent: %s", nom);
        return c;
    }
    // Clicks a button and waits for what it started to end.
    bool Clique(const char* bouton) {
        // The spy is set before the click because the work may end during it. In that case wait()
        // would look for another signal, so the count is tested first. False means that nothing
        // ended within 10 seconds.
        QSignalSpy fin(w.get(), &Fenetre_Confirmations::Termine);
        QTest::mouseClick(C<QPushButton>(bouton), Qt::LeftButton);
        return fin.count() > 0 || fin.wait(10000);
    }
    // One text per row, callsign then state, such as "I1AAA À marquer", in the order of the
    // window's rows.
    QStringList Etats() const {
        QStringList r;
        for (const auto& l : w->Lignes())
            r.append(QString::fromLatin1(l.confirmation.indicatif) + QLatin1Char(' ') + l.etat);
        return r;
    }
    // Empty as long as nothing has been recorded, since an absent file reads as empty.
    QString Fichier_Confirmations() const {
        return QString::fromLatin1(m.Lit_Fichier(QStringLiteral("F4ABC_VKR_Confirmations.txt")));
    }
    // The password must never reach the screen, a message or a file.
    void Aucun_Mot_De_Passe() const {
        // A failed check returns from this helper alone: the test is counted as failed, but its
        // next lines still run.
        for (const QString& t : m.messages.textes)
            QVERIFY2(!t.contains(Mdp), qPrintable(t));
        QVERIFY(!C<QLabel>("Etat")->text().contains(Mdp));
        for (const QString& f : m.Fichiers_Presents())
            QVERIFY2(!m.Lit_Fichier(f).contains(Mdp.toLatin1()), qPrintable(f));
    }
};
} // namespace

// Downloads, matching against the log, marking, and the export of what could not be matched.
class Test_Fenetre_Confirmations : public QObject {
    Q_OBJECT
private slots:
    void ouverture() {
        Banc b;
        b.Ouvre();
        QCOMPARE(b.w->windowTitle(), QStringLiteral("Confirmations en ligne"));
        QCOMPARE(b.C<QLabel>("Label_Sources")->text(), QString::fromUtf8("Sources acceptées :"));
        // Electronic sources do not count until the user says so.
        QVERIFY(b.C<QCheckBox>("Accepte_Papier")->isChecked());
        QVERIFY(!b.C<QCheckBox>("Accepte_LoTW")->isChecked());
        QVERIFY(!b.C<QCheckBox>("Accepte_eQSL")->isChecked());
        QCOMPARE(b.C<QLineEdit>("Chemin_TQSL")->text(), QStringLiteral("tqsl"));
        // The buddy link is what lets a screen reader name the field from its caption.
        QCOMPARE(b.C<QLabel>("Label_Compte_LoTW")->buddy(), b.C<QWidget>("Compte_LoTW"));
        QCOMPARE(b.C<QLabel>("Label_Lieu")->buddy(), b.C<QWidget>("Lieu_TQSL"));
        // With no row in the list there is nothing to mark.
        QVERIFY(!b.C<QPushButton>("Marquer")->isEnabled());
        QVERIFY(b.demandes.isEmpty()); // nothing asked before a download
    }

    // The whole path for LoTW: download, compare with the log, mark, record, then download again
    // from the date remembered.
    void lotw_telecharge_et_marque() {
        Banc b;
        // LoTW has to be accepted before its confirmations may set a mark; the bench leaves it
        // off.
        b.Regle([](Reglages_Confirmations& r) { r.lotw = true; });
        b.Ouvre();
        QVERIFY(b.Clique("Telecharge_LoTW"));
        QCOMPARE(b.serveur.requetes.size(), 1);
        const auto& q = b.serveur.requetes.at(0);
        QCOMPARE(q.url.path(), Rapport);
        QCOMPARE(q.Champ(QStringLiteral("login")), QStringLiteral("f4abc"));
        QCOMPARE(q.Champ(QStringLiteral("password")), Mdp);
        QCOMPARE(q.Champ(QStringLiteral("qso_query")), QStringLiteral("1"));
        QCOMPARE(q.Champ(QStringLiteral("qso_qsl")), QStringLiteral("yes"));
        // No date is remembered yet, so the first request sets no lower limit.
        QVERIFY(!QUrlQuery(q.url).hasQueryItem(QStringLiteral("qso_qslsince")));
        QCOMPARE(b.demandes, QStringList{QStringLiteral("LoTW f4abc")});
        // One row for each outcome: I3CCC fits two contacts, I4DDD has its mark already and I9ZZZ
        // is not in the log.
        QCOMPARE(b.Etats(), (QStringList{QString::fromUtf8("I1AAA À marquer"),
                                         QString::fromUtf8("I3CCC Ambiguë"),
                                         QString::fromUtf8("I4DDD Déjà marquée"),
                                         QString::fromUtf8("I9ZZZ Non appariée"),
                                         QString::fromUtf8("I5EEE À marquer")}));
        // Ranks count from 0: 2 and 3 are the I3CCC contacts of 10:00 and 10:10.
        QCOMPARE(b.w->Lignes().at(1).rapprochement.rangs, (std::vector<int>{2, 3}));
        QCOMPARE(b.C<QTreeWidget>("Liste_Confirmations")->topLevelItemCount(), 5);
        // Nothing is written before "Marquer".
        QCOMPARE(b.m.Lit_Log(), Joint_Lignes(Log_Station()));
        QVERIFY(!b.m.Fichiers_Presents().contains(QStringLiteral("F4ABC_VKR_Confirmations.txt")));
        // The date is not kept by the download itself: if the user closes without marking, the
        // same confirmations can be fetched again.
        QVERIFY(b.Reglages().depuis_lotw.isEmpty());

        QSignalSpy changements(&b.journal, &Journal::Modifie);
        QVERIFY(b.Clique("Marquer"));
        // Two marks, one signal: the log is rewritten once for the whole batch, not line by line.
        QCOMPARE(changements.size(), 1);
        QCOMPARE(changements.at(0).at(0).value<Journal::Nature>(), Journal::Nature::Reecriture);
        // The ambiguous I3CCC lines stay as they were, and I4DDD needs no second mark.
        QList<QByteArray> attendu = Log_Station();
        attendu[0] = Marque(attendu[0]);
        attendu[5] = Marque(attendu[5]);
        QCOMPARE(b.m.Lit_Log(), Joint_Lignes(attendu));
        // Three lines for two marks: I4DDD was already marked, yet its LoTW confirmation is
        // recorded too. The ambiguous and unmatched ones are left out. The second field differs
        // from line to line, so it comes from the confirmation and not from the clock, which
        // stands at 20261221.
        QCOMPARE(b.Fichier_Confirmations(),
                 QStringLiteral("LoTW;20261215;I1AAA;01/12/26;14:30;14 Mhz;SSB\r\n"
                                "LoTW;20261217;I4DDD;03/12/26;09:00;14 Mhz;FT8\r\n"
                                "LoTW;20261219;I5EEE;04/12/26;12:00;21 Mhz;TTY\r\n"));
        QVERIFY(b.m.messages.Dernier().contains(QString::fromUtf8("2 QSL marquée(s)")));
        // The file used for the rewrite must not stay behind in the program folder.
        QVERIFY(!b.m.Fichiers_Presents().contains(QStringLiteral("Temporaire_Confirmations.txt")));
        // The next download starts from LoTW's last QSL.
        QCOMPARE(b.Reglages().depuis_lotw, QStringLiteral("2026-12-20 18:04:33"));
        // The states are worked out again after marking, without a new download.
        QCOMPARE(b.Etats().at(0), QString::fromUtf8("I1AAA Déjà enregistrée"));

        QVERIFY(b.Clique("Telecharge_LoTW"));
        QCOMPARE(b.serveur.requetes.size(), 2);
        QCOMPARE(b.serveur.requetes.at(1).Champ(QStringLiteral("qso_qslsince")),
                 QStringLiteral("2026-12-20 18:04:33"));
        // The password of the session is asked for once; here the double answers each time.
        // Marking again writes nothing new.
        changements.clear();
        QVERIFY(b.Clique("Marquer"));
        QCOMPARE(changements.size(), 0);
        // Still three lines: a confirmation already in the file is not added a second time.
        QCOMPARE(b.Fichier_Confirmations().count(QStringLiteral("\r\n")), 3);
        b.Aucun_Mot_De_Passe();
    }

    // Recorded, never marked, while LoTW does not count for the award.
    void source_non_acceptee() {
        Banc b;
        b.Ouvre();
        // The bench leaves LoTW unaccepted, yet the download itself is allowed.
        QVERIFY(b.Clique("Telecharge_LoTW"));
        QCOMPARE(b.Etats().at(0), QString::fromUtf8("I1AAA Source non acceptée"));
        QSignalSpy changements(&b.journal, &Journal::Modifie);
        QVERIFY(b.Clique("Marquer"));
        QCOMPARE(changements.size(), 0);
        QCOMPARE(b.m.Lit_Log(), Joint_Lignes(Log_Station()));
        // The same three confirmations as with an accepted source: acceptance decides the mark,
        // not the record.
        QVERIFY(b.Fichier_Confirmations().startsWith(
            QStringLiteral("LoTW;20261215;I1AAA;01/12/26;14:30;14 Mhz;SSB\r\n")));
        QCOMPARE(b.Fichier_Confirmations().count(QStringLiteral("\r\n")), 3);
        // Counted from now on: the confirmation recorded still sets the mark.
        QTest::mouseClick(b.C<QCheckBox>("Accepte_LoTW"), Qt::LeftButton);
        // The tick is stored at once, and the rows already listed change state without another
        // download.
        QVERIFY(b.Reglages().lotw);
        QCOMPARE(b.Etats().at(0), QString::fromUtf8("I1AAA À marquer"));
        QVERIFY(b.Clique("Marquer"));
        QCOMPARE(changements.size(), 1);
        // The first line alone is compared, cut at the fixed line length.
        QCOMPARE(b.m.Lit_Log().left(Longueur_Ligne_Log), Marque(Log_Station().at(0)));
        // The second "Marquer" changes the log and adds nothing to the record, which already held
        // these three.
        QCOMPARE(b.Fichier_Confirmations().count(QStringLiteral("\r\n")), 3);
    }

    // eQSL takes two requests: a page that names the file, then the file itself.
    void eqsl_boite_de_reception() {
        Banc b;
        b.Regle([](Reglages_Confirmations& r) { r.eqsl = true; });
        b.Ouvre();
        QVERIFY(b.Clique("Telecharge_eQSL"));
        QCOMPARE(b.serveur.requetes.size(), 2);
        const auto& page = b.serveur.requetes.at(0);
        QCOMPARE(page.url.path(), Boite);
        QCOMPARE(page.Champ(QStringLiteral("UserName")), QStringLiteral("F4ABC"));
        QCOMPARE(page.Champ(QStringLiteral("Password")), Mdp);
        QCOMPARE(b.serveur.requetes.at(1).url.path(), Fichier_Boite);
        QCOMPARE(b.serveur.requetes.at(1).url.query(), QString()); // no password with the file
        // The row for I2BBB carries a mark to set; I6FFF has no contact in the log.
        QCOMPARE(b.Etats(), (QStringList{QString::fromUtf8("I2BBB À marquer"),
                                         QString::fromUtf8("I6FFF Non appariée")}));
        QVERIFY(b.Clique("Marquer"));
        // Skips the first line and the 2 bytes of its CR LF to reach the second one.
        QCOMPARE(b.m.Lit_Log().mid(Longueur_Ligne_Log + 2, Longueur_Ligne_Log),
                 Marque(Log_Station().at(1)));
        QCOMPARE(b.Fichier_Confirmations(),
                 QStringLiteral("eQSL;20261221;I2BBB;01/12/26;15:00;7.0 Mhz;CW\r\n"));
        // Here the date kept is the bench's clock, 2026-12-21 at 10:15, whereas for LoTW it came
        // with the answer.
        QCOMPARE(b.Reglages().depuis_eqsl, QStringLiteral("202612211015"));
        QVERIFY(b.Clique("Telecharge_eQSL"));
        // Requests 0 and 1 were the first download's page and file, so 2 is the page of the second
        // download.
        QCOMPARE(b.serveur.requetes.at(2).Champ(QStringLiteral("RcvdSince")),
                 QStringLiteral("202612211015"));
        b.Aucun_Mot_De_Passe();
    }

    void les_deux_sources_ensemble() {
        Banc b;
        b.Regle([](Reglages_Confirmations& r) {
            r.lotw = true;
            r.eqsl = true;
        });
        b.Ouvre();
        QVERIFY(b.Clique("Telecharge_LoTW"));
        QVERIFY(b.Clique("Telecharge_eQSL"));
        // The second download adds to the list instead of replacing it: five LoTW rows and two
        // from eQSL.
        QCOMPARE(b.w->Lignes().size(), size_t(7));
        QSignalSpy changements(&b.journal, &Journal::Modifie);
        QVERIFY(b.Clique("Marquer"));
        QCOMPARE(changements.size(), 1); // three marks, one rewrite
        QList<QByteArray> attendu = Log_Station();
        // Rows 0 and 5 are confirmed by LoTW, row 1 by eQSL.
        for (const int i : {0, 1, 5})
            attendu[i] = Marque(attendu[i]);
        QCOMPARE(b.m.Lit_Log(), Joint_Lignes(attendu));
    }

    // Each row spoils the answer of one path and leaves the others good. `oublie` is true where
    // the service refuses the login, the one case here that casts doubt on the password.
    void echecs_data() {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QByteArray>("reponse");
        QTest::addColumn<int>("statut");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("oublie");
        QTest::newRow("LoTW mauvais identifiant")
            << "LoTW" << Rapport << Donnee("lotw_mauvais_identifiant.html") << 200
            << QString::fromUtf8("LoTW a refusé l'identifiant ou le mot de passe") << true;
        QTest::newRow("LoTW illisible") << "LoTW" << Rapport << Donnee("lotw_illisible.txt") << 200
                                        << QString::fromUtf8("pas un fichier ADIF") << false;
        QTest::newRow("LoTW erreur HTTP") << "LoTW" << Rapport << QByteArray("oops") << 503
                                          << QString::fromUtf8("erreur HTTP 503") << false;
        QTest::newRow("eQSL mauvais identifiant")
            << "eQSL" << Boite << Donnee("eqsl_mauvais_identifiant.html") << 200
            << QString::fromUtf8("eQSL a refusé l'identifiant ou le mot de passe") << true;
        QTest::newRow("eQSL illisible")
            << "eQSL" << Boite << Donnee("lotw_illisible.txt") << 200
            << QString::fromUtf8("ne nomme aucun fichier ADIF") << false;
        // The inbox page is good and the file it leads to is not, so the failure comes at the
        // second request.
        QTest::newRow("eQSL fichier illisible")
            << "eQSL" << Fichier_Boite << Donnee("lotw_illisible.txt") << 200
            << QString::fromUtf8("pas un fichier ADIF") << false;
    }
    void echecs() {
        QFETCH(QString, service);
        QFETCH(QString, chemin);
        QFETCH(QByteArray, reponse);
        QFETCH(int, statut);
        QFETCH(QString, message);
        QFETCH(bool, oublie);
        Banc b;
        // Set before the click, over the good answer the bench had prepared.
        b.serveur.Repond(chemin, Faux_Serveur::Reponse{statut, reponse});
        b.Ouvre();
        QVERIFY(b.Clique(service == QLatin1String("LoTW") ? "Telecharge_LoTW" : "Telecharge_eQSL"));
        QVERIFY2(b.m.messages.Dernier().contains(message), qPrintable(b.m.messages.Dernier()));
        // After an HTTP error or an unreadable answer the password is kept, so the user is not
        // asked for it again without cause.
        QCOMPARE(b.oublis.size(), oublie ? 1 : 0);
        QVERIFY(b.w->Lignes().empty());
        // A failure leaves nothing to mark, but the download can be tried again straight away.
        QVERIFY(!b.C<QPushButton>("Marquer")->isEnabled());
        QVERIFY(b.C<QPushButton>("Telecharge_LoTW")->isEnabled());
        QCOMPARE(b.m.Lit_Log(), Joint_Lignes(Log_Station()));
        b.Aucun_Mot_De_Passe();
    }

    void eqsl_rien_de_neuf() {
        Banc b;
        // An inbox with nothing new names no file: the download ends after the page, with no
        // second request and a count of 0.
        b.serveur.Repond(Boite, Donnee("eqsl_vide.html"));
        b.Ouvre();
        QVERIFY(b.Clique("Telecharge_eQSL"));
        QCOMPARE(b.serveur.requetes.size(), 1);
        QVERIFY(b.w->Lignes().empty());
        QVERIFY(b.C<QLabel>("Etat")->text().contains(QStringLiteral("0 confirmation")));
    }

    // A service that is down or silent gives a short message, never a freeze.
    void service_injoignable() {
        Banc b;
        b.Regle([](Reglages_Confirmations& r) {
            // Port 1 of the local machine, where no server is expected, so the connection is
            // refused rather than left waiting.
            r.adresse_lotw = QStringLiteral("http://127.0.0.1:1/x");
        });
        b.Ouvre();
        QVERIFY(b.Clique("Telecharge_LoTW"));
        QVERIFY2(b.m.messages.Dernier().contains(QStringLiteral("Impossible de joindre LoTW")),
                 qPrintable(b.m.messages.Dernier()));
    }
    void service_muet() {
        Banc b;
        b.serveur.Repond(Rapport, Faux_Serveur::Reponse{200, {}, true});
        b.Ouvre();
        // Shortens the time limit to 300 ms, well inside the 5 seconds the test waits below.
        b.w->Services().Delai(300);
        QElapsedTimer t;
        t.start();
        // Clique would wait for the end, and this test has to look at the window while it is busy.
        QTest::mouseClick(b.C<QPushButton>("Telecharge_LoTW"), Qt::LeftButton);
        QVERIFY(t.elapsed() < 200); // the click returns at once
        QVERIFY(b.w->Occupee());
        // The other service is blocked too: one operation runs at a time.
        QVERIFY(!b.C<QPushButton>("Telecharge_eQSL")->isEnabled());
        // Setting the spy after the click loses nothing, since the event loop has not run since
        // then and the time limit cannot have fired.
        QSignalSpy fin(b.w.get(), &Fenetre_Confirmations::Termine);
        QVERIFY(fin.wait(5000));
        QVERIFY(b.m.messages.Dernier().contains(QString::fromUtf8("n'a pas répondu à temps")));
        QVERIFY(!b.w->Occupee());
    }

    void sans_mot_de_passe_rien_n_est_demande() {
        Banc b;
        // The source now answers without a value. The operation must still end with Termine, or
        // Clique would time out, and it says why in the status label.
        b.mdp.reset();
        b.Ouvre();
        QVERIFY(b.Clique("Telecharge_LoTW"));
        QVERIFY(b.serveur.requetes.isEmpty());
        QVERIFY(b.C<QLabel>("Etat")->text().contains(QStringLiteral("Pas de mot de passe LoTW")));
    }

    void sans_identifiant() {
        Banc b;
        // An empty login stops the download before the password is asked for, and so before any
        // request.
        b.Regle([](Reglages_Confirmations& r) { r.compte_lotw.clear(); });
        b.Ouvre();
        QVERIFY(b.Clique("Telecharge_LoTW"));
        QVERIFY(b.demandes.isEmpty());
        QVERIFY(b.serveur.requetes.isEmpty());
        QVERIFY(b.m.messages.Dernier().contains(QStringLiteral("identifiant LoTW")));
    }

    void le_log_change_sous_la_liste() {
        Banc b;
        b.Regle([](Reglages_Confirmations& r) { r.lotw = true; });
        b.Ouvre();
        QVERIFY(b.Clique("Telecharge_LoTW"));
        // Another window adds a second I1AAA contact five minutes later: the match is now
        // ambiguous.
        QVERIFY(b.journal.Ajoute(Ligne_Test("I1AAA", "0007", "01/12/26", "14:35")));
        // The rows follow the journal: the state changes as soon as the contact is added, with no
        // click.
        QCOMPARE(b.Etats().at(0), QString::fromUtf8("I1AAA Ambiguë"));
        QList<QByteArray> attendu = Log_Station();
        attendu.append(Ligne_Test("I1AAA", "0007", "01/12/26", "14:35"));
        // The new contact goes to the end, at 6, so I5EEE keeps its place at 5 and is now the one
        // line to mark.
        attendu[5] = Marque(attendu[5]);
        QVERIFY(b.Clique("Marquer"));
        QCOMPARE(b.m.Lit_Log(), Joint_Lignes(attendu));
    }

    // The marks and the record go together or the user is told which did not.
    void pannes_data() {
        // `touche` is the piece of path the failure is limited to, and `log_marque` tells whether
        // the marks reached the log all the same. The log is written before the record, so a
        // failure on the record finds the marks already in place.
        QTest::addColumn<QString>("touche");
        QTest::addColumn<bool>("log_marque");
        QTest::newRow("le log") << QStringLiteral("F4ABC_VKR.log") << false;
        QTest::newRow("le fichier des confirmations")
            << QStringLiteral("_VKR_Confirmations") << true;
    }
    void pannes() {
        QFETCH(QString, touche);
        QFETCH(bool, log_marque);
        Banc b;
        b.Regle([](Reglages_Confirmations& r) { r.lotw = true; });
        b.Ouvre();
        QVERIFY(b.Clique("Telecharge_LoTW"));
        // Switched on after the download, so that "Marquer" is the step that meets it.
        b.m.fichiers.panne_renommage = true;
        b.m.fichiers.pannes_limitees_a = touche;
        QVERIFY(b.Clique("Marquer"));
        b.m.fichiers.panne_renommage = false;
        QList<QByteArray> attendu = Log_Station();
        if (log_marque) {
            attendu[0] = Marque(attendu[0]);
            attendu[5] = Marque(attendu[5]);
            QVERIFY(b.m.messages.Dernier().contains(QString::fromUtf8("2 QSL ont été marquées")));
        }
        QCOMPARE(b.m.Lit_Log(), Joint_Lignes(attendu));
        // No record in either case: a log that failed stops the work before it, and otherwise the
        // record's own rename fails.
        QVERIFY(!b.m.Fichiers_Presents().contains(QStringLiteral("F4ABC_VKR_Confirmations.txt")));
        // Not remembered: the next download brings them again.
        QVERIFY(b.Reglages().depuis_lotw.isEmpty());
        // The rows are still there, so the user can try again without downloading.
        QVERIFY(b.C<QPushButton>("Marquer")->isEnabled());
        QVERIFY(b.Clique("Marquer"));
        // The second try completes the record even where the marks were already set by the first.
        QCOMPARE(b.Fichier_Confirmations().count(QStringLiteral("\r\n")), 3);
        // Both cases end alike: the marks absent after the first failure are set now, and those
        // already there do not change.
        attendu[0] = Marque(Log_Station().at(0));
        attendu[5] = Marque(Log_Station().at(5));
        QCOMPARE(b.m.Lit_Log(), Joint_Lignes(attendu));
    }

    void non_appariees_en_adif() {
        Banc b;
        b.Ouvre();
        QVERIFY(b.Clique("Telecharge_LoTW"));
        QVERIFY(b.C<QPushButton>("Enregistre_Non_Appariees")->isEnabled());
        QVERIFY(b.Clique("Enregistre_Non_Appariees"));
        const QByteArray f = b.m.Lit_Fichier(QStringLiteral("F4ABC_VKR_Non_Appariees.adi"));
        // Read back with the program's own ADIF reader, which must find no fault in what was
        // written.
        const Lecture_ADIF l = Lit_ADIF(f);
        QVERIFY(l.faute_fichier.isEmpty());
        QCOMPARE(l.records.size(), 2); // the ambiguous one and the unmatched one
        QCOMPARE(l.records.at(0).Valeur("CALL"), QByteArrayView("I3CCC"));
        QCOMPARE(l.records.at(1).Valeur("CALL"), QByteArrayView("I9ZZZ"));
        QCOMPARE(l.Nombre_Fautes(), 0);
        QVERIFY(b.m.messages.Dernier().contains(QString::fromUtf8("2 confirmation(s)")));
        // Saving these confirmations leaves the log untouched.
        QCOMPARE(b.m.Lit_Log(), Joint_Lignes(Log_Station()));
    }

    // A record that names no contact the log could hold goes with them, to be checked.
    void illisibles_avec_les_non_appariees() {
        Banc b;
        b.Ouvre();
        QVERIFY(b.Clique("Telecharge_eQSL"));
        QVERIFY(b.C<QLabel>("Etat")->text().contains(QStringLiteral("1 illisible")));
        // The unreadable record has no row of its own; it shows as a count in the status label.
        QCOMPARE(b.w->Lignes().size(), size_t(2));
        QVERIFY(b.Clique("Enregistre_Non_Appariees"));
        const Lecture_ADIF l =
            Lit_ADIF(b.m.Lit_Fichier(QStringLiteral("F4ABC_VKR_Non_Appariees.adi")));
        // I6FFF is the unmatched row and I8HHH the record that could not be read.
        QCOMPARE(l.records.size(), 2);
        QCOMPARE(l.records.at(0).Valeur("CALL"), QByteArrayView("I6FFF"));
        QCOMPARE(l.records.at(1).Valeur("CALL"), QByteArrayView("I8HHH"));
    }

    void reglages_gardes() {
        Banc b;
        b.Ouvre();
        QLineEdit* lieu = b.C<QLineEdit>("Lieu_TQSL");
        lieu->setFocus();
        QTest::keyClicks(lieu, QStringLiteral("Maison"));
        // Return ends the input, and the new value is stored without closing the window.
        QTest::keyClick(lieu, Qt::Key_Return);
        QCOMPARE(b.Reglages().lieu_tqsl, QStringLiteral("Maison"));
        QTest::mouseClick(b.C<QCheckBox>("Accepte_eQSL"), Qt::LeftButton);
        QVERIFY(b.Reglages().eqsl);
        // An address mended by hand into something else falls back to the service's.
        b.m.reglages.Ecrit(QStringLiteral("Setup F4ABC"),
                           QStringLiteral("Confirmations Adresse LoTW"),
                           QStringLiteral("pas une adresse"));
        // The expected address is taken from a freshly built settings object, so the test does not
        // have to repeat it.
        QCOMPARE(b.Reglages().adresse_lotw, Reglages_Confirmations().adresse_lotw);
    }
};
QEL_TEST(Test_Fenetre_Confirmations)

namespace {
// A stand-in for TQSL that records its arguments and the file it was given.
struct Faux_TQSL {
    QTemporaryDir dossier;
    // Writes a script that ends with the given code. It stores its arguments one per line and
    // copies the last one, the ADIF file, next to itself, because the window deletes its temporary
    // file afterwards. The line it echoes must turn up in the message to the user.
    QString Ecrit(int code) {
        const QString chemin = dossier.filePath(QStringLiteral("tqsl"));
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("script");
        f.write("#!/bin/sh\n"
                "d=$(dirname \"$0\")\n"
                ": > \"$d/arguments.txt\"\n"
                "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$d/arguments.txt\"; last=$a; done\n"
                "cp \"$last\" \"$d/recu.adi\"\n"
                "echo 'Signed and uploaded by the stand-in'\n"
                "exit " +
                QByteArray::number(code) + "\n");
        // Closed first, so that the bytes are on file and the system does not refuse to run a file
        // still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return chemin;
    }
    // Empty when the script has not run since the last Oublie, as the script itself creates the
    // file.
    QStringList Arguments() const {
        QFile f(dossier.filePath(QStringLiteral("arguments.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QByteArray Recu() const {
        QFile f(dossier.filePath(QStringLiteral("recu.adi")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Removes the list of arguments, so that a later run can be told from an earlier one. The
    // copied ADIF file stays.
    void Oublie() const { QFile::remove(dossier.filePath(QStringLiteral("arguments.txt"))); }
};
} // namespace

// Uploads: what is sent to each service, what is recorded as sent, and what is offered again.
class Test_Envois : public QObject {
    Q_OBJECT
private slots:
    // One row per exit code. Contacts count as sent for 0 and 9; the other codes leave the record
    // alone. 42 covers a code with no message of its own, shown by its number.
    void tqsl_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("enregistre");
        QTest::addColumn<QString>("message");
        QTest::newRow("0 succes") << 0 << true << QString::fromUtf8("signés et envoyés à LoTW");
        QTest::newRow("1 annule") << 1 << false << QString::fromUtf8("annulé dans TQSL");
        QTest::newRow("2 refuse") << 2 << false << QString::fromUtf8("LoTW a refusé");
        QTest::newRow("3 reponse inattendue")
            << 3 << false << QString::fromUtf8("réponse inattendue");
        QTest::newRow("4 erreur TQSL")
            << 4 << false << QString::fromUtf8("TQSL a rencontré une erreur");
        QTest::newRow("5 erreur bibliotheque") << 5 << false << QString::fromUtf8("bibliothèque");
        QTest::newRow("6 entree") << 6 << false << QString::fromUtf8("pas pu ouvrir le fichier");
        QTest::newRow("7 sortie") << 7 << false << QString::fromUtf8("pas pu écrire");
        QTest::newRow("8 rien de neuf")
            << 8 << false << QString::fromUtf8("Aucun QSO n'a été envoyé");
        QTest::newRow("9 en partie") << 9 << true << QString::fromUtf8("laissés de côté");
        QTest::newRow("10 syntaxe") << 10 << false << QString::fromUtf8("ligne de commande");
        QTest::newRow("11 connexion") << 11 << false << QString::fromUtf8("pas pu joindre LoTW");
        QTest::newRow("42 inconnu") << 42 << false << QString::fromUtf8("code 42");
    }
    void tqsl() {
        QFETCH(int, code);
        QFETCH(bool, enregistre);
        QFETCH(QString, message);
        Faux_TQSL t;
        Banc b;
        const QString script = t.Ecrit(code);
        b.Regle([&](Reglages_Confirmations& r) {
            r.chemin_tqsl = script;
            // The space and the apostrophe show that the place reaches the program whole, as a
            // single argument.
            r.lieu_tqsl = QStringLiteral("Maison de l'Italie");
        });
        b.Ouvre();
        QVERIFY(b.Clique("Envoie_LoTW"));
        const QString adi = b.m.Chemin(QStringLiteral("Temporaire_LoTW.adi"));
        // The place follows -l and the file comes last, which the script's copy depends on.
        QCOMPARE(t.Arguments(), (QStringList{"-x", "-d", "-u", "-a", "compliant", "-l",
                                             "Maison de l'Italie", adi}));
        const Lecture_ADIF l = Lit_ADIF(t.Recu());
        // All six contacts go out, the one with a QSL mark included.
        QCOMPARE(l.records.size(), 6);
        QCOMPARE(l.records.at(0).Valeur("CALL"), QByteArrayView("I1AAA"));
        // The log's "7.0 Mhz" becomes the ADIF band 40m.
        QCOMPARE(l.records.at(1).Valeur("BAND"), QByteArrayView("40m"));
        // The temporary ADIF file is removed whatever the exit code.
        QVERIFY(!QFile::exists(adi));
        QVERIFY2(b.m.messages.Dernier().contains(message), qPrintable(b.m.messages.Dernier()));
        QVERIFY(
            b.m.messages.Dernier().contains(QStringLiteral("Signed and uploaded by the stand-in")));
        const QByteArray envois = b.m.Lit_Fichier(QStringLiteral("F4ABC_VKR_Envois.txt"));
        // For a code that does not count as sent, the record file is not even created, or it stays
        // empty.
        QCOMPARE(!envois.isEmpty(), enregistre);
        QVERIFY(b.demandes.isEmpty()); // TQSL holds its own keys
        // Clears the traces of the first run, so what Arguments gives next belongs to the second
        // click.
        t.Oublie();
        QVERIFY(b.Clique("Envoie_LoTW"));
        if (enregistre) {
            // The date is the day of the upload by the bench's clock, followed by the contact's
            // own fields.
            QVERIFY(envois.startsWith("LoTW;20261221;I1AAA;01/12/26;14:30;14 Mhz;SSB\r\n"));
            QCOMPARE(envois.count("\r\n"), 6);
            // Never sent twice.
            QVERIFY(t.Arguments().isEmpty());
            QCOMPARE(b.m.messages.Dernier(),
                     QString::fromUtf8("Aucun QSO à envoyer à LoTW : tous ont déjà été envoyés."));
        } else {
            // Eight is the full command line checked above: TQSL was started a second time.
            QCOMPARE(t.Arguments().size(), 8); // offered again
        }
    }

    // Uploaded, but the record cannot be written: the user is told.
    void envoi_sans_enregistrement_possible() {
        Faux_TQSL t;
        Banc b;
        const QString script = t.Ecrit(0);
        b.Regle([&](Reglages_Confirmations& r) {
            r.chemin_tqsl = script;
            r.lieu_tqsl = QStringLiteral("Maison");
        });
        b.Ouvre();
        b.m.fichiers.panne_renommage = true;
        // The failure is limited to the list of contacts sent, so the ADIF file is still written
        // and the upload itself succeeds.
        b.m.fichiers.pannes_limitees_a = QStringLiteral("_VKR_Envois");
        QVERIFY(b.Clique("Envoie_LoTW"));
        QVERIFY(b.m.messages.Dernier().contains(QString::fromUtf8("signés et envoyés")));
        QVERIFY(b.m.messages.Dernier().contains(
            QString::fromUtf8("la liste des QSO envoyés n'a pas pu être mise à jour")));
        QVERIFY(!b.m.Fichiers_Presents().contains(QStringLiteral("F4ABC_VKR_Envois.txt")));
    }

    // A contact added after an upload goes alone in the next one.
    void seuls_les_nouveaux_partent() {
        Faux_TQSL t;
        Banc b;
        const QString script = t.Ecrit(0);
        b.Regle([&](Reglages_Confirmations& r) {
            r.chemin_tqsl = script;
            r.lieu_tqsl = QStringLiteral("Maison");
        });
        b.Ouvre();
        QVERIFY(b.Clique("Envoie_LoTW"));
        QVERIFY(b.journal.Ajoute(Ligne_Test("I7GGG", "0008", "05/12/26", "16:00")));
        QVERIFY(b.Clique("Envoie_LoTW"));
        // The script overwrites its copy at each run, so this is the file of the second upload.
        const Lecture_ADIF l = Lit_ADIF(t.Recu());
        QCOMPARE(l.records.size(), 1);
        QCOMPARE(l.records.at(0).Valeur("CALL"), QByteArrayView("I7GGG"));
    }

    void tqsl_absent() {
        Banc b;
        b.Regle([](Reglages_Confirmations& r) {
            r.chemin_tqsl = QStringLiteral("/nonexistent/tqsl");
            r.lieu_tqsl = QStringLiteral("Maison");
        });
        b.Ouvre();
        // Termine has to come even though no process ever started, or Clique would time out.
        QVERIFY(b.Clique("Envoie_LoTW"));
        QVERIFY(b.m.messages.Dernier().contains(QString::fromUtf8("n'a pas pu être lancé")));
        QVERIFY(!b.m.Fichiers_Presents().contains(QStringLiteral("F4ABC_VKR_Envois.txt")));
        // The file prepared for TQSL is removed on this path too, and the button is given back.
        QVERIFY(!b.m.Fichiers_Presents().contains(QStringLiteral("Temporaire_LoTW.adi")));
        QVERIFY(b.C<QPushButton>("Envoie_LoTW")->isEnabled());
    }

    void sans_lieu_de_station() {
        Faux_TQSL t;
        Banc b;
        const QString script = t.Ecrit(0);
        // The program is set but not the place, so the test shows that the missing place alone
        // stops the upload.
        b.Regle([&](Reglages_Confirmations& r) { r.chemin_tqsl = script; });
        b.Ouvre();
        QVERIFY(b.Clique("Envoie_LoTW"));
        QVERIFY(t.Arguments().isEmpty());
        QVERIFY(b.m.messages.Dernier().contains(QStringLiteral("lieu de station TQSL")));
    }

    // TQSL itself, when installed: only its version, as signing needs a certificate.
    void vrai_tqsl() {
        const QString tqsl = QStandardPaths::findExecutable(QStringLiteral("tqsl"));
        if (tqsl.isEmpty())
            QSKIP("TQSL (paquet trustedqsl) n'est pas installé");
        // It opens a display even for its version: a private one.
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfb.isEmpty())
            QSKIP("xvfb-run manque : TQSL ne s'ouvre pas sans affichage");
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // With -a, xvfb-run picks a free display number, so a display already in use does not get
        // in the way.
        p.start(xvfb, {QStringLiteral("-a"), tqsl, QStringLiteral("--version")});
        QVERIFY(p.waitForFinished(60000));
        const QString sortie = QString::fromLocal8Bit(p.readAll());
        QVERIFY2(
            QRegularExpression(QStringLiteral("TQSL Version \\d+\\.\\d+")).match(sortie).hasMatch(),
            qPrintable(sortie));
    }

    // A duplicate counts as sent, since eQSL already holds that contact, while a rejection records
    // nothing. The password is dropped for the refused login alone.
    void eqsl_data() {
        QTest::addColumn<QByteArray>("reponse");
        QTest::addColumn<bool>("enregistre");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("oublie");
        QTest::newRow("tout ajoute") << Donnee("eqsl_envoi_ok.html") << true
                                     << QString::fromUtf8("eQSL a ajouté 2 QSO sur 2.") << false;
        QTest::newRow("un doublon") << Donnee("eqsl_envoi_doublon.html") << true
                                    << QString::fromUtf8("Bad record: Duplicate") << false;
        QTest::newRow("un rejet") << Donnee("eqsl_envoi_rejet.html") << false
                                  << QString::fromUtf8("eQSL n'a pas tout pris") << false;
        QTest::newRow("mauvais identifiant") << Donnee("eqsl_envoi_refus.html") << false
                                             << QString::fromUtf8("refusé l'identifiant") << true;
        QTest::newRow("illisible")
            << Donnee("lotw_illisible.txt") << false << QString::fromUtf8("illisible") << false;
    }
    void eqsl() {
        QFETCH(QByteArray, reponse);
        QFETCH(bool, enregistre);
        QFETCH(QString, message);
        QFETCH(bool, oublie);
        // Two contacts, to agree with the recorded answer that speaks of 2 out of 2.
        Banc b(Log_Station().mid(0, 2));
        b.serveur.Repond(Import, reponse);
        b.Ouvre();
        QVERIFY(b.Clique("Envoie_eQSL"));
        QCOMPARE(b.serveur.requetes.size(), 1);
        const auto& q = b.serveur.requetes.at(0);
        QCOMPARE(q.methode, QByteArray("POST"));
        QCOMPARE(q.url.path(), Import);
        QCOMPARE(q.url.query(), QString()); // the password goes in the form, not the address
        // In a multipart form the value follows the field's name after a blank line, which these
        // bytes check exactly.
        QVERIFY(q.corps.contains("name=\"EQSL_USER\"\r\n\r\nF4ABC\r\n"));
        QVERIFY(q.corps.contains("name=\"EQSL_PSWD\"\r\n\r\ns3cr3t\r\n"));
        QVERIFY(q.corps.contains("name=\"Filename\"; filename="));
        // ADIF field names may be in either case, so both spellings pass.
        QVERIFY(q.corps.contains("<call:5>I1AAA") || q.corps.contains("<CALL:5>I1AAA"));
        QVERIFY(q.corps.contains("I2BBB"));
        QVERIFY2(b.m.messages.Dernier().contains(message), qPrintable(b.m.messages.Dernier()));
        QCOMPARE(b.oublis.size(), oublie ? 1 : 0);
        const QByteArray envois = b.m.Lit_Fichier(QStringLiteral("F4ABC_VKR_Envois.txt"));
        // Both contacts are recorded or neither; a partial refusal does not split the batch.
        QCOMPARE(envois.count("eQSL;20261221;"), enregistre ? 2 : 0);
        b.Aucun_Mot_De_Passe();
        QVERIFY(b.Clique("Envoie_eQSL"));
        // Contacts recorded as sent cause no second request; otherwise they are offered again and
        // the count goes to 2.
        QCOMPARE(b.serveur.requetes.size(), enregistre ? 1 : 2);
    }

    // Sent to one service, still to send to the other.
    void chaque_service_a_sa_liste() {
        Faux_TQSL t;
        Banc b(Log_Station().mid(0, 2));
        const QString script = t.Ecrit(0);
        b.Regle([&](Reglages_Confirmations& r) {
            r.chemin_tqsl = script;
            r.lieu_tqsl = QStringLiteral("Maison");
        });
        b.Ouvre();
        QVERIFY(b.Clique("Envoie_LoTW"));
        QVERIFY(b.Clique("Envoie_eQSL"));
        // The LoTW upload goes through the script and not through HTTP, so the single request is
        // eQSL's.
        QCOMPARE(b.serveur.requetes.size(), 1);
        const QByteArray envois = b.m.Lit_Fichier(QStringLiteral("F4ABC_VKR_Envois.txt"));
        // Both services share one file, and the name at the start of each line keeps their lists
        // apart.
        QCOMPARE(envois.count("LoTW;"), 2);
        QCOMPARE(envois.count("eQSL;"), 2);
    }
};
QEL_TEST(Test_Envois)

class Test_Confirmations_Depuis_Les_QSL : public QObject {
    Q_OBJECT
private slots:
    // Where no keyring answers, the store the callbook uses asks in a box
    // with the echo off, once per session, again after a refusal.
    void mots_de_passe_de_la_session() {
        // The address leads nowhere, so the keyring of the machine that runs the tests is neither
        // read nor changed. It is set before the store is built.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/qel_vkr_tests_bus");
        Coffre coffre;
        const Secrets s = Secrets_Du_Coffre(coffre);
        int boites = 0;
        QString reponse_a_taper = QStringLiteral("pw1");
        // The box comes once the keyring has been asked: watched for until then.
        const auto repond = [&] {
            // The box blocks its caller in an event loop of its own, where this timer goes on
            // firing and can answer it. As a child of the store, the timer is deleted with it if
            // no box ever comes.
            auto* guet = new QTimer(&coffre);
            guet->setInterval(5);
            QObject::connect(guet, &QTimer::timeout, [&, guet] {
                auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                if (!d)
                    return;
                // Stopped before answering, so one call of `repond` deals with one box.
                guet->stop();
                guet->deleteLater();
                ++boites;
                QCOMPARE(d->textEchoMode(), QLineEdit::Password);
                QVERIFY(d->labelText().contains(QStringLiteral("LoTW")));
                // An empty text stands for a user who cancels.
                if (reponse_a_taper.isEmpty()) {
                    d->reject();
                    return;
                }
                d->setTextValue(reponse_a_taper);
                d->accept();
            });
            guet->start();
        };
        std::optional<QString> recu;
        const auto lit = [&] {
            // Emptied first, so the wait that follows cannot succeed on the answer of the previous
            // call.
            recu.reset();
            s.lit(QStringLiteral("LoTW"), QStringLiteral("f4abc"),
                  [&](std::optional<QString> m) { recu = m; });
        };
        repond();
        lit();
        QTRY_COMPARE(recu, std::optional<QString>(QStringLiteral("pw1")));
        // No watcher this time: the password must come from the session, without a box.
        lit();
        QTRY_COMPARE(recu, std::optional<QString>(QStringLiteral("pw1")));
        QCOMPARE(boites, 1);
        // What the window does after a refused login; the next read has to open a box again.
        s.oublie(QStringLiteral("LoTW"), QStringLiteral("f4abc"));
        reponse_a_taper.clear();
        // A cancelled box also gives no value, so `recu` alone cannot tell an answer from one
        // still awaited.
        bool fini = false;
        repond();
        recu.reset();
        s.lit(QStringLiteral("LoTW"), QStringLiteral("f4abc"), [&](std::optional<QString> m) {
            recu = m;
            fini = true;
        });
        QTRY_VERIFY(fini);
        QCOMPARE(boites, 2);
        QVERIFY(!recu);
    }

    // Goes from the main window to the QSL window, whose button opens the confirmations and closes
    // the window it sits in.
    void bouton_de_la_fenetre_des_qsl() {
        Banc_Main b(QStringLiteral("F4ABC"), Log_Station());
        b.Demarre();
        b.Clic("QSL");
        QWidget* qsl = b.m.ctx.fenetres.Ouverte(QStringLiteral("Multi_QSL"));
        QVERIFY(qsl);
        auto* bouton = qsl->findChild<QPushButton*>(QStringLiteral("Confirmations_En_Ligne"));
        QVERIFY(bouton);
        QVERIFY(bouton->isVisible());
        QCOMPARE(bouton->text(), QString::fromUtf8("Confirmations en ligne…"));
        QTest::mouseClick(bouton, Qt::LeftButton);
        // The closing may come a little after the click, so it is waited for.
        QTRY_VERIFY(b.m.ctx.fenetres.Ouverte(QStringLiteral("Multi_QSL")) == nullptr);
        QWidget* c = b.m.ctx.fenetres.Ouverte(QStringLiteral("Confirmations_En_Ligne"));
        QVERIFY(c);
        QVERIFY(c->isVisible());
        QCOMPARE(c->windowTitle(), QStringLiteral("Confirmations en ligne"));
        c->close();
    }

    // Opened from the program, the window takes its passwords from the
    // store the callbook uses: given once, they serve both.
    void mots_de_passe_du_coffre() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/qel_vkr_tests_bus");
        Faux_Serveur serveur;
        serveur.Repond(Rapport, Donnee("lotw_confirmations.adi"));
        Banc_Main b(QStringLiteral("F4ABC"), Log_Station());
        Reglages_Confirmations r;
        r.compte_lotw = QStringLiteral("f4abc");
        r.adresse_lotw = serveur.Adresse(Rapport);
        // Stored before the program starts, so the window finds the local address and the login
        // when it opens.
        Ecrit_Reglages_Confirmations(b.m.reglages, QStringLiteral("F4ABC"), r);
        b.Demarre();
        auto* services = b.f->findChild<Services_En_Ligne*>();
        QVERIFY(services);
        int boites = 0;
        // Replaces the box by a counter: if the store had to ask, the download would still work,
        // but `boites` would tell.
        services->Coffre_Mots_De_Passe().Fixe_Demande([&](const QString&, const QString&) {
            ++boites;
            return std::optional<QString>(QStringLiteral("du coffre"));
        });
        // Puts the password in the store as if it had been given earlier, under the service and
        // login the window will ask for.
        services->Coffre_Mots_De_Passe().Ecrit(QStringLiteral("LoTW"), QStringLiteral("f4abc"),
                                               QStringLiteral("du coffre"));
        b.Clic("QSL");
        QWidget* qsl = b.m.ctx.fenetres.Ouverte(QStringLiteral("Multi_QSL"));
        QVERIFY(qsl);
        QTest::mouseClick(qsl->findChild<QPushButton*>(QStringLiteral("Confirmations_En_Ligne")),
                          Qt::LeftButton);
        QTRY_VERIFY(b.m.ctx.fenetres.Ouverte(QStringLiteral("Confirmations_En_Ligne")));
        auto* w = qobject_cast<Fenetre_Confirmations*>(
            b.m.ctx.fenetres.Ouverte(QStringLiteral("Confirmations_En_Ligne")));
        QVERIFY(w);
        // Set before the download starts, which may end within the call itself.
        QSignalSpy fin(w, &Fenetre_Confirmations::Termine);
        w->Telecharge(Source_Confirmation::LoTW);
        QVERIFY(fin.count() > 0 || fin.wait(10000));
        QVERIFY(!serveur.requetes.isEmpty());
        // The password sent is the one from the store, and the count of 0 below shows that nobody
        // was asked for it.
        QCOMPARE(serveur.requetes.first().Champ(QStringLiteral("password")),
                 QStringLiteral("du coffre"));
        QTRY_COMPARE(boites, 0);
        w->close();
    }
};
QEL_TEST(Test_Confirmations_Depuis_Les_QSL)
#include "test_fenetre_confirmations.moc"
