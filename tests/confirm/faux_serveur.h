/*
 * Gathers the bytes of each connection until a request is complete, keeps it in `requetes`, then
 * looks its path up among the prepared answers and writes the reply. A test prepares answers with
 * Repond, hands out URLs made by Adresse and reads `requetes` afterwards. The work is driven by
 * socket signals, so nothing is served until the test lets the event loop run.
 */
#pragma once
// A small HTTP server on a free 127.0.0.1 port that answers each path with
// a recorded file, and keeps every request it was sent.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

class Faux_Serveur final : public QObject {
public:
    struct Requete {
        QByteArray methode;
        QUrl url; // path and query
        QByteArray corps;
        QString Champ(const QString& nom) const {
            // Percent codes are decoded, and a field that is absent reads as an empty string.
            return QUrlQuery(url).queryItemValue(nom, QUrl::FullyDecoded);
        }
    };
    struct Reponse {
        int statut = 200;
        QByteArray corps;
        bool muette = false; // accepts and never answers
    };

    Faux_Serveur() {
        // Port 0 lets the system pick a free port, which Adresse then reads back.
        serveur_.listen(QHostAddress::LocalHost, 0);
        connect(&serveur_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = serveur_.nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Lit(s); });
            }
        });
    }
    QString Adresse(const QString& chemin) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serveur_.serverPort()).arg(chemin);
    }
    void Repond(const QString& chemin, Reponse r) { reponses_.insert(chemin, std::move(r)); }
    void Repond(const QString& chemin, const QByteArray& corps) {
        Repond(chemin, Reponse{200, corps});
    }

    QList<Requete> requetes;

private:
    void Lit(QTcpSocket* s) {
        // A request may arrive in several pieces, so each socket has its own buffer, created empty
        // on first use.
        QByteArray& tampon = tampons_[s];
        tampon += s->readAll();
        const qsizetype fin_entete = tampon.indexOf("\r\n\r\n");
        if (fin_entete < 0)
            return;
        const QList<QByteArray> lignes = tampon.left(fin_entete).split('\n');
        qsizetype longueur = 0;
        // 15 is the length of "content-length:"; without that header the body counts as empty, as
        // for a GET.
        for (const QByteArray& l : lignes)
            if (l.toLower().startsWith("content-length:"))
                longueur = l.mid(15).trimmed().toLongLong();
        // The 4 bytes are the blank line after the headers; a body still on its way waits for the
        // next readyRead.
        if (tampon.size() < fin_entete + 4 + longueur)
            return;
        const QList<QByteArray> premiere = lignes.value(0).trimmed().split(' ');
        Requete q{premiere.value(0), QUrl(QString::fromLatin1(premiere.value(1))),
                  tampon.mid(fin_entete + 4, longueur)};
        tampon.clear();
        requetes.append(q);
        // The query plays no part in the lookup, and an unknown path gets a 404.
        const Reponse r = reponses_.value(q.url.path(), Reponse{404, "introuvable"});
        // The request is already kept and the connection stays open, so the client's own time
        // limit has to end the wait.
        if (r.muette)
            return;
        s->write("HTTP/1.1 " + QByteArray::number(r.statut) + " X\r\nContent-Type: text/html\r\n" +
                 "Content-Length: " + QByteArray::number(r.corps.size()) +
                 "\r\nConnection: close\r\n\r\n" + r.corps);
        s->disconnectFromHost();
    }

    QTcpServer serveur_;
    QHash<QString, Reponse> reponses_;
    QHash<QTcpSocket*, QByteArray> tampons_;
};
