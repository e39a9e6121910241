#pragma once
#include "platform/contexte.h"

#include <memory>
#include <QStringList>
#include <QWidget>

namespace Ui {
class Regions_Contacte;
}

// The contacted regions as a list. Its tally is shared with the region map:
// a display here recolours the map too (Paire_Regions).
class Regions_Contacte final : public QWidget {
    Q_OBJECT
public:
    explicit Regions_Contacte(Contexte& ctx, QWidget* parent = nullptr);
    ~Regions_Contacte() override;

    // The lines of the last tally, whichever window ran it.
    void Remplit(const QStringList& lignes);

private:
    void Afficher();

    Contexte& ctx_;
    std::unique_ptr<Ui::Regions_Contacte> ui_;
};
