#include "modele_liste_qso.h"

#include "log/fiche_qso.h"
#include "platform/fichiers_texte.h"
#include "platform/texte_1252.h"

void Modele_Liste_QSO::Charge(QByteArray contenu) {
    beginResetModel();
    contenu_ = std::move(contenu);
    blanche_ = false;
    lignes_.clear();
    lignes_.reserve(size_t(contenu_.size() / 144 + 1));
    const char* const debut = contenu_.constData();
    Parcourt_Lignes(contenu_, [&](QByteArrayView l) {
        lignes_.emplace_back(l.data() - debut, l.size());
        return true;
    });
    endResetModel();
}

void Modele_Liste_QSO::Ligne_Blanche() {
    beginResetModel();
    contenu_.clear();
    lignes_.clear();
    blanche_ = true;
    endResetModel();
}

int Modele_Liste_QSO::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return blanche_ ? 1 : int(lignes_.size());
}

QByteArray Modele_Liste_QSO::Affichage(int ligne) const {
    if (blanche_)
        return ligne == 0 ? QByteArray("  ") : QByteArray();
    if (ligne < 0 || size_t(ligne) >= lignes_.size())
        return {};
    const auto [debut, longueur] = lignes_[size_t(ligne)];
    return Formate_Ligne_Affichage(QByteArray::fromRawData(contenu_.constData() + debut, longueur),
                                   ligne + 1);
}

QVariant Modele_Liste_QSO::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return De_1252(Affichage(index.row()));
}
