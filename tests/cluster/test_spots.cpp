#include "fixtures_cluster.h"

#include "cluster/client_cluster.h"
#include "cluster/flux_cluster.h"
#include "cluster/marques.h"
#include "cluster/reference_spot.h"
#include "cluster/reglages_cluster.h"
#include "cluster/spot.h"
#include "cluster/spots_marques.h"
#include "commun/registre.h"
#include "platform/fichiers_texte.h"
#include "reference/mairies.h"

#include <QTest>

class Test_Spots : public QObject {
    Q_OBJECT

private slots:
    void lecture_des_lignes_data() {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<bool>("spot");
        QTest::addColumn<double>("khz");
        QTest::addColumn<QString>("indicatif");
        QTest::addColumn<QString>("commentaire");
        QTest::addColumn<QString>("spotteur");
        QTest::addColumn<QString>("heure");
        QTest::addColumn<QDate>("date");
        const auto spot = [](const char* nom, const char* ligne, double khz, const char* ind,
                             const char* com, const char* spotteur, const char* heure,
                             QDate date = {}) {
            QTest::newRow(nom) << QString::fromUtf8(ligne) << true << khz << QString(ind)
                               << QString::fromUtf8(com) << QString(spotteur) << QString(heure)
                               << date;
        };
        const auto rien = [](const char* nom, const char* ligne) {
            QTest::newRow(nom) << QString::fromUtf8(ligne) << false << 0.0 << QString() << QString()
                               << QString() << QString() << QDate();
        };
        spot("en direct",
             "DX de F5XYZ:     14250.0  IQ2AB        VKR 4783 cq cq                 1212Z", 14250.0,
             "IQ2AB", "VKR 4783 cq cq", "F5XYZ", "12:12");
        spot("skimmer et locator",
             "DX de IK2XYZ-#:   7025.1  IQ1AA        CW 22 dB 25 WPM CQ            0935Z JN45",
             7025.1, "IQ1AA", "CW 22 dB 25 WPM CQ", "IK2XYZ-#", "09:35");
        spot("cloches", "DX de F5XYZ:     14250.0  IQ2AB        Comune 0001\a\a         1212Z\a\a",
             14250.0, "IQ2AB", "Comune 0001", "F5XYZ", "12:12");
        spot("minuscules et portable", "DX de f5xyz: 3650.0 iq2ab/p vkr-4783 0000Z", 3650.0,
             "IQ2AB/P", "vkr-4783", "F5XYZ", "00:00");
        spot("sans commentaire",
             "DX de F5XYZ:    28450.0  IQ2AB                                        2359Z", 28450.0,
             "IQ2AB", "", "F5XYZ", "23:59");
        spot("accents", "DX de I2XYZ:  7155.0  IQ2AB  Comune di Città 4783  1201Z", 7155.0, "IQ2AB",
             "Comune di Città 4783", "I2XYZ", "12:01");
        spot("listing",
             "  14250.0  IQ2AB       12-May-2007 1212Z VKR 4783                    <F5XYZ>",
             14250.0, "IQ2AB", "VKR 4783", "F5XYZ", "12:12", QDate(2007, 5, 12));
        spot("listing sans commentaire", " 7025.0  IQ1AA        1-Jan-2024 0001Z  <IK2XYZ-#>",
             7025.0, "IQ1AA", "", "IK2XYZ-#", "00:01", QDate(2024, 1, 1));
        rien("WWV", "WWV de W0MU <18Z> :   SFI=70, A=5, K=1, No Storms -> No Storms");
        rien("WCY", "WCY de DK0WCY-1 <11> : K=2 expK=3 A=9 R=12 SFI=72 SA=qui GMF=qui Au=no");
        rien("annonce", "To ALL de F5XYZ: VKR 4783 on 14250 SSB 1212Z");
        rien("invite du noeud", "F4ABC de GB7DJK 12-May-2007 1248Z dxspider >");
        rien("login", "login: ");
        rien("bienvenue", "Hello F4ABC, this is GB7DJK in London, running DXSpider V1.57");
        rien("sans heure", "DX de F5XYZ:     14250.0  IQ2AB        VKR 4783");
        rien("coupee", "DX de F5XYZ:     14250.0  IQ2AB        VKR 47");
        rien("heure 25", "DX de F5XYZ:     14250.0  IQ2AB        VKR 4783 cq     2512Z");
        rien("minute 60", "DX de F5XYZ:     14250.0  IQ2AB        VKR 4783 cq     1260Z");
        rien("heure pas derniere", "DX de F5XYZ:  14250.0  IQ2AB  cq  1212Z  et la suite");
        rien("frequence lettres", "DX de F5XYZ:     abc      IQ2AB        VKR 4783 cq    1212Z");
        rien("frequence deux points", "DX de F5XYZ:     14.250.0  IQ2AB  cq  1212Z");
        rien("frequence trop basse", "DX de F5XYZ:     99.0  IQ2AB  cq  1212Z");
        rien("indicatif sans chiffre", "DX de F5XYZ:     14250.0  VKR     4783 cq   1212Z");
        rien("sans spotteur", "DX de :  14250.0  IQ2AB  comment  1212Z");
        rien("sans deux points", "DX de F5XYZ  14250.0  IQ2AB  comment  1212Z");
        rien("listing sans spotteur", "  14250.0  IQ2AB       12-May-2007 1212Z VKR 4783");
        rien("listing jour 32", "  14250.0  IQ2AB       32-May-2007 1212Z VKR 4783  <F5XYZ>");
        rien("listing mois francais", "  14250.0  IQ2AB       12-Mai-2007 1212Z VKR 4783  <F5XYZ>");
        rien("nombre de spots", "   2 spots");
    }
    void lecture_des_lignes() {
        QFETCH(QString, ligne);
        QFETCH(bool, spot);
        const auto s = Lit_Spot(ligne);
        QCOMPARE(s.has_value(), spot);
        if (!s)
            return;
        QFETCH(double, khz);
        QFETCH(QString, indicatif);
        QFETCH(QString, commentaire);
        QFETCH(QString, spotteur);
        QFETCH(QString, heure);
        QFETCH(QDate, date);
        QCOMPARE(s->frequence_khz, khz);
        QCOMPARE(s->indicatif, indicatif);
        QCOMPARE(s->commentaire, commentaire);
        QCOMPARE(s->spotteur, spotteur);
        QCOMPARE(QTime(s->heure, s->minute).toString(QStringLiteral("HH:mm")), heure);
        QCOMPARE(s->date, date);
    }

