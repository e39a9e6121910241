#pragma once
#include <QAbstractListModel>
#include <QByteArray>
#include <vector>

// The main QSO list: the log's bytes as read, one row per line, each display
// line made only when the view asks for it, so that loading a long log costs
// little more than reading it.
class Modele_Liste_QSO final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void Charge(QByteArray contenu);
    // The one blank line the list shows before any log is loaded.
    void Ligne_Blanche();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The display line of a row, as bytes.
    QByteArray Affichage(int ligne) const;

private:
    QByteArray contenu_;
    std::vector<std::pair<qsizetype, qsizetype>> lignes_; // start and length
    bool blanche_ = false;
};
