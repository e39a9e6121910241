#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

inline const QString Donnees_Annuaire = QStringLiteral(QEL_SOURCES "/tests/online/donnees");

// A recorded answer, its key and callsign put in as the stand-in would.
inline QByteArray Donnee_Annuaire(const QString& nom, const QByteArray& cle = "cle1",
                                  const QByteArray& indicatif = "IK2ABC") {
    QFile f(Donnees_Annuaire + QLatin1Char('/') + nom);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("donnee absente: %s", qPrintable(nom));
    return f.readAll().replace("@CLE@", cle).replace("@INDICATIF@", indicatif);
}
