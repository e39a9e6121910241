/*
 * Looks a callsign up in the cache, then in the chosen callbooks one after the other, without
 * blocking the window. A `Recherche` carries the state of one look-up: `Suivant` picks the next
 * service and asks for its password, `Connecte` gets a session key if none is held, `Interroge`
 * asks for the record. `Echec` notes a reason and goes back to `Suivant`; `Reussite`, or `Suivant`
 * at the end of the list, emits `Termine`. Session keys in `cles_` outlive a look-up and are
 * shared with `Teste`, which logs in on its own.
 */
#include "annuaire.h"

#include "coffre.h"
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {
constexpr qint64 Taille_Maxi = 1 << 20; // a callbook's answer is a few kilobytes

QUrl Avec_Requete(const QString& adresse, const QList<std::pair<QString, QString>>& valeurs) {
    QUrl u(adresse.trimmed());
    // Every value encoded by hand: a "+" or "&" in a password stays itself.
    QStringList morceaux;
    for (const auto& [cle, valeur] : valeurs)
        morceaux.append(cle + QLatin1Char('=') +
                        QString::fromLatin1(QUrl::toPercentEncoding(valeur)));
    // This replaces a query already present in the typed address.
    u.setQuery(morceaux.join(QLatin1Char('&')));
    return u;
}

const QString Agent = QStringLiteral("QEL_VKR");

QString Ne_Repond_Pas(Service_Annuaire s) {
    return QString::fromUtf8("%1 ne répond pas (plus de 3 s)").arg(Nom_Service(s));
}

QString Illisible(Service_Annuaire s) {
    return QString::fromUtf8("%1 a répondu de façon illisible").arg(Nom_Service(s));
}

QString Refuse(Service_Annuaire s) {
    return QString::fromUtf8("%1 refuse l'identifiant ou le mot de passe").arg(Nom_Service(s));
}

// Also a marker: `Joint_Echecs` recognises by this ending the failures that a login or password
// would cure, so such a line must end with it exactly.
const QString Ou_Saisir = QString::fromUtf8(" (Station > Services en ligne…)");

// The failures in order; where to type a login is said once, at the end.
QString Joint_Echecs(QStringList echecs) {
    // With two lines that both end with `Ou_Saisir`, the first loses it and the second keeps it.
    // If the last line ends otherwise, the earlier ones keep theirs. An empty list never enters
    // the loop, so `last()` is not called on it.
    for (qsizetype i = 0; i + 1 < echecs.size(); ++i)
        if (echecs[i].endsWith(Ou_Saisir) && echecs.last().endsWith(Ou_Saisir))
            echecs[i].chop(Ou_Saisir.size());
    return echecs.join(QStringLiteral(" ; "));
}

QString Signale(Service_Annuaire s, const QString& message) {
    // Both values go in a single `arg` call, so a "%1" inside the service's message is not taken
    // for a place to fill.
    return QString::fromUtf8("%1 signale : %2").arg(Nom_Service(s), message.left(80));
}
} // namespace

QUrl Adresse_Connexion(Service_Annuaire s, const QString& adresse, const QString& compte,
                       const QString& mot_de_passe) {
    if (s == Service_Annuaire::QRZ)
        return Avec_Requete(adresse, {{QStringLiteral("username"), compte},
                                      {QStringLiteral("password"), mot_de_passe},
                                      {QStringLiteral("agent"), Agent}});
    return Avec_Requete(adresse,
                        {{QStringLiteral("u"), compte}, {QStringLiteral("p"), mot_de_passe}});
}

QUrl Adresse_Recherche(Service_Annuaire s, const QString& adresse, const QString& cle,
                       const QString& indicatif) {
    if (s == Service_Annuaire::QRZ)
        return Avec_Requete(adresse,
                            {{QStringLiteral("s"), cle}, {QStringLiteral("callsign"), indicatif}});
    return Avec_Requete(adresse, {{QStringLiteral("id"), cle},
                                  {QStringLiteral("callsign"), indicatif},
                                  {QStringLiteral("prg"), Agent}});
}

