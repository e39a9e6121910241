#pragma once
#include "comptes.h"
#include "fenetres_stats.h"
#include "platform/contexte.h"

#include <memory>
#include <QList>
#include <QWidget>

class QLabel;

namespace Ui {
class Carte_Region;
}

// The map of Italy with one label per region, green when contacted. Its
// labels hold the marks of the region tally that it shares with the region
// list (Paire_Regions).
class Carte_Region final : public QWidget {
    Q_OBJECT
public:
    explicit Carte_Region(Contexte& ctx, QWidget* parent = nullptr);
    ~Carte_Region() override;

    // One display with the texts of the two boxes.
    void Afficher_Carte_Regions();

    // The marks of the last tally, whichever window ran it.
    void Marque(const Marques_Regions& marques);

    // Tells what the opening steps had to say, now that the window is shown:
    // once the missing picture, and what the opening display could not read.
    void Signale_Ouverture();
    // Drops what the opening display could not read (the caller tells it).
    void Oublie_Avertissements() { avertissements_.Oublie(); }

private:
    Contexte& ctx_;
    std::unique_ptr<Ui::Carte_Region> ui_;
    QList<QLabel*> dep_; // Dep(1) to Dep(20)
    QColor fond_ordinaire_;
    Avertissements avertissements_;
    QString carte_absente_; // said once, when the window is first shown
};
