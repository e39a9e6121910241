// In the package the shipped pages lie apart from the user's files.
#include "commun/monde.h"
#include "commun/registre.h"
#include "help/fenetre_page.h"
#include "help/ouverture_aide.h"
#include "help/pages_aide.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

class Test_Pages_Installees : public QObject {
    Q_OBJECT
private slots:
    // The file names come from the constants of the program, so the test follows them if a page is
    // renamed.
    void page_du_dossier_installe_data() {
        QTest::addColumn<bool>("reglement");
        QTest::addColumn<QString>("page");
        QTest::newRow("reglement") << true << Page_Reglement;
        QTest::newRow("mode d'emploi") << false << Page_Mode_Emploi;
    }
    void page_du_dossier_installe() {
        QFETCH(bool, reglement);
        QFETCH(QString, page);
        Monde m;
        QTemporaryDir installe;
        // Set before the opening; Dossier_Programme keeps its own value, so the two folders
        // differ.
        m.ctx.Dossier_Fichiers_Programme = installe.path();
        QFile f(installe.filePath(page));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><body><p>Page du paquet</p></body></html>");
        // Writing is buffered: the file is closed so that its text is on disk before the window
        // reads it.
        f.close();
        if (reglement)
            Ouvre_Reglement(m.ctx);
        else
            Affiche_Mode_Emploi(m.ctx);
        auto* fenetre = qobject_cast<Fenetre_Page*>(m.ctx.fenetres.Ouverte(
            reglement ? QStringLiteral("Reglement") : QStringLiteral("Mode_Emploi")));
        QVERIFY(fenetre);
        // The address and the text, which no shipped page is needed for, both show which folder
        // was read.
        QCOMPARE(fenetre->Vue()->source(), QUrl::fromLocalFile(installe.filePath(page)));
        QVERIFY(fenetre->Vue()->toPlainText().contains(QStringLiteral("Page du paquet")));
        QVERIFY(m.navigateur.adresses.isEmpty());
        // The windows go while m and the temporary folder still exist; both are destroyed at the
        // end of this function.
        m.ctx.fenetres.Ferme_Tout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
QEL_TEST(Test_Pages_Installees)
#include "test_pages_installees.moc"
