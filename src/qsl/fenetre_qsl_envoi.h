#pragma once
#include "platform/contexte.h"
#include "qsl_envoyees.h"

#include <memory>
#include <QWidget>

namespace Ui {
class Fenetre_QSL_Envoi;
}
class Lignes_Log;
class Modele_QSL_Envoi;

// The contacts whose QSL card is not sent: ticked, they are marked sent
// with a date and a route, or printed on labels.
class Fenetre_QSL_Envoi final : public QWidget {
    Q_OBJECT
public:
    explicit Fenetre_QSL_Envoi(Contexte& ctx, QWidget* parent = nullptr);
    ~Fenetre_QSL_Envoi() override;

    void Actualise();
    void Marque_Envoyees();
    // The ticked contacts' labels through the print dialog.
    void Imprime_Etiquettes();
    // The same pages in a PDF file, shown by the desktop's PDF reader.
    void Apercu_Etiquettes();
    // The rows of the log ticked, in the list's order.
    QList<int> Cochees() const;
    void Coche_Tout(bool oui);

private:
    // The log's rows as the main list holds them; empty when unreadable
    // (the user has been told).
    std::shared_ptr<const Lignes_Log> Lit_Log();
    void Lit_Envois();
    // The labels of the ticked contacts; none when nothing is ticked (the
    // user has been told).
    QList<QStringList> Etiquettes_Cochees();

    Contexte& ctx_;
    std::unique_ptr<Ui::Fenetre_QSL_Envoi> ui_;
    Modele_QSL_Envoi* modele_;
    std::shared_ptr<const Lignes_Log> lignes_;
    QString chemin_envois_; // the file envois_ was read from
    QList<QSL_Envoyee> envois_;
    bool envois_lisibles_ = true;
};

void Ouvre_QSL_Envoi(Contexte& ctx);
