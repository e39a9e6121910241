// In the package the shipped pages lie apart from the user's files.
#include "commun/monde.h"
#include "commun/registre.h"
#include "help/ouverture_aide.h"
#include "help/pages_aide.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

class Test_Pages_Installees : public QObject {
    Q_OBJECT
    class Vue final : public Vue_Web {
    public:
        Vue(QWidget* parent, QList<QUrl>& notes) : w_(new QLabel(parent)), notes_(notes) {}
        QWidget* Widget() override { return w_; }
        void Affiche(const QUrl& adresse) override { notes_.append(adresse); }

    private:
        QWidget* w_;
        QList<QUrl>& notes_;
    };

private slots:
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
        m.ctx.Dossier_Fichiers_Programme = installe.path();
        QList<QUrl> adresses;
        m.ctx.Cree_Vue_Web = [&](QWidget* parent) {
            return std::make_unique<Vue>(parent, adresses);
        };
        if (reglement)
            Ouvre_Reglement(m.ctx);
        else
            Affiche_Mode_Emploi(m.ctx);
        QCOMPARE(adresses, QList<QUrl>{QUrl::fromLocalFile(installe.filePath(page))});
        m.ctx.fenetres.Ferme_Tout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
QEL_TEST(Test_Pages_Installees)
#include "test_pages_installees.moc"
