#include "navigateur.h"

#include <QDesktopServices>

bool Navigateur_Systeme::Ouvre(const QUrl& adresse) {
    return QDesktopServices::openUrl(adresse);
}
