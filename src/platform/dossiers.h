#pragma once
#include "fichiers_texte.h"

#include <QString>

// The two folders of a run: where the user's files live (logs, lists,
// exports: Dossier_Programme) and where the program's own files were
// installed (pictures, pages, the shipped town-hall list).
struct Dossiers {
    QString donnees;
    QString programme;
};

// Left beside the executable by the folder install of scripts/run: that
// folder then holds the user's files as well as the program.
inline constexpr const char* Marque_Dossier_Programme = ".qel_vkr_dossier";

// Folder of the user's files in a packaged install, under the user's data folder.
inline constexpr const char* Nom_Dossier_Utilisateur = "QEL_VKR";

// Decided once at start, in this order: the folder named by QEL_VKR_DOSSIER
// when set; the executable's folder when it carries the mark of the folder
// install; else the user's data folder (`donnees_utilisateur`, such as
// ~/.local/share) followed by QEL_VKR. The program's files are beside the
// executable in a folder install, else at `partage_relatif` from it
// (../share/qel-vkr for /usr/bin).
Dossiers Choisit_Dossiers(const QString& variable_dossier, const QString& dossier_executable,
                          const QString& donnees_utilisateur, const QString& partage_relatif);

// Creates the data folder when missing and gives it the shipped town-hall
// list and an empty first-name list when they are absent; never replaces a
// file that is there. Fails, with a French sentence, only when the folder
// cannot be made.
Resultat Prepare_Dossier_Donnees(const Dossiers& dossiers);
