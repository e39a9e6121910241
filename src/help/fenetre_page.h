#pragma once
#include "platform/contexte.h"

#include <memory>
#include <QUrl>
#include <QWidget>

class Vue_Web;

// A window whose whole client area is a web view showing one page.
class Fenetre_Page final : public QWidget {
    Q_OBJECT
public:
    Fenetre_Page(Contexte& ctx, const QString& nom, const QString& titre, const QUrl& adresse,
                 QWidget* parent = nullptr);
    ~Fenetre_Page() override;
    QWidget* Vue() const;

private:
    std::unique_ptr<Vue_Web> vue_;
};
