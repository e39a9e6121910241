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

// A fixed moment, with the local time a given number of seconds ahead of UTC.
class Horloge_Fixe final : public Horloge {
public:
    explicit Horloge_Fixe(QDateTime utc = QDateTime(QDate(2007, 5, 12), QTime(12, 48), Qt::UTC),
                          int decalage_secondes = 0)
        : utc_(utc.toUTC()), decalage_(decalage_secondes) {}
    void Regle(const QDateTime& utc) { utc_ = utc.toUTC(); }
    void Avance(int secondes) { utc_ = utc_.addSecs(secondes); }
    void Decalage(int secondes) { decalage_ = secondes; }
    QDateTime Maintenant_UTC() const override { return utc_; }
    QDateTime Maintenant_Local() const override { return utc_.toOffsetFromUtc(decalage_); }

private:
    QDateTime utc_;
    int decalage_;
};
