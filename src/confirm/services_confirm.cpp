/*
 * Talks to LoTW and eQSL over HTTP and hands each outcome to the caller's callback. The requests
 * share one network manager and one timeout, and Attend reduces a finished reply to a body and an
 * error text, empty on success. A body that arrived without error is still examined, since a
 * service can refuse in an ordinary page. Downloading from eQSL takes two requests in a row: a
 * page, then the file it names. Nothing here blocks: the methods return before the answer comes.
 */
#include "services_confirm.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace {
// Fields are added to whatever query the address already has. Empty values are skipped, so a first
// download, with no `depuis`, sends no date field at all.
QUrl Avec(const QString& adresse, const QList<std::pair<QString, QString>>& champs) {
    QUrl u(adresse);
    QUrlQuery q(u);
    // The value is encoded before QUrlQuery sees it, because QUrlQuery leaves "+" alone and
    // servers commonly read that as a space. A password "a+b" thus travels as "a%2Bb".
    for (const auto& [nom, valeur] : champs)
        if (!valeur.isEmpty())
            q.addQueryItem(nom, QString::fromLatin1(QUrl::toPercentEncoding(valeur)));
    u.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return u;
}

QNetworkRequest Requete(const QUrl& u, int delai) {
    QNetworkRequest r(u);
    // In milliseconds, and counted while no bytes move: a long download that keeps progressing is
    // not cut off.
    r.setTransferTimeout(delai);
    // Redirects are followed, except from https to http, so an exchange begun encrypted does not
    // continue in clear.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   QNetworkRequest::NoLessSafeRedirectPolicy);
    r.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("QEL_VKR"));
    return r;
}
} // namespace

Services_Confirmations::Services_Confirmations(QObject* parent)
    : QObject(parent), reseau_(new QNetworkAccessManager(this)) {}

void Services_Confirmations::Attend(
    QNetworkReply* reponse, const QString& service,
    std::function<void(const QByteArray& corps, const QString& erreur)> fin) {
    // With `this` as context, the connection goes away with this object, and `fin` is not called
    // after its destruction.
    connect(reponse, &QNetworkReply::finished, this, [reponse, service, fin = std::move(fin)] {
        // A reply must not be deleted directly inside its own signal; the deferred deletion also
        // leaves it readable below.
        reponse->deleteLater();
        // Gives 0 when no HTTP answer arrived, which the default case below relies on.
        const int statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray corps = reponse->readAll();
        QString erreur;
        switch (reponse->error()) {
        case QNetworkReply::NoError:
            break;
        // Qt ends a transfer timeout by aborting the reply, which can show as a cancellation, so
        // both codes mean no answer in time.
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TimeoutError:
            erreur = QString::fromUtf8("%1 n'a pas répondu à temps.").arg(service);
            break;
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::UnknownNetworkError:
            erreur = QString::fromUtf8("Impossible de joindre %1 (pas de réseau ou service "
                                       "arrêté).")
                         .arg(service);
            break;
        case QNetworkReply::SslHandshakeFailedError:
            erreur = QString::fromUtf8("La connexion sécurisée à %1 a échoué.").arg(service);
            break;
        // A 404 from LoTW gives "LoTW a répondu par l'erreur HTTP 404."; with no status, the
        // general sentence is used.
        default:
            // Qt's own text names the address, and the address may hold the password.
            erreur = statut > 0 ? QString::fromUtf8("%1 a répondu par l'erreur HTTP %2.")
                                      .arg(service)
                                      .arg(statut)
                                : QString::fromUtf8("La demande à %1 a échoué.").arg(service);
            break;
        }
        if (!erreur.isEmpty())
            erreur += QString::fromUtf8("\r\nRien n'a été modifié.");
        fin(corps, erreur);
    });
}

void Services_Confirmations::Telecharge_LoTW(const QString& adresse, const QString& compte,
                                             const QString& mot_de_passe, const QString& depuis,
                                             Fin_Telechargement fin) {
    const QUrl u = Avec(adresse, {{QStringLiteral("login"), compte},
                                  {QStringLiteral("password"), mot_de_passe},
                                  {QStringLiteral("qso_query"), QStringLiteral("1")},
                                  {QStringLiteral("qso_qsl"), QStringLiteral("yes")},
                                  {QStringLiteral("qso_qslsince"), depuis}});
    Attend(reseau_->get(Requete(u, delai_)), QStringLiteral("LoTW"),
           [fin = std::move(fin)](const QByteArray& corps, const QString& erreur) {
               Telechargement t;
               if (!erreur.isEmpty()) {
                   t.etat.erreur = erreur;
               } else {
                   // The request succeeded, but the body may still be a refusal. The ADIF is
                   // handed over only if the parser accepts it; otherwise `adif` stays empty.
                   t.etat = Lit_Reponse_LoTW(corps);
                   if (t.etat.ok)
                       t.adif = corps;
               }
               fin(t);
           });
}

