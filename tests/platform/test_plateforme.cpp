/*
 * Runs the platform layer against real Qt objects and real files: addresses handed to the desktop,
 * settings, line files, code page 1252, windows, message boxes and printing. Most tests stand
 * alone and make their own temporary folder or widgets; only the address test uses a member of the
 * class, which it clears for each row. Message boxes block their caller, so those tests arm a
 * timer first and let it read and click the box from inside. Closing and activating windows take
 * effect through the event loop, so such results are waited for rather than read at once.
 */
#include "commun/disque_plein.h"
#include "commun/registre.h"
#include "platform/fenetres.h"
#include "platform/fichiers_texte.h"
#include "platform/imprimante.h"
#include "platform/messages.h"
#include "platform/navigateur.h"
#include "platform/reglages.h"
#include "platform/texte_1252.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Tells a data row which call raises the box: Affiche, Demande or Affiche_Dans. The rows carry it
// as an int, which Qt Test can store without the enum being declared to the meta-object system.
enum Boite { Message, Question, Message_D_Ouverture };
} // namespace

// Needs a running QApplication with a screen, since several tests show windows and wait until they
// are exposed or active.
class Test_Plateforme : public QObject {
    Q_OBJECT
    QList<QUrl> recues_;

public slots:
    // Stands for the programs the desktop would start for a scheme.
    void Adresse_Recue(const QUrl& adresse) { recues_.append(adresse); }

private slots:
    // The desktop gets web pages and files of this computer; any other
    // scheme, which would start some program, never reaches it.
    void navigateur_du_systeme_data() {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<bool>("ouverte");
        QTest::newRow("https") << "https://example.org/reglement" << true;
        QTest::newRow("http") << "http://example.org/reglement" << true;
        QTest::newRow("fichier") << "file:///tmp/reglement.pdf" << true;
        // The scheme alone is not enough: a web address without a host names no page.
        QTest::newRow("http sans hote") << "http://" << false;
        // The scheme is the accepted one, but the host part names another computer. With three
        // slashes, as in the accepted row above, the host is empty and the file is local.
        QTest::newRow("fichier d'un partage") << "file://serveur/partage/r.pdf" << false;
        for (const char* a : {"javascript:alert(1)", "ssh://hote/x", "smb://serveur/partage",
                              "apt:vim", "inconnu:quelque-chose", "mailto:a@example.org"})
            QTest::newRow(a) << a << false;
    }
    void navigateur_du_systeme() {
        QFETCH(QString, adresse);
        QFETCH(bool, ouverte);
        const QUrl url(adresse);
        // The list belongs to the class and outlives a row, so the addresses of the previous row
        // must go first.
        recues_.clear();
        // The handler is set for the refused schemes too, so an address let through by mistake
        // would be recorded here instead of starting a program. Qt finds the receiver by its name,
        // so Adresse_Recue must stay a slot with this exact name.
        QDesktopServices::setUrlHandler(url.scheme(), this, "Adresse_Recue");
        Navigateur_Systeme n;
        const bool r = n.Ouvre(url);
        // Undone before the checks, because a failing QCOMPARE leaves the function at once and the
        // handler would stay in place for the next tests.
        QDesktopServices::unsetUrlHandler(url.scheme());
        QCOMPARE(r, ouverte);
        QCOMPARE(recues_, ouverte ? QList<QUrl>{url} : QList<QUrl>{});
    }

    // "Setup " with a final space and "Setup" are two different sections. If the space were
    // trimmed, AUTRE would overwrite F4ABC under the same key.
    void reglages_qt_sections_avec_espaces() {
        QTemporaryDir d;
        const QString ini = d.filePath("VKR.conf");
        {
            // The block destroys this object before the file is opened again, so the values read
            // by relu come from the disk and not from the memory of the first one.
            Reglages_Qt r(ini);
            QCOMPARE(r.Lit("Setup ", "Indicatif Station", "FXXXX"), QStringLiteral("FXXXX"));
            r.Ecrit("Setup ", "Indicatif Station", "F4ABC");
            r.Ecrit("Setup F4ABC", "bande Utilisee", "4");
            r.Ecrit("Setup", "Indicatif Station", "AUTRE");
        }
        Reglages_Qt relu(ini);
        QCOMPARE(relu.Lit("Setup ", "Indicatif Station", "FXXXX"), QStringLiteral("F4ABC"));
        QCOMPARE(relu.Lit("Setup F4ABC", "bande Utilisee", "0"), QStringLiteral("4"));
        // The section exists but this key was never written: the given default comes back.
        QCOMPARE(relu.Lit("Setup F4ABC", "Mode Utilise", "0"), QStringLiteral("0"));
        QCOMPARE(relu.Lit("Setup", "Indicatif Station", ""), QStringLiteral("AUTRE"));
    }

