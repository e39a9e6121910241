#include "clavier_main.h"

#include "fenetre_main.h"
#include "ui_fenetre_main.h"

#include <QAction>
#include <QKeyEvent>

namespace {
// Escape that no control of the main window took for itself. An open list
// or a message box is a window of its own: its Escape never gets here.
class Echap_Efface final : public QObject {
public:
    Echap_Efface(QWidget* fenetre, QPushButton* efface) : QObject(fenetre), efface_(efface) {
        fenetre->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* touche = static_cast<QKeyEvent*>(e);
            if (touche->key() == Qt::Key_Escape && touche->modifiers() == Qt::NoModifier) {
                efface_->click();
                return true;
            }
        }
        return QObject::eventFilter(objet, e);
    }

private:
    QPushButton* efface_;
};

QAction* Raccourci(Fenetre_Main& fenetre, const char* nom, const QKeySequence& touches) {
    auto* a = new QAction(&fenetre);
    a->setObjectName(QString::fromLatin1(nom));
    a->setShortcut(touches);
    a->setShortcutContext(Qt::WindowShortcut);
    fenetre.addAction(a);
    return a;
}
} // namespace

void Branche_Clavier(Fenetre_Main& fenetre, Ui::Fenetre_Main& ui) {
    ui.Mnu_Mode_Emploi->setShortcut(QKeySequence(Qt::Key_F1));
    ui.Mnu_Quitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QObject::connect(Raccourci(fenetre, "Touche_Recherche", QKeySequence(Qt::CTRL | Qt::Key_F)),
                     &QAction::triggered, ui.Recherche, [&ui] { ui.Recherche->click(); });
    ui.Recherche->setToolTip(QStringLiteral("Rechercher un QSO (Ctrl+F)"));
    new Echap_Efface(&fenetre, ui.Efface_A);
    ui.Efface_A->setToolTip(QString::fromUtf8("Effacer saisie en cours (Échap)"));

    // F10 opens the first menu, from where the arrows reach every other.
    QObject::connect(Raccourci(fenetre, "Touche_Menus", QKeySequence(Qt::Key_F10)),
                     &QAction::triggered, ui.menubar, [&ui] {
                         if (!ui.menubar->actions().isEmpty())
                             ui.menubar->setActiveAction(ui.menubar->actions().first());
                     });
}
