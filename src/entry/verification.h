#pragma once
#include <QString>

// "JJ/MM/AA": digits, slashes, day at most 31, month at most 12. Nothing
// more: 00/00/00 and 31/02/07 pass.
bool Verifie_Date(const QString& texte);
// "HH:MM": digits, a colon, hour at most 23, minute at most 59.
bool Verifie_Heure(const QString& texte);
