#pragma once
#include "mairies_contactees.h"
#include "platform/contexte.h"

#include <memory>
#include <QByteArray>
#include <QList>
#include <QWidget>

namespace Ui {
class Fenetre_Aff_Contacte;
}
class QButtonGroup;
class Modele_Aff_Contacte;

// The QSOs of the log by town-hall reference, all of them or the confirmed
// ones, with their count; the list is saved or printed as shown.
class Fenetre_Aff_Contacte final : public QWidget {
    Q_OBJECT
public:
    explicit Fenetre_Aff_Contacte(Contexte& ctx, QWidget* parent = nullptr);
    ~Fenetre_Aff_Contacte() override;

    void Affiche();
    void Enregistre();
    void Imprime();

    Choix_Contacte Choix() const;
    // The lines shown, as bytes, in the list's order.
    QList<QByteArray> Lignes() const;

private:
    Contexte& ctx_;
    std::unique_ptr<Ui::Fenetre_Aff_Contacte> ui_;
    QButtonGroup* option1_;
    Modele_Aff_Contacte* modele_;
};
