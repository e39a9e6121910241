/*
 * Hides the web engine behind an interface, so code holding a Fabrique_Vue_Web can show pages
 * without any WebEngine header. The double loads nothing and keeps the addresses it was given, in
 * call order.
 */
#pragma once
#include <functional>
#include <memory>
#include <QUrl>

class QWidget;

// An embedded web view; the real one (Qt WebEngine) lives in platform/web.
class Vue_Web {
public:
    virtual ~Vue_Web() = default;
    virtual QWidget* Widget() = 0;
    virtual void Affiche(const QUrl& adresse) = 0;
};

using Fabrique_Vue_Web = std::function<std::unique_ptr<Vue_Web>(QWidget* parent)>;

class Vue_Web_Double final : public Vue_Web {
public:
    explicit Vue_Web_Double(QWidget* parent);
    ~Vue_Web_Double() override;
    QWidget* Widget() override;
    void Affiche(const QUrl& adresse) override { adresses.append(adresse); }
    QList<QUrl> adresses;

private:
    QWidget* widget_;
};