void Services_Confirmations::Telecharge_eQSL(const QString& adresse, const QString& compte,
                                             const QString& mot_de_passe, const QString& depuis,
                                             Fin_Telechargement fin) {
    const QUrl u = Avec(adresse, {{QStringLiteral("UserName"), compte},
                                  {QStringLiteral("Password"), mot_de_passe},
                                  {QStringLiteral("RcvdSince"), depuis}});
    Attend(reseau_->get(Requete(u, delai_)), QStringLiteral("eQSL"),
           [this, u, fin = std::move(fin)](const QByteArray& corps, const QString& erreur) {
               Telechargement t;
               if (!erreur.isEmpty()) {
                   t.etat.erreur = erreur;
                   fin(t);
                   return;
               }
               const Page_eQSL p = Lit_Page_eQSL(corps, u);
               // A refused request and an empty result both stop here, without a second request:
               // the page's state is passed on and `adif` stays empty.
               if (!p.etat.ok || p.vide) {
                   t.etat = p.etat;
                   fin(t);
                   return;
               }
               // The file must come from the service asked, not from wherever a page points.
               if (p.fichier.scheme() != u.scheme() || p.fichier.host() != u.host() ||
                   p.fichier.port() != u.port()) {
                   t.etat.erreur = QString::fromUtf8("La réponse d'eQSL désigne un fichier hors "
                                                     "d'eQSL : il n'a pas été lu.");
                   fin(t);
                   return;
               }
               // `fin` is copied here, not moved, because the enclosing lambda is not mutable and
               // its captures are const.
               Attend(reseau_->get(Requete(p.fichier, delai_)), QStringLiteral("eQSL"),
                      [fin](const QByteArray& adif, const QString& erreur2) {
                          Telechargement t2;
                          if (!erreur2.isEmpty()) {
                              t2.etat.erreur = erreur2;
                          } else if (const QLatin1StringView a(adif);
                                     !a.contains(QLatin1StringView("<eoh>"), Qt::CaseInsensitive) &&
                                     !a.contains(QLatin1StringView("<eor>"), Qt::CaseInsensitive)) {
                              // Reached when both tags are missing. One is enough, as an ADIF file
                              // may have a header and no contacts, or contacts and no header; an
                              // HTML page would normally have neither.
                              t2.etat.erreur = QString::fromUtf8(
                                  "Le fichier d'eQSL n'est pas un fichier ADIF : aucune "
                                  "confirmation n'a été lue.");
                          } else {
                              t2.etat.ok = true;
                              t2.adif = adif;
                          }
                          fin(t2);
                      });
           });
}

void Services_Confirmations::Envoie_eQSL(const QString& adresse, const QString& compte,
                                         const QString& mot_de_passe, const QByteArray& adif,
                                         std::function<void(const Reponse_Envoi_eQSL&)> fin) {
    auto* formulaire = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const auto champ = [formulaire](const QString& nom, const QByteArray& valeur,
                                    const QString& fichier = {}) {
        QHttpPart p;
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(nom);
        // Only the part sent as a file gets a file name and a content type; the login and password
        // go as plain form fields.
        if (!fichier.isEmpty()) {
            disposition += QStringLiteral("; filename=\"%1\"").arg(fichier);
            p.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain"));
        }
        p.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        p.setBody(valeur);
        formulaire->append(p);
    };
    champ(QStringLiteral("EQSL_USER"), compte.toUtf8());
    champ(QStringLiteral("EQSL_PSWD"), mot_de_passe.toUtf8());
    champ(QStringLiteral("Filename"), adif, QStringLiteral("qel_vkr.adi"));
    QNetworkReply* r = reseau_->post(Requete(QUrl(adresse), delai_), formulaire);
    // The form must live until the upload ends, since the reply reads from it while sending. As
    // the reply's child, it is freed when Attend deletes the reply.
    formulaire->setParent(r);
    Attend(r, QStringLiteral("eQSL"),
           [fin = std::move(fin)](const QByteArray& corps, const QString& erreur) {
               if (!erreur.isEmpty()) {
                   Reponse_Envoi_eQSL e;
                   e.etat.erreur = erreur;
                   // The text goes into both fields, so a caller that shows only `message` still
                   // has the reason.
                   e.message = erreur;
                   fin(e);
                   return;
               }
               fin(Lit_Reponse_Envoi_eQSL(corps));
           });
}
