/*
 * Tests the cluster window from the outside, by the object names of its controls and the cells of
 * its table. Banc_Cluster puts a log, a town-hall list and settings in a Monde, then opens the
 * window with a fake entry area and a fake alert that record what they are given. Most tests hand
 * lines straight to Recoit; three go through Noeud_Factice and a real socket. The window reads the
 * log again when the link emits Log_Modifie, so a test writes the file first and signals next.
 */
#include "commun/cluster_alerte_double.h"
#include "fixtures_cluster.h"
#include "noeud_factice.h"

#include "cluster/alerte.h"
#include "cluster/fenetre_cluster.h"
#include "cluster/lien_saisie.h"
#include "commun/registre.h"

#include "log/fiche_qso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {
// Stands for the entry area of the main window: the test sets en_cours, and the contacts the
// window passes on are kept in order in saisis and accordes.
class Lien_Factice final : public Lien_Saisie {
public:
    bool Saisie_En_Cours() const override { return en_cours; }
    void Saisit_Contact(const Contact_Spot& c) override { saisis.append(c); }
    bool Accorde(const Contact_Spot& c) override {
        accordes.append(c);
        return true;
    }
    // Tells the window that the log has changed. To be called after Ecrit_Log, or the window reads
    // the former content.
    void Signale_Log() { emit Log_Modifie(); }

    bool en_cours = false;
    QList<Contact_Spot> saisis, accordes;
};

// The clock stands at 12/05/07 12:48 UTC.
const QString Spot_Necessaire =
    QStringLiteral("DX de F5XYZ:  14250.0  IQ2AB   VKR 0042 59          1230Z");
// The award's word in lower case, joined to the number by a hyphen, must still give 4783.
const QString Spot_Contacte =
    QStringLiteral("DX de F5XYZ:   7025.0  IQ2CD   vkr-4783 cw          1231Z");
const QString Spot_Sans_Ref = QStringLiteral("DX de F5XYZ:  21300.0  EA1AB   cq             1232Z");
const QString Pas_Un_Spot = QStringLiteral("WWV de W0MU <18Z> :   SFI=70, A=5, K=1");
// No mode is written in this one; the tests expect CW, from 14025.0 kHz.
const QString Spot_Listing =
    QStringLiteral("  14025.0  IQ3EF       12-May-2007 1229Z Comune 0001       <I2XYZ>");
// In order of arrival. The listing line comes last but bears the earliest time, 12:29, which tells
// a sort by time from a sort by arrival.
const QStringList Melange{Spot_Necessaire, Spot_Contacte, Spot_Sans_Ref, Pas_Un_Spot, Spot_Listing};

// The window under test with all it depends on. The station, log and list are written before
// Ouvre, since the window reads them when it opens.
struct Banc_Cluster {
    explicit Banc_Cluster(bool avec_liste = true) {
        m.Station("F4ABC");
        m.Ecrit_Log(Log_Cluster());
        if (avec_liste)
            m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies_Cluster());
        Ouvre();
    }
    // The window goes first, while the Monde, the link and the alert it was given still exist; the
    // members are destroyed after this body.
    ~Banc_Cluster() { delete f; }
    // Also serves to reopen: the old window is deleted, and the new one gets the same Monde, so
    // what it shows again comes from the settings. The first call deletes a null pointer, which
    // does nothing.
    void Ouvre() {
        delete f;
        f = new Fenetre_Cluster(m.ctx, &lien, alerte);
        f->show();
    }

    // A renamed or missing control stops the run with its name instead of handing a null pointer
    // to the test.
    template <class W = QWidget> W* C(const char* nom) const {
        W* w = f->findChild<W*>(QString::fromLatin1(nom));
        if (!w)
            qFatal("controle absent: %s", nom);
        return w;
    }
    QTableView* Vue() const { return C<QTableView>("Liste_Spots"); }
    QStringList Indicatifs() const {
        QStringList r;
        for (int i = 0; i < f->Nombre_Affiches(); ++i)
            r.append(f->Affiche(i).spot.indicatif);
        return r;
    }
    // Read through the view's own model, so the row is the one on screen, filters and order
    // applied.
    QString Cellule(int ligne, int colonne, int role = Qt::DisplayRole) const {
        return Vue()->model()->index(ligne, colonne).data(role).toString();
    }
    QStringList Colonne(int colonne) const {
        QStringList r;
        for (int i = 0; i < f->Nombre_Affiches(); ++i)
            r.append(Cellule(i, colonne));
        return r;
    }
    // The first row with this callsign, or -1 when it is filtered out or absent; a station on two
    // bands has two rows.
    int Ligne_De(const QString& indicatif) const { return Indicatifs().indexOf(indicatif); }
    void Choisit_Ligne(const QString& indicatif) {
        Vue()->setCurrentIndex(Vue()->model()->index(Ligne_De(indicatif), 0));
    }

    Monde m;
    Lien_Factice lien;
    Alerte_Double alerte;
    QPointer<Fenetre_Cluster> f;
};