// State of one look-up, kept alive by `en_cours_`. The timer, password and network callbacks hold
// it weakly, so once it is ended or replaced they find nothing, or see `abandonnee`, and stop
// there.
struct Annuaire::Recherche {
    QString indicatif; // as typed
    QString base;      // as looked up
    QList<Service_Annuaire> services;
    // Starts before the list: `Suivant` adds one first, so its first call lands on 0.
    int rang = -1;
    Service_Annuaire service = Service_Annuaire::QRZ;
    QString adresse, compte, mot_de_passe;
    // Allows one new login per service after an expired key; `Suivant` clears it for the next
    // service.
    bool renouvelee = false;
    bool abandonnee = false;
    QTimer* delai = nullptr;
    // A reply deletes itself once finished, and this pointer then becomes null by itself.
    QPointer<QNetworkReply> reponse;
    QStringList echecs;

    // Address and login are part of the key, so a change of either does not reuse a session opened
    // with the other.
    QString Cle_Session() const {
        return Nom_Service(service) + QLatin1Char('\n') + adresse + QLatin1Char('\n') + compte;
    }
    // Aborting makes the reply finish with OperationCanceledError, which `Envoie` swallows: no
    // callback follows. On a reply that has already finished, the abort has no effect.
    void Arrete() {
        if (delai)
            delai->stop();
        if (reponse)
            reponse->abort();
    }
};

Annuaire::Annuaire(std::function<Reglages_Annuaire()> reglages, Coffre& coffre,
                   Fichiers_Texte& fichiers, QString dossier, const Horloge& horloge,
                   QObject* parent)
    : QObject(parent), reglages_(std::move(reglages)), coffre_(coffre), horloge_(horloge),
      cache_(fichiers, std::move(dossier)), reseau_(new QNetworkAccessManager(this)) {}

Annuaire::~Annuaire() {
    if (en_cours_) {
        en_cours_->abandonnee = true;
        en_cours_->Arrete();
    }
}

void Annuaire::Oublie_Sessions() {
    cles_.clear();
}

bool Annuaire::Cherche(const QString& indicatif) {
    // The running look-up is dropped first, even when this call then returns false. It ends
    // without a `Termine`.
    if (en_cours_) {
        en_cours_->abandonnee = true;
        en_cours_->Arrete();
        // The timer is a child of this object and would otherwise stay until the object is
        // destroyed.
        if (en_cours_->delai)
            en_cours_->delai->deleteLater();
        en_cours_.reset();
    }
    const Reglages_Annuaire a = reglages_();
    QList<Service_Annuaire> services;
    // The order of these two tests is the order of the attempts: with both services chosen, QRZ
    // comes first.
    if (a.ordre == Ordre_Annuaires::QRZ || a.ordre == Ordre_Annuaires::QRZ_Puis_HamQTH)
        services.append(Service_Annuaire::QRZ);
    if (a.ordre == Ordre_Annuaires::HamQTH || a.ordre == Ordre_Annuaires::QRZ_Puis_HamQTH)
        services.append(Service_Annuaire::HamQTH);
    const QString base = Indicatif_De_Base(indicatif);
    if (services.isEmpty() || base.isEmpty())
        return false;

    auto r = std::make_shared<Recherche>();
    r->indicatif = indicatif;
    r->base = base;
    r->services = services;
    // Must be set before `Suivant`: the callbacks hold only weak references, so this one keeps the
    // look-up alive between two steps.
    en_cours_ = r;
    const QDate aujourd_hui = horloge_.Maintenant_UTC().date();
    // The cache is keyed by callsign alone, so an answer kept from either service is used whatever
    // order is chosen now.
    if (const auto e = cache_.Cherche(base, aujourd_hui)) {
        // Told as a fresh answer, after the key that asked has been handled.
        Reponse_Annuaire rep;
        // The cache does not store the nature of the answer. It is found again by comparing
        // callsigns: a record under another callsign than the one looked up is an alias.
        rep.nature = e->fiche.indicatif.compare(base, Qt::CaseInsensitive) == 0
                         ? Reponse_Annuaire::Nature::Trouve
                         : Reponse_Annuaire::Nature::Alias;
        rep.fiche = e->fiche;
        r->service = e->service == Nom_Service(Service_Annuaire::HamQTH) ? Service_Annuaire::HamQTH
                                                                         : Service_Annuaire::QRZ;
        // A new `Cherche` may come before this runs, hence the test of `abandonnee`. Passing false
        // keeps the entry from being written again with today's date, which would prolong it
        // without a fresh answer.
        QTimer::singleShot(0, this, [this, r, rep] {
            if (!r->abandonnee)
                Reussite(r, rep, false);
        });
        return true;
    }
    r->delai = new QTimer(this);
    r->delai->setSingleShot(true);
    // A coarse timer may fire 5 % early: the 3 s are the service's due.
    r->delai->setTimerType(Qt::PreciseTimer);
    r->delai->setInterval(Delai_Ms);
    // One timer serves every service in turn. When it fires, `Echec` aborts the pending request
    // and moves on to the next service.
    connect(r->delai, &QTimer::timeout, this, [this, w = std::weak_ptr<Recherche>(r)] {
        if (const auto r = w.lock(); r && !r->abandonnee)
            Echec(r, Ne_Repond_Pas(r->service));
    });
    // Sent before `Suivant`, which can emit `Termine` at once when no chosen service has a login.
    emit Etat(
        indicatif,
        QString::fromUtf8("Recherche de %1 dans %2…").arg(base, Nom_Service(services.first())));
    Suivant(r);
    return true;
}

