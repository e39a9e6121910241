#pragma once
#include <QList>
#include <QUrl>

// The user's web browser, for pages that are not shipped with the program.
class Navigateur {
public:
    virtual ~Navigateur() = default;
    // False when no browser could be started, or when the address is neither
    // a web page (http, https) nor a file of this computer.
    virtual bool Ouvre(const QUrl& adresse) = 0;
};

class Navigateur_Systeme final : public Navigateur {
public:
    bool Ouvre(const QUrl& adresse) override;
};
