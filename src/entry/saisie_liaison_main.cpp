#include "saisie_liaison_main.h"

#include "choix_mairie.h"
#include "cluster/lien_saisie.h"
#include "log/bandes_modes.h"
#include "platform/texte_1252.h"

#include <QWidget>

using Champ = Chaine_Saisie::Champ;

Saisie_Liaison_Main::Saisie_Liaison_Main(Contexte& ctx, Chaine_Saisie& saisie, QWidget& fenetre,
                                         Lien_Saisie& spot)
    : Saisie_Liaison(&fenetre), ctx_(ctx), saisie_(saisie), fenetre_(fenetre), spot_(&spot) {}

bool Saisie_Liaison_Main::Saisie_En_Cours() const {
    return !spot_ || spot_->Saisie_En_Cours();
}

bool Saisie_Liaison_Main::Saisit_Fiche(const Fiche_QSO& f, bool au_premier_plan) {
    // The user's Enter goes to "Valider le QSO", whichever window he was in.
    if (au_premier_plan) {
        fenetre_.raise();
        fenetre_.activateWindow();
    }
    saisie_.Efface();
    saisie_.Passe_En_Insertion();
    // Field after field as typed; the chain stops where it refuses, and
    // has told the user why.
    const auto tape = [this](Champ c, const QByteArray& valeur) {
        return saisie_.Ecrit(c, De_1252(valeur)) && saisie_.Entree(c);
    };
    // What the town hall's line filled in stays.
    const auto complete = [this](Champ c, const QByteArray& valeur) {
        if (saisie_.Texte(c).trimmed().isEmpty() && !valeur.isEmpty() &&
            !saisie_.Ecrit(c, De_1252(valeur)))
            return false;
        return saisie_.Entree(c);
    };
    const auto choisit = [this](Champ c, const QStringList& liste, const QByteArray& valeur) {
        const int p = liste.indexOf(De_1252(valeur));
        const bool ok = p >= 0 ? saisie_.Choisit(c, p) : saisie_.Ecrit(c, De_1252(valeur));
        return ok && saisie_.Entree(c);
    };
    const bool attend = tape(Champ::Ind_A, f.Indicatif_QSO) &&
                        complete(Champ::Prenom_A, f.Prenom) && tape(Champ::Ref_A, f.Ref_Mairie) &&
                        complete(Champ::Distr_A, f.Province) && complete(Champ::Loc_A, f.Region) &&
                        tape(Champ::Date_A, f.Date_QSO) && tape(Champ::Heure_A, f.Heure_QSO) &&
                        choisit(Champ::Mode_A, Liste_Modes(), f.Mode_QSO) &&
                        choisit(Champ::Bande_A, Liste_Bandes(), f.Bande_QSO) &&
                        tape(Champ::RST_A, f.RST_Recu) && tape(Champ::RSTE_A, f.RST_Envoye) &&
                        complete(Champ::Rem_A, f.Nom_Mairie) && saisie_.Entree(Champ::QSL_A);
    // Half a contact is worth nothing in the entry area: the caller keeps
    // the whole of it, and the area is free for the next one.
    if (!attend)
        saisie_.Efface();
    return attend;
}

bool Saisie_Liaison_Main::Valide_Sans_Question() {
    return saisie_.Valide(Chaine_Saisie::Question::Sautee);
}

void Saisie_Liaison_Main::Cherche_Mairie(QWidget& fenetre, const QString& texte,
                                         std::function<void(const QString&)> choisie) {
    Cherche_Mairie_Par_Nom(ctx_, fenetre, texte, std::move(choisie));
}