// Moves to the next service, or ends the look-up as not found once the list is exhausted. A
// service that cannot be tried is noted as a failure and the method calls itself again.
void Annuaire::Suivant(const std::shared_ptr<Recherche>& r) {
    ++r->rang;
    if (r->rang >= r->services.size()) {
        Resultat_Annuaire fin;
        fin.indicatif = r->indicatif;
        fin.ligne = Joint_Echecs(r->echecs);
        if (r->delai)
            r->delai->deleteLater();
        r->delai = nullptr;
        // Cleared before `Termine` is emitted, so a slot may start another look-up at once.
        if (en_cours_ == r)
            en_cours_.reset();
        emit Termine(fin);
        return;
    }
    r->service = r->services.at(r->rang);
    r->renouvelee = false;
    // Read again for each service, so the second one uses the settings as they stand when its turn
    // comes.
    const Reglages_Annuaire a = reglages_();
    const bool qrz = r->service == Service_Annuaire::QRZ;
    r->adresse = qrz ? a.adresse_qrz : a.adresse_hamqth;
    r->compte = qrz ? a.compte_qrz : a.compte_hamqth;
    if (r->compte.isEmpty()) {
        r->echecs.append(
            QString::fromUtf8("%1 : identifiant à saisir").arg(Nom_Service(r->service)) +
            Ou_Saisir);
        Suivant(r);
        return;
    }
    // For the first service `Cherche` has already announced the search; the later ones also show
    // what failed before them.
    if (r->rang > 0)
        emit Etat(r->indicatif,
                  r->echecs.join(QStringLiteral(" ; ")) +
                      QString::fromUtf8(" ; recherche dans %1…").arg(Nom_Service(r->service)));
    // No password box may open during a background look-up, hence the variant that does not ask. A
    // password missing from the store counts as a failure of this service.
    coffre_.Lit_Sans_Demander(
        Cle_Coffre(r->service), r->compte,
        [this, w = std::weak_ptr<Recherche>(r)](std::optional<QString> mdp) {
            const auto r = w.lock();
            if (!r || r->abandonnee)
                return;
            if (!mdp) {
                r->echecs.append(
                    QString::fromUtf8("%1 : mot de passe à saisir").arg(Nom_Service(r->service)) +
                    Ou_Saisir);
                Suivant(r);
                return;
            }
            Demarre_Service(r, *mdp);
        });
}

void Annuaire::Demarre_Service(const std::shared_ptr<Recherche>& r, const QString& mot_de_passe) {
    r->mot_de_passe = mot_de_passe;
    // Started only now, so the time the keyring takes is not charged to the service. It is not
    // restarted by a login or a renewal.
    r->delai->start();
    if (cles_.contains(r->Cle_Session()))
        Interroge(r);
    else
        Connecte(r);
}

