/*
 * Adds a menu item that opens the program folder through the desktop and shows its path when that
 * fails. The folder is tested first, then handed to an opener passed as a function, which the menu
 * item binds to xdg-open. Failure comes back as a false return or, once the process has started,
 * through the `echec` callback.
 */
#include "dossier_fichiers.h"

#include "platform/messages.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>

namespace {
QString Aucun_Gestionnaire(const Contexte& ctx) {
    return QStringLiteral("Aucun gestionnaire de fichiers n'a pu ouvrir le dossier des "
                          "fichiers :\r\n%1")
        .arg(QDir::toNativeSeparators(ctx.Dossier_Programme));
}
} // namespace

void Ouvre_Dossier_Fichiers(Contexte& ctx, const Ouvre_Adresse& ouvre) {
    const QString dossier = QDir::toNativeSeparators(ctx.Dossier_Programme);
    if (!QFileInfo(ctx.Dossier_Programme).isDir()) {
        ctx.messages.Affiche(
            QStringLiteral("Le dossier des fichiers est introuvable :\r\n%1").arg(dossier));
        return;
    }
    if (!ouvre(QUrl::fromLocalFile(ctx.Dossier_Programme)))
        ctx.messages.Affiche(Aucun_Gestionnaire(ctx));
}

bool Ouvre_Par_Le_Bureau(const QUrl& adresse, QObject* parent, const std::function<void()>& echec) {
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (programme.isEmpty())
        return false;
    auto* p = new QProcess(parent);
    p->setProgram(programme);
    p->setArguments({adresse.toString(QUrl::FullyEncoded)});
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    // This handler runs after the call has returned, so `echec` is captured by copy. A crash or a
    // non-zero exit code counts as failure; exit code 0 stays silent.
    QObject::connect(p, &QProcess::finished, p, [p, echec](int code, QProcess::ExitStatus etat) {
        p->deleteLater();
        if (etat != QProcess::NormalExit || code != 0)
            echec();
    });
    p->start();
    // Blocks for up to five seconds. A process that failed to start emits no finished(), so it is
    // deleted here and the caller reports the false.
    if (!p->waitForStarted(5000)) {
        delete p;
        return false;
    }
    return true;
}

void Ajoute_Ouvrir_Dossier(QMenu* fichier, Contexte& ctx) {
    auto* action = fichier->addAction(QStringLiteral("Ouvrir le &dossier des fichiers"));
    action->setObjectName(QStringLiteral("Mnu_Ouvrir_Dossier"));
    QObject::connect(action, &QAction::triggered, fichier, [&ctx, fichier] {
        Ouvre_Dossier_Fichiers(ctx, [&ctx, fichier](const QUrl& u) {
            return Ouvre_Par_Le_Bureau(u, fichier,
                                       [&ctx] { ctx.messages.Affiche(Aucun_Gestionnaire(ctx)); });
        });
    });
}
