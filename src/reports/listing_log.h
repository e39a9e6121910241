#pragma once
#include <functional>
#include <QByteArray>
#include <QList>
#include <QString>

class Lignes_Log;

// The numbered listing of the whole log, in file order: saved whole, printed narrower.

QString Nom_Fichier_Listing(const QString& indicatif_station, const QString& date_du_jour);

// The number field, then the log line unchanged.
QByteArray Ligne_Listing(const QByteArray& ligne_log, qsizetype numero);
// The number field, then callsign, first name, reference and date, town
// hall and QSL mark, each cut to its printed width.
QByteArray Ligne_Listing_Imprimee(const QByteArray& ligne_log, qsizetype numero);

// The saved listing, each line ended by CR LF, handed to `ecrit` in pieces
// of about Taille_Piece_Listing, in order; false as soon as `ecrit` fails.
inline constexpr qsizetype Taille_Piece_Listing = 1 << 20;
bool Ecrit_Listing(const QString& indicatif_station, const QString& date_du_jour,
                   const Lignes_Log& log, const std::function<bool(const QByteArray&)>& ecrit);
QList<QByteArray> Impression_Listing(const QString& indicatif_station, const QString& date_du_jour,
                                     const QList<QByteArray>& log);
