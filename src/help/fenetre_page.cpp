#include "fenetre_page.h"

#include "platform/fenetres.h"
#include "platform/vue_web.h"

#include <QVBoxLayout>

Fenetre_Page::Fenetre_Page(Contexte& ctx, const QString& nom, const QString& titre,
                           const QUrl& adresse, QWidget* parent)
    : QWidget(parent), vue_(ctx.Cree_Vue_Web(this)) {
    setObjectName(nom);
    setWindowTitle(titre);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    QWidget* w = vue_->Widget();
    w->setObjectName(QStringLiteral("WebBrowser1"));
    disposition->addWidget(w);
    resize(900, 640);
    Prepare_Fenetre_Secondaire(this);
    vue_->Affiche(adresse);
}

Fenetre_Page::~Fenetre_Page() = default;

QWidget* Fenetre_Page::Vue() const {
    return vue_->Widget();
}
