#pragma once
#include "liaison_rig.h"

#include <QObject>
#include <QString>

// What the follower drives: the entry area of the main window, or a test's
// fake.
class Cible_Rig {
public:
    virtual ~Cible_Rig() = default;
    // A new contact is being typed (new entry or insertion), not a logged one
    // shown or modified.
    virtual bool Nouveau_Contact() const = 0;
    // The user has typed or picked in that box since the last commit or clear.
    virtual bool Bande_Choisie_Par_Utilisateur() const = 0;
    virtual bool Mode_Choisi_Par_Utilisateur() const = 0;
    // Shows item `position` of the list in that box, remembered as a pick
    // from the list is.
    virtual void Propose_Bande(int position) = 0;
    virtual void Propose_Mode(int position) = 0;
    // The radio's text beside the clock, empty for none; `alerte` when the
    // radio does not answer, and `raison` why, when known.
    virtual void Montre_Radio(const QString& texte, bool alerte, const QString& raison) = 0;
};

// Turns what the link reads into proposals to the entry area: the radio
// fills the band and mode of a new contact until the user takes over a box.
class Suiveur_Rig final : public QObject {
    Q_OBJECT
public:
    explicit Suiveur_Rig(Cible_Rig& cible, QObject* parent = nullptr)
        : QObject(parent), cible_(cible) {}
    void Suit(Liaison_Rig& liaison);

    void Frequence(qint64 hz);
    void Mode(quint64 mode_hamlib);
    void Presence(Presence_Rig p);
    void Raison(const QString& raison);

private:
    Cible_Rig& cible_;
    Presence_Rig presence_ = Presence_Rig::Eteinte;
    QString raison_;
};
