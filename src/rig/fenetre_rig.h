#pragma once
#include "config_rig.h"
#include "platform/contexte.h"

#include <functional>
#include <memory>
#include <QWidget>

namespace Ui {
class Fenetre_Rig;
}
class Liaison_Rig;
class QSortFilterProxyModel;
class QStandardItemModel;
struct Resultat_Test;

// "Liaison transceiver": on or off, the Hamlib model, its port and speed, and
// a test that reads the frequency once. Valider stores the settings and
// hands them to `applique`.
class Fenetre_Rig final : public QWidget {
    Q_OBJECT
public:
    Fenetre_Rig(Contexte& ctx, Liaison_Rig& liaison,
                std::function<void(const Config_Rig&)> applique, QWidget* parent = nullptr);
    ~Fenetre_Rig() override;

    // The settings as the window shows them.
    Config_Rig Config_Saisie() const;
    void Valide();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void Remplit_Modeles();
    void Choisit_Modele(int numero);
    void Montre_Choix();
    void Lance_Test();
    void Fin_Test(const Resultat_Test& r);
    void Montre_Resultat(const QString& texte);

    Contexte& ctx_;
    Liaison_Rig& liaison_;
    std::function<void(const Config_Rig&)> applique_;
    std::unique_ptr<Ui::Fenetre_Rig> ui_;
    QStandardItemModel* modeles_ = nullptr;
    QSortFilterProxyModel* filtre_ = nullptr;
    int modele_ = 0;
    bool test_en_cours_ = false;
    bool filtrage_ = false;
};