    void bande_et_mode_data() {
        QTest::addColumn<double>("khz");
        QTest::addColumn<QString>("commentaire");
        QTest::addColumn<QString>("bande");
        QTest::addColumn<QString>("mode");
        QTest::newRow("segment phonie") << 14250.0 << ""
                                        << "14 Mhz"
                                        << "SSB";
        QTest::newRow("segment CW") << 14025.0 << ""
                                    << "14 Mhz"
                                    << "CW";
        QTest::newRow("segment numerique") << 14080.0 << ""
                                           << "14 Mhz"
                                           << "";
        QTest::newRow("RTTY nomme") << 14080.0 << "RTTY 45 bd"
                                    << "14 Mhz"
                                    << "TTY";
        QTest::newRow("psk31 nomme") << 14070.5 << "psk31 cq"
                                     << "14 Mhz"
                                     << "PSK";
        QTest::newRow("FT8 sans libelle") << 14074.0 << "FT8 -12dB"
                                          << "14 Mhz"
                                          << "";
        QTest::newRow("commentaire avant segment") << 7030.0 << "SSB up"
                                                   << "7.0 Mhz"
                                                   << "SSB";
        QTest::newRow("lsb") << 7155.0 << "lsb"
                             << "7.0 Mhz"
                             << "SSB";
        QTest::newRow("mot dans un indicatif") << 14250.0 << "de IK2CW"
                                               << "14 Mhz"
                                               << "SSB";
        QTest::newRow("limite CW 160 m") << 1838.0 << ""
                                         << "1.8 Mhz"
                                         << "";
        QTest::newRow("limite SSB 160 m") << 1840.0 << ""
                                          << "1.8 Mhz"
                                          << "SSB";
        QTest::newRow("30 m") << 10120.0 << ""
                              << "10 Mhz"
                              << "CW";
        QTest::newRow("FM 10 m") << 29600.0 << ""
                                 << "28 Mhz"
                                 << "FM";
        QTest::newRow("FM 2 m") << 145500.0 << ""
                                << "144 Mhz"
                                << "FM";
        QTest::newRow("70 cm") << 432200.0 << ""
                               << "432 Mhz"
                               << "SSB";
        QTest::newRow("60 m hors liste") << 5357.0 << ""
                                         << ""
                                         << "";
        QTest::newRow("haut du 20 m") << 14350.0 << ""
                                      << ""
                                      << "";
    }
    void bande_et_mode() {
        QFETCH(double, khz);
        QFETCH(QString, commentaire);
        QFETCH(QString, bande);
        QFETCH(QString, mode);
        QCOMPARE(Bande_Du_Spot(khz), bande);
        QCOMPARE(Mode_Spot(commentaire, khz), mode);
    }

