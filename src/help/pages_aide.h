#pragma once
#include "platform/contexte.h"

#include <QString>
#include <QUrl>

// Address of the award's rules page: the setting "Adresse Reglement" of the
// section "Setup " (a web address, or a file path, relative to the program
// folder or absolute). Missing or empty, it is the shipped page, which sums
// up what the program counts.
inline const QString Cle_Adresse_Reglement = QStringLiteral("Adresse Reglement");
inline const QString Page_Reglement = QStringLiteral("reglement.html");
inline const QString Page_Mode_Emploi = QStringLiteral("mode_emploi.html");

// A page shipped with the program.
QUrl Page_Livree(const Contexte& ctx, const QString& page);

QUrl Adresse_Reglement(const Contexte& ctx);

// The about box: the revision line, an empty line, the credit line.
QString Texte_A_Propos();
