/*
 * Gives a window its restore and undo-deletion actions, and remembers the last deletion. Supprime
 * stores it in suppression_, Annule reverses it through the journal and Oublie drops it. The
 * object also follows file changes, and a successful change made elsewhere to the same log drops
 * the deletion too. en_cours_ marks the changes made from here, which must not have that effect.
 */
#include "actions_sauvegarde.h"

#include "fenetre_restauration.h"

#include "log/journal.h"
#include "platform/liste_principale.h"
#include "platform/messages.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

Actions_Sauvegarde::Actions_Sauvegarde(Contexte& ctx, QWidget* fenetre, QMenu* menu,
                                       std::function<bool()> saisie_vide)
    : QObject(fenetre), ctx_(ctx), fenetre_(fenetre), saisie_vide_(std::move(saisie_vide)) {
    restaurer_ = new QAction(QStringLiteral("Restaurer une &sauvegarde"), this);
    restaurer_->setObjectName(QStringLiteral("Mnu_Restaurer"));
    annuler_ = new QAction(QStringLiteral("&Annuler la suppression"), this);
    annuler_->setObjectName(QStringLiteral("Mnu_Annuler_Suppression"));
    annuler_->setShortcut(QKeySequence::Undo);
    annuler_->setShortcutContext(Qt::WindowShortcut);
    annuler_->setEnabled(false);
    if (menu) {
        menu->addSeparator();
        menu->addAction(annuler_);
        menu->addAction(restaurer_);
    }
    // The shortcut must work with the menu closed.
    fenetre->addAction(annuler_);
    connect(restaurer_, &QAction::triggered, this, [this] { Ouvre_Restauration(ctx_); });
    connect(annuler_, &QAction::triggered, this, [this] { Annule(); });
    // A text box takes Ctrl+Z for its own undo; an empty entry area gives it up.
    for (QLineEdit* e : fenetre->findChildren<QLineEdit*>())
        e->installEventFilter(this);
    ctx_.fichiers.Ajoute_Suivi(this);
}

// The registration made in the constructor is withdrawn here, so that no change is reported to a
// destroyed object.
Actions_Sauvegarde::~Actions_Sauvegarde() {
    ctx_.fichiers.Retire_Suivi(this);
}

Resultat Actions_Sauvegarde::Supprime(int rang, const QByteArray& ligne) {
    en_cours_ = true;
    Suppression s;
    const Resultat r = Supprime_Annulable(*ctx_.journal, rang, ligne, s);
    en_cours_ = false;
    // A failed deletion leaves suppression_ alone, so the one before it can still be undone.
    if (r) {
        suppression_ = std::move(s);
        annuler_->setEnabled(suppression_.Possible());
    }
    return r;
}

void Actions_Sauvegarde::Annule() {
    if (!suppression_.Possible())
        return;
    if (suppression_.chemin_log != ctx_.Chemin_Log()) {
        // The station changed since: its list is not the one the deletion was made in.
        ctx_.messages.Affiche(QStringLiteral("La suppression concernait le log %1 : elle ne peut "
                                             "plus être annulée.")
                                  .arg(QFileInfo(suppression_.chemin_log).fileName()));
        Oublie();
        return;
    }
    // Without a saisie_vide_ function the undo goes ahead. When the entry is not empty the
    // deletion is kept, and the user can try again.
    if (saisie_vide_ && !saisie_vide_()) {
        ctx_.messages.Affiche(QStringLiteral("Terminez ou effacez la saisie en cours avant "
                                             "d'annuler la suppression."));
        return;
    }
    // Without this flag, the change reported during the undo would make Apres_Changement clear
    // suppression_ while it is still in use.
    en_cours_ = true;
    const Resultat r = Annule_Suppression(*ctx_.journal, suppression_);
    en_cours_ = false;
    // Copied now because Oublie empties suppression_ before the line is selected.
    const int position = suppression_.position;
    if (!r) {
        ctx_.messages.Affiche(r.erreur);
        // A log changed behind our back cannot be undone later either.
        if (ctx_.fichiers.Lit_Octets(suppression_.chemin_log) != suppression_.apres)
            Oublie();
        return;
    }
    Oublie();
    if (ctx_.liste)
        ctx_.liste->Selectionne_Ligne(position);
}

void Actions_Sauvegarde::Oublie() {
    suppression_ = {};
    annuler_->setEnabled(false);
}

// Failed changes and changes to other logs leave the deletion undoable. Paths are made absolute
// first, since the same file may be written in two ways.
void Actions_Sauvegarde::Apres_Changement(const QString& chemin, bool fait) {
    if (en_cours_ || !fait || !suppression_.Possible())
        return;
    if (QFileInfo(chemin).absoluteFilePath() ==
        QFileInfo(suppression_.chemin_log).absoluteFilePath())
        Oublie();
}

bool Actions_Sauvegarde::eventFilter(QObject* objet, QEvent* e) {
    // Qt sends ShortcutOverride before running a shortcut, and a text box would accept it to keep
    // the key. Returning true hides the event from the box. Unlike in Annule, a missing
    // saisie_vide_ function here leaves the key to the box.
    if (e->type() == QEvent::ShortcutOverride && annuler_->isEnabled() &&
        static_cast<QKeyEvent*>(e)->matches(QKeySequence::Undo) && saisie_vide_ && saisie_vide_())
        return true; // not accepted: the window's shortcut runs
    return QObject::eventFilter(objet, e);
}
