#pragma once
#include <QByteArray>
#include <QString>

// Pieces shared by the saved and printed lists.

// The running number right-aligned in five characters.
QByteArray Numero_5(qsizetype numero);

// The closing credit line of saved and printed lists (Windows-1252).
QByteArray Ligne_Credit();

// "dd_mm_yy" from today's date "dd/mm/yyyy", for file names: characters 1-2,
// 4-5 and the last two.
QString Date_Nom_Fichier(const QString& date_du_jour);

// The one temporary file of the saved lists and the export.
inline const QString Temporaire_Export = QStringLiteral("Temporaire_Export.txt");