// Logs in, stores the session key and goes on to `Interroge`; another answer is a failure of this
// service.
void Annuaire::Connecte(const std::shared_ptr<Recherche>& r) {
    using N = Reponse_Annuaire::Nature;
    r->reponse = Envoie(
        Adresse_Connexion(r->service, r->adresse, r->compte, r->mot_de_passe),
        [this, w = std::weak_ptr<Recherche>(r)](std::optional<QByteArray> corps, QString raison) {
            const auto r = w.lock();
            if (!r || r->abandonnee)
                return;
            if (!corps)
                return Echec(r, raison);
            const Reponse_Annuaire rep = Lit_Reponse(r->service, *corps);
            switch (rep.nature) {
            case N::Session:
                cles_.insert(r->Cle_Session(), rep.cle);
                return Interroge(r);
            case N::Refus:
                return Echec(r, Refuse(r->service));
            case N::Erreur:
            // An expired key in reply to a login is treated as an error and not as a reason to log
            // in again, which could go round without end.
            case N::Cle_Expiree:
                return Echec(r, Signale(r->service, rep.message));
            default:
                return Echec(r, Illisible(r->service));
            }
        });
}

// Needs a key in `cles_` under `Cle_Session`: `Demarre_Service` checks for it, and `Connecte` puts
// it there.
void Annuaire::Interroge(const std::shared_ptr<Recherche>& r) {
    using N = Reponse_Annuaire::Nature;
    r->reponse = Envoie(
        Adresse_Recherche(r->service, r->adresse, cles_.value(r->Cle_Session()), r->base),
        [this, w = std::weak_ptr<Recherche>(r)](std::optional<QByteArray> corps, QString raison) {
            const auto r = w.lock();
            if (!r || r->abandonnee)
                return;
            if (!corps)
                return Echec(r, raison);
            const Reponse_Annuaire rep = Lit_Reponse(r->service, *corps, r->base);
            // QRZ hands a fresh key with each answer.
            if (!rep.cle.isEmpty() && rep.nature != N::Cle_Expiree)
                cles_.insert(r->Cle_Session(), rep.cle);
            switch (rep.nature) {
            case N::Trouve:
            case N::Alias:
                return Reussite(r, rep, true);
            // Unknown to this service is a failure like the others, so the next service is still
            // asked.
            case N::Absent:
                return Echec(
                    r, QString::fromUtf8("%1 inconnu de %2").arg(r->base, Nom_Service(r->service)));
            case N::Cle_Expiree:
                cles_.remove(r->Cle_Session());
                // First expiry: the key is dropped, `Connecte` gets another and `Interroge` asks
                // again. A second expiry at the same service ends in failure.
                if (r->renouvelee)
                    return Echec(r, Signale(r->service, rep.message));
                r->renouvelee = true;
                return Connecte(r);
            case N::Refus:
                // Dropped so that the next look-up logs in afresh instead of presenting the
                // refused key.
                cles_.remove(r->Cle_Session());
                return Echec(r, Refuse(r->service));
            case N::Erreur:
                return Echec(r, Signale(r->service, rep.message));
            default:
                return Echec(r, Illisible(r->service));
            }
        });
}

// The single way out for a service that failed. After a time-out `Arrete` aborts the pending
// request; after an answer it just stops the timer.
void Annuaire::Echec(const std::shared_ptr<Recherche>& r, const QString& ligne) {
    r->Arrete();
    r->reponse = nullptr;
    r->echecs.append(ligne);
    Suivant(r);
}

void Annuaire::Reussite(const std::shared_ptr<Recherche>& r, const Reponse_Annuaire& rep,
                        bool a_garder) {
    r->Arrete();
    r->reponse = nullptr;
    // An answer from the cache never had a timer.
    if (r->delai)
        r->delai->deleteLater();
    r->delai = nullptr;
    // As in `Suivant`, cleared before `Termine` so that a slot may call `Cherche`.
    if (en_cours_ == r)
        en_cours_.reset();
    const QString service = Nom_Service(r->service);
    // Only an answer from the network is kept, dated today in UTC, the same clock that `Cherche`
    // reads to judge its age.
    if (a_garder) {
        const QDate aujourd_hui = horloge_.Maintenant_UTC().date();
        // A cache that cannot be written costs a look-up next time, nothing else.
        (void)cache_.Garde(r->base, {aujourd_hui, service, rep.fiche}, aujourd_hui);
    }
    Resultat_Annuaire fin;
    fin.indicatif = r->indicatif;
    fin.trouve = true;
    fin.fiche = rep.fiche;
    QString texte = Ligne_Fiche(rep.fiche);
    if (texte.isEmpty())
        texte = QString::fromUtf8("fiche sans nom ni QTH");
    if (rep.nature == Reponse_Annuaire::Nature::Alias)
        texte = QString::fromUtf8("%1 renvoie à %2 — %3").arg(r->base, rep.fiche.indicatif, texte);
    fin.ligne = service + QStringLiteral(" : ") + texte;
    emit Termine(fin);
}

