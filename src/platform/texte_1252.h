#pragma once
#include <QByteArray>
#include <QString>

// The data files are Windows-1252 bytes; only the windows see QString.
QString De_1252(const QByteArray& octets);

// nullopt-like: `ok` is false when a character has no Windows-1252 byte; the
// bytes then hold "?" in its place, so no column ever shifts.
struct Texte_1252 {
    QByteArray octets;
    bool ok = true;
};
Texte_1252 Vers_1252(const QString& texte);
bool Representable_1252(const QString& texte);

// Upper case letter by letter, a letter kept as it is when its capital has no
// Windows-1252 byte (µ) or is more than one letter (ß): lengths never change.
QString Majuscules_1252(const QString& texte);
QByteArray Majuscules_1252(const QByteArray& octets);

// Capitals for a to z only; every other character stays as it is, so no
// letter becomes another one or two (ß, ı, ﬁ).
QString Majuscules_Ascii(QString texte);
