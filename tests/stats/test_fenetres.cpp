/*
 * Opens the four statistics windows, two lists and two maps, on a test bench with a chosen log,
 * saved settings and simulated failures, and checks what they show. The lists count when
 * "Afficher" is pressed, whereas the maps already count when they open, so many test bodies branch
 * on the kind of window. Short functions give the widget names of each window, which lets one body
 * serve several of them. The messages collected by the bench are compared too, so that a missing
 * or repeated one makes the test fail.
 */
#include "banc_stats.h"
#include "commun/registre.h"
#include "stats/paire_regions.h"

#include <QFontMetrics>
#include <QPointer>
#include <QSignalSpy>

namespace {
using F = Fenetre_Stats;

// A map counts as it opens and shows its result in a counter and green labels; a list stays empty
// until "Afficher" is pressed. The tests use this to choose what to press and what to read.
bool Est_Carte(F f) {
    return f == F::Carte_Regions || f == F::Carte_Provinces;
}
// Meant for the maps. A list window would get "NbPro" here, so test with Est_Carte first.
const char* Compteur(F f) {
    return f == F::Carte_Regions ? "NbReg" : "NbPro";
}
// The province map has "Bande_AX" and "Mode_A" where the other three windows have "Bande_A" and
// "Mode_AX". A test that covers several windows has to get the names from this function and the
// next.
const char* Bande(F f) {
    return f == F::Carte_Provinces ? "Bande_AX" : "Bande_A";
}
const char* Mode(F f) {
    return f == F::Carte_Provinces ? "Mode_A" : "Mode_AX";
}
// The four windows, named for the rows of a table.
const struct {
    // The name goes through the "%s" of QTest::addRow to make a distinct row name for each window.
    const char* nom;
    F f;
} Quatre_Fenetres[] = {{"liste des regions", F::Liste_Regions},
                       {"carte des regions", F::Carte_Regions},
                       {"liste des provinces", F::Liste_Provinces},
                       {"carte des provinces", F::Carte_Provinces}};

// Meant for the list windows: a map would get "Provinces" here.
const char* Liste_De(F f) {
    return f == F::Liste_Regions ? "Regions" : "Provinces";
}

// Lombardie (MI) in SSB on 1.8 Mhz, Latium (RM) in CW on 14 Mhz, Campanie
// (NA) with no mode on 14 Mhz, Sicile (PA) in SSB on 432 Mhz.
QList<QByteArray> Log_Reglages() {
    // Each pair of filters picks a different set: 1.8 Mhz with SSB gives MI, 14 Mhz with CW gives
    // RM, 14 Mhz with no mode gives NA, 432 Mhz with SSB gives PA, and "Toutes" with SSB gives MI
    // and PA.
    return {QSO_Stats("MI", "1.8 Mhz"), QSO_Stats("RM", "14 Mhz", "CW"),
            QSO_Stats("NA", "14 Mhz", ""), QSO_Stats("PA", "432 Mhz")};
}
} // namespace

