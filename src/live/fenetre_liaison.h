#pragma once
#include "platform/contexte.h"

#include <memory>
#include <QPointer>
#include <QWidget>

namespace Ui {
class Fenetre_Liaison;
}
class Reception_Liaison;

// "Liaison avec un autre logiciel…": what to listen to, the link's state,
// and the contacts received without a town hall.
class Fenetre_Liaison final : public QWidget {
    Q_OBJECT
public:
    Fenetre_Liaison(Contexte& ctx, Reception_Liaison& reception, QWidget* parent = nullptr);
    ~Fenetre_Liaison() override;

private:
    void Montre_Reglages();
    void Applique();
    void Montre_Etat();
    void Montre_Recus();
    void Saisit();
    void Cherche_Mairie();
    void Ecarte();

    Contexte& ctx_;
    QPointer<Reception_Liaison> reception_;
    std::unique_ptr<Ui::Fenetre_Liaison> ui_;
};