    // A store that cannot be written is told once, with its file; before,
    // the failure went unseen and the choices were lost at the next start.
    void reglages_qt_sur_un_disque_plein() {
        QTemporaryDir d;
        const QString ini = d.filePath("VKR.conf");
        Reglages_Qt r(ini);
        QStringList dits;
        r.Signale_Echecs([&dits](const QString& t) { dits.append(t); });
        // A first write with room on the disk must report nothing, so the message expected later
        // can only come from the limit.
        r.Ecrit("Setup ", "Indicatif Station", "F4ABC");
        QVERIFY(dits.isEmpty());
        QVERIFY(r.Ecritures_Reussies());
        {
            // With a limit of 16 bytes both writes fail, yet a single message is expected: the
            // second failure in a row is not told again.
            const Disque_Plein plein(16);
            r.Ecrit("Setup F4ABC", "bande Utilisee", "4");
            r.Ecrit("Setup F4ABC", "Mode Utilise", "1");
        }
        QCOMPARE(dits,
                 QStringList{QString::fromUtf8(
                                 "Les réglages n'ont pas pu être enregistrés dans le fichier "
                                 "%1 :\r\nÉcriture impossible (disque plein, ou fichier ou "
                                 "dossier en lecture seule ?).\r\nLe programme continue, mais les "
                                 "choix faits (station, bande, mode...) ne seront pas retrouvés "
                                 "au prochain démarrage.")
                                 .arg(ini)});
        // The limit has already been lifted here, but the failure is still remembered.
        QVERIFY(!r.Ecritures_Reussies());
        QFile fichier(ini);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        QVERIFY(!fichier.readAll().contains("bande"));
    }

