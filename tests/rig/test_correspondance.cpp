// What the radio's frequency and mode become in the band and mode boxes.
#include "commun/registre.h"
#include "log/bandes_modes.h"
#include "rig/correspondance_rig.h"

#include <hamlib/rig.h>
#include <QTest>

// Checks the conversions between radio and log boxes as plain functions, with no radio or daemon.
// The tables cover both directions: frequency or mode to box item, and spot item to Hamlib mode,
// with the result converted back.
class Test_Correspondance : public QObject {
    Q_OBJECT
    static QString Libelle(const QStringList& liste, int position) {
        // A negative position means no item and gives an empty text. One past the end of the list
        // gives "?", which no row expects, so a wrong index fails instead of passing for "left
        // alone".
        return position < 0 ? QString() : liste.value(position, QStringLiteral("?"));
    }

private slots:
    // One table: a frequency (mode 0) or a Hamlib mode (frequency -1), and the
    // item of the box it gives, empty when the box is left alone.
    void correspondance_data() {
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<quint64>("mode");
        QTest::addColumn<QString>("item");
        // The mode column is only filler here: a frequency of zero or more makes the test look at
        // the band alone.
        const auto f = [](const char* nom, qint64 hz, const char* item) {
            QTest::newRow(nom) << hz << quint64(0) << QString::fromLatin1(item);
        };
        // Both edges belong to the band and one hertz beyond does not: 2,000,000 gives "1.8 Mhz",
        // 2,000,001 gives nothing. A frequency between two bands is never rounded to the nearer
        // one.
        f("160m bas", 1'800'000, "1.8 Mhz");
        f("160m haut", 2'000'000, "1.8 Mhz");
        f("sous 160m", 1'799'999, "");
        f("entre 160m et 80m", 2'000'001, "");
        f("80m bas", 3'500'000, "3.5 Mhz");
        f("80m haut", 4'000'000, "3.5 Mhz");
        // No item of the box answers to this frequency, so the box stays as it is.
        f("60m", 5'357'000, "");
        f("40m bas", 7'000'000, "7.0 Mhz");
        f("40m haut", 7'300'000, "7.0 Mhz");
        f("au-dessus de 40m", 7'300'001, "");
        f("30m bas", 10'100'000, "10 Mhz");
        f("30m haut", 10'150'000, "10 Mhz");
        f("20m bas", 14'000'000, "14 Mhz");
        f("20m FT8", 14'074'000, "14 Mhz");
        f("20m haut", 14'350'000, "14 Mhz");
        f("au-dessus de 20m", 14'350'001, "");
        f("17m bas", 18'068'000, "18 Mhz");
        f("sous 17m", 18'067'999, "");
        f("17m haut", 18'168'000, "18 Mhz");
        f("15m bas", 21'000'000, "21 Mhz");
        f("15m haut", 21'450'000, "21 Mhz");
        f("12m bas", 24'890'000, "24 Mhz");
        f("sous 12m", 24'889'999, "");
        f("12m haut", 24'990'000, "24 Mhz");
        f("10m bas", 28'000'000, "28 Mhz");
        f("10m haut", 29'700'000, "28 Mhz");
        f("11m CB", 27'205'000, "");
        f("8m", 40'680'000, "");
        f("6m bas", 50'000'000, "50 Mhz");
        f("6m haut", 54'000'000, "50 Mhz");
        f("4m", 70'200'000, "");
        f("2m bas", 144'000'000, "144 Mhz");
        f("2m haut", 148'000'000, "144 Mhz");
        f("1.25m", 223'500'000, "");
        // The item is a label, not a limit: 420 MHz is 12 MHz below it and still gives "432 Mhz".
        f("70cm bas", 420'000'000, "432 Mhz");
        f("70cm 432.1", 432'100'000, "432 Mhz");
        f("70cm haut", 450'000'000, "432 Mhz");
        f("au-dessus de 70cm", 450'000'001, "");
        f("23cm", 1'296'000'000, "");
        // Zero is tested as a frequency and falls in no band; only a negative value stands for "no
        // frequency".
        f("zero", 0, "");

        // Every mode Hamlib 4.5 knows.
        const auto m = [](const char* nom, rmode_t mode, const char* item) {
            // The frequency of -1 sends the row to the mode comparison.
            QTest::newRow(nom) << qint64(-1) << quint64(mode) << QString::fromLatin1(item);
        };
        m("USB", RIG_MODE_USB, "SSB");
        m("LSB", RIG_MODE_LSB, "SSB");
        m("CW", RIG_MODE_CW, "CW");
        // Reverse and narrow variants give the same item as the plain mode.
        m("CWR", RIG_MODE_CWR, "CW");
        m("CWN", RIG_MODE_CWN, "CW");
        m("RTTY", RIG_MODE_RTTY, "TTY");
        m("RTTYR", RIG_MODE_RTTYR, "TTY");
        // Every packet mode gives "PSK", whether it is carried on a sideband, FM or AM.
        m("PKTUSB", RIG_MODE_PKTUSB, "PSK");
        m("PKTLSB", RIG_MODE_PKTLSB, "PSK");
        m("PKTFM", RIG_MODE_PKTFM, "PSK");
        m("PKTFMN", RIG_MODE_PKTFMN, "PSK");
        m("PKTAM", RIG_MODE_PKTAM, "PSK");
        m("PSK", RIG_MODE_PSK, "PSK");
        m("PSKR", RIG_MODE_PSKR, "PSK");
        m("DD", RIG_MODE_DD, "PSK");
        m("FM", RIG_MODE_FM, "FM");
        m("WFM", RIG_MODE_WFM, "FM");
        m("FMN", RIG_MODE_FMN, "FM");
        // From here on the modes have no item, and the box must not be set to a near one such as
        // "FM".
        m("AM", RIG_MODE_AM, "");
        m("AMS", RIG_MODE_AMS, "");
        m("AMN", RIG_MODE_AMN, "");
        m("SAM", RIG_MODE_SAM, "");
        m("SAL", RIG_MODE_SAL, "");
        m("SAH", RIG_MODE_SAH, "");
        m("DSB", RIG_MODE_DSB, "");
        m("ECSSUSB", RIG_MODE_ECSSUSB, "");
        m("ECSSLSB", RIG_MODE_ECSSLSB, "");
        m("ISBUSB", RIG_MODE_ISBUSB, "");
        m("ISBLSB", RIG_MODE_ISBLSB, "");
        m("FAX", RIG_MODE_FAX, "");
        m("SPECTRUM", RIG_MODE_SPEC, "");
        m("IQ", RIG_MODE_IQ, "");
        m("C4FM", RIG_MODE_C4FM, "");
        m("D-STAR", RIG_MODE_DSTAR, "");
        m("DPMR", RIG_MODE_DPMR, "");
        m("P25", RIG_MODE_P25, "");
        m("NXDN-VN", RIG_MODE_NXDNVN, "");
        m("NXDN-N", RIG_MODE_NXDN_N, "");
        m("DCR", RIG_MODE_DCR, "");
        m("aucun", RIG_MODE_NONE, "");
        // Hamlib modes are single bits, so a value with two of them is not one mode. It gives
        // nothing, even though each bit alone would give "SSB".
        m("USB et LSB a la fois", RIG_MODE_USB | RIG_MODE_LSB, "");
    }
    void correspondance() {
        QFETCH(qint64, hz);
        QFETCH(quint64, mode);
        QFETCH(QString, item);
        if (hz >= 0)
            QCOMPARE(Libelle(Liste_Bandes(), Position_Bande(hz)), item);
        else
            QCOMPARE(Libelle(Liste_Modes(), Position_Mode(mode)), item);
    }

    // The mode a spot sets the radio to reads back as the spot's item.
    void mode_du_spot_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<quint64>("mode");
        const auto r = [](const char* nom, const char* item, qint64 hz, rmode_t mode) {
            QTest::newRow(nom) << QString::fromLatin1(item) << hz << quint64(mode);
        };
        // The frequency matters only for SSB: lower sideband below 10 MHz, upper from exactly
        // 10,000,000 Hz. Data stays on the upper sideband even at 7.074 MHz.
        r("CW", "CW", 14'025'000, RIG_MODE_CW);
        r("SSB sous 10 MHz", "SSB", 7'150'000, RIG_MODE_LSB);
        r("SSB a 10 MHz", "SSB", 10'000'000, RIG_MODE_USB);
        r("SSB au-dessus", "SSB", 14'250'000, RIG_MODE_USB);
        r("donnees", "PSK", 14'074'000, RIG_MODE_PKTUSB);
        r("donnees sous 10 MHz", "PSK", 7'074'000, RIG_MODE_PKTUSB);
        r("RTTY", "TTY", 14'080'000, RIG_MODE_RTTY);
        r("FM", "FM", 145'500'000, RIG_MODE_FM);
        r("mode inconnu du spot", "", 14'025'000, RIG_MODE_NONE);
        // An item without a matching mode gives RIG_MODE_NONE, as the empty one does.
        r("autre libelle", "AM", 7'100'000, RIG_MODE_NONE);
    }
    void mode_du_spot() {
        QFETCH(QString, item);
        QFETCH(qint64, hz);
        QFETCH(quint64, mode);
        QCOMPARE(Mode_Hamlib(item, hz), mode);
        // The way back is skipped for RIG_MODE_NONE, which has no item: the "AM" row would compare
        // its text with an empty one and fail.
        if (mode != RIG_MODE_NONE)
            QCOMPARE(Libelle(Liste_Modes(), Position_Mode(mode)), item);
    }

