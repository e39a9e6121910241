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
class Modele_Liste_QSO;
class Chaine_Saisie;
class Actions_Sauvegarde;
class Reception_Liaison;
class Journal;
class QKeyEvent;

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
    std::shared_ptr<const Lignes_Log> Lignes_Octets() const override;
    std::shared_ptr<const Lignes_Log> Lignes_Du_Fichier(const QString& chemin) const override;
    void Selectionne_Ligne(int position) override;
    QString Ligne_Selectionnee() const override;
    int Ligne_Courante() const; // the highlighted line, -1 when none
    void Charge_Liste_QSO() override;

    // Log changes through the journal, the list following it; each then
    // selects the last line. A contact is named by its row and the bytes
    // shown for it. False when the file could not be changed (the user has
    // been told).
    bool Ajoute_QSO_Log(const QByteArray& ligne);
    bool Modifie_QSO_Log(int rang, const QByteArray& ancienne, const QByteArray& nouvelle);
    bool Supprime_QSO_Log(int rang, const QByteArray& ligne);
    bool Insere_QSO_Log(const QByteArray& ligne);

    Journal& Journal_Log() { return *journal_; }

    // The entry area, for whatever feeds it besides the keyboard.
    Chaine_Saisie& Saisie() { return *saisie_; }

    // Window state, read by tests.
    bool QSO_Selectionne() const;
    bool Mode_Insertion() const;
    bool Edition_En_Cours() const;
    QByteArray Ligne_Selectionnee_Octets() const;

    // The station window's hand-over: new callsign shown, band and mode
    // boxes set from the settings.
    void Change_Station(const QString& indicatif_affiche) override;
    QString Indicatif_Affiche() const override;
    void Applique_Bande_Mode();

signals:
    // The program ends with this window.
    void Fermee();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void Initialise_Libelles();
    void Note_Liste_Mairies();
    void Initialise_Polices();
    void Branche_Menus();
    void Selection(int position);
    void Double_Clic();
    // Enter or F2 opens the selected line, Delete deletes it.
    bool Touche_Liste(QKeyEvent* e);
    void Supprime_Selection();
    bool Termine_Changement(const Resultat& r);
    void Suit_Journal();

    Contexte& ctx_;
    std::unique_ptr<Ui::Fenetre_Main> ui_;
    QTimer timer_;
    Journal* journal_ = nullptr;
    Modele_Liste_QSO* modele_ = nullptr; // the journal's rows behind the list
    std::unique_ptr<Chaine_Saisie> saisie_;
    bool selection_programme_ = false; // the program is selecting a line
    // Restore a backup, undo a deletion.
    Actions_Sauvegarde* sauvegardes_ = nullptr;
    Reception_Liaison* liaison_ = nullptr;
};
