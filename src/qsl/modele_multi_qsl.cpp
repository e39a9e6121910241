/*
 * Gives a view the QSOs to tick while holding only row numbers into the shared log lines and one
 * tick for each. Charge installs the three together; after that data makes a row's text through
 * Ligne, setData changes its tick, and Cochees returns the display lines to mark. rangs_ and
 * coches_ must keep the same length, because one index serves both.
 */
#include "modele_multi_qsl.h"

#include "marquage_qsl.h"

#include "platform/lignes_log.h"
#include "platform/texte_1252.h"

void Modele_Multi_QSL::Charge(std::shared_ptr<const Lignes_Log> lignes, std::vector<int> rangs) {
    beginResetModel();
    lignes_ = std::move(lignes);
    rangs_ = std::move(rangs);
    // Sized from the member: the parameter rangs has just been moved from and no longer tells the
    // count.
    coches_.assign(rangs_.size(), 0);
    endResetModel();
}

void Modele_Multi_QSL::Vide() {
    beginResetModel();
    rangs_.clear();
    coches_.clear();
    lignes_.reset();
    endResetModel();
}

// A flat list: only the invalid root index has rows.
int Modele_Multi_QSL::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rangs_.size());
}

// `rang` is a position in this model, turned into a log row through rangs_. Before Charge, after
// Vide or out of range, the line is empty.
QByteArray Modele_Multi_QSL::Ligne(int rang) const {
    if (!lignes_ || rang < 0 || size_t(rang) >= rangs_.size())
        return {};
    return Ligne_Offerte(*lignes_, rangs_[size_t(rang)]);
}

QList<QByteArray> Modele_Multi_QSL::Cochees() const {
    QList<QByteArray> r;
    for (size_t i = 0; i < coches_.size(); ++i)
        if (coches_[i])
            r.append(Ligne(int(i)));
    return r;
}

QVariant Modele_Multi_QSL::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return De_1252(Ligne(index.row()));
    if (role == Qt::CheckStateRole)
        return coches_[size_t(index.row())] ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool Modele_Multi_QSL::setData(const QModelIndex& index, const QVariant& valeur, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= rowCount())
        return false;
    // Only Qt::Checked sets the tick; a partial state counts as unticked.
    coches_[size_t(index.row())] = valeur.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags Modele_Multi_QSL::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}
