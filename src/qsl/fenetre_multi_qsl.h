/*
 * Lists a callsign's contacts from the main list's lines and records the ticked ones in the
 * journal. Enregistre works on the ticks left since the last Recherche, and keeps the list only
 * when nothing was recorded.
 */
#pragma once
#include "platform/contexte.h"

#include <functional>
#include <memory>
#include <QWidget>

namespace Ui {
class Fenetre_Multi_QSL;
}
class Modele_Multi_QSL;

// Records the QSL cards received for several QSOs at once.
class Fenetre_Multi_QSL final : public QWidget {
    Q_OBJECT
public:
    explicit Fenetre_Multi_QSL(Contexte& ctx, QWidget* parent = nullptr);
    ~Fenetre_Multi_QSL() override;

    void Indicatif(const QString& indicatif);
    void Confirmations_En_Ligne(std::function<void()> ouvre);
    void Recherche();
    void Enregistre();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    Contexte& ctx_;
    std::unique_ptr<Ui::Fenetre_Multi_QSL> ui_;
    Modele_Multi_QSL* modele_;
    // When empty, its button stays hidden.
    std::function<void()> confirmations_;
};
