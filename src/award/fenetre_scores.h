#pragma once
#include "calcul_scores.h"
#include "platform/contexte.h"

#include <memory>
#include <QWidget>

namespace Ui {
class Fenetre_Scores;
}

// The award progress of the current station, counted once when it opens.
class Fenetre_Scores final : public QWidget {
    Q_OBJECT
public:
    explicit Fenetre_Scores(Contexte& ctx, QWidget* parent = nullptr);
    ~Fenetre_Scores() override;

    // Why the log could not be counted, or empty when it was.
    const QString& Avertissement() const { return avertissement_; }

private:
    void Affiche(const Bilan_Scores& bilan);

    Contexte& ctx_;
    std::unique_ptr<Ui::Fenetre_Scores> ui_;
    QString avertissement_;
};
