/*
 * Keeps received spots as table rows, merging a spot into the row that already has its callsign
 * and band. Ajoute updates the rows found through lignes_, gathers the new ones apart, makes room,
 * then appends them. Row numbers stored in lignes_ go stale when rows leave, so removals pass
 * through Retire, which rebuilds the map. Marks follow the log index and are taken again by
 * Remarque when it changes. The filter reads the stored spots directly, not the displayed text,
 * and orders them by spot time, then by arrival.
 */
#include "modele_spots.h"

#include "reference/provinces.h"

#include <QColor>
#include <QFont>
#include <QSet>

#include <algorithm>

const QColor Modele_Spots::Fond_Necessaire{255, 214, 140};
const QColor Modele_Spots::Fond_Probable{255, 238, 204};
const QColor Modele_Spots::Texte_Vieux{128, 128, 128};

namespace {
// A station is one row per band; outside the bands, per MHz.
QString Cle(const Spot_Marque& s) {
    // With no band, 13500 kHz and 13900 kHz both give 13 and share a row, since the division's
    // result is cut to whole MHz.
    return s.spot.indicatif + QLatin1Char(' ') +
           (s.bande.isEmpty() ? QString::number(qint64(s.spot.frequence_khz / 1000)) : s.bande);
}

// The band is left out on purpose of the key: a station at the same town hall heard on a second
// band gets a new row but no second signal.
QString Cle_Alerte(const Spot_Marque& s) {
    return s.spot.indicatif + QLatin1Char(' ') + QString::number(s.numero);
}
} // namespace

// The spotter is noted before the age test, so a late listing still adds its spotter to the count.
void Modele_Spots::Fusionne(Entree& e, Spot_Marque s, const QDateTime& arrivee) {
    if (!e.spotteurs.contains(s.spot.spotteur))
        e.spotteurs.append(s.spot.spotteur);
    // An older spot sent again (a sh/dx listing) is no news of the station.
    if (s.moment < e.s.moment) {
        // Arrival time and order stay as they were: an old spot neither makes the row young again
        // nor protects it when room is needed. A spot of the very same time is not older and
        // replaces the last one.
        e.premier = std::min(e.premier, s.moment);
        return;
    }
    // "tnx qso" after "VKR 0042": the town hall is still the one named before.
    if (s.numero < 0 && s.inconnue < 0) {
        // These four go together: a number kept without its certainty and mark would show a state
        // that belongs to another spot.
        s.numero = e.s.numero;
        s.certitude = e.s.certitude;
        s.inconnue = e.s.inconnue;
        s.marque = e.s.marque;
    }
    // Must follow the copies above, which read the previous spot. The new one has the same key as
    // the row, so lignes_ needs no update.
    e.s = std::move(s);
    e.arrivee = arrivee;
    // The counter gives each arrival a different number; Ajoute relies on that to remove an exact
    // count of rows.
    e.ordre = suivant_++;
    e.vieux = false;
}

void Modele_Spots::Indexe() {
    lignes_.clear();
    lignes_.reserve(qsizetype(spots_.size()));
    for (size_t i = 0; i < spots_.size(); ++i)
        lignes_.insert(Cle(spots_[i].s), int(i));
}

// Expects one flag per row. With rows 1, 2 and 4 flagged, row 4 goes first, then 1 and 2 as one
// run.
void Modele_Spots::Retire(const std::vector<bool>& retirees) {
    // From the end, one run of rows at a time: the rows before keep their numbers.
    bool change = false;
    for (int f = int(spots_.size()) - 1; f >= 0;) {
        if (!retirees[size_t(f)]) {
            --f;
            continue;
        }
        int d = f;
        while (d > 0 && retirees[size_t(d - 1)])
            --d;
        // Qt takes the last row included, erase the place after it, hence f here and f + 1 below.
        beginRemoveRows({}, d, f);
        spots_.erase(spots_.begin() + d, spots_.begin() + f + 1);
        endRemoveRows();
        change = true;
        f = d - 1;
    }
    if (change)
        Indexe();
}