    void reference_du_commentaire_data() {
        QTest::addColumn<QString>("commentaire");
        QTest::addColumn<QString>("mot");
        QTest::addColumn<int>("reference");
        const QString vkr = QStringLiteral("VKR");
        QTest::newRow("mot espace") << "VKR 4783 cq" << vkr << 4783;
        QTest::newRow("mot colle minuscules") << "vkr4783" << vkr << 4783;
        QTest::newRow("mot tiret") << "VKR-4783" << vkr << 4783;
        QTest::newRow("mot deux points") << "Vkr: 4783" << vkr << 4783;
        QTest::newRow("Mairie") << "Mairie 1234" << vkr << 1234;
        QTest::newRow("COMUNE tiret") << "COMUNE-1234 tnx" << vkr << 1234;
        QTest::newRow("nombre seul") << "qrv 4783 now" << vkr << 4783;
        QTest::newRow("preferee apres le mot") << "cq 1234 VKR 4783" << vkr << 4783;
        QTest::newRow("premier nombre seul") << "1234 et 4783" << vkr << 1234;
        QTest::newRow("pas dans la liste puis seul") << "VKR 9999 1234" << vkr << 1234;
        QTest::newRow("pas dans la liste") << "VKR 9999" << vkr << -1;
        QTest::newRow("annee") << "tnx 2024" << vkr << -1;
        QTest::newRow("zeros") << "ref 0001" << vkr << 1;
        QTest::newRow("QSY") << "QSY 7025" << vkr << -1;
        QTest::newRow("decimal") << "up 7025.5" << vkr << -1;
        QTest::newRow("decimale") << "14.1234" << vkr << -1;
        QTest::newRow("heure") << "1234Z" << vkr << -1;
        QTest::newRow("cinq chiffres") << "VKR 47831" << vkr << -1;
        QTest::newRow("colle a un indicatif") << "IK2ABC1234" << vkr << -1;
        QTest::newRow("autre mot du diplome") << "VKR 1234 DCI 4783"
                                              << "DCI" << 4783;
        QTest::newRow("mot vide") << "1234"
                                  << "" << 1234;
        QTest::newRow("vide") << "" << vkr << -1;
    }
    void reference_du_commentaire() {
        QFETCH(QString, commentaire);
        QFETCH(QString, mot);
        QFETCH(int, reference);
        const Index_Mairies mairies(Liste_Mairies_Cluster());
        QCOMPARE(Reference_Spot(commentaire, mot, mairies), reference);
    }

