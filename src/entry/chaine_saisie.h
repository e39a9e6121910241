#pragma once
#include "platform/contexte.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>

namespace Ui {
class Fenetre_Main;
}
class Fenetre_Main;
class QComboBox;
class QKeyEvent;
class QWidget;

// The entry area of the main window: its thirteen fields, the key-by-key
// chain that checks them, the window state and the commit. Whatever feeds
// the entry area (the keyboard, the main list, a rig link, a spot) goes
// through this object, never through the widgets themselves.
class Chaine_Saisie final : public QObject {
    Q_OBJECT
public:
    enum class Champ {
        Ind_A,
        Prenom_A,
        Ref_A,
        Distr_A,
        Loc_A,
        Date_A,
        Heure_A,
        Mode_A,
        Bande_A,
        RST_A,
        RSTE_A,
        Rem_A,
        QSL_A,
    };

    Chaine_Saisie(Contexte& ctx, Ui::Fenetre_Main& ui, Fenetre_Main& fenetre);

    // Puts `texte` in a field as if the user had typed it: a to z become
    // capitals, and a band or mode box then holds text typed by hand (no
    // choice of its list, stored so while a new contact is typed). False,
    // and nothing changes, when the field is disabled, is the QSL box, or the
    // text holds a character the log cannot store.
    bool Ecrit(Champ champ, const QString& texte);
    // What the field shows; "*" for the QSL box when checked.
    QString Texte(Champ champ) const;
    // Enter in a field: its checks, what it fills in, the next field. False
    // when the field is disabled or refuses (the user has been told).
    bool Entree(Champ champ);
    // Picks position `position` of the band or mode list, as a pick from the
    // list would; while a new contact is typed it is remembered for the next
    // one. Works on a disabled box too (between two contacts). False for
    // another field or a position outside the list.
    bool Choisit(Champ boite, int position);
    // A new contact is being typed ("Saisie QSO", "Insertion QSO"), not a
    // logged one shown or modified ("Affichage QSO", "Modification QSO").
    bool Nouveau_QSO() const { return !qso_selectionne_; }
    // The user has changed the text of that band or mode box by hand since
    // the last commit or clear.
    bool Tape_A_La_Main(Champ boite) const;
    // "Effacer saisie en cours": an empty entry area for a new contact.
    void Efface();
    // "Valider le QSO", its question included unless `question` says it was
    // answered already (a contact received with "Valider automatiquement").
    // Every check runs either way. False when nothing was written: the button
    // is disabled, the answer was No, or the log could not be changed (the
    // user has been told, and keeps what he typed).
    enum class Question { Posee, Sautee };
    bool Valide(Question question = Question::Posee);

    // Window state.
    bool QSO_Selectionne() const { return qso_selectionne_; }
    bool Mode_Insertion() const { return mode_insertion_; }
    bool Edition_En_Cours() const { return edition_en_cours_; }
    const QByteArray& Ligne_Selectionnee() const { return ligne_selectionnee_; }
    // The journal's row shown, and its bytes when it was shown.
    int Rang_Selectionne() const { return rang_selectionne_; }
    const QByteArray& Octets_Selectionnes() const { return octets_selectionnes_; }

    // The main list's actions on the entry area.
    // A line selected: shows its contact, unless one is being modified.
    void Montre_Ligne(const QByteArray& affichage, int rang, const QByteArray& octets);
    // Double click: the selected contact opened for modification.
    void Ouvre_Modification();
    // "Inserer un QSO".
    void Passe_En_Insertion();
    // Band and mode boxes set from the station's settings.
    void Applique_Bande_Mode();

    static const QColor Vert_Saisie;
    static const QColor Jaune_Repos;

signals:
    // A callsign accepted by Enter in Ind_A; `prenom_connu` when the
    // first-name memory gave its first name.
    void Indicatif_Accepte(const QString& indicatif, bool prenom_connu);

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QWidget* Widget(Champ champ) const;
    QComboBox* Boite_Bande_Mode(Champ champ) const;
    bool Touche(QWidget* champ, QKeyEvent* e);
    bool Entree_Champ(QWidget* champ);
    void Avance(QWidget* de, QWidget* vers);
    // The user's own change of a band or mode box's text.
    void Change_A_La_Main(QComboBox* boite);
    void Selectionne_Defaut(QWidget* champ, Qt::FocusReason raison);
    void Retiens_Position(QComboBox* boite);
    void Ecrit_Position(QComboBox* boite, int position);
    // The box set from the station's settings.
    void Reprend_Position(QComboBox* boite);
    // A key typed in the callsign of a new contact.
    void Nouveau_Contact_Tape();
    // The box shows `libelle`, a label of its list; false when it is empty.
    bool Prend_Libelle(QComboBox* boite, const QString& libelle);
    void Remplit_Champs(const QString& ligne, bool reference_sur_cinq);

    Contexte& ctx_;
    Ui::Fenetre_Main& ui_;
    Fenetre_Main& fenetre_;
    QByteArray ligne_selectionnee_;
    int rang_selectionne_ = -1;
    QByteArray octets_selectionnes_;
    bool qso_selectionne_ = false;
    bool mode_insertion_ = false;
    bool edition_en_cours_ = false;
    bool reemission_ = false; // a key re-sent upper-cased
    // Per box: its text is typed by hand, not a choice of its list; the user
    // has typed in it since the last commit or clear.
    struct Etat_Boite {
        bool libre = false;
        bool tape = false;
    };
    Etat_Boite etat_mode_, etat_bande_;
    Etat_Boite& Etat(QComboBox* boite);
    const Etat_Boite& Etat(QComboBox* boite) const;
};

// Background of an entry control, in every state it may be drawn in.
void Colore_Champ(QWidget* w, const QColor& c);
