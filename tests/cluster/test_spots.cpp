/*
 * Checks the cluster code without a network or a window, following a spot from raw bytes to its
 * mark. Flux_Cluster cuts the received bytes into lines, Lit_Spot reads a line, the band, the mode
 * and the reference are worked out from its frequency and comment, and Spots_Des_Lignes joins
 * these steps with the town-hall list and the log. Two tests hold the indexes against
 * Cherche_Mairie and Cherche_Doublon, so that both ways give the same answers. The rest covers
 * prompts, commands, announcements and the stored settings. The tests share no members, so they
 * can run alone or in any order.
 */
#include "fixtures_cluster.h"

#include "cluster/annonce_cluster.h"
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

#include <QFile>
#include <QTest>

namespace {
// Reads a shipped file from the source tree, whose path comes from the QEL_SOURCES macro. qFatal
// aborts the run if it cannot be opened, since an empty list would make the later comparisons fail
// for the wrong reason.
QByteArray Lit_Asset(const char* nom) {
    QFile f(QStringLiteral(QEL_SOURCES "/assets/") + QLatin1String(nom));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fichier livre absent: %s", nom);
    return f.readAll();
}
} // namespace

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
        // A live line has a time but no date, so date defaults to an invalid QDate and the reader
        // must leave it invalid too. Line and comment go through fromUtf8 because some rows hold
        // accents.
        const auto spot = [](const char* nom, const char* ligne, double khz, const char* ind,
                             const char* com, const char* spotteur, const char* heure,
                             QDate date = {}) {
            QTest::newRow(nom) << QString::fromUtf8(ligne) << true << khz << QString(ind)
                               << QString::fromUtf8(com) << QString(spotteur) << QString(heure)
                               << date;
        };
        // For lines that must not be read as spots. QtTest wants a value in every column, so the
        // unused ones get empties that lecture_des_lignes never compares.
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
        // Bell characters can sit before the time as well as at the end of the line, and neither
        // group may reach the comment.
        spot("cloches", "DX de F5XYZ:     14250.0  IQ2AB        Comune 0001\a\a         1212Z\a\a",
             14250.0, "IQ2AB", "Comune 0001", "F5XYZ", "12:12");
        // Both callsigns are put in capitals, while the comment keeps its case. Columns are split
        // on blanks, not on fixed positions: single spaces do as well.
        spot("minuscules et portable", "DX de f5xyz: 3650.0 iq2ab/p vkr-4783 0000Z", 3650.0,
             "IQ2AB/P", "vkr-4783", "F5XYZ", "00:00");
        spot("sans commentaire",
             "DX de F5XYZ:    28450.0  IQ2AB                                        2359Z", 28450.0,
             "IQ2AB", "", "F5XYZ", "23:59");
        spot("accents", "DX de I2XYZ:  7155.0  IQ2AB  Comune di Città 4783  1201Z", 7155.0, "IQ2AB",
             "Comune di Città 4783", "I2XYZ", "12:01");
        // The second layout, a listing: frequency first, then callsign, date and time ahead of the
        // comment, and the spotter in angle brackets at the end. This one gives a date.
        spot("listing",
             "  14250.0  IQ2AB       12-May-2007 1212Z VKR 4783                    <F5XYZ>",
             14250.0, "IQ2AB", "VKR 4783", "F5XYZ", "12:12", QDate(2007, 5, 12));
        spot("listing sans commentaire", " 7025.0  IQ1AA        1-Jan-2024 0001Z  <IK2XYZ-#>",
             7025.0, "IQ1AA", "", "IK2XYZ-#", "00:01", QDate(2024, 1, 1));
        // Recorded from reverse-beacon and DXSpider traffic.
        spot("skimmer a SSID",
             "DX de KM3T-2-#:  14025.0  IQ3EF        CW 12 dB 22 WPM CQ             2259Z", 14025.0,
             "IQ3EF", "CW 12 dB 22 WPM CQ", "KM3T-2-#", "22:59");
        spot("skimmer arobase", "DX de IK2XYZ-@:   7025.1  IQ1AA        CW 18 dB CQ    0935Z",
             7025.1, "IQ1AA", "CW 18 dB CQ", "IK2XYZ-@", "09:35");
        spot("zone apres l'heure",
             "DX de W3LPL:     14025.0  IQ3EF        VKR 0001                       2259Z 14",
             14025.0, "IQ3EF", "VKR 0001", "W3LPL", "22:59");
        spot("etat apres l'heure",
             "DX de K1TTT:      7025.0  IQ3EF        cw VKR 0001                    1230Z MA",
             7025.0, "IQ3EF", "cw VKR 0001", "K1TTT", "12:30");
        spot("locator et etat", "DX de K1TTT:  7025.0  IQ3EF  cw  1230Z FN42 MA", 7025.0, "IQ3EF",
             "cw", "K1TTT", "12:30");
        spot("colle a l'invite de connexion",
             "login: DX de F5XYZ:     14250.0  IQ2AB        VKR 4783                1212Z", 14250.0,
             "IQ2AB", "VKR 4783", "F5XYZ", "12:12");
        // Two times are in this line. 1248Z belongs to the prompt, so the spot must come out at
        // 12:49, from what follows DX de.
        spot("colle a l'invite du noeud",
             "F4ABC de GB7QEL 12-May-2007 1248Z dxspider >DX de F5XYZ:  14250.0  IQ2AB  VKR 4783  "
             "1249Z",
             14250.0, "IQ2AB", "VKR 4783", "F5XYZ", "12:49");
        spot("listing skimmer",
             "  14025.0  IQ3EF       12-May-2007 1229Z CW 12 dB 22 WPM CQ        <KM3T-2-#>",
             14025.0, "IQ3EF", "CW 12 dB 22 WPM CQ", "KM3T-2-#", "12:29", QDate(2007, 5, 12));
        // A short field such as MA may follow the spotter, but the plain word of the next row
        // makes the line no spot.
        spot("listing et champ apres le spotteur",
             "  7025.0  IQ3EF       12-May-2007 1229Z cw VKR 0001  <K1TTT> MA", 7025.0, "IQ3EF",
             "cw VKR 0001", "K1TTT", "12:29", QDate(2007, 5, 12));
        rien("listing et mot apres le spotteur",
             "  7025.0  IQ3EF       12-May-2007 1229Z cw VKR 0001  <K1TTT> hello");
        // DX de is accepted after a prompt, as in the rows above, but not inside an announcement
        // that quotes a spot.
        rien("annonce qui cite un spot",
             "To ALL de F5XYZ: DX de I2XYZ: 14250.0 IQ2AB VKR 4783 1212Z");
        rien("SSID sans fin", "DX de KM3T-2-:  14025.0  IQ3EF  CW  2259Z");
        rien("trois champs apres l'heure", "DX de K1TTT:  7025.0  IQ3EF  cw  1230Z FN42 MA 5");
        rien("WWV", "WWV de W0MU <18Z> :   SFI=70, A=5, K=1, No Storms -> No Storms");
        rien("WCY", "WCY de DK0WCY-1 <11> : K=2 expK=3 A=9 R=12 SFI=72 SA=qui GMF=qui Au=no");
        rien("annonce", "To ALL de F5XYZ: VKR 4783 on 14250 SSB 1212Z");
        rien("invite du noeud", "F4ABC de GB7DJK 12-May-2007 1248Z dxspider >");
        rien("login", "login: ");
        rien("bienvenue", "Hello F4ABC, this is GB7DJK in London, running DXSpider V1.57");
        // The time marks the end of a live spot, so a line without one is refused. That also stops
        // a cut line from giving reference 47 in place of 4783.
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

    // Band and mode are tested side by side but come from separate calls: the band needs the
    // frequency alone, the mode looks at the comment first and then at the frequency.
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
                                           << "PSK";
        // FT8 has a narrow window inside the phone segment: 7075.0 still gives PSK, while 7080.0
        // two rows below is SSB again.
        QTest::newRow("FT8 40 m dans la phonie") << 7075.0 << ""
                                                 << "7.0 Mhz"
                                                 << "PSK";
        QTest::newRow("FT4 40 m") << 7047.5 << ""
                                  << "7.0 Mhz"
                                  << "PSK";
        QTest::newRow("apres FT8 40 m") << 7080.0 << ""
                                        << "7.0 Mhz"
                                        << "SSB";
        QTest::newRow("FT8 80 m") << 3573.0 << ""
                                  << "3.5 Mhz"
                                  << "PSK";
        QTest::newRow("FT8 30 m") << 10136.0 << ""
                                  << "10 Mhz"
                                  << "PSK";
        QTest::newRow("FT8 6 m") << 50313.0 << ""
                                 << "50 Mhz"
                                 << "PSK";
        QTest::newRow("FT8 2 m") << 144174.0 << ""
                                 << "144 Mhz"
                                 << "PSK";
        QTest::newRow("tous modes 20 m") << 14110.0 << ""
                                         << "14 Mhz"
                                         << "";
        QTest::newRow("SSTV sans libelle") << 14230.0 << "SSTV"
                                           << "14 Mhz"
                                           << "";
        // The comment wins over the segment: 14080.0 gave PSK with no comment, and RTTY turns the
        // same frequency into TTY.
        QTest::newRow("RTTY nomme") << 14080.0 << "RTTY 45 bd"
                                    << "14 Mhz"
                                    << "TTY";
        QTest::newRow("psk31 nomme") << 14070.5 << "psk31 cq"
                                     << "14 Mhz"
                                     << "PSK";
        // The box holds FT8 and FT4: a spot that names one fills it, not the
        // digital item that the band plan alone can tell.
        QTest::newRow("FT8 nomme") << 14074.0 << "FT8 -12dB"
                                   << "14 Mhz"
                                   << "FT8";
        QTest::newRow("FT4 nomme en phonie") << 21140.0 << "ft4"
                                             << "21 Mhz"
                                             << "FT4";
        QTest::newRow("JT65 nomme") << 14076.0 << "JT65"
                                    << "14 Mhz"
                                    << "PSK";
        QTest::newRow("commentaire avant segment") << 7030.0 << "SSB up"
                                                   << "7.0 Mhz"
                                                   << "SSB";
        QTest::newRow("lsb") << 7155.0 << "lsb"
                             << "7.0 Mhz"
                             << "SSB";
        // Modes are matched as whole words, so the CW at the end of IK2CW does not count and the
        // phone segment decides.
        QTest::newRow("mot dans un indicatif") << 14250.0 << "de IK2CW"
                                               << "14 Mhz"
                                               << "SSB";
        QTest::newRow("limite CW 160 m") << 1838.0 << ""
                                         << "1.8 Mhz"
                                         << "PSK";
        QTest::newRow("FT8 160 m") << 1840.0 << ""
                                   << "1.8 Mhz"
                                   << "PSK";
        QTest::newRow("limite SSB 160 m") << 1843.0 << ""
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
        // The band edges are ADIF's, both included, as for the radio and the import.
        QTest::newRow("haut du 20 m") << 14350.0 << ""
                                      << "14 Mhz"
                                      << "";
        // A tenth of a kilohertz past the edge is enough to lose the band: 14350.0 is in, 14350.1
        // is out.
        QTest::newRow("au-dessus du 20 m") << 14350.1 << ""
                                           << ""
                                           << "";
        QTest::newRow("bas du 70 cm") << 420000.0 << ""
                                      << "432 Mhz"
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

    // The shipped list: every number from 0001 to 7904 is a town hall, so
    // frequencies, reports and other programmes' numbers are too.
    void reconnaissance_data() {
        QTest::addColumn<QString>("commentaire");
        QTest::addColumn<QString>("indicatif");
        QTest::addColumn<QString>("mot");
        QTest::addColumn<double>("khz");
        QTest::addColumn<int>("numero");
        QTest::addColumn<int>("certitude");
        // Certitude travels as an int, which QtTest can store and print without registering the
        // enum. A case with no reference expects number -1, while an unknown one keeps the number
        // that was read, as 9999.
        const auto cas = [](const char* nom, const char* commentaire, const char* indicatif,
                            int numero, Certitude c, double khz = 14250.0,
                            const char* mot = "VKR") {
            QTest::newRow(nom) << QString::fromUtf8(commentaire) << QString(indicatif)
                               << QString(mot) << khz << numero << int(c);
        };
        const auto sure = Certitude::Sure, probable = Certitude::Probable,
                   inconnue = Certitude::Inconnue, aucune = Certitude::Aucune;
        // After the award's word or a town-hall word: whoever the station is.
        cas("mot colle", "VKR1000", "K1ABC", 1000, sure);
        cas("mot tiret minuscules", "vkr-4783", "DL1ABC", 4783, sure);
        cas("mot espace", "VKR 0001 cq", "F5XYZ", 1, sure);
        cas("mot deux points", "VKR:2711", "IQ2AB", 2711, sure);
        cas("Mairie", "Mairie 1234", "F4ABC", 1234, sure);
        cas("COMUNE tiret", "COMUNE-1234 tnx", "EA1AB", 1234, sure);
        cas("Municipio", "Municipio 0319", "EA1AB", 319, sure);
        // The name of the town may stand between the word and its number, but not QSX: in the next
        // row 7185 is a frequency, so nothing is recognised.
        cas("Comune et son nom", "Comune di San Vito 7025 qrv", "DL1ABC", 7025, sure);
        cas("Comune puis QSX", "Comune di Vinci QSX 7185", "IQ2AB", -1, aucune);
        cas("mot prefere au nombre nu", "cq 1234 VKR 4783", "IQ2AB", 4783, sure);
        // The number after QSX is passed over and the search goes on to the award's word. With a
        // bare number instead, as in QSX 7185 cq 1234 further down, nothing is recognised.
        cas("QSX puis mot", "QSX 7185 VKR 4783", "IQ2AB", 4783, sure);
        // The award's word is a parameter: with DCI, 4783 is taken and the number after VKR is
        // not.
        cas("autre mot du diplome", "VKR 1234 DCI 4783", "IQ2AB", 4783, sure, 14250.0, "DCI");
        // After the award's word, but not a town hall of the list.
        cas("inconnue", "VKR 9999", "IQ2AB", 9999, inconnue);
        // A number after the award's word settles the matter even if unknown: the bare 1234 does
        // not replace it. A second number after the word does, as in the next row.
        cas("inconnue puis nombre nu", "VKR 9999 1234", "IQ2AB", 9999, inconnue);
        cas("inconnue puis connue", "VKR 9999 VKR 1234", "IQ2AB", 1234, sure);
        cas("Mairie inconnue", "Mairie 8000", "K1ABC", 8000, inconnue);
        // A bare number: probable, from Italy only.
        cas("nu italien", "cq 4783 now", "IQ2AB", 4783, probable);
        cas("nu zeros", "ref 0001", "IK2ABC", 1, probable);
        cas("nu sans mot du diplome", "1234", "IQ2AB", 1234, probable, 14250.0, "");
        // What counts is where the station is, not who holds the callsign: DL1ABC is in Italy with
        // I/ or /I, while IK2ABC is not under HB9/ or at sea with /MM.
        cas("nu portable I/", "cq 4783", "I/DL1ABC", 4783, probable);
        cas("nu portable /I", "cq 4783", "DL1ABC/I", 4783, probable);
        cas("nu portable /IT9", "cq 4783", "DL1ABC/IT9/P", 4783, probable);
        cas("nu italien /P", "cq 4783", "IK2ABC/P", 4783, probable);
        cas("nu italien hors d'Italie", "cq 4783", "HB9/IK2ABC", -1, aucune);
        cas("nu en mer", "cq 4783", "IK2ABC/MM", -1, aucune);
        cas("nu hors d'Italie", "Kirche 2817", "DL0XYZ", -1, aucune);
        cas("nu italien Kirche", "Kirche 2817", "IQ2AB", 2817, probable);
        // 7185 may be a town hall when the spot is on 14250.0, but not when the spot itself is on
        // 7185.0, as tested below.
        cas("frequence ailleurs", "cq 7185", "IQ2AB", 7185, probable, 14250.0);
        // Frequencies, reports, other programmes.
        cas("QSX 7185", "QSX 7185", "IQ2AB", -1, aucune);
        cas("QSX 1830", "QSX 1830", "IQ2AB", -1, aucune);
        cas("UP", "up 3795", "IQ2AB", -1, aucune);
        cas("DN", "DN 3795", "IQ2AB", -1, aucune);
        cas("DWN", "dwn 1830", "IQ2AB", -1, aucune);
        cas("QRG", "QRG: 7074", "IQ2AB", -1, aucune);
        cas("QSY", "QSY 7025", "IQ2AB", -1, aucune);
        cas("sa propre frequence", "cq 7185", "IQ2AB", -1, aucune, 7185.0);
        cas("599", "599 1234", "IQ2AB", -1, aucune);
        cas("59", "59 1234", "IQ2AB", -1, aucune);
        cas("5NN", "5nn 1234", "IQ2AB", -1, aucune);
        // The name of another programme rules the number out even for an Italian callsign, for
        // which a bare number would be probable.
        cas("POTA", "POTA K-1234", "K1ABC", -1, aucune);
        cas("POTA italien", "POTA IT-1234", "IQ2AB", -1, aucune);
        cas("POTA code a part", "POTA IT 1234", "IQ2AB", -1, aucune);
        cas("WWFF", "WWFF IFF-0001", "I0DDD", -1, aucune);
        cas("DFCF", "DFCF 0319", "F4ZZZ", -1, aucune);
        cas("DFCF italien", "DFCF 0319", "IQ2AB", -1, aucune);
        cas("SOTA", "SOTA 1234", "IQ2AB", -1, aucune);
        // Here the word after the number rules it out: Hz, w or UTC in these three rows.
        cas("decalage audio", "FT8 -15 dB 1520 Hz", "IZ5XYZ", -1, aucune, 7074.0);
        cas("puissance", "qrp 1000 w", "IZ5XYZ", -1, aucune);
        cas("heure UTC", "cq til 1300 UTC", "IZ5XYZ", -1, aucune);
        // Two bare numbers leave no way to choose, so neither is taken, even when one of them
        // follows QSX.
        cas("deux nombres", "1234 et 4783", "IQ2AB", -1, aucune);
        cas("deux nombres dont une frequence", "QSX 7185 cq 1234", "IQ2AB", -1, aucune);
        // Not four digits standing alone.
        cas("decimal", "up 7025.5", "IQ2AB", -1, aucune);
        cas("decimale", "14.1234", "IQ2AB", -1, aucune);
        cas("heure", "1234Z", "IQ2AB", -1, aucune);
        cas("cinq chiffres", "VKR 47831", "IQ2AB", -1, aucune);
        cas("colle a un indicatif", "IK2ABC1234", "IQ2AB", -1, aucune);
        cas("vide", "", "IQ2AB", -1, aucune);
    }
    void reconnaissance() {
        QFETCH(QString, commentaire);
        QFETCH(QString, indicatif);
        QFETCH(QString, mot);
        QFETCH(double, khz);
        QFETCH(int, numero);
        QFETCH(int, certitude);
        // Static, so that the shipped list is read and indexed once for all the rows; it is const,
        // and no row can change it for the next.
        static const Index_Mairies mairies(Lit_Asset("Liste_Mairie.txt"));
        const Reference_Reconnue r = Reconnait_Reference(commentaire, indicatif, mot, mairies, khz);
        QCOMPARE(int(r.certitude), certitude);
        QCOMPARE(r.numero, numero);
    }

    // Every spot of the recorded session read; needed marks for the award's
    // spots only: none for frequencies, reports and other programmes.
    void trafic_enregistre() {
        const Index_Mairies mairies(Lit_Asset("Liste_Mairie.txt"));
        Flux_Cluster f;
        const QStringList lignes = f.Ajoute(Trafic_Enregistre()).lignes;
        int attendus = 0;
        // An independent count of the spots, by a rule simpler than the reader's: DX de in the
        // line unless it is an announcement, or a listing line from a leading digit to a closing
        // >. front() needs a non-empty text, which the final > ensures.
        for (const QString& l : lignes)
            if ((l.contains(QLatin1String("DX de ")) && !l.startsWith(QLatin1String("To ALL"))) ||
                (l.endsWith(u'>') && l.trimmed().front().isDigit()))
                ++attendus;
        // The moment is fixed so that the result does not depend on the day of the run. With an
        // empty log no town hall is contacted, so the marks with a reference come out as needed.
        const auto spots =
            Spots_Des_Lignes(lignes, QDateTime(QDate(2026, 12, 21), QTime(12, 30), Qt::UTC), u"VKR",
                             mairies, Index_Log());
        QCOMPARE(int(spots.size()), attendus);
        // The literal gives the comparison above its weight: two counts of zero would agree as
        // well.
        QCOMPARE(attendus, 30);
        QStringList marques;
        for (const Spot_Marque& s : spots)
            if (s.marque != Marque::Sans_Reference)
                marques.append(s.spot.indicatif + QLatin1Char(' ') + Texte_Marque(s, Index_Log()) +
                               QLatin1Char(' ') + mairies.Nom(s.numero));
        // A station spotted several times with the same town hall counts once; the first
        // occurrence stays, so the order is that of the traffic.
        marques.removeDuplicates();
        QCOMPARE(marques,
                 (QStringList{QString::fromUtf8("IQ2AB Nécessaire CALOSSO"),
                              QString::fromUtf8("IQ1ZZ Nécessaire MONTEFALCONE DI VAL FORTORE"),
                              QString::fromUtf8("IK2ABC/P Nécessaire PONTE NOSSA"),
                              QString::fromUtf8("IQ3VK Nécessaire ACCIANO"),
                              QString::fromUtf8("II0VKR Nécessaire FAGNANO ALTO"),
                              QString::fromUtf8("IU2QRP/P Nécessaire ? CALOSSO"),
                              QString::fromUtf8("IQ9AA Nécessaire MEZZANO"),
                              QString::fromUtf8("IQ4CW Nécessaire MATERA"),
                              QString::fromUtf8("IQ5XX Nécessaire LAION")}));
    }

    // The town hall named is the one the entry's look-up finds, the first of the list.
    void mairie_de_la_liste() {
        Monde m;
        m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies_Cluster());
        const Index_Mairies mairies(Liste_Mairies_Cluster());
        for (const QByteArray ref : {"0001", "0042", "1234", "4783", "7025", "9999"}) {
            const Recherche_Mairie r = Cherche_Mairie(m.fichiers, m.ctx.Dossier_Programme, ref);
            const Fiche_Mairie* f = mairies.Fiche(ref.toInt());
            // A reference missing from the list must be missing on both sides: a null pointer from
            // the index, an empty optional from the search. Names are compared after that, when
            // there are two.
            QCOMPARE(bool(f), r.fiche.has_value());
            if (f) {
                QCOMPARE(f->nom, r.fiche->nom);
                QCOMPARE(f->province, r.fiche->province);
            }
        }
        QCOMPARE(mairies.Fiche(4783)->nom, QByteArray("MILANO"));
        // The names stay in the bytes of the file, where 0xCC is the Latin-1 code of Ì.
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
            // Both sides read the same log, one through the index and one through the entry's own
            // search, so a change to either alone shows up here.
            const Doublon d = Cherche_Doublon(m.fichiers, m.ctx.Chemin_Log(), ref);
            QCOMPARE(log.Contacte(ref.toInt()), d.trouve);
            QCOMPARE(log.Date_Contact(ref.toInt()), d.date);
            QCOMPARE(Marque_Spot(ref.toInt(), log),
                     d.trouve ? Marque::Contactee : Marque::Necessaire);
        }
        QCOMPARE(log.Date_Contact(4783), QByteArray("10/05/07"));
        // -1 is the number of a spot without a reference; it must give its own mark and not be
        // taken for a town hall still needed.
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
        // Four lines give three spots: the WWV line is dropped, so the indexes below run 0, 1, 2.
        // size_t is needed because QCOMPARE wants both sides of one type.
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
        // CR LF, LF, CR and LF CR each end a line; the empty line between two end characters gives
        // no entry of its own.
        QTest::newRow("fins de ligne")
            << L{"a\r\nb\nc\rd\n\re\r\n"} << QStringList{"a", "b", "c", "d", "e"} << "" << 0 << 0;
        // The cut falls between CR and LF. The LF that opens the last piece must not yield an
        // extra line, and suite, which has no end yet, stays in progress.
        QTest::newRow("coupee en morceaux") << L{"DX de F5", "XYZ: 1\r", "\nsuite"}
                                            << QStringList{"DX de F5XYZ: 1"} << "suite" << 0 << 0;
        // Telnet bytes are taken out: two option commands of three bytes, then a subnegotiation
        // from FF FA to FF F0. The prompt has no line end, so it shows up as the line in progress.
        QTest::newRow("telnet") << L{"\xFF\xFD\x01\xFF\xFB\x03\xFF\xFA\x18\x01\xFF\xF0login: "}
                                << QStringList{} << "login: " << 0 << 0;
        // One command is spread over three pieces, so the state must survive between calls. The
        // literal is split after \x01 because the b would otherwise be read as a further hex
        // digit.
        QTest::newRow("telnet coupe entre deux") << L{"a\xFF", "\xFB",
                                                      "\x01"
                                                      "b\r\n"}
                                                 << QStringList{"ab"} << "" << 0 << 0;
        QTest::newRow("octet FF double")
            << L{"y\xFF\xFF\r\n"} << QStringList{"y\u00FF"} << "" << 0 << 0;
        // A line at the cap, then an escaped 0xFF: the whole line goes.
        QTest::newRow("octet FF a la limite")
            << L{QByteArray(2048, 'a'), "\xFF\xFF\r\nok\r\n"} << QStringList{"ok"} << "" << 1 << 0;
        // 2047 bytes and one FF make 2048, the second piece would make 2049, and the line is
        // counted as too long once. In the next row 2046 and one FF make 2047, which is kept
        // whole.
        QTest::newRow("octet FF qui atteint la limite puis un autre")
            << L{QByteArray(2047, 'a') + "\xFF\xFF", "\xFF\xFF\r\nok\r\n"} << QStringList{"ok"}
            << "" << 1 << 0;
        QTest::newRow("octet FF juste sous la limite")
            << L{QByteArray(2046, 'a') + "\xFF\xFF" + "\r\nok\r\n"}
            << QStringList{QString(2046, u'a') + QChar(0xFF), "ok"} << "" << 0 << 0;
        QTest::newRow("ligne de 100 ko")
            << L{QByteArray(60000, 'A'), QByteArray(40000, 'B') + "\r\nok\r\n"} << QStringList{"ok"}
            << "" << 1 << 0;
        // The length is given because the text holds a zero byte, at which a plain literal would
        // be cut. 13 bytes run up to the last CR, and that alone ends ok.
        QTest::newRow("binaire") << L{QByteArray("abc\0\x01"
                                                 "def\r\nok\r\n",
                                                 13)}
                                 << QStringList{"ok"} << "" << 0 << 1;
        QTest::newRow("couleurs") << L{"\x1B[31mDX de\x1B[0m x\r\n"} << QStringList{"DX de x"} << ""
                                  << 0 << 0;
        QTest::newRow("cloche et tabulation")
            << L{"1212Z\a\a\tJN45\r\n"} << QStringList{"1212Z JN45"} << "" << 0 << 0;
        QTest::newRow("UTF-8") << L{"Citt\xC3\xA0\r\n"} << QStringList{"Città"} << "" << 0 << 0;
        // E0 followed by a line end is not valid UTF-8, so the line is read as Latin-1 instead;
        // 0x80 in the next row is the euro sign in Windows-1252.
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
        // Counters are summed over the pieces because each lot reports on its own call; the line
        // in progress belongs to the stream and is read after the last piece.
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
        // With a cap of 1000, the fifth piece of 200 reaches it and the sixth goes over. The other
        // 494 belong to the same line and must not be counted again.
        Flux_Cluster f(1000);
        int trop = 0;
        for (int i = 0; i < 500; ++i)
            trop += f.Ajoute(QByteArray(200, 'x')).trop_longues;
        QCOMPARE(trop, 1);
        QVERIFY(f.Ligne_Entamee());
        QVERIFY(f.Ligne_En_Cours().isEmpty());
        // The first x still belongs to the line being thrown away, which ends at the CR LF;
        // reading starts afresh with DX.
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
        // A spot whose comment holds call: must not be taken for a prompt to log in.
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
        // A line end or a semicolon would let one answer carry a second command, so neither may
        // pass; nor may blanks, accents or an empty text.
        for (const char* mauvais : {"", "F4 ABC", "F4ABC\r\nsh/dx", "F4ABC;bye", "F4ABC\xC3\xA9"})
            QVERIFY2(!Indicatif_Connexion_Valide(QString::fromUtf8(mauvais)), mauvais);
        QVERIFY(Commande_Valide("sh/dx 30"));
        QVERIFY(!Commande_Valide("sh/dx\r\nbye"));
        QVERIFY(!Commande_Valide(""));
        // Commands are separated by semicolons, trimmed, and dropped when nothing is left, as
        // between the two semicolons and after the last.
        QCOMPARE(Decoupe_Commandes(" sh/dx 30 ;; set/page 0 ; "),
                 (QStringList{"sh/dx 30", "set/page 0"}));
    }

    void annonce_data() {
        QTest::addColumn<QString>("mot");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("mairie");
        QTest::addColumn<QString>("ligne");
        QTest::newRow("accent en ASCII")
            << "VKR"
            << "0042" << QString::fromUtf8("FORLÌ") << "DX 14250.0 IQ2AB VKR 0042 FORLI";
        QTest::newRow("autre mot") << "DCI"
                                   << "0042"
                                   << "SAN  VITO"
                                   << "DX 14250.0 IQ2AB DCI 0042 SAN VITO";
        // An empty word falls back to VKR, so the number is not sent without its award.
        QTest::newRow("mot vide") << ""
                                  << "0042"
                                  << ""
                                  << "DX 14250.0 IQ2AB VKR 0042";
        // Without a reference the word and the town hall are left out too, even though both are
        // given.
        QTest::newRow("sans reference") << "VKR"
                                        << ""
                                        << "MILANO"
                                        << "DX 14250.0 IQ2AB";
    }
    void annonce() {
        QFETCH(QString, mot);
        QFETCH(QString, reference);
        QFETCH(QString, mairie);
        QFETCH(QString, ligne);
        QCOMPARE(Ligne_Annonce(14250.0, "IQ2AB", mot, reference, mairie), ligne);
    }

    // The contact to announce is the callsign's last in the log, as committed.
    void contacts_d_un_indicatif() {
        // A second contact with IK2AAA is put after those of the fixture, so the count is 2 and
        // the reference that of the later line, 1234.
        const QByteArray log =
            (Log_Cluster() + QList<QByteArray>{Ligne_Test("IK2AAA", "1234", "13/05/07")})
                .join("\r\n");
        const Contacts_Indicatif c = Contacts_De(log, u"ik2aaa");
        QCOMPARE(c.nombre, 2);
        QCOMPARE(c.reference, QByteArray("1234"));
        QCOMPARE(c.mairie, QByteArray("MILANO"));
        // The whole callsign is compared, without regard to case: ik2aaa matched above, but its
        // beginning IK2AA does not.
        QCOMPARE(Contacts_De(log, u"IK2AA").nombre, 0);
        QCOMPARE(Contacts_De(QByteArray(), u"IK2AAA").nombre, 0);
    }

    void reglages() {
        // The station is named with an underscore where the callsign has a slash; FXXXX gives no
        // callsign to log in with.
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
        // 99999 is beyond the highest TCP port, 65535, so the default comes back instead of a
        // clamped value. relu was read earlier and keeps its own values.
        r.Ecrit("Setup ", "Cluster Port", "99999");
        QCOMPARE(Lit_Reglages_Cluster(r).port, 7300);
        QCOMPARE(relu.age_minutes, 30);
        // Zero, a negative, a text that is no number and 721 are each refused in favour of the
        // default of 30 minutes.
        for (const char* mauvais : {"0", "-5", "abc", "721"}) {
            r.Ecrit("Setup ", "Cluster Age Spots", mauvais);
            QCOMPARE(Lit_Reglages_Cluster(r).age_minutes, 30);
        }
    }
};

QEL_TEST(Test_Spots)
#include "test_spots.moc"
