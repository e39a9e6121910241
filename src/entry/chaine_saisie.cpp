#include "fenetre_main.h"

#include "ui_fenetre_main.h"

#include <QKeyEvent>

bool Fenetre_Main::eventFilter(QObject* objet, QEvent* e) {
    return QMainWindow::eventFilter(objet, e);
}

void Fenetre_Main::Valide() {}