// `fin` is called at most once, and not at all for a cancelled request: whoever aborts must report
// the outcome itself.
QNetworkReply* Annuaire::Envoie(const QUrl& url,
                                std::function<void(std::optional<QByteArray>, QString)> fin) {
    QNetworkRequest req(url);
    req.setHeader(QNetworkRequest::UserAgentHeader, Agent);
    req.setTransferTimeout(Delai_Ms);
    QNetworkReply* rep = reseau_->get(req);
    connect(rep, &QNetworkReply::downloadProgress, rep, [rep](qint64 recu, qint64) {
        if (recu > Taille_Maxi)
            rep->abort();
    });
    const QString hote = url.host();
    // With this object as context, `fin` is not called once it is destroyed. The reply is deleted
    // later because it is still emitting its signal here.
    connect(rep, &QNetworkReply::finished, this, [rep, fin, hote] {
        rep->deleteLater();
        const auto e = rep->error();
        if (e == QNetworkReply::NoError) {
            fin(rep->readAll(), {});
            return;
        }
        QString raison;
        if (e == QNetworkReply::OperationCanceledError)
            return; // stopped by us: the caller already moved on
        if (e == QNetworkReply::TimeoutError)
            raison = QString::fromUtf8("%1 ne répond pas (plus de 3 s)").arg(hote);
        else if (const int code = rep->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                 code >= 400)
            raison = QString::fromUtf8("%1 répond par l'erreur HTTP %2").arg(hote).arg(code);
        else
            raison =
                QString::fromUtf8("%1 injoignable (réseau absent ou adresse fausse)").arg(hote);
        fin(std::nullopt, raison);
    });
    return rep;
}

// Independent of `en_cours_`: a test neither stops a look-up nor is stopped by one, and has its
// own timer.
void Annuaire::Teste(Service_Annuaire s, const QString& adresse, const QString& compte,
                     const QString& mot_de_passe, std::function<void(bool, QString)> fin) {
    using N = Reponse_Annuaire::Nature;
    auto* delai = new QTimer(this);
    delai->setSingleShot(true);
    delai->setTimerType(Qt::PreciseTimer);
    // Shared by the copies of `termine` held by the timer and the reply: the first to finish sets
    // it, and `fin` is called once.
    auto fait = std::make_shared<bool>(false);
    const auto termine = [fait, delai, fin](bool ok, const QString& texte) {
        if (*fait)
            return;
        *fait = true;
        delai->stop();
        delai->deleteLater();
        fin(ok, texte);
    };
    QPointer<QNetworkReply> rep = Envoie(
        Adresse_Connexion(s, adresse, compte, mot_de_passe),
        [this, s, adresse, compte, termine](std::optional<QByteArray> corps, QString raison) {
            if (!corps)
                return termine(false, raison + QLatin1Char('.'));
            const Reponse_Annuaire r = Lit_Reponse(s, *corps);
            switch (r.nature) {
            case N::Session:
                // Kept under the trimmed address, so a look-up whose settings hold that address
                // and login starts directly with `Interroge`.
                cles_.insert(Nom_Service(s) + QLatin1Char('\n') + adresse.trimmed() +
                                 QLatin1Char('\n') + compte,
                             r.cle);
                return termine(true,
                               QString::fromUtf8("Connexion acceptée par %1.").arg(Nom_Service(s)));
            case N::Refus:
                return termine(false, Refuse(s) + QLatin1Char('.'));
            case N::Erreur:
            case N::Cle_Expiree:
                return termine(false, Signale(s, r.message));
            default:
                return termine(false, Illisible(s) + QLatin1Char('.'));
            }
        });
    connect(delai, &QTimer::timeout, this, [s, rep, termine] {
        // Reported before the abort, since the cancelled reply itself reports nothing.
        termine(false, Ne_Repond_Pas(s) + QLatin1Char('.'));
        if (rep)
            rep->abort();
    });
    delai->start(Delai_Ms);
}
