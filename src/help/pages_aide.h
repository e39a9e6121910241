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

// An address as the settings give it: `texte` as written, `url` what it is
// read as (invalid when it reads as no address at all).
struct Adresse_Page {
    QString texte;
    QUrl url;
};
Adresse_Page Adresse_Reglement(const Contexte& ctx);

// How an address is opened: a web page (http, https) in the user's browser,
// an HTML page of this computer in the program's window, a PDF of this
// computer by the desktop. Anything else is refused: other schemes
// (javascript:, ssh:, smb:, apt:...) would start other programs, and a file
// on a share or of another kind is no page.
enum class Ouverture_Page { Fenetre, Navigateur, Bureau, Refusee };
Ouverture_Page Ouverture_De(const QUrl& adresse);

// The about box: the revision line, an empty line, the credit line.
QString Texte_A_Propos();
