#include "ouverture_confirmations.h"

#include <QApplication>
#include <QHash>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>

namespace {
class Memoire_Secrets final : public QObject {
public:
    using QObject::QObject;
    QHash<QString, QString> valeurs;
};

Memoire_Secrets* Memoire_De(QObject* proprietaire) {
    const QString nom = QStringLiteral("Secrets_Session");
    if (auto* m = proprietaire->findChild<Memoire_Secrets*>(nom, Qt::FindDirectChildrenOnly))
        return m;
    auto* m = new Memoire_Secrets(proprietaire);
    m->setObjectName(nom);
    return m;
}

QString Cle(const QString& service, const QString& compte) {
    return service + QLatin1Char('\n') + compte;
}
} // namespace

Secrets Secrets_De_Session(QObject* proprietaire) {
    QPointer<Memoire_Secrets> memoire = Memoire_De(proprietaire);
    Secrets s;
    s.lit = [memoire](const QString& service, const QString& compte,
                      std::function<void(std::optional<QString>)> reponse) {
        if (memoire && memoire->valeurs.contains(Cle(service, compte))) {
            reponse(memoire->valeurs.value(Cle(service, compte)));
            return;
        }
        bool ok = false;
        const QString mdp =
            QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("QEL_VKR"),
                                  QString::fromUtf8("Mot de passe %1 de %2 :").arg(service, compte),
                                  QLineEdit::Password, {}, &ok);
        if (!ok || mdp.isEmpty()) {
            reponse(std::nullopt);
            return;
        }
        if (memoire)
            memoire->valeurs.insert(Cle(service, compte), mdp);
        reponse(mdp);
    };
    s.oublie = [memoire](const QString& service, const QString& compte) {
        if (memoire)
            memoire->valeurs.remove(Cle(service, compte));
    };
    return s;
}

void Ouvre_Confirmations(Contexte& ctx, Secrets secrets) {
    ctx.fenetres.Montre(QStringLiteral("Confirmations_En_Ligne"), [&ctx, &secrets] {
        Secrets s = secrets.lit
                        ? std::move(secrets)
                        : Secrets_De_Session(ctx.fenetre_principale
                                                 ? static_cast<QObject*>(ctx.fenetre_principale)
                                                 : qApp);
        return new Fenetre_Confirmations(ctx, std::move(s), ctx.fenetre_principale);
    });
}