std::vector<Spot_Marque> Modele_Spots::Ajoute(std::vector<Spot_Marque> spots,
                                              const QDateTime& arrivee) {
    if (spots.empty())
        return {};
    // Keeps the latest of an oversized batch: of 2500 spots the first 500 are dropped. New rows
    // can then not exceed the capacity, so there are enough old rows to remove further down.
    if (spots.size() > size_t(Capacite))
        spots.erase(spots.begin(), spots.end() - Capacite);
    // Built from the rows still held, greyed ones included: once a row has gone, the same station
    // and town hall can signal again.
    QSet<QString> deja;
    for (const Entree& e : spots_)
        if (e.s.marque == Marque::Necessaire)
            deja.insert(Cle_Alerte(e.s));
    std::vector<Spot_Marque> alertes;
    std::vector<Entree> ajouts;
    QHash<QString, size_t> places_ajouts;
    int premiere_changee = int(spots_.size()), derniere_changee = -1;
    for (Spot_Marque& s : spots) {
        if (s.marque == Marque::Necessaire) {
            const QString cle = Cle_Alerte(s);
            if (!deja.contains(cle)) {
                // Noted at once, so a pair repeated within the batch signals a single time. The
                // copy below is taken before the spot is moved away.
                deja.insert(cle);
                alertes.push_back(s);
            }
        }
        const QString cle = Cle(s);
        if (const auto l = lignes_.constFind(cle); l != lignes_.cend()) {
            Fusionne(spots_[size_t(*l)], std::move(s), arrivee);
            premiere_changee = std::min(premiere_changee, *l);
            derniere_changee = std::max(derniere_changee, *l);
        } else if (const auto a = places_ajouts.constFind(cle); a != places_ajouts.cend()) {
            // The station is new but came earlier in this batch: it is not in lignes_ yet, so its
            // place in ajouts is used.
            Fusionne(ajouts[*a], std::move(s), arrivee);
        } else {
            places_ajouts.insert(cle, ajouts.size());
            Entree e;
            e.premier = s.moment;
            e.spotteurs = QStringList{s.spot.spotteur};
            e.s = std::move(s);
            e.arrivee = arrivee;
            e.ordre = suivant_++;
            ajouts.push_back(std::move(e));
        }
    }
    // One signal spans the first to the last row touched, untouched ones between included. It goes
    // out before Retire, which would shift these numbers.
    if (derniere_changee >= 0)
        emit dataChanged(index(premiere_changee, 0), index(derniere_changee, Nombre_Colonnes - 1));
    const size_t total = spots_.size() + ajouts.size();
    if (total > size_t(Capacite)) {
        // The rows spotted longest ago make room; the new ones are the latest.
        std::vector<quint64> ordres;
        ordres.reserve(spots_.size());
        for (const Entree& e : spots_)
            ordres.push_back(e.ordre);
        const size_t en_trop = total - size_t(Capacite);
        // With 1990 rows and 30 new ones, 20 must go: position 19 receives the 20th smallest
        // order, and the rows up to it are removed. Rows merged above have fresh orders and so
        // count among the latest.
        std::nth_element(ordres.begin(), ordres.begin() + qsizetype(en_trop - 1), ordres.end());
        const quint64 seuil = ordres[en_trop - 1];
        std::vector<bool> retirees(spots_.size());
        for (size_t i = 0; i < spots_.size(); ++i)
            retirees[i] = spots_[i].ordre <= seuil;
        Retire(retirees);
    }
    const int debut = int(spots_.size());
    beginInsertRows({}, debut, debut + int(ajouts.size()) - 1);
    for (Entree& e : ajouts) {
        // Taken before the push, the size is the number of the row about to be added.
        lignes_.insert(Cle(e.s), int(spots_.size()));
        spots_.push_back(std::move(e));
    }
    endInsertRows();
    return alertes;
}

// With an age of 600 s, a row is greyed at 600 s and removed at 1200 s. Zero or less turns ageing
// off.
void Modele_Spots::Vieillit(const QDateTime& maintenant, qint64 age_s) {
    if (age_s <= 0)
        return;
    std::vector<bool> retirees(spots_.size());
    bool a_retirer = false;
    for (size_t i = 0; i < spots_.size(); ++i) {
        Entree& e = spots_[i];
        const qint64 age = e.arrivee.secsTo(maintenant);
        if (age >= 2 * age_s) {
            // Only flagged here: removing during the loop would shift the rows still to be
            // visited.
            retirees[i] = a_retirer = true;
        } else if (const bool vieux = age >= age_s; vieux != e.vieux) {
            // Reached on a change alone, so unchanged rows cause no repaint. A longer age limit
            // can also bring a greyed row back to normal.
            e.vieux = vieux;
            emit dataChanged(index(int(i), 0), index(int(i), Nombre_Colonnes - 1));
        }
    }
    if (a_retirer)
        Retire(retirees);
}

void Modele_Spots::Remarque() {
    for (Entree& e : spots_)
        Marque_Selon_Log(e.s, log_);
    // An empty table has no last row to name, hence the test.
    if (!spots_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, Nombre_Colonnes - 1));
}

