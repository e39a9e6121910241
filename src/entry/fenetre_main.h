#pragma once
#include "platform/contexte.h"
#include "platform/fichiers_texte.h"
#include "platform/liste_principale.h"

#include <memory>
#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QTimer>

namespace Ui {
class Fenetre_Main;
}
class QLineEdit;
class QComboBox;
class Modele_Liste_QSO;
class Actions_Sauvegarde;

// The main window: entry of one QSO, the list of the log, the clock and the
// menus that open every other window.
class Fenetre_Main final : public QMainWindow, public Liste_Principale {
    Q_OBJECT
public:
    explicit Fenetre_Main(Contexte& ctx, QWidget* parent = nullptr);
    ~Fenetre_Main() override;

    // The start-up sequence; shows the window.
    void Demarre();
    void Efface();
    void Tic_Horloge();

    // Liste_Principale
    int Nombre_Lignes() const override;
    QString Ligne(int position) const override;
    void Selectionne_Ligne(int position) override;
    QString Ligne_Selectionnee() const override;
    int Ligne_Courante() const; // the highlighted line, -1 when none
    void Charge_Liste_QSO() override;

    // Log changes: each reloads the list and selects its last line.
    // False when the file could not be changed (the user has been told).
    bool Ajoute_QSO_Log(const QByteArray& ligne);
    bool Modifie_QSO_Log(const QByteArray& nouvelle, const QByteArray& ancienne);
    bool Supprime_QSO_Log(const QByteArray& ligne);
    bool Insere_QSO_Log(const QByteArray& ligne);

    // Window state, read by tests.
    bool QSO_Selectionne() const { return qso_selectionne_; }
    bool Mode_Insertion() const { return mode_insertion_; }
    bool Edition_En_Cours() const { return edition_en_cours_; }
    QByteArray Ligne_Selectionnee_Octets() const { return ligne_selectionnee_; }

    // The station window's hand-over: new callsign shown, band and mode
    // boxes set from the settings.
    void Change_Station(const QString& indicatif_affiche) override;
    QString Indicatif_Affiche() const override;
    void Applique_Bande_Mode();

    // Set on a band or mode box while its text is typed by hand.
    static constexpr const char* Propriete_Texte_Libre = "texte_libre";

    static const QColor Vert_Saisie;
    static const QColor Jaune_Repos;

signals:
    // The program ends with this window.
    void Fermee();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void Initialise_Libelles();
    void Initialise_Polices();
    void Branche_Menus();
    void Selection(int position);
    void Double_Clic();
    void Supprime_Selection();
    void Insere_Un_QSO();
    void Valide();
    void Remplit_Champs(const QString& ligne, bool reference_sur_cinq);
    bool Termine_Changement(const Resultat& r);
    void Colore(QWidget* w, const QColor& c);
    QByteArray Lit_Log_Ou_Cree();

    // Key handling of the entry chain; true when the key is consumed.
    bool Touche(QWidget* champ, QKeyEvent* e);
    bool Entree(QWidget* champ);
    void Avance(QWidget* de, QWidget* vers);
    void Refuse(const QString& message);
    void Retiens_Position(QComboBox* boite, const QString& cle);

    Contexte& ctx_;
    std::unique_ptr<Ui::Fenetre_Main> ui_;
    QTimer timer_;
    Modele_Liste_QSO* modele_ = nullptr; // the log's bytes behind the list
    // Restore a backup, undo a deletion.
    Actions_Sauvegarde* sauvegardes_ = nullptr;
    QByteArray ligne_selectionnee_;
    bool qso_selectionne_ = false;
    bool mode_insertion_ = false;
    bool edition_en_cours_ = false;
    bool nouveau_prenom_ = false;
    bool reemission_ = false; // a key re-sent upper-cased
};
