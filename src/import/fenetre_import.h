#pragma once
#include "plan_import.h"
#include "platform/contexte.h"

#include <atomic>
#include <functional>
#include <memory>
#include <QTimer>
#include <QWidget>

namespace Ui {
class Fenetre_Import;
}
class QAbstractItemModel;
class QModelIndex;
class QThread;

// "Importer un fichier ADIF": the file is read and planned in the background,
// the preview shown, and nothing is written before "Importer".
class Fenetre_Import : public QWidget {
    Q_OBJECT
public:
    explicit Fenetre_Import(Contexte& ctx, QWidget* parent = nullptr);
    ~Fenetre_Import() override;

    // Asks for a file; an empty answer chooses nothing. A new window takes
    // the default, which opens the file dialog (tests answer in its place).
    using Demande = std::function<QString(QWidget*, const QString& dossier)>;
    static Demande Demande_Par_Defaut;
    Demande Demande_Fichier;
    void Choisit_Fichier();
    // Reads and plans the file in the background; the preview follows.
    void Analyse(const QString& chemin);
    bool Analyse_En_Cours() const { return fil_ != nullptr; }
    const Plan_Import* Plan() const { return plan_.get(); }
    void Importe();

signals:
    void Apercu_Pret();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void Arrete_Analyse();
    void Montre_Plan(std::shared_ptr<Plan_Import> plan, int generation);
    void Vide_Apercu();
    void Montre_Comptes();
    void Montre_Detail(const QModelIndex& i);

    Contexte& ctx_;
    std::unique_ptr<Ui::Fenetre_Import> ui_;
    QString chemin_;
    std::shared_ptr<Plan_Import> plan_;
    QThread* fil_ = nullptr;
    std::shared_ptr<std::atomic<bool>> arret_;
    std::shared_ptr<std::atomic<int>> avancement_;
    QTimer minuterie_;
    QAbstractItemModel* ecarts_ = nullptr; // over the plan
    QAbstractItemModel* filtre_ = nullptr; // sorted and filtered by state
    bool deja_choisi_ = false;
    int generation_ = 0; // a plan of an earlier analysis is dropped
};
