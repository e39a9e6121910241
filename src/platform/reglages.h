#pragma once
#include <memory>
#include <QHash>
#include <QString>

class QSettings;

// Per-user settings: text values addressed by section and key.
class Reglages {
public:
    virtual ~Reglages() = default;
    virtual QString Lit(const QString& section, const QString& cle,
                        const QString& defaut) const = 0;
    virtual void Ecrit(const QString& section, const QString& cle, const QString& valeur) = 0;
};

// Qt's native per-user store (organisation and application "VKR"), or an
// INI file of one's own when a path is given (tests).
class Reglages_Qt final : public Reglages {
public:
    Reglages_Qt();
    explicit Reglages_Qt(const QString& fichier_ini);
    ~Reglages_Qt() override;
    QString Lit(const QString& section, const QString& cle, const QString& defaut) const override;
    void Ecrit(const QString& section, const QString& cle, const QString& valeur) override;

private:
    std::unique_ptr<QSettings> settings_;
};
