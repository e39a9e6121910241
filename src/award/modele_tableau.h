#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// Rows of text cells under a row of titles, as the award windows show them.
class Modele_Tableau final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Charge(QStringList titres, QList<QStringList> rangees);
    const QList<QStringList>& Rangees() const { return rangees_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QStringList titres_;
    QList<QStringList> rangees_;
};
