/*
 * Keeps the log's bytes with sorted views into them, and builds a display line from its view at
 * each request. Loading and emptying both run inside a model reset, so attached views drop their
 * old rows.
 */
#include "modele_aff_contacte.h"

#include "platform/texte_1252.h"

void Modele_Aff_Contacte::Charge(QByteArray log, Choix_Contacte choix) {
    beginResetModel();
    log_ = std::move(log);
    // Sorted from the member, not the moved-from parameter: the views must point into bytes that
    // live as long as they do.
    lignes_ = Tri_Contacte(log_, choix);
    endResetModel();
}

void Modele_Aff_Contacte::Vide() {
    beginResetModel();
    lignes_.clear();
    log_.clear();
    endResetModel();
}

int Modele_Aff_Contacte::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(lignes_.size());
}

QByteArray Modele_Aff_Contacte::Ligne(int rang) const {
    if (rang < 0 || size_t(rang) >= lignes_.size())
        return {};
    return Ligne_Contacte(lignes_[size_t(rang)]);
}

QList<QByteArray> Modele_Aff_Contacte::Lignes() const {
    QList<QByteArray> r;
    r.reserve(qsizetype(lignes_.size()));
    for (QByteArrayView l : lignes_)
        r.append(Ligne_Contacte(l));
    return r;
}

QVariant Modele_Aff_Contacte::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return De_1252(Ligne(index.row()));
}