// The list from the assets of the sources, for the test that needs more town halls than the small
// list holds.
QByteArray Lit_Livree() {
    QFile f(QStringLiteral(QEL_SOURCES "/assets/Liste_Mairie.txt"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("liste livree absente");
    return f.readAll();
}

// Frequencies are compared exactly, which suits the whole kHz values used here.
bool Meme_Contact(const Contact_Spot& a, const Contact_Spot& b) {
    return a.indicatif == b.indicatif && a.reference == b.reference && a.bande == b.bande &&
           a.mode == b.mode && a.frequence_khz == b.frequence_khz;
}
} // namespace

class Test_Fenetre_Cluster : public QObject {
    Q_OBJECT

private slots:
    void marques_et_ordre() {
        Banc_Cluster b;
        b.f->Recoit(Melange);
        // Newest first; the WWV line is no spot.
        QCOMPARE(b.Indicatifs(), (QStringList{"EA1AB", "IQ2CD", "IQ2AB", "IQ3EF"}));
        // 4783 stands twice in the log, on 10/05/07 and 12/05/07; the first date is the one shown.
        QCOMPARE(b.Colonne(Modele_Spots::Col_Etat),
                 (QStringList{QString::fromUtf8("Sans référence"),
                              QString::fromUtf8("Contactée le 10/05/07"),
                              QString::fromUtf8("Nécessaire"), QString::fromUtf8("Nécessaire")}));
        QCOMPARE(b.Colonne(Modele_Spots::Col_Reference), (QStringList{"", "4783", "0042", "0001"}));
        // Names are shown in capitals, accent included: the Latin-1 "Forl\xEC" of the list becomes
        // FORLÌ.
        QCOMPARE(b.Colonne(Modele_Spots::Col_Mairie),
                 (QStringList{"", "MILANO", QString::fromUtf8("FORLÌ"), "ACCIANO"}));
        QCOMPARE(b.Colonne(Modele_Spots::Col_Province), (QStringList{"", "MI", "FC", "AQ"}));
        QCOMPARE(b.Colonne(Modele_Spots::Col_Heure),
                 (QStringList{"12:32", "12:31", "12:30", "12:29"}));
        QCOMPARE(b.Colonne(Modele_Spots::Col_Bande),
                 (QStringList{"21 Mhz", "7.0 Mhz", "14 Mhz", "14 Mhz"}));
        QCOMPARE(b.Colonne(Modele_Spots::Col_Frequence),
                 (QStringList{"21300.0", "7025.0", "14250.0", "14025.0"}));
        // Rows 0 and 1, without reference and worked, keep the default background; rows 2 and 3
        // are needed and coloured.
        for (int i = 0; i < 4; ++i) {
            const QVariant fond =
                b.Vue()->model()->index(i, Modele_Spots::Col_Indicatif).data(Qt::BackgroundRole);
            QCOMPARE(fond.isValid(), i >= 2);
            if (fond.isValid())
                QCOMPARE(fond.value<QColor>(), Modele_Spots::Fond_Necessaire);
        }
        // The last line received, as it came, whatever its row in the table: here the listing
        // spot, which stands at the bottom.
        QCOMPARE(b.C<QLabel>("Derniere_Ligne")->text(), Spot_Listing);
    }

    void filtres_data() {
        QTest::addColumn<bool>("necessaires");
        QTest::addColumn<QString>("bande");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("indicatifs");
        // The filters add up. Needed leaves IQ2AB and IQ3EF, CW leaves IQ2CD and IQ3EF, so the
        // three together leave IQ3EF alone.
        QTest::newRow("necessaires") << true << "Toutes"
                                     << "Tous" << QStringList{"IQ2AB", "IQ3EF"};
        QTest::newRow("bande") << false << "14 Mhz"
                               << "Tous" << QStringList{"IQ2AB", "IQ3EF"};
        QTest::newRow("mode") << false << "Toutes"
                              << "CW" << QStringList{"IQ2CD", "IQ3EF"};
        QTest::newRow("les trois") << true << "14 Mhz"
                                   << "CW" << QStringList{"IQ3EF"};
        QTest::newRow("bande vide") << false << "50 Mhz"
                                    << "Tous" << QStringList{};
    }
    // The filters are kept in the settings and a new window opens with them.
    void filtres() {
        QFETCH(bool, necessaires);
        QFETCH(QString, bande);
        QFETCH(QString, mode);
        QFETCH(QStringList, indicatifs);
        Banc_Cluster b;
        b.f->Recoit(Melange);
        b.C<QCheckBox>("Filtre_Necessaires")->setChecked(necessaires);
        b.C<QComboBox>("Filtre_Bande")->setCurrentText(bande);
        b.C<QComboBox>("Filtre_Mode")->setCurrentText(mode);
        QCOMPARE(b.Indicatifs(), indicatifs);
        // The new window is set up from the settings alone; given the same lines again, it must
        // filter them at once.
        b.Ouvre();
        QCOMPARE(b.C<QCheckBox>("Filtre_Necessaires")->isChecked(), necessaires);
        QCOMPARE(b.C<QComboBox>("Filtre_Bande")->currentText(), bande);
        QCOMPARE(b.C<QComboBox>("Filtre_Mode")->currentText(), mode);
        b.f->Recoit(Melange);
        QCOMPARE(b.Indicatifs(), indicatifs);
        // "Toutes" is stored as an empty value, not by its label.
        QCOMPARE(b.m.reglages.Lit("Setup ", "Cluster Bande", ""),
                 bande == "Toutes" ? QString() : bande);
    }

    void marques_suivent_le_log() {
        Banc_Cluster b;
        b.f->Recoit(Melange);
        b.C<QCheckBox>("Filtre_Necessaires")->setChecked(true);
        QCOMPARE(b.Indicatifs(), (QStringList{"IQ2AB", "IQ3EF"}));
        // Works 0042, the town hall of IQ2AB. No new spot follows: the rows already there must be
        // marked again and filtered again.
        b.m.Ecrit_Log(Log_Cluster() + QList<QByteArray>{Ligne_Test("IQ2AB", "0042", "12/05/07")});
        b.lien.Signale_Log();
        QCOMPARE(b.Indicatifs(), QStringList{"IQ3EF"});
        b.C<QCheckBox>("Filtre_Necessaires")->setChecked(false);
        QCOMPARE(b.Cellule(b.Ligne_De("IQ2AB"), Modele_Spots::Col_Etat),
                 QString::fromUtf8("Contactée le 12/05/07"));
        // The contact deleted: needed again.
        b.m.Ecrit_Log(Log_Cluster());
        // The mark is worked out afresh from the whole log, so it can also go back from worked to
        // needed.
        b.lien.Signale_Log();
        QCOMPARE(b.Cellule(b.Ligne_De("IQ2AB"), Modele_Spots::Col_Etat),
                 QString::fromUtf8("Nécessaire"));
    }

    void spot_vers_contact() {
        Banc_Cluster b;
        b.f->Recoit(Melange);
        b.Choisit_Ligne("IQ2AB");
        QTest::keyClick(b.Vue(), Qt::Key_Return);
        QCOMPARE(b.lien.saisis.size(), 1);
        // SSB is not in the spot; it is expected for 14250.0 kHz, where the text names no mode.
        QVERIFY(Meme_Contact(b.lien.saisis[0], {"IQ2AB", "0042", "14 Mhz", "SSB", 14250.0}));
        QCOMPARE(b.lien.accordes.size(), 1);
        // The same contact goes to both calls, once each: one fills the entry, the other tunes.
        QVERIFY(Meme_Contact(b.lien.accordes[0], b.lien.saisis[0]));
        // A double click on a spot without reference: the callsign and band alone.
        const QRect r = b.Vue()->visualRect(b.Vue()->model()->index(b.Ligne_De("EA1AB"), 2));
        // The view accepts a double click only on the cell pressed just before, hence the single
        // click first. That click must not take the spot: the total goes from 1 to 2, not to 3.
        QTest::mouseClick(b.Vue()->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(b.Vue()->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(b.lien.saisis.size(), 2);
        QVERIFY(Meme_Contact(b.lien.saisis[1], {"EA1AB", "", "21 Mhz", "SSB", 21300.0}));
        // With no entry under way, nothing is asked.
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    // Something typed in the entry area is cleared only when the user agrees.
    void saisie_en_cours() {
        Banc_Cluster b;
        b.f->Recoit(Melange);
        b.lien.en_cours = true;
        b.Choisit_Ligne("IQ3EF");
        // The answers to come, in order: no, then yes. After the first the entry is left alone;
        // the second lets the same spot through.
        b.m.messages.reponses = {false, true};
        QTest::keyClick(b.Vue(), Qt::Key_Enter);
        QVERIFY(b.lien.saisis.isEmpty());
        QCOMPARE(b.m.messages.questions,
                 QStringList{QString::fromUtf8("Une saisie est en cours dans la fenêtre "
                                               "principale.\r\nL'effacer pour ce spot ?")});
        QTest::keyClick(b.Vue(), Qt::Key_Enter);
        QCOMPARE(b.lien.saisis.size(), 1);
        QVERIFY(Meme_Contact(b.lien.saisis[0], {"IQ3EF", "0001", "14 Mhz", "CW", 14025.0}));
    }

    void alerte() {
        Banc_Cluster b;
        b.f->Recoit({Spot_Necessaire});
        QCOMPARE(b.alerte.titres, QStringList{QString::fromUtf8("Mairie nécessaire au cluster")});
        // The signal gives the callsign and frequency, then the reference, name and province found
        // in the list.
        QCOMPARE(b.alerte.textes,
                 QStringList{QString::fromUtf8("IQ2AB  14250.0 kHz : 0042 FORLÌ (FC)")});
        // Spotted again, a worked one, one without reference: no new signal.
        b.f->Recoit({QStringLiteral("DX de G4XYZ:  14251.0  IQ2AB   VKR 0042        1240Z"),
                     Spot_Contacte, Spot_Sans_Ref});
        // 0042 has been signalled already, and another spotter or frequency does not make it new.
        QCOMPARE(b.alerte.textes.size(), 1);
        // Two new ones at once: one signal for both.
        b.f->Recoit({Spot_Listing, QStringLiteral("DX de G4XYZ:  7040.0  IQ5ZZ  VKR 7025  1241Z")});
        // 0001 and 7025 come in one call of Recoit, so one text is added: it describes one and
        // counts the other.
        QCOMPARE(b.alerte.textes.size(), 2);
        QVERIFY(b.alerte.textes[1].endsWith(QStringLiteral("\net 1 autre(s)")));
        // The box takes effect at once and is stored as "0".
        b.C<QCheckBox>("Son_Cluster")->setChecked(false);
        QCOMPARE(b.m.reglages.Lit("Setup ", "Cluster Alerte", "?"), QStringLiteral("0"));
        b.f->Recoit({QStringLiteral("DX de G4XYZ:  7041.0  IQ6ZZ  Comune 1234 x  1242Z"),
                     QStringLiteral("DX de G4XYZ:  7042.0  IQ7ZZ  Mairie 0042  1242Z")});
        QCOMPARE(b.alerte.textes.size(), 2);
    }

    void mot_du_diplome() {
        Banc_Cluster b;
        // Two numbers that are both in the list: the word set for the award decides which one
        // counts, 1234 after VKR, then 0042 after DCI.
        b.f->Recoit({QStringLiteral("DX de F5XYZ:  14250.0  IQ2AB   VKR 1234 DCI 0042  1230Z")});
        QCOMPARE(b.Cellule(0, Modele_Spots::Col_Reference), QStringLiteral("1234"));
        QCOMPARE(b.Cellule(0, Modele_Spots::Col_Etat), QString::fromUtf8("Contactée le 11/05/07"));
        auto* mot = b.C<QLineEdit>("Mot_Diplome");
        mot->clear();
        QTest::keyClicks(mot, "DCI");
        // Return validates the new word. The row already received is read again with it, so its
        // reference and its mark both change without a new spot.
        QTest::keyClick(mot, Qt::Key_Return);
        QCOMPARE(b.Cellule(0, Modele_Spots::Col_Reference), QStringLiteral("0042"));
        QCOMPARE(b.Cellule(0, Modele_Spots::Col_Etat), QString::fromUtf8("Nécessaire"));
        QCOMPARE(b.m.reglages.Lit("Setup ", "Cluster Mot Diplome", "?"), QStringLiteral("DCI"));
    }

    // The list missing: no reference is recognised and the window says so;
    // the list put back is read at the next change of the log.
    void liste_absente() {
        // No list is written, so the window opens without one.
        Banc_Cluster b(false);
        const auto* avis = b.C<QLabel>("Avis_Cluster");
        QVERIFY(avis->text().contains(QStringLiteral("Liste_Mairie.txt est absent ou illisible")));
        QVERIFY(avis->isVisible());
        b.f->Recoit(Melange);
        // The number after the award's word is still found, but without the list it cannot be
        // confirmed. This holds even for 4783, which the log has as worked.
        QCOMPARE(b.Colonne(Modele_Spots::Col_Etat),
                 (QStringList{QString::fromUtf8("Sans référence"),
                              QString::fromUtf8("Référence inconnue 4783"),
                              QString::fromUtf8("Référence inconnue 0042"),
                              QString::fromUtf8("Référence inconnue 0001")}));
        b.m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies_Cluster());
        // A change of the log also makes the window try the list again; the rows present get their
        // references and the notice goes away.
        b.lien.Signale_Log();
        QCOMPARE(b.Colonne(Modele_Spots::Col_Reference), (QStringList{"", "4783", "0042", "0001"}));
        QVERIFY(!avis->isVisible());
    }

    void log_illisible() {
        Banc_Cluster b;
        // Set once the window is open: it has read the log before, and must report the failure of
        // the next reading.
        b.m.fichiers.panne_lecture = true;
        b.lien.Signale_Log();
        QVERIFY(b.C<QLabel>("Avis_Cluster")
                    ->text()
                    .contains(QString::fromUtf8("Le log est illisible")));
    }

    // The whole road: the window logs in with the station callsign, shows
    // the node's spots and its state, and says "bye" when it closes.
    void fenetre_et_noeud() {
        // The last argument keeps the connection open after the spots; if the node cut it, the
        // "bye" at closing could not be seen.
        Noeud_Factice noeud(
            Noeud_Factice::Script((Melange.join("\r\n") + "\r\n").toUtf8(), 1, false));
        Monde m;
        // The station is written with an underscore; the login expected below has a slash in its
        // place.
        m.Station("F4ABC_P");
        m.Ecrit_Log(Log_Cluster());
        m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies_Cluster());
        // Written before the window is built, which connects by itself when it finds a host.
        m.reglages.Ecrit("Setup ", "Cluster Hote", "127.0.0.1");
        m.reglages.Ecrit("Setup ", "Cluster Port", QString::number(noeud.Port()));
        m.reglages.Ecrit("Setup ", "Cluster Commandes", "sh/dx 30");
        Lien_Factice lien;
        Alerte_Double alerte;
        // A QPointer, because the window deletes itself once closed: it turns null, and the test
        // can wait for that.
        QPointer<Fenetre_Cluster> f = new Fenetre_Cluster(m.ctx, &lien, alerte);
        f->show();
        QTRY_COMPARE(f->Nombre_Affiches(), 4);
        QCOMPARE(f->findChild<QLineEdit*>("Indicatif_Cluster")->text(), QStringLiteral("F4ABC/P"));
        QCOMPARE(f->findChild<QLabel*>("Etat_Cluster")->text(),
                 QString::fromUtf8("Connecté à 127.0.0.1:%1 sous l'indicatif F4ABC/P")
                     .arg(noeud.Port()));
        QCOMPARE(f->findChild<QPushButton*>("Connexion_Cluster")->text(),
                 QString::fromUtf8("&Déconnecter"));
        // 0042 and 0001 are both needed, but the spots arrive together and give one signal.
        QCOMPARE(alerte.textes.size(), 1);
        f->close();
        QTRY_VERIFY(!f);
        // The "bye" must reach the node although the window that held the connection is already
        // gone.
        QTRY_COMPARE(noeud.recus.value(0), QByteArray("F4ABC/P\r\nsh/dx 30\r\nbye\r\n"));
        // The station's own login is not stored: it follows a change of station.
        QCOMPARE(m.reglages.Lit("Setup ", "Cluster Indicatif", "?"), QStringLiteral("?"));
    }

    // A guessed town hall is shown, paler, and never signalled; a number
    // after the award's word that the list lacks is told as such.
    void probable_et_inconnue() {
        Banc_Cluster b;
        // 7025 follows no word of the award but is in the list, so it is a guess, marked with a
        // question mark. 9999 follows VKR but is not in the list, so it is told as unknown.
        b.f->Recoit({QStringLiteral("DX de G4XYZ:  7041.0  IQ6ZZ   cq 7025 qrp     1242Z"),
                     QStringLiteral("DX de G4XYZ: 14041.0  IQ7ZZ   VKR 9999        1243Z")});
        QCOMPARE(b.Colonne(Modele_Spots::Col_Etat),
                 (QStringList{QString::fromUtf8("Référence inconnue 9999"),
                              QString::fromUtf8("Nécessaire ?")}));
        QCOMPARE(b.Colonne(Modele_Spots::Col_Reference), (QStringList{"9999", "7025"}));
        QCOMPARE(b.Colonne(Modele_Spots::Col_Mairie), (QStringList{"", "VINCI"}));
        QVERIFY(b.alerte.textes.isEmpty());
        QCOMPARE(b.Vue()->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
                 Modele_Spots::Fond_Probable);
        // A guess passes the filter of needed town halls; an unknown reference does not.
        b.C<QCheckBox>("Filtre_Necessaires")->setChecked(true);
        QCOMPARE(b.Indicatifs(), QStringList{"IQ6ZZ"});
        b.C<QCheckBox>("Filtre_Necessaires")->setChecked(false);
        // Taken to the entry, the unknown number is not a reference to check.
        b.Choisit_Ligne("IQ7ZZ");
        QTest::keyClick(b.Vue(), Qt::Key_Return);
        QVERIFY(Meme_Contact(b.lien.saisis.value(0), {"IQ7ZZ", "", "14 Mhz", "CW", 14041.0}));
    }

    // One row for a station on one band: the last spot, the spotters
    // counted once each, the first and last times; the town hall named
    // before stays when the last spot names none.
    void spots_fusionnes() {
        Banc_Cluster b;
        // The first spot of IQ2AB gives the row its reference 0042 and its first time, 12:30; the
        // next ones on 14 Mhz must keep both.
        b.f->Recoit({Spot_Necessaire, Spot_Contacte});
        b.f->Recoit({QStringLiteral("DX de G4XYZ:  14251.0  IQ2AB   tnx qso     1240Z"),
                     QStringLiteral("DX de F5XYZ:  14252.0  IQ2AB   qrz?        1242Z"),
                     QStringLiteral("DX de G4XYZ:   7150.0  IQ2AB   VKR 0042    1241Z")});
        // Four spots of IQ2AB make two rows: 14250, 14251 and 14252 fall together, 7150 is on
        // another band.
        QCOMPARE(b.Indicatifs(), (QStringList{"IQ2AB", "IQ2AB", "IQ2CD"}));
        QCOMPARE(b.Colonne(Modele_Spots::Col_Bande), (QStringList{"14 Mhz", "7.0 Mhz", "7.0 Mhz"}));
        QCOMPARE(b.Colonne(Modele_Spots::Col_Heure), (QStringList{"12:42", "12:41", "12:31"}));
        QCOMPARE(b.Colonne(Modele_Spots::Col_Premier), (QStringList{"12:30", "12:41", "12:31"}));
        // F5XYZ spotted at 12:30 and 12:42, G4XYZ at 12:40: three spots, two spotters.
        QCOMPARE(b.Colonne(Modele_Spots::Col_Spotteurs), (QStringList{"2", "1", "1"}));
        QCOMPARE(b.Cellule(0, Modele_Spots::Col_Spotteurs, Qt::ToolTipRole),
                 QStringLiteral("F5XYZ, G4XYZ"));
        QCOMPARE(b.Colonne(Modele_Spots::Col_Frequence),
                 (QStringList{"14252.0", "7150.0", "7025.0"}));
        // The comment is replaced by that of the last spot, while the reference, absent from it,
        // stays from the first one.
        QCOMPARE(b.Cellule(0, Modele_Spots::Col_Commentaire), QStringLiteral("qrz?"));
        QCOMPARE(b.Cellule(0, Modele_Spots::Col_Reference), QStringLiteral("0042"));
        QCOMPARE(b.Cellule(0, Modele_Spots::Col_Etat), QString::fromUtf8("Nécessaire"));
        // One signal for the town hall, whatever the band.
        QCOMPARE(b.alerte.textes.size(), 1);
    }

    // Ages count from the arrival in the program, on the clock set by the test.
    void vieillissement() {
        Banc_Cluster b;
        // A listing of spots made hours ago: shown at first like the others.
        b.f->Recoit(
            {QStringLiteral("  14025.0  IQ3EF       12-May-2007 0829Z Comune 0001  <I2XYZ>"),
             Spot_Sans_Ref});
        // A row counts as old by the colour of its text, the only sign the user has.
        const auto vieux = [&b](const QString& indicatif) {
            return b.Vue()
                       ->model()
                       ->index(b.Ligne_De(indicatif), Modele_Spots::Col_Indicatif)
                       .data(Qt::ForegroundRole)
                       .value<QColor>() == Modele_Spots::Texte_Vieux;
        };
        // Its own time is 08:29 and the clock stands at 12:48, yet it has just arrived and is not
        // old.
        QVERIFY(!vieux("IQ3EF"));
        // 1799 s, one second short of the 30 minutes. The next second makes it old, so the limit
        // itself is included.
        b.m.horloge.Avance(29 * 60 + 59);
        b.f->Vieillit();
        QVERIFY(!vieux("IQ3EF"));
        b.m.horloge.Avance(1);
        // The test clock does not start the window's own ageing, so it is called by hand after
        // each move.
        b.f->Vieillit();
        QVERIFY(vieux("IQ3EF"));
        QVERIFY(vieux("EA1AB"));
        // 0001 is still needed, but an old row loses its coloured background.
        QVERIFY(
            !b.Vue()->model()->index(b.Ligne_De("IQ3EF"), 0).data(Qt::BackgroundRole).isValid());
        // Spotted again: fresh.
        b.f->Recoit({QStringLiteral("DX de F6XYZ:  21301.0  EA1AB   cq again   1320Z")});
        QVERIFY(!vieux("EA1AB"));
        // EA1AB, spotted again, is 30 minutes old and only turns pale; IQ3EF reaches 60, twice the
        // age set, and is removed.
        b.m.horloge.Avance(30 * 60);
        b.f->Vieillit();
        QCOMPARE(b.Indicatifs(), QStringList{"EA1AB"});
        QVERIFY(vieux("EA1AB"));
        // A shorter age, kept in the settings.
        b.f->Recoit({Spot_Necessaire});
        // IQ2AB is 10 minutes old when the age drops to 5, so it is at twice the limit. Changing
        // the value applies at once: the table is empty without a call to Vieillit.
        b.m.horloge.Avance(10 * 60);
        b.C<QSpinBox>("Age_Spots")->setValue(5);
        QCOMPARE(b.m.reglages.Lit("Setup ", "Cluster Age Spots", ""), QStringLiteral("5"));
        QCOMPARE(b.Indicatifs(), QStringList{});
        b.Ouvre();
        QCOMPARE(b.C<QSpinBox>("Age_Spots")->value(), 5);
    }

    // The state and the last line are read out by their text, named by their captions.
    void lecteur_d_ecran() {
        Banc_Cluster b;
        // A line that is not a spot is enough to fill the label of the last line.
        b.f->Recoit({Pas_Un_Spot});
        for (const char* nom : {"Etat_Cluster", "Derniere_Ligne"}) {
            auto* l = b.C<QLabel>(nom);
            const Lu_Par_Lecteur lu = Lecteur_Ecran(l);
            QVERIFY(!l->text().isEmpty());
            // The name read out is the label's own text, so changes of state are heard; the
            // caption comes apart, as its one legend, and does not replace it.
            QCOMPARE(lu.nom, l->text());
            QCOMPARE(lu.legendes.size(), 1);
        }
        QCOMPARE(Lecteur_Ecran(b.C<QLabel>("Etat_Cluster")).legendes,
                 QStringList{QString::fromUtf8("État :")});
        QCOMPARE(Lecteur_Ecran(b.C("Commande_Cluster")).legendes,
                 QStringList{QStringLiteral("Commande au noeud")});
    }

    // What the node receives, byte for byte: the announce only on the
    // user's Enter, and the command line's own lines; the node's answer
    // shows under them.
    void annonce_et_commande() {
        // The last step waits for three lines, the callsign, the announce and sh/wwv, so the
        // SFI=148 line can only be an answer to the command.
        Noeud_Factice noeud({{0, "login: "},
                             {1, "Hello F4ABC\r\nF4ABC de GB7QEL 12-May-2007 1249Z dxspider >"},
                             {3, "\r\nWWV de W0MU <12Z> :   SFI=148, A=6, K=2\r\n"}});
        Banc_Cluster b;
        b.m.reglages.Ecrit("Setup ", "Cluster Hote", "127.0.0.1");
        b.m.reglages.Ecrit("Setup ", "Cluster Port", QString::number(noeud.Port()));
        // The first window opened without a host; this one finds the settings and connects.
        b.Ouvre();
        QTRY_COMPARE(b.f->Client().Etat_Courant(), Client_Cluster::Etat::Identifie);
        QTRY_COMPARE(noeud.recus.value(0), QByteArray("F4ABC\r\n"));
        auto* annonce = b.C<QPushButton>("Annoncer_Cluster");
        auto* commande = b.C<QLineEdit>("Commande_Cluster");
        auto* reponse = b.C<QPlainTextEdit>("Reponse_Cluster");
        QVERIFY(!annonce->isEnabled());
        b.f->Recoit({Spot_Necessaire});
        b.Choisit_Ligne("IQ2AB");
        QTest::keyClick(b.Vue(), Qt::Key_Return);
        // Not yet committed: nothing to announce.
        b.lien.Signale_Log();
        QVERIFY(!annonce->isEnabled());
        // Called directly, past the disabled button: it leaves the command line empty and says
        // why.
        b.f->Prepare_Annonce();
        QVERIFY(commande->text().isEmpty());
        QVERIFY(reponse->toPlainText().startsWith(QString::fromUtf8("Rien à annoncer")));
        Fiche_QSO q;
        q.Indicatif_QSO = "IQ2AB";
        q.Ref_Mairie = "0042";
        q.Nom_Mairie = "FORL\xCC";
        q.Date_QSO = "12/05/07";
        // The line is made by the program's own formatter, with the callsign, reference and date
        // of the spot taken above; this is what enables the announce.
        b.m.Ecrit_Log(Log_Cluster() + QList<QByteArray>{Formate_Ligne_Log(q)});
        b.lien.Signale_Log();
        QVERIFY(annonce->isEnabled());
        // The shortcut is sent to the view but belongs to the window, which has to be active to
        // get it.
        b.f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b.f));
        QTest::keyClick(b.Vue(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        // The frequency is that of the spot, and the name goes without its accent, FORLÌ as FORLI.
        QCOMPARE(commande->text(), QStringLiteral("DX 14250.0 IQ2AB VKR 0042 FORLI"));
        QCOMPARE(QApplication::focusWidget(), commande);
        // The announce is only prepared. The wait leaves time for a line sent too early to reach
        // the node.
        QTest::qWait(200);
        QCOMPARE(noeud.recus.value(0), QByteArray("F4ABC\r\n"));
        QTest::keyClick(commande, Qt::Key_Return);
        QTRY_COMPARE(noeud.recus.value(0),
                     QByteArray("F4ABC\r\nDX 14250.0 IQ2AB VKR 0042 FORLI\r\n"));
        QVERIFY(commande->text().isEmpty());
        // One contact is announced once: the button is off again after sending.
        QVERIFY(!annonce->isEnabled());
        QTest::keyClicks(commande, "sh/wwv");
        QTest::keyClick(commande, Qt::Key_Return);
        QTRY_VERIFY(reponse->toPlainText().contains(QStringLiteral("SFI=148")));
        QCOMPARE(noeud.recus.value(0),
                 QByteArray("F4ABC\r\nDX 14250.0 IQ2AB VKR 0042 FORLI\r\nsh/wwv\r\n"));
        // The answer area starts again at each command, with the command itself on top; the
        // announce is no longer there.
        QVERIFY(reponse->toPlainText().startsWith(QStringLiteral("> sh/wwv\n")));
        // Not connected: the line stays, nothing goes.
        b.f->Deconnecte();
        // Waits for the "bye" so that the final comparison can show that nothing followed it.
        QTRY_VERIFY(noeud.recus.value(0).endsWith("bye\r\n"));
        QTest::keyClicks(commande, "sh/dx");
        QTest::keyClick(commande, Qt::Key_Return);
        // The text is kept, so the user can send it again once connected.
        QCOMPARE(commande->text(), QStringLiteral("sh/dx"));
        QVERIFY(reponse->toPlainText().endsWith(
            QString::fromUtf8("Non connecté au noeud : la commande n'est pas envoyée.")));
        QCOMPARE(noeud.recus.value(0),
                 QByteArray("F4ABC\r\nDX 14250.0 IQ2AB VKR 0042 FORLI\r\nsh/wwv\r\nbye\r\n"));
    }

    // The recorded session through the window: every spot in, merged.
    void session_enregistree() {
        const QList<QByteArray> trafic = Trafic_En_Deux();
        Noeud_Factice noeud({{0, trafic[0]}, {1, trafic[1]}});
        Banc_Cluster b(false);
        // The shipped list takes the place of the small one; with the clock and the settings it is
        // ready before Ouvre.
        b.m.Ecrit_Fichier("Liste_Mairie.txt", Lit_Livree());
        b.m.horloge.Regle(QDateTime(QDate(2026, 12, 21), QTime(12, 30), Qt::UTC));
        b.m.reglages.Ecrit("Setup ", "Cluster Hote", "127.0.0.1");
        b.m.reglages.Ecrit("Setup ", "Cluster Port", QString::number(noeud.Port()));
        b.Ouvre();
        QTRY_VERIFY(b.C<QLabel>("Derniere_Ligne")->text().contains(QLatin1String("IK4ZZZ")));
        const int iq2ab = b.Ligne_De("IQ2AB");
        // Spots merged on the band: two spotters, the first at 11:50 and the last at 12:14.
        QCOMPARE(b.Cellule(iq2ab, Modele_Spots::Col_Spotteurs), QStringLiteral("2"));
        QCOMPARE(b.Cellule(iq2ab, Modele_Spots::Col_Premier), QStringLiteral("11:50"));
        QCOMPARE(b.Cellule(iq2ab, Modele_Spots::Col_Heure), QStringLiteral("12:14"));
        // 30 spots, 4 of them again on the same band.
        QCOMPARE(b.f->Nombre_Affiches(), 26);
        // Seven town halls needed for sure (the log has 4783 already), each
        // signalled once, however the lines came in.
        int signalees = 0;
        // How many texts there are depends on how the socket cuts the traffic, so the town halls
        // are counted instead: a text alone counts 1, one ending in "et 3 autre(s)" counts 1 + 3 =
        // 4. The 4 added to the position skips the line end and "et ".
        for (const QString& t : b.alerte.textes) {
            const qsizetype et = t.indexOf(QLatin1String("\net "));
            signalees += 1 + (et < 0 ? 0 : t.mid(et + 4).section(u' ', 0, 0).toInt());
        }
        QCOMPARE(signalees, 7);
    }
};

// As the class is declared in this source file, its moc output is included after it.
QEL_TEST(Test_Fenetre_Cluster)
#include "test_fenetre_cluster.moc"
