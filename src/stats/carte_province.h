#pragma once
#include "comptes.h"
#include "fenetres_stats.h"
#include "platform/contexte.h"

#include <memory>
#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;

namespace Ui {
class Carte_Province;
}

// The map of Italy with the code of each province, green when contacted.
// Its tally is its own.
class Carte_Province final : public QWidget {
    Q_OBJECT
public:
    explicit Carte_Province(Contexte& ctx, QWidget* parent = nullptr);
    ~Carte_Province() override;

    // One display with the texts of the two boxes as filters.
    void Afficher_Carte(const QComboBox* Bande_Q, const QComboBox* Mode_Q);

    // Tells what the opening steps had to say, now that the window is shown.
    void Signale_Ouverture();

private:
    Contexte& ctx_;
    std::unique_ptr<Ui::Carte_Province> ui_;
    QList<QLabel*> pro_; // Pro(1) to Pro(110)
    QColor fond_ordinaire_;
    Avertissements avertissements_;
    QString carte_absente_;
};
