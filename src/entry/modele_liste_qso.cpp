/*
 * Serves a shared, read-only set of log rows to Qt views. Each load swaps the whole lignes_
 * pointer between beginResetModel and endResetModel, so attached views drop their old indexes;
 * rowCount and data then read whichever set is current.
 */
#include "modele_liste_qso.h"

#include "log/fiche_qso.h"
#include "platform/texte_1252.h"

void Modele_Liste_QSO::Charge(QByteArray contenu, Empreinte_Fichier source) {
    beginResetModel();
    lignes_ = std::make_shared<const Lignes_Log>(std::move(contenu), source);
    endResetModel();
}

void Modele_Liste_QSO::Charge(std::shared_ptr<const Lignes_Log> lignes) {
    beginResetModel();
    lignes_ = std::move(lignes);
    endResetModel();
}

void Modele_Liste_QSO::Ligne_Blanche() {
    beginResetModel();
    lignes_ = std::make_shared<const Lignes_Log>(Lignes_Log::Blanche());
    endResetModel();
}

int Modele_Liste_QSO::rowCount(const QModelIndex& parent) const {
    // The list is flat: a row has no children, so a valid parent counts none.
    if (parent.isValid())
        return 0;
    return lignes_->Nombre();
}

QByteArray Modele_Liste_QSO::Affichage(int ligne) const {
    return Formate_Ligne_Affichage(*lignes_, ligne);
}

QVariant Modele_Liste_QSO::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return De_1252(Affichage(index.row()));
}