// The references are read again before the marks, which depend on them; Remarque then announces
// both changes with one signal.
void Modele_Spots::Reconnait_Tout(QStringView mot_diplome) {
    for (Entree& e : spots_)
        Reconnait(e.s, mot_diplome, mairies_);
    Remarque();
}

// Rows have no children: a valid parent must give zero, or a view could take the table for a tree.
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
    case Col_Premier:
        return QStringLiteral("Depuis");
    case Col_Spotteurs:
        return QStringLiteral("Spotteurs");
    }
    return {};
}

QVariant Modele_Spots::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Entree& e = spots_[size_t(index.row())];
    const Spot_Marque& s = e.s;
    // Age wins over the mark: a greyed row loses background and bold, while its state text still
    // comes from the mark.
    const bool necessaire = s.marque == Marque::Necessaire && !e.vieux;
    const bool probable = s.marque == Marque::Probable && !e.vieux;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Col_Heure:
            return s.moment.toString(QStringLiteral("HH:mm"));
        case Col_Premier:
            return e.premier.toString(QStringLiteral("HH:mm"));
        case Col_Frequence:
            return QString::number(s.spot.frequence_khz, 'f', 1);
        case Col_Bande:
            return s.bande;
        case Col_Mode:
            return s.mode;
        case Col_Indicatif:
            return s.spot.indicatif;
        case Col_Reference:
            // A number named by the spot but absent from the list is shown too, before the
            // recognised one is considered.
            if (s.inconnue >= 0)
                return QString::fromLatin1(Texte_Reference(s.inconnue));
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
        case Col_Spotteurs:
            return QString::number(e.spotteurs.size());
        }
        return {};
    case Qt::ToolTipRole:
        // When no province name is found, none of the tests below matches this column and the
        // tooltip stays empty.
        if (index.column() == Col_Province)
            if (const Fiche_Mairie* f = mairies_.Fiche(s.numero))
                if (const Province* p = Cherche_Province(f->province); p && p->nom_liste)
                    return QString::fromUtf8(p->nom_liste);
        if (index.column() == Col_Commentaire)
            return s.spot.commentaire;
        if (index.column() == Col_Spotteurs || index.column() == Col_Spotteur)
            return e.spotteurs.join(QStringLiteral(", "));
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == Col_Frequence || index.column() == Col_Spotteurs)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    // A needed town hall stands out in any theme: its own background with
    // dark text on it, and bold; a guessed one only by a paler background.
    case Qt::BackgroundRole:
        if (necessaire)
            return Fond_Necessaire;
        return probable ? QVariant(Fond_Probable) : QVariant();
    case Qt::ForegroundRole:
        if (e.vieux)
            return Texte_Vieux;
        return necessaire || probable ? QVariant(QColor(Qt::black)) : QVariant();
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
    // Makes the proxy sort and filter again on the model's dataChanged, so merged or newly marked
    // spots move or disappear unasked.
    setDynamicSortFilter(true);
}

const Modele_Spots* Filtre_Spots::Source() const {
    // The cast is unchecked: the source set on this filter must be a Modele_Spots.
    return static_cast<const Modele_Spots*>(sourceModel());
}

void Filtre_Spots::Regle(bool necessaires_seuls, const QString& bande, const QString& mode) {
    necessaires_seuls_ = necessaires_seuls;
    bande_ = bande;
    mode_ = mode;
    // The criteria must be stored first, as the rows are tested against them again from here.
    invalidateRowsFilter();
}

bool Filtre_Spots::filterAcceptsRow(int ligne, const QModelIndex&) const {
    const Spot_Marque& s = Source()->Spot_Ligne(ligne);
    // Guessed town halls pass as needed ones do, and greying plays no part.
    if (necessaires_seuls_ && s.marque != Marque::Necessaire && s.marque != Marque::Probable)
        return false;
    if (!bande_.isEmpty() && s.bande != bande_)
        return false;
    return mode_.isEmpty() || s.mode == mode_;
}

// Ignores the column sorted on. Older is less, so newest first takes a descending sort; spots of
// equal time fall back on their unique arrival order.
bool Filtre_Spots::lessThan(const QModelIndex& a, const QModelIndex& b) const {
    const Spot_Marque& x = Source()->Spot_Ligne(a.row());
    const Spot_Marque& y = Source()->Spot_Ligne(b.row());
    if (x.moment != y.moment)
        return x.moment < y.moment;
    return Source()->Arrivee(a.row()) < Source()->Arrivee(b.row());
}