    // Already in the mode asked for: the radio is left as it is (its filter
    // with it), but SSB on the other sideband is changed.
    void meme_mode_data() {
        QTest::addColumn<quint64>("radio");
        QTest::addColumn<quint64>("voulu");
        QTest::addColumn<bool>("meme");
        const auto r = [](const char* nom, rmode_t radio, rmode_t voulu, bool meme) {
            QTest::newRow(nom) << quint64(radio) << quint64(voulu) << meme;
        };
        // Two modes count as the same when they give the same box item, so CWR is kept when CW is
        // asked for, and PKTFM when PKTUSB is. USB and LSB both give "SSB" and are the exception.
        r("identiques", RIG_MODE_CW, RIG_MODE_CW, true);
        r("CW inverse", RIG_MODE_CWR, RIG_MODE_CW, true);
        r("RTTY inverse", RIG_MODE_RTTYR, RIG_MODE_RTTY, true);
        r("donnees en FM", RIG_MODE_PKTFM, RIG_MODE_PKTUSB, true);
        r("USB pour LSB", RIG_MODE_USB, RIG_MODE_LSB, false);
        r("LSB pour USB", RIG_MODE_LSB, RIG_MODE_USB, false);
        r("USB pour CW", RIG_MODE_USB, RIG_MODE_CW, false);
        r("AM pour FM", RIG_MODE_AM, RIG_MODE_FM, false);
        // When the radio's mode could not be read, the answer is false, so the mode asked for is
        // not taken as already set.
        r("mode illisible", RIG_MODE_NONE, RIG_MODE_CW, false);
    }
    void meme_mode() {
        QFETCH(quint64, radio);
        QFETCH(quint64, voulu);
        QFETCH(bool, meme);
        // The radio's mode comes first, the one asked for second.
        QCOMPARE(Meme_Mode(radio, voulu), meme);
    }

    void texte_frequence_data() {
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<QString>("texte");
        // Always MHz with three decimals. The hertz are cut, not rounded: 14,349,999 gives 14.349,
        // where rounding would show 14.350.
        QTest::newRow("20m") << qint64(14'074'000) << "14.074 MHz";
        QTest::newRow("les Hz ne montent pas au kHz") << qint64(14'349'999) << "14.349 MHz";
        QTest::newRow("zeros du kHz") << qint64(7'005'000) << "7.005 MHz";
        QTest::newRow("160m") << qint64(1'840'000) << "1.840 MHz";
        QTest::newRow("70cm") << qint64(432'100'000) << "432.100 MHz";
        // Above what 32 bits can hold, so the value must stay 64-bit all the way; the unit does
        // not change to GHz.
        QTest::newRow("GHz") << qint64(10'368'100'000) << "10368.100 MHz";
    }
    void texte_frequence() {
        QFETCH(qint64, hz);
        QFETCH(QString, texte);
        QCOMPARE(Texte_Frequence(hz), texte);
    }
};
QEL_TEST(Test_Correspondance)
#include "test_correspondance.moc"
