/*
 * Relays a link's signals to the target: each frequency read is displayed, and frequency and mode
 * become list positions proposed for a new contact whose box the user has not set.
 */
#include "suiveur_rig.h"

#include "correspondance_rig.h"

void Suiveur_Rig::Suit(Liaison_Rig& liaison) {
    connect(&liaison, &Liaison_Rig::Frequence, this, &Suiveur_Rig::Frequence);
    connect(&liaison, &Liaison_Rig::Mode, this, &Suiveur_Rig::Mode);
    connect(&liaison, &Liaison_Rig::Presence_Changee, this, &Suiveur_Rig::Presence);
    connect(&liaison, &Liaison_Rig::Raison_Changee, this, &Suiveur_Rig::Raison);
    // The link signals presence and reason only when they change, so the current ones are copied
    // here, the reason first because Presence displays it.
    raison_ = liaison.Raison();
    Presence(liaison.Presence());
}

void Suiveur_Rig::Frequence(qint64 hz) {
    cible_.Montre_Radio(Texte_Frequence(hz), false, QString());
    if (!cible_.Nouveau_Contact() || cible_.Bande_Choisie_Par_Utilisateur())
        return;
    if (const int p = Position_Bande(hz); p >= 0)
        cible_.Propose_Bande(p);
}

void Suiveur_Rig::Mode(quint64 mode_hamlib) {
    if (!cible_.Nouveau_Contact() || cible_.Mode_Choisi_Par_Utilisateur())
        return;
    if (const int p = Position_Mode(mode_hamlib); p >= 0)
        cible_.Propose_Mode(p);
}

void Suiveur_Rig::Presence(Presence_Rig p) {
    presence_ = p;
    // A radio that answers shows its frequency at once, with the read.
    if (p == Presence_Rig::Eteinte)
        cible_.Montre_Radio(QString(), false, QString());
    else if (p == Presence_Rig::Absente)
        cible_.Montre_Radio(QStringLiteral("Transceiver absent"), true, raison_);
}

void Suiveur_Rig::Raison(const QString& raison) {
    raison_ = raison;
    // When the radio goes absent the reason arrives first and is only stored; Presence then shows
    // it. A later change of reason redraws the alert.
    if (presence_ == Presence_Rig::Absente)
        Presence(presence_);
}
