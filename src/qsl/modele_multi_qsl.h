#pragma once
#include <QAbstractListModel>
#include <QByteArray>
#include <QList>

#include <memory>
#include <vector>

class Lignes_Log;

// The QSOs offered for a QSL: rows of the main list's bytes, each with its
// tick; a row's text is made only when the view asks for it.
class Modele_Multi_QSL final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The rows `rangs` of `lignes` (in the main list's order), all unticked.
    void Charge(std::shared_ptr<const Lignes_Log> lignes, std::vector<int> rangs);
    void Vide();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& valeur, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The display line of a row as bytes, as the main list shows it.
    QByteArray Ligne(int rang) const;
    // The display lines of the ticked rows, in the list's order.
    QList<QByteArray> Cochees() const;

private:
    std::shared_ptr<const Lignes_Log> lignes_;
    std::vector<int> rangs_;   // rows of lignes_
    std::vector<char> coches_; // one a row
};
