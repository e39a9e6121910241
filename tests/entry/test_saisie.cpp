/*
 * Types contacts field by field and checks the chain that leads from the callsign to the commit:
 * what each field accepts, where Enter goes next, which message a refusal shows and what reaches
 * the log, the first-name list and the settings. Most tests call Prepare for a log of three
 * contacts, two known town halls and 14 Mhz as the remembered band, then Saisit for each field in
 * chain order, since a field opens when the one before it is accepted. Messages and questions pile
 * up in b->m.messages, so tests call Oublie before the step they want to judge.
 */
#include "banc_main.h"
#include "commun/registre.h"
#include "commun/tube_nomme.h"
#include "entry/chaine_saisie.h"
#include "entry/verification.h"
#include "log/fiche_qso.h"

#include <QKeyEvent>

#include <sys/stat.h>

namespace {
// Two town halls and the revision line, in the list's columns.
QByteArray Liste_Mairies() {
    // Builds one line in fixed columns: the name is padded to 33 bytes so that province and region
    // fall in the same place for each town hall. It counts bytes, so the names must be in a
    // one-byte encoding, as with \xEC for ì.
    auto ligne = [](const QByteArray& ref, const QByteArray& nom, const QByteArray& prov,
                    const QByteArray& reg) {
        QByteArray l = "    " + ref + "       " + nom.leftJustified(33, ' ') + " " + prov +
                       QByteArray(10, ' ') + reg;
        return l + "\r\n";
    };
    return ligne("4783", "Forl\xEC", "FC", "ER") + ligne("1234", "Torino", "TO", "PI") +
           "      1.0.3  21/12/2026\r\n";
}

// The line Tape_Contact must produce, in fixed columns: callsign from 1, province from 14, first
// name from 19, reference 35-38, date 41-48, hour 50-54, mode 56-58, band from 60, reports from 68
// and 72, name from 80. The name comes from the town hall list in capitals, so \xEC (ì) there
// becomes \xCC (Ì) here.
const QByteArray Ligne_Attendue =
    "IK2ABC       FC   MARIO           4783  12/05/07 12:48 SSB 14 Mhz  59  57      FORL\xCC" +
    QByteArray(52, ' ') + "* ER  ";

// The dates leave a gap on 12 May, the day given to a new contact. That shows that ordinary entry
// adds at the end, after the contact of 13 May, instead of sorting by date. The references 0001 to
// 0003 serve the duplicate checks.
QList<QByteArray> Log_Trois() {
    return {Ligne_Test("IK2AAA", "0001", "10/05/07", "10:00"),
            Ligne_Test("IK2BBB", "0002", "11/05/07", "11:00"),
            Ligne_Test("IK2CCC", "0003", "13/05/07", "13:00")};
}
} // namespace

class Test_Saisie : public QObject {
    Q_OBJECT
    std::unique_ptr<Banc_Main> b;

    // Tests call this themselves instead of relying on an init slot, because some need another
    // log, no station or a file replaced before the start. The files and the setting are written
    // before Demarre; position 4 in the band list is 14 Mhz.
    void Prepare(const QList<QByteArray>& log = Log_Trois()) {
        b = std::make_unique<Banc_Main>("F4ABC", log);
        b->m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies());
        b->m.Ecrit_Fichier("Liste_Prenom.txt", "");
        b->m.reglages.Ecrit("Setup F4ABC", "bande Utilisee", "4");
        b->Demarre();
    }
    // The whole new contact from the keyboard, Enter after each field.
    void Tape_Contact() {
        // Typed in small letters on purpose: the log line and the first-name list must hold
        // capitals.
        b->Saisit("Ind_A", "ik2abc");
        b->Saisit("Prenom_A", "mario");
        b->Saisit("Ref_A", "4783");
        // 4783 is in the list, so name, province and region are filled in, and date and hour are
        // not typed in ordinary entry: Enter goes straight to the mode. A QCOMPARE that fails here
        // leaves only this helper; the calling test goes on.
        QCOMPARE(b->Focus(), b->C("Mode_A"));
        b->Saisit("Mode_A", "");
        b->Saisit("Bande_A", "");
        b->Saisit("RST_A", "");
        // Replaces the default report, so the two reports differ, 59 and 57, and a swap of their
        // columns would show.
        b->Saisit("RSTE_A", "57", true);
        // Left empty to keep the name found in the town hall list, the one awaited in the log
        // line.
        b->Saisit("Rem_A", "");
        QTest::keyClick(b->C("QSL_A"), Qt::Key_Space);
        QTest::keyClick(b->C("QSL_A"), Qt::Key_Return);
    }

