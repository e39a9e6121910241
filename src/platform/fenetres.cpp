#include "fenetres.h"

#include <QGuiApplication>
#include <QScreen>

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
