#pragma once
#include <functional>
#include <memory>
#include <QHash>
#include <QString>

class QSettings;

// A yes/no setting is stored as "1" or "0".
inline QString Texte_Oui_Non(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// The address of an online service, as typed or mended by hand: http or
// https, with a host.
bool Adresse_Web_Valide(const QString& adresse);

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

    // Who tells the user, once a run, that the store could not be written.
    void Signale_Echecs(std::function<void(const QString&)> dire) { dire_ = std::move(dire); }
    // Whether every write so far reached the store.
    bool Ecritures_Reussies() const { return !signale_; }

private:
    std::unique_ptr<QSettings> settings_;
    std::function<void(const QString&)> dire_;
    bool signale_ = false;
};