    // The town hall named is the one the entry's look-up finds, the first of the list.
    void mairie_de_la_liste() {
        Monde m;
        m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies_Cluster());
        const Index_Mairies mairies(Liste_Mairies_Cluster());
        for (const QByteArray ref : {"0001", "0042", "1234", "4783", "7025", "9999"}) {
            const Recherche_Mairie r = Cherche_Mairie(m.fichiers, m.ctx.Dossier_Programme, ref);
            const Fiche_Mairie* f = mairies.Fiche(ref.toInt());
            QCOMPARE(bool(f), r.fiche.has_value());
            if (f) {
                QCOMPARE(f->nom, r.fiche->nom);
                QCOMPARE(f->province, r.fiche->province);
            }
        }
        QCOMPARE(mairies.Fiche(4783)->nom, QByteArray("MILANO"));
        QCOMPARE(mairies.Fiche(42)->nom, QByteArray("FORL\xCC"));
        QVERIFY(Index_Mairies(QByteArray()).Vide());
    }

    // The mark of a town hall agrees with the entry's duplicate check on the same log.
    void marques_comme_le_doublon() {
        Monde m;
        m.Station("F4ABC");
        m.Ecrit_Log(Log_Cluster());
        const Index_Log log(m.Lit_Log());
        for (const QByteArray ref : {"4783", "1234", "0001", "0000", "7025"}) {
            const Doublon d = Cherche_Doublon(m.fichiers, m.ctx.Chemin_Log(), ref);
            QCOMPARE(log.Contacte(ref.toInt()), d.trouve);
            QCOMPARE(log.Date_Contact(ref.toInt()), d.date);
            QCOMPARE(Marque_Spot(ref.toInt(), log),
                     d.trouve ? Marque::Contactee : Marque::Necessaire);
        }
        QCOMPARE(log.Date_Contact(4783), QByteArray("10/05/07"));
        QCOMPARE(Marque_Spot(-1, log), Marque::Sans_Reference);
        QCOMPARE(Marque_Spot(4783, Index_Log()), Marque::Necessaire);
    }

    void spots_des_lignes() {
        const Index_Mairies mairies(Liste_Mairies_Cluster());
        Monde m;
        m.Station("F4ABC");
        m.Ecrit_Log(Log_Cluster());
        const Index_Log log(m.Lit_Log());
        const QDateTime maintenant(QDate(2007, 5, 12), QTime(12, 48), Qt::UTC);
        const auto spots = Spots_Des_Lignes(
            {QStringLiteral("DX de F5XYZ:  14250.0  IQ2AB   VKR 0042 59     1230Z"),
             QStringLiteral("WWV de W0MU <18Z> :   SFI=70, A=5, K=1"),
             QStringLiteral("DX de F5XYZ:   7025.0  IQ2CD   vkr-4783        1231Z"),
             QStringLiteral("DX de F5XYZ:  21300.0  EA1AB   cq              2350Z")},
            maintenant, u"VKR", mairies, log);
        QCOMPARE(spots.size(), size_t(3));
        QCOMPARE(Texte_Marque(spots[0], log), QString::fromUtf8("Nécessaire"));
        QCOMPARE(mairies.Nom(spots[0].numero), QString::fromUtf8("FORLÌ"));
        QCOMPARE(mairies.Province(spots[0].numero), QStringLiteral("FC"));
        QCOMPARE(Texte_Marque(spots[1], log), QString::fromUtf8("Contactée le 10/05/07"));
        QCOMPARE(spots[1].mode, QStringLiteral("CW"));
        QCOMPARE(Texte_Marque(spots[2], log), QString::fromUtf8("Sans référence"));
        // 23:50 is more than an hour ahead of 12:48: yesterday's spot.
        QCOMPARE(spots[2].moment, QDateTime(QDate(2007, 5, 11), QTime(23, 50), Qt::UTC));
        QCOMPARE(spots[0].moment, QDateTime(QDate(2007, 5, 12), QTime(12, 30), Qt::UTC));
    }

    void flux_de_lignes_data() {
        QTest::addColumn<QList<QByteArray>>("morceaux");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("en_cours");
        QTest::addColumn<int>("trop_longues");
        QTest::addColumn<int>("binaires");
        using L = QList<QByteArray>;
        QTest::newRow("fins de ligne")
            << L{"a\r\nb\nc\rd\n\re\r\n"} << QStringList{"a", "b", "c", "d", "e"} << "" << 0 << 0;
        QTest::newRow("coupee en morceaux") << L{"DX de F5", "XYZ: 1\r", "\nsuite"}
                                            << QStringList{"DX de F5XYZ: 1"} << "suite" << 0 << 0;
        QTest::newRow("telnet") << L{"\xFF\xFD\x01\xFF\xFB\x03\xFF\xFA\x18\x01\xFF\xF0login: "}
                                << QStringList{} << "login: " << 0 << 0;
        QTest::newRow("telnet coupe entre deux") << L{"a\xFF", "\xFB",
                                                      "\x01"
                                                      "b\r\n"}
                                                 << QStringList{"ab"} << "" << 0 << 0;
        QTest::newRow("octet FF double")
            << L{"y\xFF\xFF\r\n"} << QStringList{"y\u00FF"} << "" << 0 << 0;
        QTest::newRow("ligne de 100 ko")
            << L{QByteArray(60000, 'A'), QByteArray(40000, 'B') + "\r\nok\r\n"} << QStringList{"ok"}
            << "" << 1 << 0;
        QTest::newRow("binaire") << L{QByteArray("abc\0\x01"
                                                 "def\r\nok\r\n",
                                                 13)}
                                 << QStringList{"ok"} << "" << 0 << 1;
        QTest::newRow("couleurs") << L{"\x1B[31mDX de\x1B[0m x\r\n"} << QStringList{"DX de x"} << ""
                                  << 0 << 0;
        QTest::newRow("cloche et tabulation")
            << L{"1212Z\a\a\tJN45\r\n"} << QStringList{"1212Z JN45"} << "" << 0 << 0;
        QTest::newRow("UTF-8") << L{"Citt\xC3\xA0\r\n"} << QStringList{"Città"} << "" << 0 << 0;
        QTest::newRow("Latin-1") << L{"Citt\xE0\r\n"} << QStringList{"Città"} << "" << 0 << 0;
        QTest::newRow("Windows-1252") << L{"\x80 5\r\n"} << QStringList{"€ 5"} << "" << 0 << 0;
        QTest::newRow("lignes vides") << L{"\r\n\r\n   \r\n"} << QStringList{} << "" << 0 << 0;
    }
    void flux_de_lignes() {
        QFETCH(QList<QByteArray>, morceaux);
        QFETCH(QStringList, lignes);
        QFETCH(QString, en_cours);
        QFETCH(int, trop_longues);
        QFETCH(int, binaires);
        Flux_Cluster f;
        Flux_Cluster::Lot total;
        for (const QByteArray& m : morceaux) {
            const auto lot = f.Ajoute(m);
            total.lignes += lot.lignes;
            total.trop_longues += lot.trop_longues;
            total.binaires += lot.binaires;
        }
        QCOMPARE(total.lignes, lignes);
        QCOMPARE(f.Ligne_En_Cours(), en_cours);
        QCOMPARE(total.trop_longues, trop_longues);
        QCOMPARE(total.binaires, binaires);
    }

    // A line that never ends is thrown away as it grows: the stream stays
    // mid-line but holds nothing of it.
    void ligne_sans_fin() {
        Flux_Cluster f(1000);
        int trop = 0;
        for (int i = 0; i < 500; ++i)
            trop += f.Ajoute(QByteArray(200, 'x')).trop_longues;
        QCOMPARE(trop, 1);
        QVERIFY(f.Ligne_Entamee());
        QVERIFY(f.Ligne_En_Cours().isEmpty());
        QCOMPARE(f.Ajoute("x\r\nDX\r\n").lignes, QStringList{"DX"});
    }

    void invites_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("connexion");
        QTest::addColumn<bool>("mot_de_passe");
        QTest::newRow("login") << "login: " << true << false;
        QTest::newRow("Login espace") << "Login :" << true << false;
        QTest::newRow("enter your call") << "Please enter your call: " << true << false;
        QTest::newRow("callsign") << "Your callsign:" << true << false;
        QTest::newRow("indicatif") << "Votre indicatif :" << true << false;
        QTest::newRow("password") << "Password: " << false << true;
        QTest::newRow("bienvenue") << "Welcome to GB7DJK" << false << false;
        QTest::newRow("spot") << "DX de F5XYZ:  14250.0  IQ2AB  call: me  1212Z" << false << false;
    }
    void invites() {
        QFETCH(QString, texte);
        QFETCH(bool, connexion);
        QFETCH(bool, mot_de_passe);
        QCOMPARE(Est_Invite_Connexion(texte), connexion);
        QCOMPARE(Est_Invite_Mot_De_Passe(texte), mot_de_passe);
    }

    void envois_surs() {
        QVERIFY(Indicatif_Connexion_Valide("F4ABC/P"));
        QVERIFY(Indicatif_Connexion_Valide("f4abc-2"));
        for (const char* mauvais : {"", "F4 ABC", "F4ABC\r\nsh/dx", "F4ABC;bye", "F4ABC\xC3\xA9"})
            QVERIFY2(!Indicatif_Connexion_Valide(QString::fromUtf8(mauvais)), mauvais);
        QVERIFY(Commande_Valide("sh/dx 30"));
        QVERIFY(!Commande_Valide("sh/dx\r\nbye"));
        QVERIFY(!Commande_Valide(""));
        QCOMPARE(Decoupe_Commandes(" sh/dx 30 ;; set/page 0 ; "),
                 (QStringList{"sh/dx 30", "set/page 0"}));
    }

    void reglages() {
        QCOMPARE(Indicatif_Connexion_Station("F4ABC_P"), QStringLiteral("F4ABC/P"));
        QCOMPARE(Indicatif_Connexion_Station("FXXXX"), QString());
        Reglages_Memoire r;
        Reglages_Cluster c = Lit_Reglages_Cluster(r);
        QCOMPARE(c.port, 7300);
        QCOMPARE(c.mot_diplome, QStringLiteral("VKR"));
        QVERIFY(c.alerte);
        Ecrit_Reglages_Cluster(r, c);
        QCOMPARE(r.Nombre_Ecritures(), 0); // defaults are not written
        c.hote = "dx.example.org";
        c.port = 8000;
        c.alerte = false;
        c.bande = "14 Mhz";
        Ecrit_Reglages_Cluster(r, c);
        QCOMPARE(r.Lit("Setup ", "Cluster Hote", ""), QStringLiteral("dx.example.org"));
        const Reglages_Cluster relu = Lit_Reglages_Cluster(r);
        QCOMPARE(relu.port, 8000);
        QVERIFY(!relu.alerte);
        QCOMPARE(relu.bande, QStringLiteral("14 Mhz"));
        r.Ecrit("Setup ", "Cluster Port", "99999");
        QCOMPARE(Lit_Reglages_Cluster(r).port, 7300);
    }
};

QEL_TEST(Test_Spots)
#include "test_spots.moc"