    void lecture_des_lignes_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QList<QByteArray>>("lignes");
        // No bytes give no line at all, not one empty line.
        QTest::newRow("vide") << QByteArray() << QList<QByteArray>{};
        QTest::newRow("crlf") << QByteArray("a\r\nbb\r\n") << QList<QByteArray>{"a", "bb"};
        QTest::newRow("sans fin de ligne finale")
            << QByteArray("a\r\nb") << QList<QByteArray>{"a", "b"};
        QTest::newRow("lf seul") << QByteArray("a\nb\n") << QList<QByteArray>{"a", "b"};
        QTest::newRow("ligne vide au milieu")
            << QByteArray("a\r\n\r\nb\r\n") << QList<QByteArray>{"a", "", "b"};
        // The byte CC is Ì in code page 1252 and is not valid UTF-8 before a CR. It must come
        // through untouched, so lines are read as bytes and not decoded.
        QTest::newRow("octets 1252")
            << QByteArray("FORL\xCC\r\n") << QList<QByteArray>{QByteArray("FORL\xCC")};
    }
    void lecture_des_lignes() {
        QFETCH(QByteArray, contenu);
        QFETCH(QList<QByteArray>, lignes);
        QTemporaryDir d;
        QFile f(d.filePath("x.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        f.close();
        Fichiers_Texte ft;
        const auto lu = ft.Lit_Lignes(f.fileName());
        QVERIFY(lu.has_value());
        QCOMPARE(*lu, lignes);
        // Builds the text expected from the joined lines. Going through LF first keeps an existing
        // CR LF from becoming CR CR LF: "a\nb\n" gives "a\r\nb\r\n". A last line without its end
        // gets one, and empty contents stay empty. replace changes contenu itself, but whether it
        // is empty or ends in LF stays the same.
        QCOMPARE(Joint_Lignes(lignes),
                 contenu.replace("\r\n", "\n").replace("\n", "\r\n") +
                     (contenu.isEmpty() || contenu.endsWith('\n') ? "" : "\r\n"));
    }

    void fichier_absent() {
        QTemporaryDir d;
        Fichiers_Texte ft;
        QVERIFY(!ft.Lit_Lignes(d.filePath("absent.txt")).has_value());
        QVERIFY(!ft.Existe(d.filePath("absent.txt")));
        // A folder is there, but it does not count as a file.
        QVERIFY(!ft.Existe(d.path()));
        // Deleting what is already absent succeeds, so a caller need not look first.
        QVERIFY(ft.Supprime(d.filePath("absent.txt")).ok);
    }

    void reecriture_atomique() {
        QTemporaryDir d;
        Fichiers_Texte ft;
        const QString cible = d.filePath("log.txt"), tmp = d.filePath("Temporaire.txt");
        QVERIFY(ft.Ecrit_Lignes(cible, {"un", "deux"}).ok);
        QVERIFY(ft.Reecrit(cible, tmp, {"trois"}).ok);
        QCOMPARE(*ft.Lit_Lignes(cible), QList<QByteArray>{"trois"});
        QVERIFY(!QFile::exists(tmp));
    }

    void reecriture_impossible_dossier_absent() {
        QTemporaryDir d;
        Fichiers_Texte ft;
        const QString cible = d.filePath("log.txt");
        QVERIFY(ft.Ecrit_Lignes(cible, {"un"}).ok);
        // The temporary file cannot be created in a folder that does not exist. The rewrite stops
        // there, before the target is touched, and the message names the target rather than the
        // temporary file.
        const Resultat r = ft.Reecrit(cible, d.filePath("absent/Temporaire.txt"), {"deux"});
        QVERIFY(!r.ok);
        QVERIFY(r.erreur.startsWith(
            QString::fromUtf8("Impossible de mettre à jour le fichier log.txt")));
        QCOMPARE(*ft.Lit_Lignes(cible), QList<QByteArray>{"un"});
    }

    void conversion_1252() {
        // Ì and € are both in code page 1252, as bytes CC and 80. The euro sign shows that it is
        // not Latin-1, where 80 is a control character.
        const Texte_1252 t = Vers_1252(QString::fromUtf8("FORLÌ €"));
        QVERIFY(t.ok);
        QCOMPARE(t.octets, QByteArray("FORL\xCC \x80"));
        QCOMPARE(De_1252(t.octets), QString::fromUtf8("FORLÌ €"));
        // A character without a byte becomes one "?", so columns stay put.
        const Texte_1252 grec = Vers_1252(QString::fromUtf8("AΩB😀C"));
        QVERIFY(!grec.ok);
        QCOMPARE(grec.octets, QByteArray("A?B?C"));
        QVERIFY(Vers_1252(QStringLiteral("apres")).ok);
        QVERIFY(!Representable_1252(QString::fromUtf8("Ω")));
        // Capitals letter by letter: none that changes the length or leaves the code page.
        QCOMPARE(Majuscules_1252(QString::fromUtf8("éßµÿa")), QString::fromUtf8("ÉßµŸA"));
        // The overload for bytes works within the code page: EC, the small ì, becomes CC, its
        // capital.
        QCOMPARE(Majuscules_1252(QByteArray("forl\xEC")), QByteArray("FORL\xCC"));
    }

    // A window larger than the screen (a large text size) is cut down to
    // it, its title bar on the screen, and its controls scroll into view.
    void fenetre_trop_grande_defile() {
        const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
        auto* w = new QWidget;
        w->resize(ecran.width() + 400, ecran.height() + 300);
        auto* bas = new QPushButton(QStringLiteral("Afficher"), w);
        // Placed in the bottom right corner of the oversized window, so it lies outside the screen
        // until something scrolls.
        bas->setGeometry(w->width() - 100, w->height() - 40, 90, 30);
        // Moving children under another parent can change whether they are shown. A label hidden
        // beforehand must still be hidden once the window is open.
        auto* cache = new QLabel(QStringLiteral("x"), w);
        cache->hide();
        Prepare_Fenetre_Secondaire(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->width() < ecran.width() && w->height() < ecran.height());
        QVERIFY(w->y() >= ecran.y() && w->x() >= ecran.x());
        auto* zone = w->findChild<QScrollArea*>();
        QVERIFY(zone);
        // The button now sits in a widget that keeps the original size, while the window around it
        // has shrunk. Its place and the layout are therefore unchanged.
        QCOMPARE(bas->parentWidget()->size(), QSize(ecran.width() + 400, ecran.height() + 300));
        QVERIFY(bas->isVisible());
        QVERIFY(!cache->isVisible());
        zone->ensureWidgetVisible(bas);
        // The button's corner is converted to the coordinates of the visible part of the scroll
        // area. Being inside it proves that the far corner can really be reached.
        QVERIFY(zone->viewport()->rect().contains(
            bas->mapTo(zone->viewport(), bas->rect().bottomRight())));
        // A main window: its centre scrolls under its menu bar.
        QMainWindow principale;
        principale.menuBar()->addMenu(QStringLiteral("&Fichier"));
        auto* centre = new QWidget;
        new QPushButton(QStringLiteral("Valider"), centre);
        principale.setCentralWidget(centre);
        // A fixed size sets the minimum and the maximum at once. The adjustment has to get past
        // that limit too, or the window could not become smaller than the screen.
        principale.setFixedSize(ecran.width() + 200, ecran.height() + 100);
        Ajuste_A_L_Ecran(&principale);
        QVERIFY(principale.width() < ecran.width() && principale.height() < ecran.height());
        auto* zone_centre = qobject_cast<QScrollArea*>(principale.centralWidget());
        QVERIFY(zone_centre);
        QCOMPARE(zone_centre->widget(), centre);
        // Only the width is compared with the full one: the menu bar takes part of the window's
        // height, so the centre's height depends on the style.
        QCOMPARE(centre->width(), ecran.width() + 200);
        // One that fits is left as it is.
        auto* petite = new QWidget;
        petite->resize(300, 200);
        new QPushButton(QStringLiteral("OK"), petite);
        Prepare_Fenetre_Secondaire(petite);
        QVERIFY(!petite->findChild<QScrollArea*>());
        QCOMPARE(petite->size(), QSize(300, 200));
        // These windows have no parent and are never closed here, so the test frees them itself.
        // The main window above is a local variable.
        delete w;
        delete petite;
    }

    void une_seule_fenetre_de_chaque_sorte() {
        Registre_Fenetres reg;
        int creations = 0;
        // The counter shows whether the registry built a window or found one. The size is set
        // before Prepare_Fenetre_Secondaire, which is expected to freeze it.
        const auto creer = [&] {
            ++creations;
            auto* w = new QLabel("x");
            w->resize(120, 40);
            Prepare_Fenetre_Secondaire(w);
            return w;
        };
        QWidget* a = reg.Montre("Scores", creer);
        // The first window is still open, so the same pointer comes back and the factory is not
        // run again.
        QWidget* b = reg.Montre("Scores", creer);
        QCOMPARE(a, b);
        QCOMPARE(creations, 1);
        QVERIFY(a->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!(a->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(a->windowFlags() & Qt::WindowMaximizeButtonHint));
        // An equal minimum and maximum make the size fixed, in line with the missing minimise and
        // maximise buttons.
        QCOMPARE(a->minimumSize(), a->maximumSize());
        QPointer<QWidget> garde(a);
        a->close();
        // A window with WA_DeleteOnClose is deleted later by the event loop, not inside close. The
        // QPointer turns null at that moment, and only then is the registry asked whether it has
        // forgotten the window.
        QTRY_VERIFY(garde.isNull());
        QVERIFY(reg.Ouverte("Scores") == nullptr);
        reg.Montre("Scores", creer);
        QCOMPARE(creations, 2);
        // Another key gives another window, so two are open when everything is closed.
        QPointer<QWidget> autre(reg.Montre("Carte", creer));
        reg.Ferme_Tout();
        QTRY_VERIFY(autre.isNull());
    }

    void boites_de_message_data() {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<bool>("reponse");
        QTest::newRow("OK") << false << "OK" << false;
        QTest::newRow("Oui") << true << "Oui" << true;
        QTest::newRow("Non") << true << "Non" << false;
    }
    void boites_de_message() {
        QFETCH(bool, question);
        QFETCH(QString, bouton);
        QFETCH(bool, reponse);
        QString titre, texte;
        QStringList boutons;
        // Starts with a value the box must not have, so finding NoIcon below proves that the timer
        // really read the box.
        QMessageBox::Icon icone = QMessageBox::Warning;
        // Armed before the box is raised, because the call that shows it does not return until it
        // is closed. The timer fires inside the box's own event loop, and the local variables it
        // captures are still alive then.
        QTimer::singleShot(0, [&] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(b);
            titre = b->windowTitle();
            texte = b->text();
            icone = b->icon();
            for (auto* p : b->buttons())
                boutons.append(p->text());
            // A second loop, so that every label is recorded before a click closes the box.
            for (auto* p : b->buttons())
                if (p->text() == bouton)
                    p->click();
        });
        Messages_Qt m;
        bool r = false;
        if (question)
            r = m.Demande("Voulez vous Supprimer ce QSO ?");
        else
            m.Affiche("\r\nligne\r\nsuite");
        QCOMPARE(titre, QStringLiteral("QEL_VKR"));
        QCOMPARE(icone, QMessageBox::NoIcon);
        QCOMPARE(boutons, (question ? QStringList{"Oui", "Non"} : QStringList{"OK"}));
        // The CR LF pairs used in the program's messages reach the box as plain LF, and the
        // leading empty line is kept.
        if (!question)
            QCOMPARE(texte, QStringLiteral("\nligne\nsuite"));
        QCOMPARE(r, reponse);
    }

    // A box raised from a secondary window is that window's own: after OK
    // the secondary window is active again, with the focus in its field. A
    // window that speaks as it opens names itself, active or not yet.
    void boite_de_la_fenetre_active_data() {
        QTest::addColumn<int>("boite");
        QTest::addColumn<bool>("secondaire_active");
        QTest::addColumn<bool>("a_la_secondaire");
        QTest::newRow("message, secondaire") << int(Message) << true << true;
        QTest::newRow("question, secondaire") << int(Question) << true << true;
        QTest::newRow("message, principale") << int(Message) << false << false;
        QTest::newRow("ouverture pas encore active") << int(Message_D_Ouverture) << false << true;
    }
    void boite_de_la_fenetre_active() {
        QFETCH(int, boite);
        QFETCH(bool, secondaire_active);
        QFETCH(bool, a_la_secondaire);
        QWidget principale;
        auto* champ_principal = new QLineEdit(&principale);
        // Qt::Window makes this a window of its own although it has a parent; without the flag it
        // would be drawn inside the main one.
        QWidget fenetre(&principale, Qt::Window);
        auto* autre = new QLineEdit(&fenetre);
        auto* champ = new QLineEdit(&fenetre);
        // The second field gives the focus somewhere else to go: finding it in champ afterwards
        // means it was given back, not merely put on the first field.
        autre->move(0, 40);
        principale.show();
        fenetre.show();
        QWidget* active = secondaire_active ? &fenetre : &principale;
        active->activateWindow();
        // Activation is granted by the window system and arrives later. Raising the box earlier
        // could find another window active, or none.
        QVERIFY(QTest::qWaitForWindowActive(active));
        // In a window that is not active, setFocus only notes which field is to receive the focus
        // once the window becomes active. Both windows can thus be prepared here.
        champ_principal->setFocus();
        fenetre.setFocus(); // no focus in a window not active
        champ->setFocus();
        QWidget* attendue = a_la_secondaire ? &fenetre : &principale;
        QLineEdit* attendu = a_la_secondaire ? champ : champ_principal;
        QWidget* proprietaire = nullptr;
        // Notes the owner while the box still exists, then presses its first button to let the
        // blocked call return: OK for a message, Oui for a question.
        QTimer::singleShot(0, [&] {
            if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                proprietaire = b->parentWidget();
                b->buttons().first()->click();
            }
        });
        // The main window is given as the default parent, so an answer of the secondary window can
        // only come from the active window or, with Affiche_Dans, from the widget that is passed.
        Messages_Qt m(&principale);
        if (boite == Question)
            m.Demande("Voulez vous Supprimer ce QSO ?");
        else if (boite == Message)
            m.Affiche("Selectionnez une bande");
        else
            m.Affiche_Dans(champ, "La carte est affichée sans fond.");
        QCOMPARE(proprietaire, attendue);
        // After the click the window system needs a moment to activate the owner again, so both
        // the window and its focus are waited for.
        QTRY_COMPARE(QApplication::activeWindow(), attendue);
        QTRY_VERIFY(attendu->hasFocus());
    }

    void impression_pdf_avec_sauts_de_page() {
        QTemporaryDir d;
        const QString pdf = d.filePath("sortie.pdf");
        {
            // The block ends the printer's life before the file is read, so that the PDF is
            // complete. The output and the font are both chosen before the first line is printed.
            Imprimante_Qt imp;
            imp.Sortie_PDF(pdf);
            imp.Change_Police({"Courier New", 9, true});
            QVERIFY(imp.Police() == (Police_Impression{"Courier New", 9, true}));
            // At 9 points, 200 lines need at least 1800 points even with no space between them,
            // while an A4 page is 842 points high. One page cannot hold them.
            for (int i = 0; i < 200; ++i)
                imp.Imprime_Ligne(QStringLiteral("Ligne %1").arg(i));
            imp.Fin_Document();
        }
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray octets = f.readAll();
        QVERIFY(octets.startsWith("%PDF"));
        // The character after "/Type /Page" is part of each search, because the node that lists
        // the pages is written "/Type /Pages" and would otherwise be counted as a page.
        QVERIFY2(octets.count("/Type /Page\n") + octets.count("/Type /Page\r") +
                         octets.count("/Type /Page ") + octets.count("/Type /Page/") >=
                     2,
                 "200 lignes tiennent sur plusieurs pages");
    }
};
QEL_TEST(Test_Plateforme)
#include "test_plateforme.moc"
