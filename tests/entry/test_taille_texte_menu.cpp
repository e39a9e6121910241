// "Afficher" > "Taille du texte": the choice kept in the settings, and the
// user told when it takes effect.
#include "banc_main.h"
#include "commun/registre.h"
#include "entry/menu_taille_texte.h"

#include <QMenu>
#include <QStatusBar>

// The first test goes through a real main window: a stored value must show up as the checked
// entry, and a click must change the settings and the message but not the window. The second calls
// Texte_Taille_Choisie directly, because window and screen sizes can then be chosen freely.
class Test_Taille_Texte_Menu : public QObject {
    Q_OBJECT
private slots:
    void choix_garde_pour_le_prochain_demarrage() {
        Banc_Main b;
        // Kept by an earlier run: there before the window is built.
        b.m.reglages.Ecrit("Setup ", "Taille du texte", "125");
        b.f = std::make_unique<Fenetre_Main>(b.m.ctx);
        b.Demarre();
        auto* menu = b.f->findChild<QMenu*>("Menu_Taille_Texte");
        QVERIFY(menu);
        QStringList tailles;
        // Mnemonic ampersands are stripped and a star marks the checked entry, so one comparison
        // covers labels, order and the single tick on 125.
        for (QAction* a : menu->actions())
            tailles.append(a->text().remove(QLatin1Char('&')) + (a->isChecked() ? "*" : ""));
        QCOMPARE(tailles, (QStringList{"100 %", "125 %*", "150 %", "200 %"}));

        // Anything said during startup is dropped, so the count of 1 below belongs to the click
        // alone.
        b.m.messages.Oublie();
        b.f->findChild<QAction*>("Mnu_Taille_150")->trigger();
        QCOMPARE(b.m.reglages.Lit("Setup ", "Taille du texte", "?"), QStringLiteral("150"));
        QCOMPARE(b.m.messages.textes.size(), 1);
        QVERIFY2(b.m.messages.textes[0].startsWith(QString::fromUtf8(
                     "Le texte de toutes les fenêtres sera à 150 % au prochain démarrage")),
                 qPrintable(b.m.messages.textes[0]));
        QVERIFY(b.f->findChild<QAction*>("Mnu_Taille_150")->isChecked());
        // The window itself keeps its size until then.
        QCOMPARE(b.f->size(), QSize(939, 553 + b.f->statusBar()->height()));

        // Choosing the size already kept says nothing more.
        b.f->findChild<QAction*>("Mnu_Taille_150")->trigger();
        QCOMPARE(b.m.messages.textes.size(), 1);
    }

    void fenetre_trop_grande_pour_l_ecran_data() {
        QTest::addColumn<QSize>("fenetre");
        QTest::addColumn<bool>("avertit");
        // The window size is compared as given, not multiplied by 200 %: doubled, 1409 would
        // exceed 1920, yet no warning is expected. In the next row only the height is over, 1136
        // against 1080, and an exact fit does not warn.
        QTest::newRow("tient") << QSize(1409, 860) << false;
        QTest::newRow("trop haute") << QSize(1878, 1136) << true;
        QTest::newRow("juste la taille") << QSize(1920, 1080) << false;
    }
    void fenetre_trop_grande_pour_l_ecran() {
        QFETCH(QSize, fenetre);
        QFETCH(bool, avertit);
        const QString t = Texte_Taille_Choisie(200, fenetre, QSize(1920, 1080));
        QCOMPARE(t.contains(QString::fromUtf8("dépasse l'écran (1920 x 1080)")), avertit);
        QVERIFY(t.startsWith(QString::fromUtf8("Le texte de toutes les fenêtres sera à 200 %")));
    }
};
QEL_TEST(Test_Taille_Texte_Menu)
#include "test_taille_texte_menu.moc"
