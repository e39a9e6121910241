#include "dossier_fichiers.h"

#include "platform/messages.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

void Ouvre_Dossier_Fichiers(Contexte& ctx, const Ouvre_Adresse& ouvre) {
    const QString dossier = QDir::toNativeSeparators(ctx.Dossier_Programme);
    if (!QFileInfo(ctx.Dossier_Programme).isDir()) {
        ctx.messages.Affiche(
            QStringLiteral("Le dossier des fichiers est introuvable :\r\n%1").arg(dossier));
        return;
    }
    if (!ouvre(QUrl::fromLocalFile(ctx.Dossier_Programme)))
        ctx.messages.Affiche(QStringLiteral("Aucun gestionnaire de fichiers n'a pu ouvrir le "
                                            "dossier des fichiers :\r\n%1")
                                 .arg(dossier));
}

void Ajoute_Ouvrir_Dossier(QMenu* fichier, Contexte& ctx) {
    auto* action = fichier->addAction(QStringLiteral("Ouvrir le &dossier des fichiers"));
    action->setObjectName(QStringLiteral("Mnu_Ouvrir_Dossier"));
    QObject::connect(action, &QAction::triggered, fichier, [&ctx] {
        Ouvre_Dossier_Fichiers(ctx, [](const QUrl& u) { return QDesktopServices::openUrl(u); });
    });
}
