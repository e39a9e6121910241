#include "saisie_spot_main.h"

#include "log/bandes_modes.h"
#include "log/parametres.h"
#include "rig/liaison_rig.h"

#include <QAbstractItemModel>
#include <QWidget>

using Champ = Chaine_Saisie::Champ;

Saisie_Spot_Main::Saisie_Spot_Main(Contexte& ctx, Chaine_Saisie& saisie, QWidget& fenetre,
                                   QAbstractItemModel& liste, Liaison_Rig* rig)
    : Lien_Saisie(&fenetre), ctx_(ctx), saisie_(saisie), fenetre_(fenetre), rig_(rig) {
    connect(&liste, &QAbstractItemModel::modelReset, this, &Lien_Saisie::Log_Modifie);
}

Saisie_Spot_Main::Textes Saisie_Spot_Main::Lit_Champs() const {
    Textes t;
    for (int c = int(Champ::Ind_A); c <= int(Champ::QSL_A); ++c)
        t[c] = saisie_.Texte(Champ(c)).trimmed();
    // The band and mode follow the radio or the last contact: never typing to keep.
    t[int(Champ::Mode_A)].clear();
    t[int(Champ::Bande_A)].clear();
    return t;
}

bool Saisie_Spot_Main::Saisie_En_Cours() const {
    if (saisie_.Edition_En_Cours())
        return true;
    if (saisie_.QSO_Selectionne())
        return false; // a logged contact shown, nothing typed
    const Textes t = Lit_Champs();
    if (t == laisse_par_spot_)
        return false;
    // Anything but what a clear or a commit leaves was typed.
    for (int c = int(Champ::Ind_A); c <= int(Champ::QSL_A); ++c) {
        const QString& v = t[c];
        const bool rapport = Champ(c) == Champ::RST_A || Champ(c) == Champ::RSTE_A;
        if (rapport ? v != QStringLiteral("59") : !v.isEmpty())
            return true;
    }
    return false;
}

void Saisie_Spot_Main::Saisit_Contact(const Contact_Spot& c) {
    fenetre_.raise();
    fenetre_.activateWindow();
    saisie_.Efface();
    Remplit(c);
    laisse_par_spot_ = Lit_Champs();
}

void Saisie_Spot_Main::Remplit(const Contact_Spot& c) {
    // The band is shown even where the chain stops before its box.
    saisie_.Choisit(Champ::Bande_A, Liste_Bandes().indexOf(c.bande));
    if (!saisie_.Ecrit(Champ::Ind_A, c.indicatif))
        return;
    // Before a station is set the chain has already said why, once.
    if (ctx_.Indicatif_Station == Indicatif_Par_Defaut)
        return;
    if (!saisie_.Entree(Champ::Ind_A) || !saisie_.Entree(Champ::Prenom_A) || c.reference.isEmpty())
        return;
    // A town hall already worked stops here, its date told as when typed.
    if (!saisie_.Ecrit(Champ::Ref_A, c.reference) || !saisie_.Entree(Champ::Ref_A))
        return;
    if (saisie_.Choisit(Champ::Mode_A, Liste_Modes().indexOf(c.mode)) &&
        saisie_.Entree(Champ::Mode_A))
        saisie_.Entree(Champ::Bande_A);
}

bool Saisie_Spot_Main::Accorde(const Contact_Spot& c) {
    return rig_ && c.frequence_khz > 0 && rig_->Accorde(c.frequence_khz * 1000, c.mode);
}
