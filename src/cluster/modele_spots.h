#pragma once
#include "spots_marques.h"

#include <deque>
#include <QAbstractTableModel>
#include <QHash>
#include <QSortFilterProxyModel>
#include <vector>

// The spots received, one row for a station spotted again on the same band
// (its last spot, how many spotted it, the first and last times), at most
// `Capacite` rows: those spotted longest ago go first. A row ages from the
// arrival of its last spot in the program, not from the time the node
// printed: greyed after a while, gone after twice that.
class Modele_Spots final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Colonne {
        Col_Heure,
        Col_Premier,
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
        Col_Spotteurs,
        Nombre_Colonnes
    };
    static constexpr int Capacite = 2000;
    static const QColor Fond_Necessaire;
    static const QColor Fond_Probable;
    static const QColor Texte_Vieux;

    // The indexes stay the caller's; they name the town halls and date the contacts.
    Modele_Spots(const Index_Mairies& mairies, const Index_Log& log, QObject* parent = nullptr)
        : QAbstractTableModel(parent), mairies_(mairies), log_(log) {}

    // Returns those that are needed town halls not already shown as needed
    // for the same callsign: they deserve the signal.
    std::vector<Spot_Marque> Ajoute(std::vector<Spot_Marque> spots, const QDateTime& arrivee);
    // Greys the rows whose last spot arrived `age_s` seconds or more before
    // `maintenant`, removes those of twice that.
    void Vieillit(const QDateTime& maintenant, qint64 age_s);
    // After a change of the log index, or of the list index or the award's word.
    void Remarque();
    void Reconnait_Tout(QStringView mot_diplome);

    const Spot_Marque& Spot_Ligne(int ligne) const { return spots_[size_t(ligne)].s; }
    quint64 Arrivee(int ligne) const { return spots_[size_t(ligne)].ordre; }
    const QStringList& Spotteurs(int ligne) const { return spots_[size_t(ligne)].spotteurs; }
    QDateTime Premier(int ligne) const { return spots_[size_t(ligne)].premier; }
    bool Vieux(int ligne) const { return spots_[size_t(ligne)].vieux; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    struct Entree {
        Spot_Marque s;         // the last spot
        QDateTime premier;     // when the first was made
        QStringList spotteurs; // each one once, in order
        QDateTime arrivee;     // of the last spot in the program
        quint64 ordre;         // of that arrival
        bool vieux = false;
    };
    void Fusionne(Entree& e, Spot_Marque s, const QDateTime& arrivee);
    void Retire(const std::vector<bool>& retirees);
    void Indexe();

    const Index_Mairies& mairies_;
    const Index_Log& log_;
    std::deque<Entree> spots_;
    QHash<QString, int> lignes_; // by callsign and band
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
