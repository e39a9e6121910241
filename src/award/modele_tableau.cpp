/*
 * Serves a table of strings to Qt views, replaced as a whole by Charge; a cell missing from a
 * short row reads as empty text.
 */
#include "modele_tableau.h"

// The reset pair must enclose both assignments, so that views drop their old indexes and read the
// new sizes.
void Modele_Tableau::Charge(QStringList titres, QList<QStringList> rangees) {
    beginResetModel();
    titres_ = std::move(titres);
    rangees_ = std::move(rangees);
    endResetModel();
}

// Cells have no children, so a valid parent gives 0.
int Modele_Tableau::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rangees_.size());
}

int Modele_Tableau::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(titres_.size());
}

QVariant Modele_Tableau::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rangees_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return rangees_[index.row()].value(index.column());
    return {};
}

QVariant Modele_Tableau::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    return titres_.value(section);
}
