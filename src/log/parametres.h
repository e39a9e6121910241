#pragma once
#include "platform/reglages.h"

#include <QString>

class Horloge;

inline const QString Revision_Programme = QStringLiteral(" 1.0.0");
// The first line, then what this version brings.
inline const QString Texte_Historique = QString::fromUtf8(
    "V1.0.0   le 01/01/2010 création\r\n"
    "\r\n"
    "Cette version :\r\n"
    "- un dossier des fichiers par utilisateur (paquet Debian), un seul QEL_VKR à la fois "
    "par dossier ;\r\n"
    "- sauvegardes automatiques datées, \"Restaurer une sauvegarde\", Ctrl+Z après une "
    "suppression ;\r\n"
    "- import ADIF avec aperçu, refus expliqués, contacts sans Mairie ignorés ;\r\n"
    "- liaison transceiver (Hamlib) et fenêtre Cluster ;\r\n"
    "- recherche d'une Mairie par son nom (F2), taille du texte, thème sombre ;\r\n"
    "- tout au clavier : Entrée, F2 et Suppr dans la liste, Échap ferme les fenêtres ;\r\n"
    "- bande et mode tapés ramenés à ceux de la liste, sinon refusés ;\r\n"
    "- indicatif portable (F4ABC/P) montré et exporté avec sa barre ;\r\n"
    "- fenêtres à la taille d'un écran 1366 x 768, lecteurs d'écran ;\r\n"
    "- fermeture propre à la fin de la session ;\r\n"
    "- mode d'emploi à jour (F1).\r\n");
inline const QString Indicatif_Par_Defaut = QStringLiteral("FXXXX");
// Shown at start-up, and on every key in the callsign box, until a station is set.
inline const QString Texte_Premiere_Installation =
    QStringLiteral("\r\n         Premiere installation, vous devez entrer votre Indicatif\r\n\r\n"
                   "Pour cela dans la barre des menus allez dans Station puis Nouvel Indicatif.");

// Settings sections and keys.
inline const QString Section_Setup = QStringLiteral("Setup ");
inline QString Section_Station(const QString& indicatif) {
    return Section_Setup + indicatif;
}
inline const QString Cle_Indicatif_Station = QStringLiteral("Indicatif Station");
inline const QString Cle_Chemin_Repertoire = QStringLiteral("Chemin Repertoire");
inline const QString Cle_Revision = QStringLiteral("Revision");
inline const QString Cle_Bande = QStringLiteral("bande Utilisee");
inline const QString Cle_Mode = QStringLiteral("Mode Utilise");
// "1" once the note on the shipped town-hall list has been shown.
inline const QString Cle_Note_Liste = QStringLiteral("Note liste des Mairies");

// A station callsign becomes part of a file name: 1 to 12 of A-Z, 0-9, "_".
bool Indicatif_Station_Valide(const QString& indicatif);

// The callsign as the operator writes it: the "_" that stands for "/" in
// file names and settings is "/" again ("F4HXR_P" is "F4HXR/P").
inline QString Indicatif_Lisible(const QString& indicatif_station) {
    QString s = indicatif_station;
    return s.replace(QLatin1Char('_'), QLatin1Char('/'));
}

// The stored station callsign, or "FXXXX" when none or not a valid one.
QString Lit_Indicatif_Station(const Reglages& r);

// A stored position in the band or mode list; `ok` false when the stored
// text is no whole number.
struct Position_Lue {
    int position = 0;
    bool ok = true;
};
Position_Lue Lit_Position(const Reglages& r, const QString& indicatif, const QString& cle);

// "JJ/MM/AA", "HH:MM:SS" (UTC and local), and today's local date "JJ/MM/AAAA".
QString Date_UTC(const Horloge& h);
QString Heure_UTC(const Horloge& h);
QString Heure_Locale(const Horloge& h);
QString Date_Du_Jour(const Horloge& h);
