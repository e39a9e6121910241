#pragma once
#include "platform/contexte.h"
#include "recherche_qso.h"

#include <memory>
#include <QByteArray>
#include <QList>
#include <QWidget>

namespace Ui {
class Fenetre_Recherche;
}
class QButtonGroup;
class QLineEdit;
class QListWidgetItem;

// Finds QSOs of the main list by callsign, date or reference; a click on a
// result shows that QSO in the main window.
class Fenetre_Recherche final : public QWidget {
    Q_OBJECT
public:
    explicit Fenetre_Recherche(Contexte& ctx, QWidget* parent = nullptr);
    ~Fenetre_Recherche() override;

    void Cherche_QSO();
    Genre_Recherche Genre() const;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QLineEdit* Boite(Genre_Recherche genre) const;
    void Entree(QLineEdit* boite);
    void Choisit(QListWidgetItem* item);

    Contexte& ctx_;
    std::unique_ptr<Ui::Fenetre_Recherche> ui_;
    QButtonGroup* options_;
    QList<Trouve> resultats_;                  // bytes and row behind each result line
    std::shared_ptr<const Lignes_Log> lignes_; // the rows the results came from
};
