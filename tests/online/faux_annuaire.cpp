/*
 * Answers QRZ and HamQTH requests on a local port with files from a data folder. Each connection
 * feeds Lit, which gathers bytes until the headers are complete and hands the path to Repond,
 * which logs the request and chooses the answer. A successful login issues a key, and a search is
 * answered as expired unless it carries a key issued earlier, so a client must log in first.
 * Everything runs from socket signals, so an event loop must be running.
 */
#include "faux_annuaire.h"

#include <QFile>
#include <QTcpSocket>
#include <QUrl>

Faux_Annuaire::Faux_Annuaire(QString donnees, QObject* parent)
    : QObject(parent), donnees_(std::move(donnees)) {
    // Port 0 lets the system pick a free port, so the addresses must be asked from the object once
    // it is built.
    serveur_.listen(QHostAddress::LocalHost, 0);
    connect(&serveur_, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, hence the loop until none is left.
        while (QTcpSocket* s = serveur_.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { Lit(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                recus_.remove(s);
                // The socket is still emitting its signal here, so its deletion is put off to the
                // event loop.
                s->deleteLater();
            });
        }
    });
}

Faux_Annuaire::~Faux_Annuaire() {
    // The open connections go before what their handlers use.
    for (QTcpSocket* s : serveur_.findChildren<QTcpSocket*>()) {
        // Deleting an open socket can emit disconnected; cutting the link first keeps the handler
        // from reaching into recus_ during destruction.
        s->disconnect(this);
        delete s;
    }
}

QString Faux_Annuaire::Adresse_QRZ() const {
    return QStringLiteral("http://127.0.0.1:%1/qrz/xml/current/").arg(Port());
}

QString Faux_Annuaire::Adresse_HamQTH() const {
    return QStringLiteral("http://127.0.0.1:%1/hamqth/xml.php").arg(Port());
}

// Counts login requests received, including refused ones: each matching request adds 1.
int Faux_Annuaire::Connexions(const QString& service) const {
    int n = 0;
    for (const Requete& r : requetes)
        n += r.service == service && r.Connexion();
    return n;
}

int Faux_Annuaire::Recherches(const QString& service) const {
    int n = 0;
    for (const Requete& r : requetes)
        n += r.service == service && !r.Connexion();
    return n;
}

void Faux_Annuaire::Lit(QTcpSocket* s) {
    // A request may arrive in several pieces, so the bytes are kept per socket between calls; the
    // reference updates the stored buffer directly.
    QByteArray& recu = recus_[s];
    recu += s->readAll();
    const int fin = recu.indexOf("\r\n\r\n");
    if (fin < 0)
        return;
    // "GET /path HTTP/1.1" splits into three parts, and the second is the path with its query. The
    // parts are copies, so clearing the buffer next doesn't affect them.
    const QList<QByteArray> premiere = recu.left(recu.indexOf("\r\n")).split(' ');
    recu.clear();
    if (premiere.size() < 2 || premiere[0] != "GET") {
        s->write(
            "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        s->disconnectFromHost();
        return;
    }
    Repond(s, premiere[1]);
}

// A missing data file aborts the run with its name, so it can't pass for an empty answer from the
// service.
QByteArray Faux_Annuaire::Fichier(const QString& nom, const QString& cle,
                                  const QString& indicatif) const {
    QFile f(donnees_ + QLatin1Char('/') + nom);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("donnee absente: %s", qPrintable(nom));
    QByteArray octets = f.readAll();
    octets.replace("@CLE@", cle.toUtf8());
    octets.replace("@INDICATIF@", indicatif.toUtf8());
    return octets;
}

void Faux_Annuaire::Repond(QTcpSocket* s, const QByteArray& chemin_et_requete) {
    const QUrl url(QString::fromLatin1(chemin_et_requete));
    Requete r;
    r.service = url.path().startsWith(QStringLiteral("/qrz")) ? QStringLiteral("qrz")
                                                              : QStringLiteral("hamqth");
    r.valeurs = QUrlQuery(url);
    // Logged before an answer is chosen, so a request left unanswered is counted too.
    requetes.append(r);
    const bool qrz = r.service == QStringLiteral("qrz");
    const QString prefixe = qrz ? QStringLiteral("qrz_") : QStringLiteral("hamqth_");
    const auto valeur = [&r](const char* cle) {
        return r.valeurs.queryItemValue(QString::fromLatin1(cle), QUrl::FullyDecoded);
    };
    QByteArray corps;
    int code = 200;
    if (r.Connexion()) {
        const bool bon = valeur(qrz ? "username" : "u") == compte &&
                         valeur(qrz ? "password" : "p") == mot_de_passe;
        if (bon) {
            // The counter is shared by both services, so keys never repeat: a QRZ login then a
            // HamQTH one give "qrzcle1" and "hamqthcle2".
            const QString cle = QStringLiteral("%1cle%2").arg(r.service).arg(++numero_);
            valides_.insert(cle);
            corps = Fichier(prefixe + QStringLiteral("session.xml"), cle, {});
        } else {
            corps = Fichier(prefixe + QStringLiteral("refus.xml"), {}, {});
        }
    } else {
        const QString cle = valeur(qrz ? "s" : "id");
        const QString indicatif = valeur("callsign").toUpper();
        // The key is checked before the callsign, so even the special callsigns below get the
        // expired answer without a valid key.
        if (!valides_.contains(cle)) {
            corps = Fichier(prefixe + QStringLiteral("expiree.xml"), {}, {});
        } else if (indicatif == QStringLiteral("LENT")) {
            return; // the connection stays open, unanswered
        } else if (indicatif == QStringLiteral("BROUILLE")) {
            corps = Fichier(QStringLiteral("brouille.txt"), {}, {});
        } else if (indicatif == QStringLiteral("PANNE")) {
            code = 500;
            corps = "Internal Server Error";
        } else if (indicatif == QStringLiteral("IK2ABC")) {
            corps = Fichier(prefixe + QStringLiteral("fiche.xml"), cle, indicatif);
        } else if (indicatif == QStringLiteral("IK2OLD")) {
            // For this callsign QRZ has an answer file of its own, while HamQTH serves its
            // ordinary record with the requested callsign put in.
            corps =
                Fichier(prefixe + (qrz ? QStringLiteral("alias.xml") : QStringLiteral("fiche.xml")),
                        cle, indicatif);
        } else {
            corps = Fichier(prefixe + QStringLiteral("absent.xml"), cle, indicatif);
        }
    }
    s->write(QByteArray("HTTP/1.1 ") + QByteArray::number(code) +
             (code == 200 ? " OK" : " Internal Server Error") +
             "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
             QByteArray::number(corps.size()) + "\r\nConnection: close\r\n\r\n" + corps);
    // Qt sends the bytes still waiting before it closes, so the answer is not cut short.
    s->disconnectFromHost();
}
