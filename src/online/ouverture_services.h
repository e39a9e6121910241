#pragma once
#include "platform/contexte.h"

#include <QObject>

class Annuaire;
class Coffre;
class QMenu;

// The online services of the program: the password store and the callbook
// look-up, one of each, shared by whatever needs them.
class Services_En_Ligne final : public QObject {
    Q_OBJECT
public:
    Services_En_Ligne(Contexte& ctx, QObject* parent);
    Coffre& Coffre_Mots_De_Passe() { return *coffre_; }
    Annuaire& Annuaire_Indicatifs() { return *annuaire_; }

private:
    Coffre* coffre_;
    Annuaire* annuaire_;
};

// Puts "Services en ligne…" at the end of `menu`; the services live as long as `parent`.
Services_En_Ligne* Branche_Services(Contexte& ctx, QMenu& menu, QObject* parent);
void Ouvre_Services(Contexte& ctx, Services_En_Ligne& services);
