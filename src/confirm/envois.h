#pragma once
// What the services answer, in French, and the record of the contacts sent.
#include "confirmations.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

class Lignes_Log;

// ---- The record of what was uploaded, one line a contact:
// service;date sent (YYYYMMDD);callsign;date;time;band;mode
QString Nom_Fichier_Envois(const QString& indicatif_station);
inline const QString Temporaire_Envois = QStringLiteral("Temporaire_Envois.txt");
// The ADIF file handed to TQSL.
inline const QString Temporaire_LoTW = QStringLiteral("Temporaire_LoTW.adi");
// The unmatched confirmations, for the user to check.
QString Nom_Fichier_Non_Appariees(const QString& indicatif_station);
inline const QString Temporaire_Non_Appariees = QStringLiteral("Temporaire_Non_Appariees.adi");

// The ADIF file of those log lines, as the export writes it.
QByteArray ADIF_Des_Lignes(const QString& indicatif_affiche, const QList<QByteArray>& lignes);

// The contacts (by Identite_Contact) already sent to that service.
QSet<QByteArray> Contacts_Envoyes(const QByteArray& contenu, Source_Confirmation service);
// The rows of whole records not yet sent, in log order.
std::vector<int> Rangs_A_Envoyer(const Lignes_Log& log, const QSet<QByteArray>& envoyes);

// ---- LoTW's report: a whole ADIF answer, a refused login, or something else.
struct Reponse_Service {
    bool ok = false;
    QString erreur; // French, for the user
    bool identifiants_refuses = false;
};
Reponse_Service Lit_Reponse_LoTW(const QByteArray& reponse);

// ---- eQSL's inbox: the page that names the ADIF file to fetch.
struct Page_eQSL {
    Reponse_Service etat;
    QUrl fichier;      // resolved against the page's address
    bool vide = false; // no confirmation since the date asked
};
Page_eQSL Lit_Page_eQSL(const QByteArray& page, const QUrl& adresse);

// ---- eQSL's upload: its "Result:", "Warning:" and "Error:" lines.
struct Reponse_Envoi_eQSL {
    Reponse_Service etat;
    int ajoutes = 0;
    int total = 0;
    QStringList avertissements; // as eQSL words them
    QString message;            // French, for the user
};
Reponse_Envoi_eQSL Lit_Reponse_Envoi_eQSL(const QByteArray& page);

// ---- TQSL, given the ADIF file: batch mode, no date-range dialog, upload,
// only what LoTW accepts, from the station location.
QStringList Arguments_TQSL(const QString& lieu, const QString& fichier);
// Whether the contacts were taken by LoTW: they are then recorded as sent.
bool TQSL_A_Envoye(int code);
// The exit code told in French, with what TQSL wrote when it says more.
QString Message_TQSL(int code, const QString& sortie);
