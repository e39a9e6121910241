/*
 * Implements the web view with Qt WebEngine, forward-declared so includers need none of its
 * headers.
 */
#pragma once
#include "platform/vue_web.h"

class QWebEngineView;

class Vue_Web_Qt final : public Vue_Web {
public:
    explicit Vue_Web_Qt(QWidget* parent);
    QWidget* Widget() override;
    void Affiche(const QUrl& adresse) override;

private:
    QWebEngineView* vue_;
};
