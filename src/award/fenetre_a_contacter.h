#pragma once
#include "mairies_a_contacter.h"
#include "platform/contexte.h"
#include "reference/index_mairies.h"

#include <functional>
#include <memory>
#include <optional>
#include <QWidget>

namespace Ui {
class Fenetre_A_Contacter;
}
class Lignes_Log;
class Modele_Tableau;
class QSortFilterProxyModel;

// The town halls of the list still to contact, filtered by region, province
// and name; Enter or a double click hands the reference to the entry area.
// A second tab lists the contacts whose town hall has no QSL yet.
class Fenetre_A_Contacter final : public QWidget {
    Q_OBJECT
public:
    // `reprend` puts a reference into the entry area as the name search
    // does; false when it could not (the user has been told).
    using Reprise = std::function<bool(const QString& reference)>;
    Fenetre_A_Contacter(Contexte& ctx, Reprise reprend, QWidget* parent = nullptr);
    ~Fenetre_A_Contacter() override;

    // Counts again from the log, the filters kept.
    void Actualise();
    void Enregistre();
    void Imprime();

    const Bilan_Mairies& Bilan() const { return bilan_; }
    Filtre_Mairies Filtre() const;
    // The town halls shown, in the table's order.
    QList<int> Montrees() const;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    std::optional<QByteArray> Lit_Log();
    void Remplit_Provinces();
    void Filtre_Liste();
    void Reprend_Courante();
    void Actualise_QSL(const Lignes_Log& log);

    Contexte& ctx_;
    Reprise reprend_;
    std::unique_ptr<Ui::Fenetre_A_Contacter> ui_;
    Index_Mairies index_;
    Bilan_Mairies bilan_;
    QList<int> montrees_; // positions in bilan_.mairies, the model's rows
    Modele_Tableau* modele_;
    QSortFilterProxyModel* tri_;
    Modele_Tableau* modele_qsl_;
    bool qsl_a_jour_ = false; // built when its tab is shown: a row per contact
};
