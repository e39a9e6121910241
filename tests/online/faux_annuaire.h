#pragma once
// A QRZ.com and HamQTH stand-in on a free 127.0.0.1 port, answering from the
// recorded XML files of tests/online/donnees. Callsigns: IK2ABC has a
// record, IK2OLD leads to it, LENT is never answered, BROUILLE is answered
// with a web page, PANNE with an HTTP error; any other is not found.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

class QTcpSocket;

class Faux_Annuaire final : public QObject {
    Q_OBJECT
public:
    explicit Faux_Annuaire(QString donnees, QObject* parent = nullptr);
    ~Faux_Annuaire() override;

    quint16 Port() const { return serveur_.serverPort(); }
    QString Adresse_QRZ() const;
    QString Adresse_HamQTH() const;

    // The login accepted by both.
    QString compte = QStringLiteral("F4ABC");
    QString mot_de_passe = QString::fromUtf8("bon+mot&de;passe é");

    // The keys handed out so far stop working, as after a service's timeout.
    void Expire_Sessions() { valides_.clear(); }

    struct Requete {
        QString service; // "qrz" or "hamqth"
        QUrlQuery valeurs;
        bool Connexion() const {
            return valeurs.hasQueryItem(QStringLiteral("username")) ||
                   valeurs.hasQueryItem(QStringLiteral("u"));
        }
    };
    QList<Requete> requetes;
    int Connexions(const QString& service) const;
    int Recherches(const QString& service) const;

private:
    void Lit(QTcpSocket* s);
    void Repond(QTcpSocket* s, const QByteArray& chemin_et_requete);
    QByteArray Fichier(const QString& nom, const QString& cle, const QString& indicatif) const;

    QString donnees_;
    QTcpServer serveur_;
    QHash<QTcpSocket*, QByteArray> recus_;
    QSet<QString> valides_;
    int numero_ = 0;
};
