/*
 * Wraps a plain label as its widget and loads no page.
 */
#include "vue_web.h"

#include <QLabel>
#include <QPointer>

Vue_Web_Double::Vue_Web_Double(QWidget* parent) : widget_(new QLabel(parent)) {}
Vue_Web_Double::~Vue_Web_Double() = default;
QWidget* Vue_Web_Double::Widget() {
    return widget_;
}
