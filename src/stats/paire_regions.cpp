#include "paire_regions.h"

#include "carte_region.h"
#include "comptes.h"
#include "fenetres_stats.h"
#include "regions_contacte.h"

#include <QHash>

namespace {
struct Paire {
    Regions_Contacte* liste = nullptr;
    Carte_Region* carte = nullptr;
};

// Keyed by the Contexte: tests run several worlds, each with its own pair.
QHash<const Contexte*, Paire>& Paires() {
    static QHash<const Contexte*, Paire> p;
    return p;
}

void Nettoie(const Contexte& ctx) {
    const auto it = Paires().find(&ctx);
    if (it != Paires().end() && !it->liste && !it->carte)
        Paires().erase(it);
}
} // namespace

namespace Paire_Regions {

void Inscrit(const Contexte& ctx, Regions_Contacte* liste) {
    Paires()[&ctx].liste = liste;
}
void Inscrit(const Contexte& ctx, Carte_Region* carte) {
    Paires()[&ctx].carte = carte;
}

void Retire(const Contexte& ctx, const Regions_Contacte* liste) {
    const auto it = Paires().find(&ctx);
    if (it != Paires().end() && it->liste == liste)
        it->liste = nullptr;
    Nettoie(ctx);
}

void Retire(const Contexte& ctx, const Carte_Region* carte) {
    const auto it = Paires().find(&ctx);
    if (it != Paires().end() && it->carte == carte)
        it->carte = nullptr;
    Nettoie(ctx);
}

Regions_Contacte* Liste(const Contexte& ctx) {
    return Paires().value(&ctx).liste;
}
Carte_Region* Carte(const Contexte& ctx) {
    return Paires().value(&ctx).carte;
}

Resultat Compte(Contexte& ctx, const QString& bande, const QString& mode) {
    // The missing window comes first, with its opening steps: the map's own
    // opening display runs before the tally asked for. Like every secondary
    // window it belongs to the main window, so the program's end ends it.
    if (!Liste(ctx))
        new Regions_Contacte(ctx, ctx.fenetre_principale);
    if (!Carte(ctx)) {
        auto* carte = new Carte_Region(ctx, ctx.fenetre_principale);
        // What its opening display could not read, the tally below tells.
        carte->Oublie_Avertissements();
    }
    const Log_Lu log = Lit_Log_Station(ctx);
    const Bilan_Regions b = Compte_Regions(*log.lignes, Filtre_De(bande), Filtre_De(mode));
    Carte(ctx)->Marque(b.marques);
    Liste(ctx)->Remplit(Lignes_Regions_Contactees(b.marques));
    return {b.nombre, log.avertissement};
}

} // namespace Paire_Regions
