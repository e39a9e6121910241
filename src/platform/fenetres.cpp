/*
 * Sizes, places and names secondary windows, and keeps one window per name.
 * Registre_Fenetres::Montre either brings back the window it knows or calls the builder, then adds
 * caption names and the Escape filter before showing it. Prepare_Fenetre_Secondaire sets flags,
 * then size, then position, since each step relies on the one before. The registry holds QPointers
 * and owns nothing: a window destroyed on close simply reads as null there.
 */
#include "fenetres.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The room a window manager takes around a window: borders and title bar.
const QSize Cadre_Fenetre{8, 36};

// Escape that no control of the window took for itself closes it. A dialog
// has its own Escape; an open list or a message box is a window of its own.
class Echap_Ferme final : public QObject {
public:
    // The window is the filter's parent, so the filter is destroyed with it and `fenetre_` does
    // not outlive its target.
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
    // Centred in what the panels leave free, the title bar never above it.
    const QRect r = ecran->availableGeometry();
    // Example: a free area of 1920 x 1040 at (0, 32) and a window of 800 x 600 give x = 560 and y
    // = 32 + 220 = 252. A window larger than the area gets an offset of 0, not a negative one.
    const QSize t = fenetre->frameGeometry().size();
    fenetre->move(r.x() + std::max(0, (r.width() - t.width()) / 2),
                  r.y() + std::max(0, (r.height() - t.height()) / 2));
}

void Ajuste_A_L_Ecran(QWidget* fenetre) {
    const QScreen* ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QSize place = ecran->availableGeometry().size() - Cadre_Fenetre;
    const QSize taille = fenetre->size();
    if (taille.width() <= place.width() && taille.height() <= place.height())
        return;
    // Each dimension is cut on its own: with a free area of 1366 x 728, `place` is 1358 x 692, and
    // a window of 1000 x 900 becomes 1000 x 692.
    const QSize bornee = taille.boundedTo(place);
    // A laid out window fits its controls to its size (a main window's
    // layout only holds its menu bar and its centre).
    if (fenetre->layout() && !qobject_cast<QMainWindow*>(fenetre)) {
        fenetre->setFixedSize(bornee);
        return;
    }
    // Controls placed by position keep their places, in an area that scrolls.
    auto* zone = new QScrollArea;
    zone->setObjectName(QStringLiteral("Defilement"));
    zone->setFrameShape(QFrame::NoFrame);
    if (auto* principale = qobject_cast<QMainWindow*>(fenetre)) {
        const int barre = principale->menuBar() ? principale->menuBar()->sizeHint().height() : 0;
        // Taken out first because setCentralWidget deletes the central widget it replaces; the
        // scroll area then becomes its owner. The centre keeps its full size less the menu bar,
        // which stays outside the scrolled part.
        QWidget* centre = principale->takeCentralWidget();
        centre->setFixedSize(taille.width(), taille.height() - barre);
        zone->setWidget(centre);
        principale->setCentralWidget(zone);
    } else {
        auto* contenu = new QWidget;
        contenu->setObjectName(QStringLiteral("Contenu_Defilant"));
        contenu->setFixedSize(taille);
        // The list is a copy, so moving children to another parent does not disturb the loop.
        // Child windows such as dialogs stay with `fenetre`.
        for (QWidget* enfant : fenetre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (enfant->isWindow())
                continue;
            // Before the window is first shown, its children count as hidden although nobody hid
            // them; the second test picks out those hidden on purpose. This must be read before
            // setParent, which hides the child.
            const bool cache =
                enfant->isHidden() && enfant->testAttribute(Qt::WA_WState_ExplicitShowHide);
            enfant->setParent(contenu);
            enfant->setVisible(!cache);
        }
        zone->setWidget(contenu);
        auto* disposition = new QVBoxLayout(fenetre);
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->addWidget(zone);
    }
    fenetre->setFixedSize(bornee);
}

void Prepare_Fenetre_Secondaire(QWidget* fenetre) {
    // setWindowFlags hides a window that is already visible, so this belongs before the first
    // show.
    fenetre->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->setFixedSize(fenetre->size());
    Ajuste_A_L_Ecran(fenetre);
    Centre_Sur_Ecran(fenetre);
}

void Nomme_Par_Legendes(QWidget* fenetre) {
    for (QLabel* legende : fenetre->findChildren<QLabel*>()) {
        QWidget* champ = legende->buddy();
        if (!champ || !champ->accessibleName().isEmpty())
            continue;
        if (!qobject_cast<QComboBox*>(champ) && !qobject_cast<QAbstractItemView*>(champ))
            continue;
        QString nom = legende->text();
        // A doubled ampersand stands for a real one and a single one marks the shortcut. The
        // doubled ones are set aside while the others are removed: "&Son && image :" becomes "Son
        // & image :", and the loop below then drops the colon.
        nom.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        nom.remove(QLatin1Char('&'));
        nom.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        nom = nom.trimmed();
        while (nom.endsWith(QLatin1Char(':')))
            nom = nom.chopped(1).trimmed();
        if (!nom.isEmpty())
            champ->setAccessibleName(nom);
    }
    // Runs after the first loop so that names just given to the boxes reach their text parts too.
    for (QComboBox* boite : fenetre->findChildren<QComboBox*>())
        if (boite->lineEdit() && boite->lineEdit()->accessibleName().isEmpty() &&
            !boite->accessibleName().isEmpty())
            boite->lineEdit()->setAccessibleName(boite->accessibleName());
}

QWidget* Registre_Fenetres::Montre(const QString& nom, const std::function<QWidget*()>& creer) {
    // showNormal also restores a window that was minimised.
    if (QWidget* w = Ouverte(nom)) {
        w->showNormal();
        w->raise();
        w->activateWindow();
        return w;
    }
    QWidget* w = creer();
    if (!w)
        return nullptr;
    // Replaces any null entry left under this name by a window since destroyed.
    ouvertes_.insert(nom, w);
    Nomme_Par_Legendes(w);
    if (!qobject_cast<QDialog*>(w))
        new Echap_Ferme(w);
    // The builder may already have shown the window.
    if (!w->isVisible())
        w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QWidget* Registre_Fenetres::Ouverte(const QString& nom) const {
    const auto it = ouvertes_.constFind(nom);
    // An unknown name and a destroyed window both give nullptr, so callers need not tell them
    // apart.
    return it == ouvertes_.constEnd() ? nullptr : it->data();
}

void Registre_Fenetres::Ferme_Tout() {
    // Walks a copy with the registry already emptied, so code run by a close can call Montre or
    // Ouverte without upsetting the loop. The copied QPointers turn null if one close destroys
    // another window.
    const auto fenetres = ouvertes_.values();
    ouvertes_.clear();
    for (const auto& w : fenetres)
        if (w)
            w->close();
}
