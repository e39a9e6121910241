/*
 * Keeps settings as text in a QSettings store and checks web addresses. Reads and writes build
 * their key through the same function, so a value is found where it was put. Each write is flushed
 * at once, and the first failure is told through the callback, if one is set.
 */
#include "reglages.h"

#include <QUrl>

#include <QSettings>

namespace {
// QSettings treats "/" as a group separator; sections and keys never hold one,
// but a stray one must not move a value elsewhere.
QString Adresse(const QString& section, const QString& cle) {
    // Section "a/b" with key "c" gives "a_b/c". Names that differ only by "/" and "_" therefore
    // share one place.
    QString s = section;
    QString c = cle;
    s.replace('/', '_');
    c.replace('/', '_');
    return s + '/' + c;
}
} // namespace

Reglages_Qt::Reglages_Qt()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("VKR"), QStringLiteral("VKR"))) {}

Reglages_Qt::Reglages_Qt(const QString& fichier_ini)
    : settings_(std::make_unique<QSettings>(fichier_ini, QSettings::IniFormat)) {}

Reglages_Qt::~Reglages_Qt() = default;

QString Reglages_Qt::Lit(const QString& section, const QString& cle, const QString& defaut) const {
    const QVariant v = settings_->value(Adresse(section, cle));
    // The default serves for a missing key; a value stored empty comes back empty.
    if (!v.isValid() || !v.canConvert<QString>())
        return defaut;
    return v.toString();
}

void Reglages_Qt::Ecrit(const QString& section, const QString& cle, const QString& valeur) {
    settings_->setValue(Adresse(section, cle), valeur);
    // Without this flush the status below would not yet tell whether the value reached the file.
    settings_->sync();
    // Qt keeps the first failure: once told, the rest of the run is silent.
    const QSettings::Status etat = settings_->status();
    if (etat == QSettings::NoError || signale_)
        return;
    // Set before the callback runs, so a write made while the message shows does not raise
    // another. It is set even with no callback, since Ecritures_Reussies reads it.
    signale_ = true;
    const QString raison =
        etat == QSettings::FormatError
            ? QStringLiteral("Le fichier existant n'est pas un fichier de réglages lisible.")
            : QStringLiteral("Écriture impossible (disque plein, ou fichier ou dossier en "
                             "lecture seule ?).");
    if (dire_)
        dire_(QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier "
                             "%1 :\r\n%2\r\nLe programme continue, mais les choix faits "
                             "(station, bande, mode...) ne seront pas retrouvés au prochain "
                             "démarrage.")
                  .arg(settings_->fileName(), raison));
}

bool Adresse_Web_Valide(const QString& adresse) {
    // Spaces around the address are forgiven, but strict mode refuses one inside the host. QUrl
    // lowers the scheme's case, so "HTTP" passes too.
    const QUrl u(adresse.trimmed(), QUrl::StrictMode);
    return u.isValid() &&
           (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https")) &&
           !u.host().isEmpty();
}
