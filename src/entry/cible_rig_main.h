#pragma once
#include "chaine_saisie.h"
#include "platform/contexte.h"
#include "rig/suiveur_rig.h"

#include <QObject>

class Fenetre_Main;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class Transceiver;

// The main window as the rig follower sees it: the entry area's band and mode
// boxes and entry mode, and a label beside the clock for the radio's frequency.
class Cible_Rig_Main final : public QObject, public Cible_Rig {
    Q_OBJECT
public:
    Cible_Rig_Main(Contexte& ctx, Chaine_Saisie& saisie, QComboBox& bande, QComboBox& mode,
                   QWidget& haut);

    bool Nouveau_Contact() const override;
    bool Bande_Choisie_Par_Utilisateur() const override { return Choisie(bande_); }
    bool Mode_Choisi_Par_Utilisateur() const override { return Choisie(mode_); }
    void Propose_Bande(int position) override { Propose(bande_, position); }
    void Propose_Mode(int position) override { Propose(mode_, position); }
    void Montre_Radio(const QString& texte, bool alerte, const QString& raison) override;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    struct Boite {
        QComboBox* boite;
        Chaine_Saisie::Champ champ;
        QString cle;
        bool choisie = false; // picked or typed by the user
    };
    void Surveille(Boite& b);
    void Propose(Boite& b, int position);
    bool Choisie(const Boite& b) const { return b.choisie || saisie_.Tape_A_La_Main(b.champ); }

    Contexte& ctx_;
    Chaine_Saisie& saisie_;
    Boite bande_;
    Boite mode_;
    QFrame* cadre_ = nullptr;
    QLabel* radio_ = nullptr;
    bool propose_ = false; // the box changes by the radio's hand, not the user's
};

// The rig link of the main window, with its menu item in `station`.
Transceiver* Branche_Transceiver(Contexte& ctx, Fenetre_Main& fenetre, QMenu& station,
                                 QComboBox& bande, QComboBox& mode);
