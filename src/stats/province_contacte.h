#pragma once
#include "platform/contexte.h"

#include <memory>
#include <QWidget>

namespace Ui {
class Province_Contacte;
}

// The contacted provinces as a list, code and name. Its tally is its own.
class Province_Contacte final : public QWidget {
    Q_OBJECT
public:
    explicit Province_Contacte(Contexte& ctx, QWidget* parent = nullptr);
    ~Province_Contacte() override;

private:
    void Afficher();

    Contexte& ctx_;
    std::unique_ptr<Ui::Province_Contacte> ui_;
};
