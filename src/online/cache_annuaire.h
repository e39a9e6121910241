#pragma once
#include "reponses_annuaire.h"

#include <optional>
#include <QDate>
#include <QHash>
#include <QString>

class Fichiers_Texte;
struct Resultat;

inline const QString Nom_Cache_Annuaire = QStringLiteral("Annuaire_Cache.txt");
inline const QString Temporaire_Cache_Annuaire = QStringLiteral("Temporaire_Annuaire.txt");
inline constexpr int Duree_Cache_Jours = 30;

// The callbooks' answers kept in the data folder for 30 days, so that a
// callsign worked again is known at once and without a network. One line a
// callsign, in UTF-8 (the callbooks' names come from every country):
// callsign, date of the answer, service, then the record's fields, by tabs.
class Cache_Annuaire {
public:
    struct Entree {
        QDate date;
        QString service;
        Fiche_Annuaire fiche;
    };

    Cache_Annuaire(Fichiers_Texte& fichiers, QString dossier);
    // The answer kept for `indicatif`, when younger than 30 days on `aujourd_hui`.
    std::optional<Entree> Cherche(const QString& indicatif, const QDate& aujourd_hui);
    // Keeps the answer and rewrites the file, the expired entries dropped.
    Resultat Garde(const QString& indicatif, const Entree& e, const QDate& aujourd_hui);

private:
    void Charge();
    Fichiers_Texte& fichiers_;
    QString dossier_;
    bool charge_ = false;
    QHash<QString, Entree> entrees_;
};
