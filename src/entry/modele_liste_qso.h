#pragma once
#include "platform/lignes_log.h"
#include <QAbstractListModel>

#include <memory>
#include <QByteArray>

// The main QSO list: the log's bytes as read, one row per line, each display
// line made only when the view asks for it, so that loading a long log costs
// little more than reading it.
class Modele_Liste_QSO final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The journal's rows, shared.
    void Charge(std::shared_ptr<const Lignes_Log> lignes);
    // `source` is the stamp of the log file taken before reading it.
    void Charge(QByteArray contenu, Empreinte_Fichier source = {});
    // The one blank line the list shows before any log is loaded.
    void Ligne_Blanche();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The display line of a row, as bytes.
    QByteArray Affichage(int ligne) const;
    // The rows as the log's bytes, shared.
    std::shared_ptr<const Lignes_Log> Lignes() const { return lignes_; }

private:
    std::shared_ptr<const Lignes_Log> lignes_ = std::make_shared<const Lignes_Log>();
};
