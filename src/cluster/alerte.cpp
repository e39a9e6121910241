/*
 * Asks the desktop's notification service, over the D-Bus session bus, to show a title and a text.
 * The call returns before the outcome is known, and its answer is handled later in the event loop.
 * A session bus that is not connected beeps at once, while a refused or unanswered call beeps when
 * its error arrives.
 */
#include "alerte.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

void Alerte_Bureau::Signale(const QString& titre, const QString& texte) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QApplication::beep();
        return;
    }
    QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QVariantMap indications{
        {QStringLiteral("sound-name"), QStringLiteral("message-new-instant")},
        {QStringLiteral("category"), QStringLiteral("im.received")}};
    // Order and types follow the Notify signature, hence the explicit uint and int. The id 0
    // replaces no earlier notification, and 8000 asks for eight seconds on screen.
    m << QStringLiteral("QEL_VKR") << uint(0) << QString() << titre << texte << QStringList()
      << indications << int(8000);
    // Asynchronous: a slow or absent service never holds the window.
    auto* attente = new QDBusPendingCallWatcher(bus.asyncCall(m, 2000), qApp);
    QObject::connect(attente, &QDBusPendingCallWatcher::finished, qApp,
                     [](QDBusPendingCallWatcher* w) {
                         if (w->isError())
                             QApplication::beep();
                         w->deleteLater();
                     });
}
