#pragma once
#include "sauvegardes.h"

#include "platform/contexte.h"

#include <memory>
#include <QWidget>

namespace Ui {
class Fenetre_Restauration;
}

// Lists the station's backups, newest first, and puts the chosen one in
// place of the log.
class Fenetre_Restauration final : public QWidget {
    Q_OBJECT
public:
    explicit Fenetre_Restauration(Contexte& ctx, QWidget* parent = nullptr);
    ~Fenetre_Restauration() override;

    void Charge();
    void Restaure();

private:
    Contexte& ctx_;
    std::unique_ptr<Ui::Fenetre_Restauration> ui_;
    QList<Sauvegarde> sauvegardes_;
};

void Ouvre_Restauration(Contexte& ctx);
