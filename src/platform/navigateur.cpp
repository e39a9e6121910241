#include "navigateur.h"

#include <QDesktopServices>

bool Navigateur_Systeme::Ouvre(const QUrl& adresse) {
    // The desktop starts whatever program a scheme names (ssh:, smb:, apt:):
    // it is handed web pages and files of this computer only.
    const QString schema = adresse.scheme();
    const bool web = (schema == QLatin1String("http") || schema == QLatin1String("https")) &&
                     !adresse.host().isEmpty();
    const bool fichier = adresse.isLocalFile() && adresse.host().isEmpty();
    if (!adresse.isValid() || !(web || fichier))
        return false;
    return QDesktopServices::openUrl(adresse);
}
