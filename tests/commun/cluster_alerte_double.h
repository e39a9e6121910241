#pragma once
#include "cluster/alerte.h"

#include <QStringList>

// Records the alerts instead of showing them.
class Alerte_Double final : public Alerte {
public:
    void Signale(const QString& titre, const QString& texte) override {
        titres.append(titre);
        textes.append(texte);
    }
    QStringList titres, textes;
};
