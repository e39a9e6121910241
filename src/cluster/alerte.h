#pragma once
#include <QString>
#include <QStringList>

// The short signal given when a spot of a needed town hall arrives.
class Alerte {
public:
    virtual ~Alerte() = default;
    virtual void Signale(const QString& titre, const QString& texte) = 0;
};

// A desktop notification with its sound (the freedesktop notification
// service over D-Bus), or the terminal bell when no such service answers.
class Alerte_Bureau final : public Alerte {
public:
    void Signale(const QString& titre, const QString& texte) override;
};
