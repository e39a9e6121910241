#pragma once
#include "mairies_contactees.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <vector>

// The contacted town halls list: the log's bytes as read and the order of
// its listed lines; each list line is made only when the view asks for it.
class Modele_Aff_Contacte final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void Charge(QByteArray log, Choix_Contacte choix);
    void Vide();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The list lines as bytes, in the list's order.
    QByteArray Ligne(int rang) const;
    QList<QByteArray> Lignes() const;
    // The log lines behind them, in the list's order.
    const std::vector<QByteArrayView>& Lignes_Log() const { return lignes_; }

private:
    QByteArray log_;
    std::vector<QByteArrayView> lignes_; // into log_
};
