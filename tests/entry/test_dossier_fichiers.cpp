// "Fichier" > "Ouvrir le dossier des fichiers" hands the data folder to the desktop.
#include "banc_main.h"
#include "commun/registre.h"
#include "entry/dossier_fichiers.h"

#include <QDesktopServices>
#include <QMenu>

// Stands where the desktop's file manager would: Qt hands it every file address.
class Gestionnaire_Fichiers : public QObject {
    Q_OBJECT
public:
    QList<QUrl> ouvertes;
public slots:
    void Ouvre(const QUrl& adresse) { ouvertes.append(adresse); }
};

class Test_Dossier_Fichiers : public QObject {
    Q_OBJECT
private slots:
    void menu_fichier_ouvre_le_dossier() {
        Banc_Main b;
        b.Demarre();
        b.m.messages.Oublie();
        auto* fichier = b.f->findChild<QMenu*>("Menu_Fichier");
        QVERIFY(fichier);
        auto* action = fichier->findChild<QAction*>(QStringLiteral("Mnu_Ouvrir_Dossier"));
        QVERIFY(action);
        QVERIFY(fichier->actions().contains(action));
        QCOMPARE(action->text().remove(QLatin1Char('&')),
                 QStringLiteral("Ouvrir le dossier des fichiers"));

        Gestionnaire_Fichiers g;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &g, "Ouvre");
        action->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(g.ouvertes, QList<QUrl>{QUrl::fromLocalFile(b.m.dossier.path())});
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    void dossier_non_ouvert_data() {
        QTest::addColumn<bool>("dossier_present");
        QTest::addColumn<bool>("ouverture_reussie");
        QTest::addColumn<QString>("message"); // its first line
        QTest::newRow("aucun gestionnaire de fichiers")
            << true << false
            << "Aucun gestionnaire de fichiers n'a pu ouvrir le dossier des fichiers :";
        QTest::newRow("dossier disparu")
            << false << true << QString::fromUtf8("Le dossier des fichiers est introuvable :");
    }
    void dossier_non_ouvert() {
        QFETCH(bool, dossier_present);
        QFETCH(bool, ouverture_reussie);
        QFETCH(QString, message);
        Monde m;
        if (!dossier_present)
            m.ctx.Dossier_Programme = m.dossier.filePath("efface");
        int appels = 0;
        Ouvre_Dossier_Fichiers(m.ctx, [&](const QUrl&) {
            ++appels;
            return ouverture_reussie;
        });
        QCOMPARE(appels, dossier_present ? 1 : 0);
        // The path lets the user find the files without a file manager.
        QCOMPARE(m.messages.textes,
                 QStringList{message + QStringLiteral("\r\n") + m.ctx.Dossier_Programme});
    }
};
QEL_TEST(Test_Dossier_Fichiers)
#include "test_dossier_fichiers.moc"
