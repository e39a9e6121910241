/*
 * Checks the two fixed-width forms of a contact: the 142-byte log line and the 157-byte display
 * line, which adds a row number and wider gaps. Most tests format a sample record with
 * Formate_Ligne_Log, pass the result to Formate_Ligne_Affichage, and read fields back by column.
 * Columns count from 1 and include both ends, so 1 to 12 is a field of 12 bytes.
 * Reconstitue_Ligne_Log goes the other way and must give back the exact log line. The remaining
 * tests cover trimming, values too long for their field, and decoding to text.
 */
#include "commun/registre.h"
#include "log/fiche_qso.h"
#include "platform/texte_1252.h"

#include <QTest>

namespace {
// The first name is left unset, so its 15 columns come out blank. The argument changes the QSL
// mark alone, which lets the tests with and without it share the rest of the expected line.
Fiche_QSO Exemple(bool qsl) {
    Fiche_QSO f;
    f.Indicatif_QSO = "IK2ABC";
    f.Province = "MI";
    f.Ref_Mairie = "4783";
    f.Date_QSO = "12/05/07";
    f.Heure_QSO = "12:48";
    f.Mode_QSO = "SSB";
    f.Bande_QSO = "14 Mhz";
    f.RST_Recu = "59";
    f.RST_Envoye = "59";
    f.Nom_Mairie = "MILANO";
    f.QSL_Recue = qsl;
    f.Region = "LO";
    return f;
}
} // namespace

class Test_Lignes : public QObject {
    Q_OBJECT
private slots:
    void ligne_log_de_l_exemple_data() {
        QTest::addColumn<bool>("qsl");
        QTest::addColumn<QByteArray>("attendue");
        // The name field is 56 bytes wide from column 80: MILANO plus 50 spaces ends at column
        // 135. The seven bytes added in each row then fill 136 to 142, with the mark in 137 and
        // the region from 139.
        const QByteArray debut =
            "IK2ABC       MI                   4783  12/05/07 12:48 SSB 14 Mhz  59 "
            " 59      MILANO" +
            QByteArray(50, ' ');
        QTest::newRow("sans QSL") << false << debut + "   LO  ";
        QTest::newRow("avec QSL") << true << debut + " * LO  ";
    }
    void ligne_log_de_l_exemple() {
        QFETCH(bool, qsl);
        QFETCH(QByteArray, attendue);
        const QByteArray l = Formate_Ligne_Log(Exemple(qsl));
        QCOMPARE(l.size(), 142);
        QCOMPARE(l, attendue);
        QCOMPARE(Colonnes(l, 1, 12), QByteArray("IK2ABC      "));
        QCOMPARE(Colonnes(l, 19, 33), QByteArray(15, ' '));
        // The blanks before the name are checked apart from it, so a field that slid by one column
        // would show here.
        QCOMPARE(Colonnes(l, 76, 79), QByteArray("    "));
        QCOMPARE(Colonnes(l, 80, 85), QByteArray("MILANO"));
        QCOMPARE(Colonnes(l, 137, 138), QByteArray(qsl ? "* " : "  "));
        QCOMPARE(Colonnes(l, 139, 142), QByteArray("LO  "));
    }

    void ligne_affichage_de_l_exemple_data() {
        QTest::addColumn<bool>("qsl");
        QTest::addColumn<QByteArray>("marque");
        QTest::newRow("sans QSL") << false << QByteArray(" ");
        QTest::newRow("avec QSL") << true << QByteArray("*");
    }
    void ligne_affichage_de_l_exemple() {
        QFETCH(bool, qsl);
        QFETCH(QByteArray, marque);
        // Of the 15 bytes added to the log line, 7 are the five-column number and its two-space
        // gap, which puts the callsign at column 8. The other 8 come from wider gaps between the
        // fields.
        const QByteArray a = Formate_Ligne_Affichage(Formate_Ligne_Log(Exemple(qsl)), 1);
        const QByteArray attendue = "    1  IK2ABC        MI                   4783   12/05/07  "
                                    "12:48  SSB  14 Mhz   59   59      MILANO" +
                                    QByteArray(50, ' ') + "  " + marque + " LO  ";
        QCOMPARE(a.size(), 157);
        QCOMPARE(a, attendue);
    }