private slots:
    // Also runs after tests that never built a bench; reset on an empty pointer does nothing.
    void cleanup() { b.reset(); }

    // Follows a contact to the end with the answer Yes, then checks the log, the first-name list,
    // the list on screen and an entry area ready for the next contact.
    void contact_complet_au_clavier_oui() {
        Prepare();
        Tape_Contact();
        QCOMPARE(b->Focus(), b->C("Valide_A"));
        QVERIFY(b->C("Valide_A")->isEnabled());
        QCOMPARE(b->E("Date_A")->text(), QStringLiteral("12/05/07"));
        QCOMPARE(b->E("Heure_A")->text(), QStringLiteral("12:48"));
        b->m.messages.reponses = {true};
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
        QCOMPARE(b->m.messages.questions,
                 QStringList{QString::fromUtf8("Voulez vous enregistrer ces données ?")});
        const QList<QByteArray> lignes = Decoupe_Lignes(b->m.Lit_Log());
        QCOMPARE(lignes.size(), 4);
        QCOMPARE(lignes.last(), Ligne_Attendue);
        // The whole file is compared as well, so the three older lines and the line ends must be
        // unchanged, not just the last line right.
        QCOMPARE(b->m.Lit_Log(), Joint_Lignes(Log_Trois() + QList<QByteArray>{Ligne_Attendue}));
        QCOMPARE(b->m.Lit_Fichier("Liste_Prenom.txt"), QByteArray("IK2ABC          MARIO\r\n"));
        QCOMPARE(b->Nombre(), 4);
        QCOMPARE(b->Courante(), 3);
        QVERIFY(b->E("Ind_A")->text().isEmpty());
        QVERIFY(b->E("Ind_A")->hasFocus());
        // The same green marks the field whose turn it is in the chain; Ref_A must be closed again
        // until callsign and first name are entered.
        QCOMPARE(b->Couleur("Ind_A"), QColor(192, 255, 192));
        QVERIFY(!b->E("Ref_A")->isEnabled());
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Saisie QSO"));
        QVERIFY(!b->C("Valide_A")->isEnabled());
        // The band stays for the next contact, unlike the callsign and the other fields typed for
        // this one.
        QCOMPARE(b->B("Bande_A")->currentText(), QStringLiteral("14 Mhz"));
        QVERIFY(!b->m.Fichiers_Presents().contains("Temporaire.txt"));
        // textes records questions together with plain messages, so equality means that nothing
        // else was shown along the way.
        QCOMPARE(b->m.messages.textes, b->m.messages.questions); // the question only
    }

    // No drops the contact: neither the log nor the first-name list changes, and the fields are
    // emptied just as after Yes.
    void contact_complet_au_clavier_non() {
        Prepare();
        const QByteArray log = b->m.Lit_Log();
        Tape_Contact();
        b->m.messages.reponses = {false};
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
        QCOMPARE(b->m.Lit_Log(), log);
        QCOMPARE(b->m.Lit_Fichier("Liste_Prenom.txt"), QByteArray());
        QVERIFY(b->E("Ind_A")->text().isEmpty());
        QVERIFY(b->E("Rem_A")->text().isEmpty());
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Saisie QSO"));
    }

    // The callsign appears twice and the last line wins: MARIO, not luigi. IK2ABC/P is another
    // callsign, so PIERO must not be taken. The list is rewritten after the start, so it has to be
    // read at the look-up.
    void prenom_connu_rempli() {
        Prepare();
        b->m.Ecrit_Fichier(
            "Liste_Prenom.txt",
            "IK2ABC          luigi\r\nIK2ABC/P        PIERO\r\nIK2ABC          MARIO\r\n");
        b->Saisit("Ind_A", "IK2ABC");
        QCOMPARE(b->E("Prenom_A")->text(), QStringLiteral("MARIO"));
        QVERIFY(b->E("Prenom_A")->hasFocus());
    }

    // Each row holds the steps that bring the chain to a field, the text to refuse there and the
    // exact message. The step lists extend one another in chain order, so a change in the order of
    // fields must be followed here. A step "*" presses Ajout_QSO, needed for province, region,
    // date and hour, which are not typed in ordinary entry.
    void refus_de_la_chaine_data() {
        QTest::addColumn<QStringList>("avant"); // fields typed first, "champ=texte"
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("message");
        const QStringList debut{"Ind_A=IK2ABC", "Prenom_A="};
        // 1234 is in the town hall list and not in the log, so it passes without a message and
        // leads straight to the mode.
        const QStringList jusqu_au_mode = debut + QStringList{"Ref_A=1234"};
        // A town hall the list lacks: province and region are typed.
        const QStringList insertion{"*", "Ind_A=IK2ABC", "Prenom_A=", "Ref_A=9999"};
        QTest::newRow("indicatif vide") << QStringList{} << "Ind_A"
                                        << ""
                                        << "Entrez un indicatif";
        QTest::newRow("indicatif 13") << QStringList{} << "Ind_A"
                                      << "ABCDEFGHIJKLM"
                                      << "12 caracteres maxi pour l'indicatif";
        QTest::newRow("prenom 16") << QStringList{"Ind_A=IK2ABC"} << "Prenom_A"
                                   << "ABCDEFGHIJKLMNOP"
                                   << "15 caracteres maxi pour le Prenom";
        QTest::newRow("reference vide") << debut << "Ref_A"
                                        << ""
                                        << "Entrez une Reference";
        QTest::newRow("reference 3") << debut << "Ref_A"
                                     << "478"
                                     << "4 caracteres pour la reference ex: 4783";
        // 0002 belongs to the second contact of Log_Trois, and the message quotes that contact's
        // date, 11/05/07.
        QTest::newRow("reference doublon")
            << debut << "Ref_A"
            << "0002" << QString::fromUtf8("0002 Mairie deja contactée le 11/05/07");
        QTest::newRow("province 4") << insertion << "Distr_A"
                                    << "ABCD"
                                    << "3 caracteres maxi pour le District";
        QTest::newRow("region 5") << insertion + QStringList{"Distr_A=TO"} << "Loc_A"
                                  << "ABCDE"
                                  << "4 caracteres maxi pour le Locator";
        const QStringList date = insertion + QStringList{"Distr_A=TO", "Loc_A=PI"};
        QTest::newRow("date vide") << date << "Date_A"
                                   << ""
                                   << "Entrez une date";
        // Length is checked before format: seven characters get the length message, while the next
        // two rows have eight characters and get the format message.
        QTest::newRow("date 7") << date << "Date_A"
                                << "12/05/7"
                                << "8 caracteres pour la date ex: 12/05/07";
        QTest::newRow("date 32") << date << "Date_A"
                                 << "32/05/07"
                                 << "Le format de la date doit etre JJ/MM/AA";
        QTest::newRow("date tirets") << date << "Date_A"
                                     << "12-05-07"
                                     << "Le format de la date doit etre JJ/MM/AA";
        const QStringList heure = date + QStringList{"Date_A=12/05/07"};
        QTest::newRow("heure vide") << heure << "Heure_A"
                                    << ""
                                    << "Entrez une Heure";
        QTest::newRow("heure 4") << heure << "Heure_A"
                                 << "1248"
                                 << "5 caractereslour l'heure ex 12:48";
        QTest::newRow("heure 24") << heure << "Heure_A"
                                  << "24:00"
                                  << "Le format de l'heure doit etre HH:MM";
        QTest::newRow("mode vide") << jusqu_au_mode << "Mode_A"
                                   << ""
                                   << "Entrez un Mode";
        const QString mode_inconnu = QStringLiteral("Mode inconnu : tapez ou choisissez un mode de "
                                                    "la liste (SSB, CW, FM, TTY, PSK, FT8, FT4)");
        // The same message answers a mode that is too long and a short one that is not in the
        // list.
        QTest::newRow("mode 4") << jusqu_au_mode << "Mode_A"
                                << "ABCD" << mode_inconnu;
        QTest::newRow("mode inconnu") << jusqu_au_mode << "Mode_A"
                                      << "AM" << mode_inconnu;
        const QStringList bande = jusqu_au_mode + QStringList{"Mode_A=SSB"};
        QTest::newRow("bande vide") << bande << "Bande_A"
                                    << ""
                                    << "Entrez une QRG";
        const QString bande_inconnue = QStringLiteral(
            "QRG inconnue : tapez ou choisissez une bande de la liste (1.8 Mhz, 3.5 Mhz, "
            "7.0 Mhz, 10 Mhz, 14 Mhz, 18 Mhz, 21 Mhz, 24 Mhz, 28 Mhz, 50 Mhz, 144 Mhz, 432 Mhz)");
        QTest::newRow("bande 8") << bande << "Bande_A"
                                 << "144 Mhzz" << bande_inconnue;
        QTest::newRow("bande hors liste") << bande << "Bande_A"
                                          << "15" << bande_inconnue;
        // A band name in metres is understood only when it names a band of the list: 20m becomes
        // 14 Mhz in another test, but no label answers to 60M. A frequency such as 14.200 is not
        // converted either.
        QTest::newRow("bande 60m") << bande << "Bande_A"
                                   << "60M" << bande_inconnue;
        QTest::newRow("bande frequence") << bande << "Bande_A"
                                         << "14.200" << bande_inconnue;
        const QStringList rst = bande + QStringList{"Bande_A=14 Mhz"};
        QTest::newRow("rst vide") << rst << "RST_A"
                                  << ""
                                  << "Entrez un Report";
        QTest::newRow("rst 4") << rst << "RST_A"
                               << "5999"
                               << "3 caracteres maxi pour le Report";
        // The first character must be a digit from 0 to 5, so 69 fails on its 6 and A9 on its
        // letter.
        QTest::newRow("rst 69") << rst << "RST_A"
                                << "69"
                                << "R (de RST)doit etre compris entre 0 et 5";
        QTest::newRow("rst A9") << rst << "RST_A"
                                << "A9"
                                << "R (de RST)doit etre compris entre 0 et 5";
        QTest::newRow("rste 69") << rst + QStringList{"RST_A=59"} << "RSTE_A"
                                 << "69"
                                 << "R (de RST)doit etre compris entre 0 et 5";
        // A report in dB only for the modes that give one.
        QTest::newRow("rst -08 en SSB") << rst << "RST_A"
                                        << "-08"
                                        << "R (de RST)doit etre compris entre 0 et 5";
        // In FT8 a report may be a sign and two digits: -08 is accepted as a step of the last of
        // these rows. -8 lacks a digit, +0A has a letter and *12 does not begin with a sign.
        const QStringList ft8 = jusqu_au_mode + QStringList{"Mode_A=FT8", "Bande_A=14 Mhz"};
        QTest::newRow("rst -8 en FT8") << ft8 << "RST_A"
                                       << "-8"
                                       << "R (de RST)doit etre compris entre 0 et 5";
        QTest::newRow("rst +0A en FT8") << ft8 << "RST_A"
                                        << "+0A"
                                        << "R (de RST)doit etre compris entre 0 et 5";
        QTest::newRow("rste *12 en FT8") << ft8 + QStringList{"RST_A=-08"} << "RSTE_A"
                                         << "*12"
                                         << "R (de RST)doit etre compris entre 0 et 5";
        const QStringList nom = rst + QStringList{"RST_A=59", "RSTE_A=59"};
        // Two limits apply to the name: above 60 characters the first message is given, and from
        // 57 to 60 the second, since the log line has 56 columns for it.
        QTest::newRow("nom 61") << nom << "Rem_A" << QString(61, 'N')
                                << "60 caracteres maxi pour le nom du Chateau";
        QTest::newRow("nom 57")
            << nom << "Rem_A" << QString(57, 'N')
            << "56 caracteres maxi pour le nom de la Mairie : raccourcissez le nom.";
    }
    void refus_de_la_chaine() {
        QFETCH(QStringList, avant);
        QFETCH(QString, champ);
        QFETCH(QString, texte);
        QFETCH(QString, message);
        Prepare();
        for (const QString& a : avant) {
            if (a == "*") {
                b->Clic("Ajout_QSO");
                continue;
            }
            // The text is everything after the first "=". The last argument is true so that the
            // text replaces what the field holds, even when it is empty.
            b->Saisit(a.section('=', 0, 0).toLatin1().constData(), a.section('=', 1), true);
        }
        // Drops messages from the steps before, such as the warning that 9999 is not in the list,
        // so that just the refusal is compared.
        b->m.messages.Oublie();
        // The byte array needs a name of its own: nom points into it and is used until the end of
        // the test.
        const QByteArray nom_octets = champ.toLatin1();
        const char* nom = nom_octets.constData();
        QWidget* w = b->C(nom);
        // An enabled field proves that the steps before it were accepted; otherwise Enter would be
        // sent to a closed field.
        QVERIFY2(w->isEnabled(), nom);
        // Mode and band are combo boxes and the others line edits. The text is set directly,
        // without key events, so it reaches the check exactly as the row gives it.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(texte);
        else
            b->B(nom)->setEditText(texte);
        QTest::keyClick(w, Qt::Key_Return);
        QCOMPARE(b->m.messages.textes, QStringList{message});
        // A refusal keeps the focus and the green colour on the field, ready for correction.
        QCOMPARE(b->Focus(), w);
        QCOMPARE(b->Couleur(nom), QColor(192, 255, 192));
    }

    // Only the form and the range of each pair of digits are checked, not the calendar: 31/02/07
    // and 00/00/00 pass, while day 32 and month 13 fail. Hours go up to 23 and minutes to 59. Each
    // row is named after its text, so texts must not repeat.
    void verifications_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("date");
        QTest::addColumn<bool>("valide");
        for (const char* d : {"12/05/07", "00/00/00", "31/02/07", "31/12/99"})
            QTest::newRow(d) << d << true << true;
        for (const char* d : {"32/05/07", "12/13/07", "12-05-07", "1a/05/07", "12/05/0 "})
            QTest::newRow(d) << d << true << false;
        for (const char* h : {"12:48", "00:00", "23:59"})
            QTest::newRow(h) << h << false << true;
        for (const char* h : {"24:00", "12:60", "12.48", "1a:00"})
            QTest::newRow(h) << h << false << false;
    }
    // Calls the two checking functions directly; no window is needed, so Prepare is not called and
    // b stays empty.
    void verifications() {
        QFETCH(QString, texte);
        QFETCH(bool, date);
        QFETCH(bool, valide);
        QCOMPARE(date ? Verifie_Date(texte) : Verifie_Heure(texte), valide);
    }

    // One to three characters are accepted, and after a first digit from 0 to 5 letters may
    // follow, as in 5NN. Efface restarts the chain on each round; nothing is committed, so 1234
    // never becomes a duplicate.
    void rapports_acceptes() {
        Prepare();
        for (const char* ok : {"59", "5NN", "0", "599"}) {
            b->f->Efface();
            b->Saisit("Ind_A", "IK2ABC");
            b->Saisit("Prenom_A", "");
            b->Saisit("Ref_A", "1234");
            b->Saisit("Mode_A", "");
            b->Saisit("Bande_A", "");
            b->m.messages.Oublie();
            b->Saisit("RST_A", ok, true);
            QVERIFY2(b->m.messages.textes.isEmpty(), ok);
            QCOMPARE(b->Focus(), b->C("RSTE_A"));
        }
    }

    void majuscules_a_la_frappe() {
        Prepare();
        QTest::keyClicks(b->C("Ind_A"), "ik2abc/p");
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2ABC/P"));
        // Pasted text is not converted.
        b->E("Ind_A")->insert("xy");
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("IK2ABC/Pxy"));
    }

    void caractere_hors_1252_refuse() {
        Prepare();
        QTest::keyClicks(b->C("Ind_A"), "IK");
        // insert does not pass through the key handling, so the refusal has to hold for text put
        // in directly as well.
        b->E("Ind_A")->insert(QString::fromUtf8("Ω"));
        for (const char* c : {"Ω", "é"}) {
            // The key event is built by hand because keyClicks works with Latin-1 characters and
            // could not carry Ω. The é exists in Windows-1252 and is kept, in small letters as
            // typed.
            QKeyEvent frappe(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(c));
            QApplication::sendEvent(b->C("Ind_A"), &frappe);
        }
        QCOMPARE(b->E("Ind_A")->text(), QString::fromUtf8("IKé"));
    }

    // Without a station each key is answered by the same message: two letters and Enter give
    // three. The text stays in small letters and Enter opens no other field, so no contact can be
    // started.
    void premier_lancement_chaque_touche() {
        b = std::make_unique<Banc_Main>(QString{});
        b->Demarre();
        b->m.messages.Oublie();
        QTest::keyClicks(b->C("Ind_A"), "ab");
        QTest::keyClick(b->C("Ind_A"), Qt::Key_Return);
        QCOMPARE(b->m.messages.textes.size(), 3);
        QVERIFY(b->m.messages.textes[0].contains("Premiere installation"));
        QCOMPARE(b->m.messages.textes[2], b->m.messages.textes[0]);
        QCOMPARE(b->E("Ind_A")->text(), QStringLiteral("ab")); // as typed
        QVERIFY(b->E("Ind_A")->hasFocus());
        QVERIFY(!b->E("Prenom_A")->isEnabled());
    }

    // In insertion a reference already in the log stops the chain. In modification the same
    // reference passes, since the contact is already logged; just the warning for an unlisted town
    // hall appears and the focus goes on to the province.
    void doublon_refuse_en_insertion_pas_en_modification() {
        Prepare();
        b->Clic("Ajout_QSO");
        QCOMPARE(b->Mode_Aff(), QStringLiteral("Insertion QSO"));
        b->Saisit("Ind_A", "IK2XYZ");
        b->Saisit("Prenom_A", "");
        b->Saisit("Ref_A", "0001");
        QCOMPARE(b->m.messages.Dernier(),
                 QString::fromUtf8("0001 Mairie deja contactée le 10/05/07"));
        // Leaves the insertion before a logged contact is opened for modification.
        b->Clic("Efface_A");
        b->Double_Clic_Ligne(1);
        b->m.messages.Oublie();
        b->Saisit("Ref_A", "0001", true);
        QCOMPARE(b->m.messages.textes,
                 QStringList{QString::fromUtf8("ATTENTION ce Chateau n'est pas referencé")});
        QCOMPARE(b->Focus(), b->C("Distr_A"));
    }

    // An unlisted reference warns but does not block. In ordinary entry Enter still goes on to the
    // mode, and Rem_A is open and empty for the name to be typed.
    void reference_inconnue_avertit_et_continue() {
        Prepare();
        b->Saisit("Ind_A", "IK2ABC");
        b->Saisit("Prenom_A", "");
        b->Saisit("Ref_A", "ABCD");
        QCOMPARE(b->m.messages.textes,
                 QStringList{QString::fromUtf8("ATTENTION ce Chateau n'est pas referencé")});
        QVERIFY(b->E("Rem_A")->isEnabled());
        QVERIFY(b->E("Rem_A")->text().isEmpty());
        QCOMPARE(b->Focus(), b->C("Mode_A"));
    }

    // The list is removed after the start, so the failure happens at the look-up. One message
    // names the file, and the chain continues as for an unlisted reference.
    void liste_des_mairies_absente() {
        Prepare();
        QFile::remove(b->m.Chemin("Liste_Mairie.txt"));
        b->Saisit("Ind_A", "IK2ABC");
        b->Saisit("Prenom_A", "");
        b->Saisit("Ref_A", "4783");
        QCOMPARE(b->m.messages.textes.size(), 1);
        QVERIFY(b->m.messages.textes[0].contains("Liste_Mairie.txt"));
        QVERIFY(b->E("Rem_A")->isEnabled());
        QCOMPARE(b->Focus(), b->C("Mode_A"));
    }

    // A named pipe where a file is expected holds neither the window nor
    // the entry: the user is told what stands there, and the contact goes as
    // far as the other files allow. The pipe stays as it is.
    void tube_nomme_a_la_place_d_un_fichier_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("suite"); // of the message that names the pipe
        QTest::addColumn<int>("contacts");  // in the log afterwards
        QTest::addColumn<QString>("avant"); // the commit's own words, when it is one message
        QTest::newRow("log") << "F4ABC_VKR.log"
                             << "\r\nLa liste des QSO reste vide." << 0 << "";
        QTest::newRow("liste des mairies")
            << "Liste_Mairie.txt"
            << "\r\nEntrez le nom, la province et la region a la main." << 4 << "";
        QTest::newRow("liste des prenoms")
            << "Liste_Prenom.txt"
            << "\r\nLe prenom n'a pas ete memorise." << 4
            << QString::fromUtf8("Le QSO est enregistré dans le log F4ABC_VKR.log, mais pas son "
                                 "prénom :\r\n");
    }
    // Opening a pipe that has no writer for reading would wait without end, and the window with
    // it. Each of the three files is replaced in turn by a pipe, then a whole contact is typed and
    // committed.
    void tube_nomme_a_la_place_d_un_fichier() {
        QFETCH(QString, nom);
        QFETCH(QString, suite);
        QFETCH(int, contacts);
        QFETCH(QString, avant);
        // The steps of Prepare are repeated here because the pipe must take the file's place
        // before Demarre, which Prepare itself calls.
        b = std::make_unique<Banc_Main>("F4ABC", Log_Trois());
        b->m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies());
        b->m.Ecrit_Fichier("Liste_Prenom.txt", "");
        b->m.reglages.Ecrit("Setup F4ABC", "bande Utilisee", "4");
        const QString chemin = b->m.Chemin(nom);
        QVERIFY(QFile::remove(chemin));
        const Tube_Nomme tube(chemin);
        QVERIFY(tube.Cree());
        b->Demarre();
        QVERIFY(b->f->isVisible());
        b->m.messages.reponses = {true};
        Tape_Contact();
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
        // Checked first after the commit: no read may have been held up by the pipe, at the start,
        // at a look-up or at the commit.
        QVERIFY(!tube.A_Bloque());
        // arg fills %1 in the middle part only, as the call binds before the additions; avant and
        // suite are added unchanged.
        const QString tube_dit =
            avant +
            QString::fromUtf8("Le fichier %1 n'est pas un fichier ordinaire (c'est un tube "
                              "nommé) : QEL_VKR ne peut pas le lire.")
                .arg(chemin) +
            suite;
        // Looks for the message among the others, since the question and further warnings may
        // surround it. On failure the messages received are printed.
        QVERIFY2(b->m.messages.textes.contains(tube_dit),
                 qPrintable(b->m.messages.textes.join("\n---\n")));
        QCOMPARE(b->Nombre(), contacts);
        // When the log itself is the pipe it cannot be read back here. In the two other cases the
        // three contacts and the new one make 4.
        if (nom != "F4ABC_VKR.log")
            QCOMPARE(Decoupe_Lignes(b->m.Lit_Log()).size(), contacts);
        struct stat st {};
        // lstat looks at the entry itself and S_ISFIFO confirms that it is still a pipe, so the
        // program has not replaced it with a regular file.
        QCOMPARE(::lstat(QFile::encodeName(chemin).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }

    void liste_des_prenoms_absente_creee_au_premier_enregistrement() {
        Prepare();
        QFile::remove(b->m.Chemin("Liste_Prenom.txt"));
        Tape_Contact();
        // No answer is queued, yet the contact must be stored: a question without a prepared
        // answer counts as Yes on this bench.
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
        QCOMPARE(b->m.Lit_Fichier("Liste_Prenom.txt"), QByteArray("IK2ABC          MARIO\r\n"));
    }

    // The settings keep positions in the lists, not labels: mode 1 is CW, band 2 is 7.0 Mhz, 4 is
    // 14 Mhz and 5 is 18 Mhz. The steps share one window and build on each other, so their order
    // matters.
    void bande_et_mode_retenus_a_la_frappe() {
        Prepare();
        b->Saisit("Ind_A", "IK2ABC");
        b->Saisit("Prenom_A", "");
        b->Saisit("Ref_A", "1234");
        b->B("Mode_A")->setCurrentIndex(1);
        b->Saisit("Mode_A", "");
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", "Mode Utilise", "?"), QStringLiteral("1"));
        // Text typed by hand is kept as typed, upper-cased, never completed, and
        // is no choice of the list, even when it spells a label.
        b->B("Bande_A")->setEditText("");
        // Counted after the box is emptied, so that the difference taken later covers the typing
        // alone. The band remembered until then is 4, and "7" already names 7.0 Mhz, position 2;
        // the keys after it write nothing more.
        const int avant_touches = b->m.reglages.Nombre_Ecritures();
        QTest::keyClicks(b->C("Bande_A"), "7.0 mhz");
        QCOMPARE(b->B("Bande_A")->currentText(), QStringLiteral("7.0 MHZ"));
        // What it names is remembered as it is typed.
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", "bande Utilisee", "?"), QStringLiteral("2"));
        // A text that names no band never leaves the next contact an empty box.
        b->B("Bande_A")->setEditText("");
        QTest::keyClicks(b->C("Bande_A"), "15");
        // Enter refuses "15" with a message, which is why messages are dropped a few lines below.
        QTest::keyClick(b->C("Bande_A"), Qt::Key_Return);
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", "bande Utilisee", "?"), QStringLiteral("2"));
        b->m.messages.Oublie();
        // Written once, when the position changed, not at each of the seven keys.
        QCOMPARE(b->m.reglages.Nombre_Ecritures(), avant_touches + 1);
        b->B("Bande_A")->setEditText("");
        QTest::keyClicks(b->C("Bande_A"), "14");
        QTest::keyClick(b->C("Bande_A"), Qt::Key_Return);
        // Enter makes it the label it names, a choice of the list.
        QCOMPARE(b->B("Bande_A")->currentText(), QStringLiteral("14 Mhz"));
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", "bande Utilisee", "?"), QStringLiteral("4"));
        // Picking with the arrow keys is a choice again.
        b->C("Bande_A")->setFocus();
        QTest::keyClick(b->C("Bande_A"), Qt::Key_Down);
        QTest::keyClick(b->C("Bande_A"), Qt::Key_Return);
        QCOMPARE(b->B("Bande_A")->currentText(), QStringLiteral("18 Mhz"));
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", "bande Utilisee", "?"), QStringLiteral("5"));
        // While a logged contact is open, nothing is remembered.
        b->Clic("Efface_A");
        b->Double_Clic_Ligne(0);
        // The count is compared, not the value: even writing the same position again would be
        // noticed.
        const int ecritures = b->m.reglages.Nombre_Ecritures();
        b->B("Bande_A")->setEditText("");
        QTest::keyClicks(b->C("Bande_A"), "21 Mhz");
        QTest::keyClick(b->C("Bande_A"), Qt::Key_Return);
        QCOMPARE(b->m.reglages.Nombre_Ecritures(), ecritures);
    }

    // Each row gives one or two chords and says whether they alter the text. Cutting or erasing
    // counts as typing; Escape, copying, Alt with a letter and moving the cursor do not.
    void touche_qui_ne_tape_rien_garde_la_memoire_data() {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QKeySequence>("touches");
        QTest::addColumn<bool>("change"); // the keys change the text
        for (const char* boite : {"Mode_A", "Bande_A"}) {
            const QString n = QString::fromLatin1(boite);
            QTest::newRow(qPrintable(n + " Echap")) << n << QKeySequence(Qt::Key_Escape) << false;
            QTest::newRow(qPrintable(n + " Ctrl+A Ctrl+C"))
                << n << QKeySequence(QStringLiteral("Ctrl+A, Ctrl+C")) << false;
            QTest::newRow(qPrintable(n + " Alt+J")) << n << QKeySequence("Alt+J") << false;
            QTest::newRow(qPrintable(n + " F5 Fin"))
                << n << QKeySequence(Qt::Key_F5, Qt::Key_End) << false;
            QTest::newRow(qPrintable(n + " retour arriere"))
                << n << QKeySequence(Qt::Key_End, Qt::Key_Backspace) << true;
            QTest::newRow(qPrintable(n + " Ctrl+A Ctrl+X"))
                << n << QKeySequence(QStringLiteral("Ctrl+A, Ctrl+X")) << true;
        }
    }
    void touche_qui_ne_tape_rien_garde_la_memoire() {
        QFETCH(QString, boite);
        QFETCH(QKeySequence, touches);
        QFETCH(bool, change);
        Prepare();
        b->m.reglages.Ecrit("Setup F4ABC", "Mode Utilise", "1");
        // The setting changes after the window has started, so it must be applied again for the
        // box to show mode 1, CW.
        b->f->Applique_Bande_Mode();
        b->Saisit("Ind_A", "IK2ABC");
        b->Saisit("Prenom_A", "");
        b->Saisit("Ref_A", "1234");
        if (boite == "Bande_A")
            b->Saisit("Mode_A", "");
        const QByteArray nom = boite.toLatin1();
        const QString cle = boite == "Mode_A" ? "Mode Utilise" : "bande Utilisee";
        const QString avant = b->m.reglages.Lit("Setup F4ABC", cle, "?");
        const QString texte = b->B(nom.constData())->currentText();
        QCOMPARE(b->Focus(), b->C(nom.constData()));
        QTest::keySequence(b->C(nom.constData()), touches);
        const auto champ =
            boite == "Mode_A" ? Chaine_Saisie::Champ::Mode_A : Chaine_Saisie::Champ::Bande_A;
        // Tape_A_La_Main must become true only when the text really changed, not on each key
        // event.
        QCOMPARE(b->f->Saisie().Tape_A_La_Main(champ), change);
        // Text that names no label of the list changes no setting.
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", cle, "?"), avant);
        // After an erasure the box holds something like "C" or "14 Mh", or nothing, and Enter
        // would not accept it; the remaining checks concern an untouched label.
        if (change)
            return;
        QCOMPARE(b->B(nom.constData())->currentText(), texte);
        QTest::keyClick(b->C(nom.constData()), Qt::Key_Return);
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", cle, "?"), avant);
        // This holds because 1234 is in the town hall list and gives no warning.
        QVERIFY(b->m.messages.textes.isEmpty());
    }

    // The boxes that hold a default have it selected when they get the
    // focus, by Enter, Tab or a click: what is typed replaces it.
    void defaut_remplace_par_la_frappe() {
        Prepare();
        b->Saisit("Ind_A", "IK2ABC");
        b->Saisit("Prenom_A", "");
        b->Saisit("Ref_A", "1234");
        QTest::keyClicks(b->C("Mode_A"), "cw");
        QCOMPARE(b->B("Mode_A")->currentText(), QStringLiteral("CW"));
        QTest::keyClick(b->C("Mode_A"), Qt::Key_Return);
        QTest::keyClicks(b->C("Bande_A"), "21");
        QCOMPARE(b->B("Bande_A")->currentText(), QStringLiteral("21"));
        QTest::keyClick(b->C("Bande_A"), Qt::Key_Return);
        QCOMPARE(b->B("Bande_A")->currentText(), QStringLiteral("21 Mhz"));
        QTest::keyClicks(b->C("RST_A"), "57");
        QCOMPARE(b->E("RST_A")->text(), QStringLiteral("57"));
        QTest::keyClick(b->C("RST_A"), Qt::Key_Return);
        QTest::keyClicks(b->C("RSTE_A"), "55");
        QCOMPARE(b->E("RSTE_A")->text(), QStringLiteral("55"));
        // Back to a report by a click, then by Tab.
        QTest::mouseClick(b->E("RST_A"), Qt::LeftButton);
        // After a click the selection may come a little later, so it is awaited rather than read
        // at once.
        QTRY_COMPARE(b->E("RST_A")->selectedText(), QStringLiteral("57"));
        QTest::keyClicks(b->C("RST_A"), "44");
        QCOMPARE(b->E("RST_A")->text(), QStringLiteral("44"));
        b->C("Mode_A")->setFocus(Qt::TabFocusReason);
        QCOMPARE(b->B("Mode_A")->lineEdit()->selectedText(), QStringLiteral("CW"));
        // Other fields keep the cursor where it was.
        QTest::mouseClick(b->E("Rem_A"), Qt::LeftButton);
        // Leaves time for a late selection to appear before checking that there is none. Rem_A
        // holds the name found for 1234, so there is text that could have been selected.
        QTest::qWait(20);
        QVERIFY(b->E("Rem_A")->selectedText().isEmpty());
    }

    // An empty mode or band means keeping the default, SSB or 14 Mhz. The column text is three
    // characters of mode, a space and seven of band: "psk31" with "70 cm" gives "PSK 432 Mhz", at
    // positions 4 and 11.
    void libelle_tape_devient_celui_de_la_liste_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("bande");
        QTest::addColumn<QByteArray>("colonnes"); // 56-66 of the log line
        QTest::addColumn<QString>("position_mode");
        QTest::addColumn<QString>("position_bande");
        QTest::newRow("cw") << "cw"
                            << "" << QByteArray("CW  14 Mhz ") << "1"
                            << "4";
        QTest::newRow("14 mhz") << ""
                                << "14 mhz" << QByteArray("SSB 14 Mhz ") << "0"
                                << "4";
        QTest::newRow("14") << ""
                            << "14" << QByteArray("SSB 14 Mhz ") << "0"
                            << "4";
        QTest::newRow("14MHz") << ""
                               << "14MHz" << QByteArray("SSB 14 Mhz ") << "0"
                               << "4";
        QTest::newRow("20m") << ""
                             << "20m" << QByteArray("SSB 14 Mhz ") << "0"
                             << "4";
        QTest::newRow("7 et ssb") << "ssb"
                                  << "7" << QByteArray("SSB 7.0 Mhz") << "0"
                                  << "2";
        QTest::newRow("rtty 2m") << "rtty"
                                 << "2M" << QByteArray("TTY 144 Mhz") << "3"
                                 << "10";
        QTest::newRow("psk31 70cm") << "psk31"
                                    << "70 cm" << QByteArray("PSK 432 Mhz") << "4"
                                    << "11";
    }
    void libelle_tape_devient_celui_de_la_liste() {
        QFETCH(QString, mode);
        QFETCH(QString, bande);
        QFETCH(QByteArray, colonnes);
        QFETCH(QString, position_mode);
        QFETCH(QString, position_bande);
        Prepare();
        b->Saisit("Ind_A", "IK2ABC");
        b->Saisit("Prenom_A", "");
        b->Saisit("Ref_A", "1234");
        // The last argument is true only when there is a text to put in; with an empty one Enter
        // must accept the default instead of an emptied box.
        b->Saisit("Mode_A", mode, !mode.isEmpty());
        b->Saisit("Bande_A", bande, !bande.isEmpty());
        QCOMPARE(b->Focus(), b->C("RST_A"));
        QVERIFY(b->m.messages.textes.isEmpty() ||
                b->m.messages.textes == QStringList{"ATTENTION ce Chateau n'est pas referencé"});
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", "Mode Utilise", "?"), position_mode);
        QCOMPARE(b->m.reglages.Lit("Setup F4ABC", "bande Utilisee", "?"), position_bande);
        for (const char* n : {"RST_A", "RSTE_A", "Rem_A"})
            b->Saisit(n, "");
        QTest::keyClick(b->C("QSL_A"), Qt::Key_Return);
        QTest::keyClick(b->C("Valide_A"), Qt::Key_Return);
        // The new line is the last one, as ordinary entry adds at the end of the log.
        QCOMPARE(Colonnes(Decoupe_Lignes(b->m.Lit_Log()).last(), 56, 66), colonnes);
        // The next contact starts on the same band and mode, never an empty box.
        QCOMPARE(b->B("Mode_A")->currentText(), QString::fromLatin1(colonnes.left(3).trimmed()));
        QCOMPARE(b->B("Bande_A")->currentText(), QString::fromLatin1(colonnes.mid(4).trimmed()));
    }
};
QEL_TEST(Test_Saisie)
#include "test_saisie.moc"
