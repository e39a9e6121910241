#pragma once
#include "annulation.h"

#include "platform/contexte.h"
#include "platform/fichiers_texte.h"

#include <functional>
#include <QObject>

class QAction;
class QMenu;
class QWidget;

// The main window's backup commands: "Restaurer une sauvegarde" and
// "Annuler la suppression" (also Ctrl+Z while the entry area is empty),
// which puts back the last deleted contact until the log changes again.
class Actions_Sauvegarde final : public QObject, public Suivi_Fichiers {
    Q_OBJECT
public:
    // `saisie_vide` tells whether the entry area holds nothing typed, so
    // that the undo never mixes with a contact being entered or modified.
    Actions_Sauvegarde(Contexte& ctx, QWidget* fenetre, QMenu* menu_fichier,
                       std::function<bool()> saisie_vide);
    ~Actions_Sauvegarde() override;

    // Deletes row `rang` holding `ligne` and remembers how to undo it.
    Resultat Supprime(int rang, const QByteArray& ligne);
    void Annule();

    QAction* Action_Restaurer() const { return restaurer_; }
    QAction* Action_Annuler() const { return annuler_; }

    void Avant_Changement(const QString&) override {}
    void Apres_Changement(const QString& chemin, bool fait) override;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void Oublie();

    Contexte& ctx_;
    QWidget* fenetre_;
    std::function<bool()> saisie_vide_;
    QAction* restaurer_ = nullptr;
    QAction* annuler_ = nullptr;
    Suppression suppression_;
    bool en_cours_ = false; // the deletion or its undo is being written
};
