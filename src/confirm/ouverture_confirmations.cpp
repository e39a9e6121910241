/*
 * Turns the password store into the two callbacks the confirmations window takes, then opens that
 * window under a fixed name.
 */
#include "ouverture_confirmations.h"

#include "online/coffre.h"

#include <QPointer>

Secrets Secrets_Du_Coffre(Coffre& coffre) {
    // The callbacks may outlive the store; the pointer then reads null, and `lit` still answers,
    // with nullopt.
    QPointer<Coffre> c(&coffre);
    Secrets s;
    s.lit = [c](const QString& service, const QString& compte,
                std::function<void(std::optional<QString>)> reponse) {
        if (c)
            c->Lit(service, compte, std::move(reponse));
        else
            reponse(std::nullopt);
    };
    s.oublie = [c](const QString& service, const QString& compte) {
        if (c)
            c->Efface(service, compte);
    };
    return s;
}

void Ouvre_Confirmations(Contexte& ctx, Coffre& coffre) {
    ctx.fenetres.Montre(QStringLiteral("Confirmations_En_Ligne"), [&ctx, &coffre] {
        return new Fenetre_Confirmations(ctx, Secrets_Du_Coffre(coffre), ctx.fenetre_principale);
    });
}
