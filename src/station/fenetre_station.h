#pragma once
#include "platform/contexte.h"

#include <memory>
#include <QWidget>

namespace Ui {
class Fenetre_Station;
}

// Sets the callsign of the user's own station, whose log is then open.
class Fenetre_Station final : public QWidget {
    Q_OBJECT
public:
    explicit Fenetre_Station(Contexte& ctx, QWidget* parent = nullptr);
    ~Fenetre_Station() override;
    void Validation();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    Contexte& ctx_;
    std::unique_ptr<Ui::Fenetre_Station> ui_;
};
