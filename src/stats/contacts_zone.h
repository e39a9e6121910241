#pragma once
#include "platform/contexte.h"

#include <memory>
#include <QList>
#include <QWidget>

namespace Ui {
class Contacts_Zone;
}
class Lignes_Log;
class QListWidgetItem;

// The contacts behind one line of a count: a region or a province, as the
// search lists its results. Enter or a click on one shows it in the main list.
class Fenetre_Contacts_Zone final : public QWidget {
    Q_OBJECT
public:
    Fenetre_Contacts_Zone(Contexte& ctx, const QString& titre,
                          std::shared_ptr<const Lignes_Log> lignes, QList<int> rangs,
                          QWidget* parent = nullptr);
    ~Fenetre_Contacts_Zone() override;

private:
    void Choisit(int position);

    Contexte& ctx_;
    std::unique_ptr<Ui::Contacts_Zone> ui_;
    std::shared_ptr<const Lignes_Log> lignes_;
    QList<int> rangs_;
};

// Opens (or replaces) the window of the contacts at `rangs` of `lignes`.
void Ouvre_Contacts_Zone(Contexte& ctx, const QString& titre,
                         std::shared_ptr<const Lignes_Log> lignes, QList<int> rangs);
