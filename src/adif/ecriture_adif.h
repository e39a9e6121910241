#pragma once
#include <functional>
#include <QByteArray>
#include <QList>
#include <QString>

class Lignes_Log;

// The log in ADIF (.adi text form), so that other logging programs can load it.

QString Nom_Fichier_ADIF(const QString& indicatif_station);

// An .adi file holds printable ASCII only: an accented Windows-1252 letter
// loses its accent, any other byte that is not printable ASCII becomes "?".
QByteArray Vers_ASCII(const QByteArray& octets_1252);

// The record of one log line, without line end: the eleven fields, then the
// station as the main window shows it and the town hall as SIG/SIG_INFO/STATE.
QByteArray ADIF_SP(const QByteArray& Poubelle, const QString& indicatif_affiche);

// The whole file, each line ended by CR LF: six header lines, then one
// record per log line but blank ones, handed to `ecrit` in pieces of about
// Taille_Piece_ADIF, in order; false as soon as `ecrit` fails.
// `indicatif_affiche` is the callsign as the main window shows it.
inline constexpr qsizetype Taille_Piece_ADIF = 1 << 20;
bool Ecrit_ADIF(const QString& indicatif_affiche, const Lignes_Log& log,
                const std::function<bool(const QByteArray&)>& ecrit);
