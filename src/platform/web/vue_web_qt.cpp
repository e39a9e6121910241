/*
 * Hands each address to a QWebEngineView made as a child of the parent.
 */
#include "vue_web_qt.h"

#include <QWebEngineView>

Vue_Web_Qt::Vue_Web_Qt(QWidget* parent) : vue_(new QWebEngineView(parent)) {}
QWidget* Vue_Web_Qt::Widget() {
    return vue_;
}
void Vue_Web_Qt::Affiche(const QUrl& adresse) {
    vue_->load(adresse);
}
