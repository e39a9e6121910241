#pragma once
#include "fenetres.h"

#include <QString>

class Reglages;
class Horloge;
class Messages;
class Fichiers_Texte;
class Imprimante;
class Navigateur;
class Liste_Principale;
class Journal;

// What every window is handed at construction: the folder of the user's
// files (Dossier_Programme), the current station and the platform services.
struct Contexte {
    QString Dossier_Programme;
    QString Indicatif_Station = QStringLiteral("FXXXX");
    Reglages& reglages;
    Horloge& horloge;
    Messages& messages;
    Fichiers_Texte& fichiers;
    Imprimante& imprimante;
    Navigateur& navigateur;
    Registre_Fenetres fenetres;
    Liste_Principale* liste = nullptr;
    QWidget* fenetre_principale = nullptr;
    // Where the pictures, pages and shipped list were installed; empty when
    // they lie in Dossier_Programme.
    QString Dossier_Fichiers_Programme = {};
    // The current station's log, owned by the main window.
    Journal* journal = nullptr;

    QString Chemin(const QString& nom_fichier) const {
        return Dossier_Programme + QLatin1Char('/') + nom_fichier;
    }
    const QString& Dossier_Installe() const {
        return Dossier_Fichiers_Programme.isEmpty() ? Dossier_Programme
                                                    : Dossier_Fichiers_Programme;
    }
    QString Chemin_Fichier_Programme(const QString& nom_fichier) const {
        return Dossier_Installe() + QLatin1Char('/') + nom_fichier;
    }
    QString Chemin_Log() const { return Chemin(Indicatif_Station + QStringLiteral("_VKR.log")); }
};
