#pragma once
#include <QDateTime>

// Wall clock, UTC and local; tests set the moment.
class Horloge {
public:
    virtual ~Horloge() = default;
    virtual QDateTime Maintenant_UTC() const = 0;
    virtual QDateTime Maintenant_Local() const = 0;
};

class Horloge_Systeme final : public Horloge {
public:
    QDateTime Maintenant_UTC() const override { return QDateTime::currentDateTimeUtc(); }
    QDateTime Maintenant_Local() const override { return QDateTime::currentDateTime(); }
};
