#include "modele_spots.h"

#include "reference/provinces.h"

#include <QColor>
#include <QFont>
#include <QSet>

const QColor Modele_Spots::Fond_Necessaire{255, 214, 140};

std::vector<int> Modele_Spots::Ajoute(std::vector<Spot_Marque> spots) {
    if (spots.empty())
        return {};
    if (spots.size() > size_t(Capacite))
        spots.erase(spots.begin(), spots.end() - Capacite);
    QSet<QString> deja;
    for (const Entree& e : spots_)
        if (e.s.marque == Marque::Necessaire)
            deja.insert(e.s.spot.indicatif + QLatin1Char(' ') + QString::number(e.s.numero));
    std::vector<size_t> nouveaux;
    for (size_t i = 0; i < spots.size(); ++i) {
        const Spot_Marque& s = spots[i];
        if (s.marque != Marque::Necessaire)
            continue;
        const QString cle = s.spot.indicatif + QLatin1Char(' ') + QString::number(s.numero);
        if (!deja.contains(cle)) {
            deja.insert(cle);
            nouveaux.push_back(i);
        }
    }
    const size_t en_trop = spots_.size() + spots.size() > size_t(Capacite)
                               ? spots_.size() + spots.size() - size_t(Capacite)
                               : 0;
    if (en_trop > 0) {
        beginRemoveRows({}, 0, int(en_trop) - 1);
        spots_.erase(spots_.begin(), spots_.begin() + qsizetype(en_trop));
        endRemoveRows();
    }
    const int debut = int(spots_.size());
    beginInsertRows({}, debut, debut + int(spots.size()) - 1);
    for (Spot_Marque& s : spots)
        spots_.push_back({std::move(s), suivant_++});
    endInsertRows();
    std::vector<int> lignes;
    lignes.reserve(nouveaux.size());
    for (const size_t i : nouveaux)
        lignes.push_back(debut + int(i));
    return lignes;
}

void Modele_Spots::Remarque() {
    for (Entree& e : spots_)
        Marque_Selon_Log(e.s, log_);
    if (!spots_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, Nombre_Colonnes - 1));
}

void Modele_Spots::Reconnait_Tout(QStringView mot_diplome) {
    for (Entree& e : spots_)
        Reconnait(e.s, mot_diplome, mairies_);
    Remarque();
}

int Modele_Spots::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(spots_.size());
}

int Modele_Spots::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Nombre_Colonnes;
}

QVariant Modele_Spots::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Col_Heure:
        return QStringLiteral("Heure UTC");
    case Col_Frequence:
        return QString::fromUtf8("Fréquence");
    case Col_Bande:
        return QStringLiteral("Bande");
    case Col_Mode:
        return QStringLiteral("Mode");
    case Col_Indicatif:
        return QStringLiteral("Indicatif");
    case Col_Reference:
        return QString::fromUtf8("Référence");
    case Col_Mairie:
        return QStringLiteral("Mairie");
    case Col_Province:
        return QStringLiteral("Province");
    case Col_Etat:
        return QString::fromUtf8("État");
    case Col_Commentaire:
        return QStringLiteral("Commentaire");
    case Col_Spotteur:
        return QStringLiteral("Spotteur");
    }
    return {};
}

QVariant Modele_Spots::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Spot_Marque& s = spots_[size_t(index.row())].s;
    const bool necessaire = s.marque == Marque::Necessaire;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Col_Heure:
            return s.moment.toString(QStringLiteral("HH:mm"));
        case Col_Frequence:
            return QString::number(s.spot.frequence_khz, 'f', 1);
        case Col_Bande:
            return s.bande;
        case Col_Mode:
            return s.mode;
        case Col_Indicatif:
            return s.spot.indicatif;
        case Col_Reference:
            return s.numero < 0 ? QString() : QString::fromLatin1(Texte_Reference(s.numero));
        case Col_Mairie:
            return mairies_.Nom(s.numero);
        case Col_Province:
            return mairies_.Province(s.numero);
        case Col_Etat:
            return Texte_Marque(s, log_);
        case Col_Commentaire:
            return s.spot.commentaire;
        case Col_Spotteur:
            return s.spot.spotteur;
        }
        return {};
    case Qt::ToolTipRole:
        if (index.column() == Col_Province)
            if (const Fiche_Mairie* f = mairies_.Fiche(s.numero))
                if (const Province* p = Cherche_Province(f->province); p && p->nom_liste)
                    return QString::fromUtf8(p->nom_liste);
        if (index.column() == Col_Commentaire)
            return s.spot.commentaire;
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == Col_Frequence)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    // A needed town hall stands out in any theme: its own background with
    // dark text on it, and bold.
    case Qt::BackgroundRole:
        return necessaire ? QVariant(Fond_Necessaire) : QVariant();
    case Qt::ForegroundRole:
        return necessaire ? QVariant(QColor(Qt::black)) : QVariant();
    case Qt::FontRole:
        if (necessaire) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    return {};
}

Filtre_Spots::Filtre_Spots(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(true);
}

const Modele_Spots* Filtre_Spots::Source() const {
    return static_cast<const Modele_Spots*>(sourceModel());
}

void Filtre_Spots::Regle(bool necessaires_seuls, const QString& bande, const QString& mode) {
    necessaires_seuls_ = necessaires_seuls;
    bande_ = bande;
    mode_ = mode;
    invalidateRowsFilter();
}

bool Filtre_Spots::filterAcceptsRow(int ligne, const QModelIndex&) const {
    const Spot_Marque& s = Source()->Spot_Ligne(ligne);
    if (necessaires_seuls_ && s.marque != Marque::Necessaire)
        return false;
    if (!bande_.isEmpty() && s.bande != bande_)
        return false;
    return mode_.isEmpty() || s.mode == mode_;
}

bool Filtre_Spots::lessThan(const QModelIndex& a, const QModelIndex& b) const {
    const Spot_Marque& x = Source()->Spot_Ligne(a.row());
    const Spot_Marque& y = Source()->Spot_Ligne(b.row());
    if (x.moment != y.moment)
        return x.moment < y.moment;
    return Source()->Arrivee(a.row()) < Source()->Arrivee(b.row());
}
