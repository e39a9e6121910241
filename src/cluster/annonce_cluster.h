#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The contacts of a callsign in the log's bytes: how many, and the
// reference and town hall of the last one.
struct Contacts_Indicatif {
    int nombre = 0;
    QByteArray reference; // as the line holds it, trimmed
    QByteArray mairie;    // Windows-1252
};
Contacts_Indicatif Contacts_De(const QByteArray& log, QStringView indicatif);

// The line that announces a contact to the node:
// "DX 14250.0 IQ2AB VKR 0042 FORLI". The town hall's name goes in plain
// ASCII, which every node and every other user's program shows alike.
QString Ligne_Annonce(double khz, const QString& indicatif, const QString& mot_diplome,
                      const QString& reference, const QString& mairie);