// Each test body builds its own Banc_Stats, so the log, the settings and the collected messages do
// not carry over from one row to the next.
class Test_Fenetres_Stats : public QObject {
    Q_OBJECT
private slots:
    void listes_a_l_ouverture_data() {
        QTest::addColumn<Fenetre_Stats>("fenetre");
        QTest::addColumn<QString>("titre_fenetre");
        QTest::addColumn<QString>("titre");
        // The window title has the accent of "Régions" and the heading inside the window has not;
        // both are compared exactly, so they need separate columns.
        QTest::newRow("regions") << F::Liste_Regions << QString::fromUtf8("Régions contactées")
                                 << QString::fromUtf8("Regions contactées");
        QTest::newRow("provinces")
            << F::Liste_Provinces << QString::fromUtf8("Provinces contactées")
            << QString::fromUtf8("Provinces contactées");
    }
    void listes_a_l_ouverture() {
        QFETCH(Fenetre_Stats, fenetre);
        QFETCH(QString, titre_fenetre);
        QFETCH(QString, titre);
        Banc_Stats b({QSO_Stats("MI")});
        // Saved band and mode do not matter to the lists.
        b.Reglages(QStringLiteral("4"), QStringLiteral("1"));
        QWidget* w = Ouvre(b, fenetre);
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->windowTitle(), titre_fenetre);
        QCOMPARE(Texte(w, "Titre"), titre);
        QVERIFY(C<QLabel>(w, "Titre")->font().bold());
        QCOMPARE(Texte(w, "Libelle_Bande"), QStringLiteral("Bande"));
        QCOMPARE(Texte(w, "Libelle_Mode"), QStringLiteral("Mode"));
        // The buddy ties a caption to its box, which gives the box a name for assistive tools and
        // a target for a shortcut.
        QCOMPARE(C<QLabel>(w, "Libelle_Bande")->buddy(), Boite(w, "Bande_A"));
        QCOMPARE(C<QLabel>(w, "Libelle_Mode")->buddy(), Boite(w, "Mode_AX"));
        QCOMPARE(C<QPushButton>(w, "Afficher")->text(), QStringLiteral("Afficher"));
        QCOMPARE(Entrees(Boite(w, "Bande_A")), Entrees_Bande);
        QCOMPARE(Entrees(Boite(w, "Mode_AX")), Entrees_Mode);
        // The saved settings 4 and 1 would open a map on 14 Mhz and CW. A list must still start
        // from "Toutes" and "SSB".
        QCOMPARE(Boite(w, "Bande_A")->currentText(), QStringLiteral("Toutes"));
        QCOMPARE(Boite(w, "Mode_AX")->currentText(), QStringLiteral("SSB"));
        QVERIFY(Boite(w, "Bande_A")->isEditable() && Boite(w, "Mode_AX")->isEditable());
        // QFontInfo describes the font really in use, not the one asked for, so a proportional
        // substitute would be caught. Columns padded with spaces line up only in a fixed-pitch
        // font.
        QVERIFY(QFontInfo(C<QListWidget>(w, Liste_De(fenetre))->font()).fixedPitch());
        for (const char* n : {"Bande_A", "Mode_AX", Liste_De(fenetre)})
            QCOMPARE(C(w, QString::fromLatin1(n))->palette().color(QPalette::Base), Jaune_Stats);
        // Nothing is counted before the user asks, so no map is created.
        QVERIFY(Lignes(w, Liste_De(fenetre)).isEmpty());
        QVERIFY(!Paire_Regions::Carte(b.m.ctx));
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    void cartes_a_l_ouverture_data() {
        QTest::addColumn<Fenetre_Stats>("fenetre");
        QTest::addColumn<QString>("titre_fenetre");
        QTest::addColumn<QStringList>("libelles");
        // The captions of the two maps differ in their spaces, "Bande : " against "Bande :", and
        // are compared to the character.
        QTest::newRow("regions") << F::Carte_Regions
                                 << QString::fromUtf8("Carte des regions contactées")
                                 << QStringList{"Bande : ", "Mode : ",
                                                QString::fromUtf8("  Régions contactées"),
                                                QString::fromUtf8("sur 20 Régions")};
        QTest::newRow("provinces")
            << F::Carte_Provinces << QString::fromUtf8("Carte des Provinces contactées")
            << QStringList{"Bande :", "Mode :", QString::fromUtf8("  Provinces contactées"),
                           QStringLiteral("  sur 110 Provinces")};
    }
    void cartes_a_l_ouverture() {
        QFETCH(Fenetre_Stats, fenetre);
        QFETCH(QString, titre_fenetre);
        QFETCH(QStringList, libelles);
        Banc_Stats b;
        QWidget* w = Ouvre(b, fenetre);
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowTitle(), titre_fenetre);
        // The window is fixed at the size of the picture, so picture and labels keep their places.
        QCOMPARE(w->minimumSize(), QSize(Largeur_Carte, Hauteur_Carte));
        QCOMPARE(w->maximumSize(), QSize(Largeur_Carte, Hauteur_Carte));
        // The order matters: it is that of the "libelles" column, and the screen reader check
        // below takes the counter's caption from index 2.
        QCOMPARE((QStringList{Texte(w, "Libelle_Bande"), Texte(w, "Libelle_Mode"),
                              Texte(w, "Libelle_Contactees"), Texte(w, "Libelle_Sur")}),
                 libelles);
        QVERIFY(C<QLabel>(w, "Libelle_Bande")->font().bold());
        QCOMPARE(C<QLabel>(w, "Libelle_Bande")->buddy(), Boite(w, Bande(fenetre)));
        QCOMPARE(C<QLabel>(w, "Libelle_Mode")->buddy(), Boite(w, Mode(fenetre)));
        QCOMPARE(Entrees(Boite(w, Bande(fenetre))), Entrees_Bande);
        QCOMPARE(Entrees(Boite(w, Mode(fenetre))), Entrees_Mode);
        for (const char* cadre : {"Frame1", "Frame2"})
            QCOMPARE(Fond(C(w, QString::fromLatin1(cadre))), QColor(Qt::white));
        QCOMPARE(Texte(w, Compteur(fenetre)), QStringLiteral("0"));
        // A screen reader reads the count, named by its caption.
        const Lu_Par_Lecteur lu = Lecteur_Ecran(C(w, QString::fromLatin1(Compteur(fenetre))));
        QCOMPARE(lu.nom, QStringLiteral("0"));
        QCOMPARE(lu.legendes, QStringList{libelles[2]});
    }

    // The picture at one pixel per device-independent pixel, and each label a
    // child of it at the table's position, its text within its box.
    void etiquettes_sur_la_carte_data() {
        QTest::addColumn<Fenetre_Stats>("fenetre");
        QTest::newRow("regions") << F::Carte_Regions;
        QTest::newRow("provinces") << F::Carte_Provinces;
    }
    void etiquettes_sur_la_carte() {
        QFETCH(Fenetre_Stats, fenetre);
        Banc_Stats b;
        QWidget* w = Ouvre(b, fenetre);
        auto* carte = C<QLabel>(w, QStringLiteral("Carte"));
        // The picture starts at the corner of the window, so a position in the tables is the same
        // measured from the picture or from the window.
        QCOMPARE(carte->geometry(), QRect(0, 0, Largeur_Carte, Hauteur_Carte));
        // Scaled contents would stretch the picture to the label and could move the coast away
        // from the fixed positions of the labels.
        QVERIFY(!carte->hasScaledContents());
        const QPixmap image = carte->pixmap();
        // This size is the pixel size divided by the device pixel ratio, so the check also holds
        // on a screen with a ratio of 2, where the pixmap may have twice the pixels each way.
        QCOMPARE(image.deviceIndependentSize(), QSizeF(Largeur_Carte, Hauteur_Carte));
        // The colour is that of the bench's test picture, which shows that the file was loaded and
        // not replaced by a blank pixmap.
        QCOMPARE(image.toImage().pixelColor(300, 300), Couleur_Image_Test);

        // A common form for both tables: regions carry a size of their own, while province labels
        // share a single size.
        struct Attendue {
            QString nom, texte;
            QRect place;
        };
        QList<Attendue> attendues;
        if (fenetre == F::Carte_Regions)
            for (const Region& r : Table_Regions)
                attendues.append({QStringLiteral("Dep_%1").arg(r.numero),
                                  QString::fromUtf8(r.libelle_carte),
                                  QRect(r.x, r.y, r.largeur, r.hauteur)});
        else
            for (const Province& p : Table_Provinces)
                attendues.append(
                    {QStringLiteral("Pro_%1").arg(p.numero), QString::fromLatin1(p.code),
                     QRect(p.x, p.y, Largeur_Etiquette_Province, Hauteur_Etiquette_Province)});
        // The loop covers each entry of the table, so an entry added there needs a label of the
        // matching name and a box large enough for its text.
        for (const Attendue& a : attendues) {
            auto* l = C<QLabel>(w, a.nom);
            // Being children of the picture, the labels are placed in its coordinates and move
            // with it.
            QCOMPARE(l->parentWidget(), carte);
            QCOMPARE(l->geometry(), a.place);
            QCOMPARE(l->text(), a.texte);
            QVERIFY(l->alignment() & Qt::AlignHCenter);
            QCOMPARE(l->font().bold(), fenetre == F::Carte_Regions);
            // Set in pixels, so the text keeps its size on any screen scaling.
            QVERIFY(l->font().pixelSize() > 0);
            // Measured with the label's own font, the text must fit the box in width and height,
            // otherwise its edges would be cut off.
            const QFontMetrics fm(l->font());
            QVERIFY2(fm.horizontalAdvance(a.texte) <= a.place.width(), qPrintable(a.texte));
            QVERIFY2(fm.height() <= a.place.height(), qPrintable(a.texte));
            // The control frames stand on the sea, clear of every label.
            for (const char* cadre : {"Frame1", "Frame2"})
                QVERIFY2(!C(w, QString::fromLatin1(cadre))->geometry().intersects(a.place),
                         qPrintable(a.nom));
        }
    }

    // The maps start from the band and mode last used in the main window.
    void cartes_selon_les_reglages_data() {
        // The first two columns are the saved settings as text, the next two the text expected in
        // the boxes, and the last two what the maps must mark for them.
        QTest::addColumn<QString>("bande");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("bande_choisie");
        QTest::addColumn<QString>("mode_choisi");
        QTest::addColumn<QStringList>("regions");
        QTest::addColumn<QStringList>("provinces");
        // Null strings stand for settings that were never saved. The maps then open on 1.8 Mhz and
        // SSB, not on "Toutes".
        QTest::newRow("aucun reglage") << QString() << QString() << "1.8 Mhz"
                                       << "SSB" << QStringList{"Lombardie"} << QStringList{"MI"};
        QTest::newRow("bande 4 et mode 1") << "4"
                                           << "1"
                                           << "14 Mhz"
                                           << "CW" << QStringList{"Latium"} << QStringList{"RM"};
        // The saved band counts from 0 at 1.8 Mhz, with -1 for "Toutes", the first entry of the
        // box. Under "Toutes" and SSB, RM in CW and NA without a mode are left out.
        QTest::newRow("bande -1 : Toutes")
            << "-1"
            << "0"
            << "Toutes"
            << "SSB" << QStringList{"Lombardie", "Sicile"} << QStringList{"MI", "PA"};
        // For the mode, -1 is not "every mode": it leaves the box empty, and the empty filter
        // matches the contact without a mode, NA.
        QTest::newRow("mode -1 : boite vide, QSO sans mode")
            << "4"
            << "-1"
            << "14 Mhz"
            << "" << QStringList{"Campanie"} << QStringList{"NA"};
        QTest::newRow("derniere bande") << "11"
                                        << "0"
                                        << "432 Mhz"
                                        << "SSB" << QStringList{"Sicile"} << QStringList{"PA"};
        // 12 is one past the last band, 11. Both values are off their lists, so each box falls
        // back to its first entry.
        QTest::newRow("positions hors liste : premieres entrees")
            << "12"
            << "7"
            << "Toutes"
            << "SSB" << QStringList{"Lombardie", "Sicile"} << QStringList{"MI", "PA"};
        // The box has "Toutes" ahead of the bands, so its index is the saved value plus one.
        // Adding one to the largest int would overflow, which is undefined behaviour; the result
        // must be the same as for 12.
        QTest::newRow("plus grand entier : hors liste sans debordement")
            << "2147483647"
            << "2147483647"
            << "Toutes"
            << "SSB" << QStringList{"Lombardie", "Sicile"} << QStringList{"MI", "PA"};
        // Text that is no number gives the same result as no setting, 1.8 Mhz and SSB, and not the
        // "Toutes" of a number off the list.
        QTest::newRow("texte qui n'est pas un nombre")
            << "abc"
            << "x"
            << "1.8 Mhz"
            << "SSB" << QStringList{"Lombardie"} << QStringList{"MI"};
    }
    void cartes_selon_les_reglages() {
        QFETCH(QString, bande);
        QFETCH(QString, mode);
        QFETCH(QString, bande_choisie);
        QFETCH(QString, mode_choisi);
        QFETCH(QStringList, regions);
        QFETCH(QStringList, provinces);
        Banc_Stats b(Log_Reglages());
        b.Reglages(bande, mode);
        // Both maps are opened on the same bench, so they start from the same settings and log
        // although their boxes have different names.
        QWidget* r = Ouvre(b, F::Carte_Regions);
        QCOMPARE(Boite(r, "Bande_A")->currentText(), bande_choisie);
        QCOMPARE(Boite(r, "Mode_AX")->currentText(), mode_choisi);
        // The green labels and the counter are separate widgets, so both are checked; one could be
        // updated without the other.
        QCOMPARE(Vertes(r, "Dep", 20), regions);
        QCOMPARE(Texte(r, "NbReg"), QString::number(regions.size()));
        QWidget* p = Ouvre(b, F::Carte_Provinces);
        QCOMPARE(Boite(p, "Bande_AX")->currentText(), bande_choisie);
        QCOMPARE(Boite(p, "Mode_A")->currentText(), mode_choisi);
        QCOMPARE(Vertes(p, "Pro", 110), provinces);
        QCOMPARE(Texte(p, "NbPro"), QString::number(provinces.size()));
        // Settings that cannot be used are replaced without a message to the user.
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    // One window of each kind; closed, it is destroyed and opens afresh.
    // Enter in either filter box is "Afficher".
    void entree_dans_un_filtre_affiche_data() { une_fenetre_de_chaque_data(); }
    void entree_dans_un_filtre_affiche() {
        QFETCH(Fenetre_Stats, fenetre);
        Banc_Stats b({QSO_Stats("MI"), QSO_Stats("RM", "14 Mhz", "CW")});
        QWidget* w = Ouvre(b, fenetre);
        // The spy counts the button's clicks, so Enter is shown to go through "Afficher" itself
        // and not just to refresh the window.
        QSignalSpy afficher(C<QPushButton>(w, QStringLiteral("Afficher")), &QPushButton::clicked);
        const QList<QComboBox*> filtres = w->findChildren<QComboBox*>();
        QCOMPARE(filtres.size(), 2);
        for (QComboBox* filtre : filtres) {
            filtre->setFocus();
            QTest::keyClick(filtre, Qt::Key_Return);
        }
        // Two boxes and one Enter in each must give exactly two clicks. A box that passed the key
        // on as well as handling it would give more.
        QCOMPARE(afficher.size(), 2);
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    void une_fenetre_de_chaque_data() {
        QTest::addColumn<Fenetre_Stats>("fenetre");
        QTest::newRow("liste des regions") << F::Liste_Regions;
        QTest::newRow("carte des regions") << F::Carte_Regions;
        QTest::newRow("liste des provinces") << F::Liste_Provinces;
        QTest::newRow("carte des provinces") << F::Carte_Provinces;
    }
    void une_fenetre_de_chaque() {
        QFETCH(Fenetre_Stats, fenetre);
        // The contacts are on 1.8 Mhz because a map opens on that band when no setting is saved;
        // on 14 Mhz it would count none.
        Banc_Stats b({QSO_Stats("MI", "1.8 Mhz")});
        // A QPointer turns null when its widget is destroyed, so the end of the window can be
        // tested below without touching a dead object.
        QPointer<QWidget> w = Ouvre(b, fenetre);
        if (!Est_Carte(fenetre))
            Clic_Afficher(w);
        // The log gains a second region while the window is open, so an unwanted recount would
        // show as 2 instead of 1.
        b.m.Ecrit_Log({QSO_Stats("MI", "1.8 Mhz"), QSO_Stats("RM", "1.8 Mhz")});
        // Opening again must return the very same window, not a second one of that kind.
        QCOMPARE(Ouvre(b, fenetre), w.data());
        // Shown again as it was: the new QSO is not counted yet.
        if (Est_Carte(fenetre))
            QCOMPARE(Texte(w, Compteur(fenetre)), QStringLiteral("1"));
        else
            QCOMPARE(Lignes(w, Liste_De(fenetre)).size(), 1);
        w->close();
        // The destruction may wait for the event loop, so this check lets events run and tries
        // again until the pointer is null.
        QTRY_VERIFY(w.isNull());
        // The new window owes nothing to the closed one: a map reads the present log and counts 2,
        // and a list is empty until "Afficher" is pressed.
        QWidget* nouvelle = Ouvre(b, fenetre);
        if (Est_Carte(fenetre))
            QCOMPARE(Texte(nouvelle, Compteur(fenetre)), QStringLiteral("2"));
        else
            QVERIFY(Lignes(nouvelle, Liste_De(fenetre)).isEmpty());
    }

    // No log to read: the window shows nothing counted and says why, once
    // for each display, and the program goes on.
    void log_absent_ou_illisible_data() {
        QTest::addColumn<Fenetre_Stats>("fenetre");
        // The cause is 0 for a missing log, 1 for a log that cannot be read and 2 for no station
        // chosen. Each has its own message.
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("message");
        const QString absent = QString::fromUtf8(
            "Le fichier F4ABC_VKR.log est introuvable.\r\nAucun QSO n'est compté.");
        const QString illisible = QString::fromUtf8(
            "Impossible de lire le fichier F4ABC_VKR.log.\r\nAucun QSO n'est compté.");
        const QString sans_station = QString::fromUtf8(
            "Aucun indicatif de station n'est choisi (menu Station, Nouvel indicatif).\r\n"
            "Aucun QSO n'est compté.");
        // Four windows and three causes give twelve rows, as each window has to report each cause
        // in the same words.
        for (const auto& f : Quatre_Fenetres) {
            QTest::addRow("%s, absent", f.nom) << f.f << 0 << absent;
            QTest::addRow("%s, illisible", f.nom) << f.f << 1 << illisible;
            QTest::addRow("%s, sans station", f.nom) << f.f << 2 << sans_station;
        }
    }
    void log_absent_ou_illisible() {
        QFETCH(Fenetre_Stats, fenetre);
        QFETCH(int, cause);
        QFETCH(QString, message);
        Banc_Stats b({QSO_Stats("MI", "1.8 Mhz")}, cause == 1);
        // The read failure is switched on for cause 1 alone, so the other two causes must be found
        // without any failed read.
        b.m.fichiers.panne_lecture = cause == 1;
        // The windows take the call "FXXXX" to mean that no station has been chosen, and the
        // expected message says so in place of naming a file.
        if (cause == 2)
            b.m.ctx.Indicatif_Station = QStringLiteral("FXXXX");
        QWidget* w = Ouvre(b, fenetre);
        // A list has nothing to report until it is asked to count, so it must open in silence. A
        // map has already tried to read the log by now.
        if (!Est_Carte(fenetre)) {
            QVERIFY(b.m.messages.textes.isEmpty());
            Clic_Afficher(w);
        }
        // A display of the region list creates the map, which reads the log
        // too: still one message.
        QCOMPARE(b.m.messages.textes, QStringList{message});
        // After a failed read the window shows a plain zero: the counter is "0" and no label is
        // green.
        if (Est_Carte(fenetre)) {
            QCOMPARE(Texte(w, Compteur(fenetre)), QStringLiteral("0"));
            QVERIFY(Vertes(w, fenetre == F::Carte_Regions ? "Dep" : "Pro",
                           fenetre == F::Carte_Regions ? 20 : 110)
                        .isEmpty());
        } else {
            QVERIFY(Lignes(w, Liste_De(fenetre)).isEmpty());
        }
        // Each new display reports the failure again, so the second press must bring the total to
        // exactly two messages.
        Clic_Afficher(w);
        QCOMPARE(b.m.messages.textes, (QStringList{message, message}));
        QVERIFY(w->isVisible());
        if (fenetre == F::Liste_Regions) {
            // The map created hidden does not replay what its opening could not read.
            QVERIFY(Paire_Regions::Carte(b.m.ctx));
            Ouvre(b, F::Carte_Regions);
            QCOMPARE(b.m.messages.textes, (QStringList{message, message}));
        }
    }

    // The filters are the boxes' text as typed: never completed, never folded
    // to an entry of the list, when Enter is pressed or the focus leaves.
    void filtres_tels_que_tapes_data() {
        QTest::addColumn<Fenetre_Stats>("fenetre");
        QTest::addColumn<QString>("bande");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("compte");
        // Each window gets six rows: one exact pair of filters that counts the contact, and five
        // that differ slightly from an entry and must count nothing.
        for (const auto& f : Quatre_Fenetres) {
            QTest::addRow("%s, exact", f.nom) << f.f << "14 Mhz"
                                              << "SSB" << 1;
            // "1" begins both "1.8 Mhz" and "14 Mhz". If the box completed it to "14 Mhz", the
            // contact would be counted.
            QTest::addRow("%s, 1", f.nom) << f.f << "1"
                                          << "SSB" << 0;
            // Completion in an editable QComboBox ignores case by default, so it could turn this
            // text back into "14 Mhz" and count the contact.
            QTest::addRow("%s, 14 MHZ", f.nom) << f.f << "14 MHZ"
                                               << "SSB" << 0;
            // Without its capital "toutes" is just a band name that no contact has, so the result
            // is 0 and not every band.
            QTest::addRow("%s, toutes", f.nom) << f.f << "toutes"
                                               << "SSB" << 0;
            QTest::addRow("%s, S", f.nom) << f.f << "Toutes"
                                          << "S" << 0;
            QTest::addRow("%s, ssb", f.nom) << f.f << "Toutes"
                                            << "ssb" << 0;
        }
    }
    void filtres_tels_que_tapes() {
        QFETCH(Fenetre_Stats, fenetre);
        QFETCH(QString, bande);
        QFETCH(QString, mode);
        QFETCH(int, compte);
        Banc_Stats b({QSO_Stats("MI")});
        QWidget* w = Ouvre(b, fenetre);
        // Keyboard focus takes effect in an active window, so the typing below has to wait for
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QComboBox* boite_bande = Boite(w, Bande(fenetre));
        QComboBox* boite_mode = Boite(w, Mode(fenetre));
        for (auto [boite, texte] : {std::pair{boite_bande, bande}, std::pair{boite_mode, mode}}) {
            boite->setFocus();
            // The box is emptied first, as the keys would otherwise be added to the text it opened
            // with.
            boite->setEditText(QString());
            QTest::keyClicks(boite, texte);
            QCOMPARE(boite->currentText(), texte);
            // The text is compared before and after Enter because completion can act at either
            // moment, while typing or when the entry is confirmed.
            QTest::keyClick(boite, Qt::Key_Return);
            QCOMPARE(boite->currentText(), texte);
        }
        Clic_Afficher(w);
        // By now the band box has lost the focus to the mode box, so this also covers a change
        // made when the user leaves the field.
        QCOMPARE(boite_bande->currentText(), bande);
        QCOMPARE(boite_mode->currentText(), mode);
        if (Est_Carte(fenetre))
            QCOMPARE(Texte(w, Compteur(fenetre)), QString::number(compte));
        else
            QCOMPARE(Lignes(w, Liste_De(fenetre)).size(), compte);
    }

    // Without its picture a map shows its labels on a plain background and
    // says so once.
    void image_absente_data() {
        QTest::addColumn<Fenetre_Stats>("fenetre");
        QTest::newRow("regions") << F::Carte_Regions;
        QTest::newRow("provinces") << F::Carte_Provinces;
    }
    void image_absente() {
        QFETCH(Fenetre_Stats, fenetre);
        // The log can be read and only the picture is left out, so the single message expected
        // below has to be about the picture.
        Banc_Stats b({QSO_Stats("MI", "1.8 Mhz")}, true, false);
        QWidget* w = Ouvre(b, fenetre);
        const QString message = QString::fromUtf8(
            "L'image de la carte (carte_italie.png) est introuvable ou illisible dans le dossier "
            "du programme.\r\nLa carte est affichée sans fond.");
        QCOMPARE(b.m.messages.textes, QStringList{message});
        auto* carte = C<QLabel>(w, QStringLiteral("Carte"));
        QVERIFY(carte->pixmap().isNull());
        // The label keeps the size of the map without a pixmap. The region or province labels are
        // its children and would be clipped if it shrank.
        QCOMPARE(carte->size(), QSize(Largeur_Carte, Hauteur_Carte));
        QCOMPARE(Texte(w, Compteur(fenetre)), QStringLiteral("1"));
        const char* prefixe = fenetre == F::Carte_Regions ? "Dep" : "Pro";
        // The contact is still counted and its label still turns green: the marks do not depend on
        // the picture.
        QCOMPARE(Vertes(w, prefixe, fenetre == F::Carte_Regions ? 20 : 110).size(), 1);
        // Unlike a log failure, the missing picture is not reported again by a new display or by
        // opening the same window once more.
        Clic_Afficher(w);
        QCOMPARE(Ouvre(b, fenetre), w);
        QCOMPARE(b.m.messages.textes.size(), 1);
    }

    void image_illisible() {
        Banc_Stats b({}, true, false);
        // The file exists under the picture's name but holds plain text, so finding it is not
        // enough: decoding it must fail and be reported.
        b.m.Ecrit_Fichier(QString::fromLatin1(Nom_Carte_Italie), "pas une image");
        QWidget* w = Ouvre(b, F::Carte_Provinces);
        // The log is empty, which is no failure, so the one message comes from the picture.
        QCOMPARE(b.m.messages.textes.size(), 1);
        QVERIFY(C<QLabel>(w, QStringLiteral("Carte"))->pixmap().isNull());
    }
};
QEL_TEST(Test_Fenetres_Stats)
#include "test_fenetres.moc"
