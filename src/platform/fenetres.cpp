#include "fenetres.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {
// Escape that no control of the window took for itself closes it. A dialog
// has its own Escape; an open list or a message box is a window of its own.
class Echap_Ferme final : public QObject {
public:
    explicit Echap_Ferme(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) {
        fenetre->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (objet == fenetre_ && e->type() == QEvent::KeyPress) {
            const auto* touche = static_cast<QKeyEvent*>(e);
            if (touche->key() == Qt::Key_Escape && touche->modifiers() == Qt::NoModifier) {
                fenetre_->close();
                return true;
            }
        }
        return QObject::eventFilter(objet, e);
    }

private:
    QWidget* fenetre_;
};
} // namespace

void Centre_Sur_Ecran(QWidget* fenetre) {
    const QScreen* ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QRect r = ecran->geometry();
    const QSize t = fenetre->frameGeometry().size();
    fenetre->move(r.x() + (r.width() - t.width()) / 2, r.y() + (r.height() - t.height()) / 2);
}

void Prepare_Fenetre_Secondaire(QWidget* fenetre) {
    fenetre->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->setFixedSize(fenetre->size());
    Centre_Sur_Ecran(fenetre);
}

QWidget* Registre_Fenetres::Montre(const QString& nom, const std::function<QWidget*()>& creer) {
    if (QWidget* w = Ouverte(nom)) {
        w->showNormal();
        w->raise();
        w->activateWindow();
        return w;
    }
    QWidget* w = creer();
    if (!w)
        return nullptr;
    ouvertes_.insert(nom, w);
    if (!qobject_cast<QDialog*>(w))
        new Echap_Ferme(w);
    if (!w->isVisible())
        w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QWidget* Registre_Fenetres::Ouverte(const QString& nom) const {
    const auto it = ouvertes_.constFind(nom);
    return it == ouvertes_.constEnd() ? nullptr : it->data();
}

void Registre_Fenetres::Ferme_Tout() {
    const auto fenetres = ouvertes_.values();
    ouvertes_.clear();
    for (const auto& w : fenetres)
        if (w)
            w->close();
}
