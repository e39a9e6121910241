#pragma once
#include "spots_marques.h"

#include <deque>
#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

// The spots received, in order of arrival, at most `capacite` of them: the
// oldest go first.
class Modele_Spots final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Colonne {
        Col_Heure,
        Col_Frequence,
        Col_Bande,
        Col_Mode,
        Col_Indicatif,
        Col_Reference,
        Col_Mairie,
        Col_Province,
        Col_Etat,
        Col_Commentaire,
        Col_Spotteur,
        Nombre_Colonnes
    };
    static constexpr int Capacite = 2000;
    static const QColor Fond_Necessaire;

    // The indexes stay the caller's; they name the town halls and date the contacts.
    Modele_Spots(const Index_Mairies& mairies, const Index_Log& log, QObject* parent = nullptr)
        : QAbstractTableModel(parent), mairies_(mairies), log_(log) {}

    // Returns the rows of those that are needed town halls not already
    // shown as needed for the same callsign: they deserve the signal.
    std::vector<int> Ajoute(std::vector<Spot_Marque> spots);
    // After a change of the log index, or of the list index or the award's word.
    void Remarque();
    void Reconnait_Tout(QStringView mot_diplome);

    const Spot_Marque& Spot_Ligne(int ligne) const { return spots_[size_t(ligne)].s; }
    quint64 Arrivee(int ligne) const { return spots_[size_t(ligne)].arrivee; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    struct Entree {
        Spot_Marque s;
        quint64 arrivee;
    };
    const Index_Mairies& mairies_;
    const Index_Log& log_;
    std::deque<Entree> spots_;
    quint64 suivant_ = 0;
};

// Newest first; needed only, one band, one mode when asked.
class Filtre_Spots final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit Filtre_Spots(QObject* parent = nullptr);
    void Regle(bool necessaires_seuls, const QString& bande, const QString& mode);

protected:
    bool filterAcceptsRow(int ligne, const QModelIndex& parent) const override;
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override;

private:
    const Modele_Spots* Source() const;
    bool necessaires_seuls_ = false;
    QString bande_, mode_;
};
