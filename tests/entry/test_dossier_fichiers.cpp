// "Fichier" > "Ouvrir le dossier des fichiers" hands the data folder to the desktop.
#include "banc_main.h"
#include "commun/registre.h"
#include "entry/dossier_fichiers.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {
// An xdg-open of our own, first on the PATH: it notes the address it was
// given, and ends with `code` as a desktop without a file manager would.
struct Faux_Xdg_Open {
    QTemporaryDir dossier;
    QByteArray chemin_avant = qgetenv("PATH");
    explicit Faux_Xdg_Open(int code) {
        QFile f(dossier.filePath("xdg-open"));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/adresse\"\nexit " +
                QByteArray::number(code) + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(dossier.path()) + ":" + chemin_avant);
    }
    ~Faux_Xdg_Open() { qputenv("PATH", chemin_avant); }
    QByteArray Adresse() const { return Lit_Chemin(dossier.filePath("adresse")); }
};
} // namespace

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

        {
            Faux_Xdg_Open xdg(0);
            action->trigger();
            QTRY_COMPARE(xdg.Adresse(), QUrl::fromLocalFile(b.m.dossier.path()).toEncoded());
            QTest::qWait(100); // its end, which tells nothing
        }
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    // The opener started, then found nothing to open the folder with.
    void aucun_gestionnaire_sur_le_bureau() {
        Banc_Main b;
        b.Demarre();
        b.m.messages.Oublie();
        Faux_Xdg_Open xdg(3);
        b.f->findChild<QAction*>(QStringLiteral("Mnu_Ouvrir_Dossier"))->trigger();
        QTRY_COMPARE(b.m.messages.textes,
                     QStringList{QStringLiteral("Aucun gestionnaire de fichiers n'a pu ouvrir le "
                                                "dossier des fichiers :\r\n") +
                                 b.m.ctx.Dossier_Programme});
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
