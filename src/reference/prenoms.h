#pragma once
#include "platform/fichiers_texte.h"

#include <QByteArray>
#include <QString>

inline const QString Nom_Liste_Prenoms = QStringLiteral("Liste_Prenom.txt");

struct Prenom_Trouve {
    bool trouve = false;
    QByteArray prenom; // upper case; the last matching line decides
};
// A missing list reads as empty.
Prenom_Trouve Cherche_Prenom(const Fichiers_Texte& f, const QString& dossier,
                             const QByteArray& indicatif);

// The callsign padded to 13, three spaces, the first name in upper case.
QByteArray Ligne_Prenom(const QByteArray& indicatif, const QByteArray& prenom_majuscules);

// Replaces every line of the callsign (first 12 bytes equal) and appends the
// line when none was replaced, in one rewrite through "Temporaire.txt".
Resultat Memorise_Prenom(Fichiers_Texte& f, const QString& dossier, const QByteArray& ligne);
