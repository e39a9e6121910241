#pragma once
// The requests to LoTW and eQSL, in the background: each answer comes to a
// callback, never blocking the window. Passwords go into the request only.
#include "envois.h"

#include <functional>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

struct Telechargement {
    Reponse_Service etat;
    QByteArray adif; // the confirmations, when etat.ok
};

class Services_Confirmations final : public QObject {
    Q_OBJECT
public:
    explicit Services_Confirmations(QObject* parent = nullptr);

    // How long an answer may take (ms).
    void Delai(int ms) { delai_ = ms; }

    using Fin_Telechargement = std::function<void(const Telechargement&)>;
    // LoTW's QSL records since `depuis` ("YYYY-MM-DD", empty for all).
    void Telecharge_LoTW(const QString& adresse, const QString& compte, const QString& mot_de_passe,
                         const QString& depuis, Fin_Telechargement fin);
    // eQSL's inbox since `depuis` ("YYYYMMDDHHMM", empty for all): the page,
    // then the ADIF file it names.
    void Telecharge_eQSL(const QString& adresse, const QString& compte, const QString& mot_de_passe,
                         const QString& depuis, Fin_Telechargement fin);
    // An ADIF file given to eQSL's upload.
    void Envoie_eQSL(const QString& adresse, const QString& compte, const QString& mot_de_passe,
                     const QByteArray& adif, std::function<void(const Reponse_Envoi_eQSL&)> fin);

private:
    // The answer's body, or a French sentence (never the address, which may
    // hold a password) in `erreur`.
    void Attend(QNetworkReply* reponse, const QString& service,
                std::function<void(const QByteArray& corps, const QString& erreur)> fin);

    QNetworkAccessManager* reseau_;
    int delai_ = 30000;
};
