#include "backup/session_dossier.h"
#include "entry/fenetre_main.h"
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"
#include "platform/imprimante.h"
#include "platform/messages.h"
#include "platform/reglages.h"
#include "platform/web/vue_web_qt.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VKR"));
    QApplication::setApplicationName(QStringLiteral("VKR"));
    // Qt's own dialogs (printing) speak French too.
    QTranslator traduction_qt;
    if (traduction_qt.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduction_qt);

    Reglages_Qt reglages;
    Horloge_Systeme horloge;
    Messages_Qt messages;
    Fichiers_Texte fichiers;
    Imprimante_Qt imprimante;
    Contexte ctx{QDir(QCoreApplication::applicationDirPath()).absolutePath(),
                 QStringLiteral("FXXXX"),
                 reglages,
                 horloge,
                 messages,
                 fichiers,
                 imprimante,
                 [](QWidget* parent) { return std::make_unique<Vue_Web_Qt>(parent); },
                 {},
                 nullptr,
                 nullptr};

    // One copy per folder; the close's backups run when it goes.
    const auto session = Ouvre_Dossier_Programme(ctx);
    if (!session)
        return 1;

    Fenetre_Main fenetre(ctx);
    messages.Parent(&fenetre);
    QObject::connect(&fenetre, &Fenetre_Main::Fermee, &app, &QCoreApplication::quit);
    fenetre.Demarre();
    return app.exec();
}