    // Numbers are right-aligned on five columns; 99999 is the largest that fits.
    void champ_numero_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("champ");
        QTest::newRow("1") << 1 << QByteArray("    1");
        QTest::newRow("10") << 10 << QByteArray("   10");
        QTest::newRow("1000") << 1000 << QByteArray(" 1000");
        QTest::newRow("9999") << 9999 << QByteArray(" 9999");
        QTest::newRow("10000") << 10000 << QByteArray("10000");
        QTest::newRow("99999") << 99999 << QByteArray("99999");
    }
    void champ_numero() {
        QFETCH(int, n);
        QFETCH(QByteArray, champ);
        QCOMPARE(Numero_Affichage(n), champ);
        // The columns after the number never move.
        const QByteArray a = Formate_Ligne_Affichage(Formate_Ligne_Log(Exemple(false)), n);
        QCOMPARE(a.size(), 157);
        QCOMPARE(Colonnes(a, 8, 19), QByteArray("IK2ABC      "));
    }

    // Sorting the displayed lines as text must give the order of their numbers. Padding makes this
    // work: a space sorts before a digit, so "    9" comes before "   10".
    void ordre_du_texte_egal_ordre_du_fichier() {
        const QByteArray l = Formate_Ligne_Log(Exemple(false));
        QList<QByteArray> affichees;
        // The same log line is used throughout, so the number alone decides the order. The list
        // stops at 99999 because "100000" would sort before "99999".
        for (int n : {1, 2, 9, 10, 11, 99, 100, 101, 999, 1000, 9999, 10000, 10001, 99999})
            affichees.append(Formate_Ligne_Affichage(l, n));
        QList<QByteArray> triees = affichees;
        std::sort(triees.begin(), triees.end(), [](const QByteArray& a, const QByteArray& b) {
            return QString::fromLatin1(a).compare(QString::fromLatin1(b), Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(triees, affichees);
    }

    void reconstitution_rend_chaque_ligne_data() {
        QTest::addColumn<QByteArray>("ligne");
        // These values fill their fields exactly, for example 12 bytes of callsign and 56 of name,
        // so no padding is left between a value and the gap after it.
        Fiche_QSO pleine = Exemple(true);
        pleine.Indicatif_QSO = "IK2ABC/P1234";
        pleine.Province = "RM1";
        pleine.Prenom = "GIANFRANCESCO12";
        pleine.Mode_QSO = "PSK";
        pleine.Bande_QSO = "432 Mhz";
        pleine.RST_Recu = "599";
        pleine.RST_Envoye = "5NN";
        pleine.Nom_Mairie = QByteArray(56, 'N');
        pleine.Region = "ABCD";
        Fiche_QSO accents = Exemple(false);
        // Bytes above 0x7F must come back unchanged, one column each, with no conversion on the
        // way.
        accents.Nom_Mairie = "FORL\xCC CITT\xC0 \xC9\x80";
        Fiche_QSO vide;
        QTest::newRow("exemple") << Formate_Ligne_Log(Exemple(false));
        QTest::newRow("tout plein") << Formate_Ligne_Log(pleine);
        QTest::newRow("octets hors ASCII") << Formate_Ligne_Log(accents);
        QTest::newRow("tout vide") << Formate_Ligne_Log(vide);
    }
    void reconstitution_rend_chaque_ligne() {
        QFETCH(QByteArray, ligne);
        // From 100000 on, the number overflows its five columns, so the inverse has to find where
        // the number ends instead of cutting a fixed seven bytes.
        for (int n : {1, 57, 1234, 10000, 99999, 100000, 100001, 1234567})
            QCOMPARE(Reconstitue_Ligne_Log(Formate_Ligne_Affichage(ligne, n)), ligne);
    }

    // A number past 99999 pushes its line right: every field is still read
    // where it stands.
    void colonnes_apres_un_long_numero_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QByteArray>("champ_numero");
        QTest::newRow("9999") << 9999 << QByteArray(" 9999");
        QTest::newRow("99999") << 99999 << QByteArray("99999");
        QTest::newRow("100000") << 100000 << QByteArray("100000");
        QTest::newRow("1234567") << 1234567 << QByteArray("1234567");
    }
    void colonnes_apres_un_long_numero() {
        QFETCH(int, numero);
        QFETCH(QByteArray, champ_numero);
        Fiche_QSO f = Exemple(true);
        f.Indicatif_QSO = "4X1ABC"; // digits first, right after the number's gap
        const QByteArray a = Formate_Ligne_Affichage(Formate_Ligne_Log(f), numero);
        // Asking for columns 1 to 5 returns the whole number, even when it has six or seven
        // digits.
        QCOMPARE(Colonnes_Affichage(a, 1, 5), champ_numero);
        QCOMPARE(Colonnes_Affichage(a, 8, 19), QByteArray("4X1ABC      "));
        QCOMPARE(Colonnes_Affichage(a, 50, 57), QByteArray("12/05/07"));
        // Columns are given as for a five-digit number. With 1234567 the text is two bytes further
        // right, yet the mark is still asked for at 152.
        QCOMPARE(Colonnes_Affichage(a, 152, 152), QByteArray("*"));
        QCOMPARE(Colonnes_Affichage(a, 154, 157), QByteArray("LO  "));
        QCOMPARE(Colonnes_Affichage(QString::fromLatin1(a), 43, 47), QStringLiteral("4783 "));
    }

    void ligne_courte_donne_des_colonnes_vides() {
        const QByteArray courte = "IK2ABC       MI";
        const QByteArray a = Formate_Ligne_Affichage(courte, 3);
        // The missing fields are not padded to their full width: the result is 23 bytes plus 18
        // spaces, 41 in all and not 157.
        QCOMPARE(a, QByteArray("    3  IK2ABC        MI") + QByteArray(18, ' '));
        QCOMPARE(Formate_Ligne_Affichage(QByteArray(), 1).trimmed(), QByteArray("1"));
    }

    // The 60-byte name is cut to 56 and the 14-byte callsign to 12, so the mark and the region
    // stay in their columns.
    void valeur_trop_longue_coupee_sans_decaler() {
        Fiche_QSO f = Exemple(true);
        f.Nom_Mairie = QByteArray(60, 'X');
        f.Indicatif_QSO = "ABCDEFGHIJKLMN";
        const QByteArray l = Formate_Ligne_Log(f);
        QCOMPARE(l.size(), 142);
        QCOMPARE(Colonnes(l, 137, 137), QByteArray("*"));
        QCOMPARE(Colonnes(l, 139, 142), QByteArray("LO  "));
        // Champs_Trop_Longs looks at the record before cutting, and reports in line order: the
        // callsign comes first although the name was set first here.
        const auto trop = Champs_Trop_Longs(f);
        QCOMPARE(trop.size(), 2);
        QCOMPARE(trop.at(0).nom, QStringLiteral("Indicatif"));
        QCOMPARE(trop.at(1).nom, QStringLiteral("Nom de la Mairie"));
        QVERIFY(Champs_Trop_Longs(Exemple(false)).isEmpty());
    }

    // Trimming removes spaces only: a tab, CR, LF or form feed stays.
    void rogne_les_espaces_seuls_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QByteArray>("rogne");
        QTest::newRow("espaces") << QByteArray("  IK2ABC  ") << QByteArray("IK2ABC");
        QTest::newRow("espaces seuls") << QByteArray("    ") << QByteArray();
        QTest::newRow("vide") << QByteArray() << QByteArray();
        QTest::newRow("interieur") << QByteArray(" A B ") << QByteArray("A B");
        QTest::newRow("tabulation") << QByteArray(" IK2ABC\t ") << QByteArray("IK2ABC\t");
        QTest::newRow("fin de ligne") << QByteArray("\r\nA\n ") << QByteArray("\r\nA\n");
        QTest::newRow("saut de page") << QByteArray("\f  ") << QByteArray("\f");
    }
    // The byte array, view and string overloads must agree on each row.
    void rogne_les_espaces_seuls() {
        QFETCH(QByteArray, texte);
        QFETCH(QByteArray, rogne);
        QCOMPARE(Rogne_Espaces(texte), rogne);
        QCOMPARE(Rogne_Espaces(QByteArrayView(texte)).toByteArray(), rogne);
        QCOMPARE(Rogne_Espaces(QString::fromLatin1(texte)), QString::fromLatin1(rogne));
    }

    void affichage_decode_1252() {
        Fiche_QSO f = Exemple(false);
        // In Windows-1252 0xCC is Ì and 0x80 is the euro sign. Each byte becomes one character, so
        // the decoded line keeps its 157 columns; read as Latin-1, 0x80 would be a control
        // character.
        f.Nom_Mairie = "FORL\xCC \x80";
        const QStringList l{De_1252(Formate_Ligne_Affichage(Formate_Ligne_Log(f), 1)),
                            De_1252(Formate_Ligne_Affichage(Formate_Ligne_Log(f), 2))};
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).size(), 157);
        QVERIFY(l.at(0).contains(QString::fromUtf8("FORLÌ €")));
        QVERIFY(l.at(1).startsWith(QStringLiteral("    2")));
    }
};
QEL_TEST(Test_Lignes)
#include "test_lignes.moc"
