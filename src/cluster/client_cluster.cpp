/*
 * Keeps one TCP connection to a cluster node: it connects, waits for a login prompt, sends the
 * callsign, then the configured commands, and passes on the lines received. Socket signals and
 * three one-shot timers drive it from the event loop. Losses go through Perdue, which schedules
 * the next Lance with a growing delay, until Deconnecte clears actif_. The state, with
 * login_envoye_ and commandes_envoyees_, decides what an incoming batch or an expired timer means,
 * so they are reset for each attempt.
 */
#include "client_cluster.h"

#include <QRegularExpression>
#include <QTcpSocket>

namespace {
// Lower case, without the blanks before a colon: "Login :" is "login:".
QString Normalise(QStringView t) {
    QString s = t.toString().trimmed().toLower();
    s.replace(QRegularExpression(QStringLiteral("\\s+:")), QStringLiteral(":"));
    return s;
}

// Rounds up, so that a short wait is not shown as 0 s: 2001 ms gives 3000 / 1000 = 3.
QString Secondes(int ms) {
    return QString::number((ms + 999) / 1000);
}
} // namespace

bool Est_Invite_Connexion(QStringView texte) {
    const QString s = Normalise(texte);
    // A prompt is short; a longer text is not taken for one, even if it ends the same way.
    if (s.size() > 200)
        return false;
    for (const char* fin : {"login:", "call:", "callsign:", "indicatif:"})
        if (s.endsWith(QLatin1String(fin)))
            return true;
    return s.contains(QLatin1String("enter your call"));
}

bool Est_Invite_Mot_De_Passe(QStringView texte) {
    // Normalise trims the end, so "Password: " with its trailing blank still matches.
    const QString s = Normalise(texte);
    return s.size() <= 200 &&
           (s.endsWith(QLatin1String("password:")) || s.endsWith(QLatin1String("passwd:")) ||
            s.endsWith(QLatin1String("mot de passe:")));
}

bool Indicatif_Connexion_Valide(const QString& indicatif) {
    if (indicatif.isEmpty() || indicatif.size() > 20)
        return false;
    for (const QChar c : indicatif)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
              c == u'/' || c == u'-'))
            return false;
    return true;
}

// A CR or LF inside would end the line early and make the node read two commands. The two Unicode
// separators are tested by name because they are not in the control category.
bool Commande_Valide(const QString& commande) {
    if (commande.isEmpty() || commande.size() > 200)
        return false;
    for (const QChar c : commande)
        if (c.category() == QChar::Other_Control || c == u'\u2028' || c == u'\u2029')
            return false;
    return true;
}

Client_Cluster::Client_Cluster(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)) {
    for (QTimer* t : {&reprise_, &garde_, &commandes_})
        t->setSingleShot(true);
    connect(&reprise_, &QTimer::timeout, this, [this] { Lance(); });
    connect(&garde_, &QTimer::timeout, this, [this] { Garde_Expiree(); });
    connect(&commandes_, &QTimer::timeout, this, [this] { Envoie_Commandes(); });
    connect(socket_, &QTcpSocket::connected, this, [this] {
        duree_.start();
        socket_->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
        Change(Etat::Attente_Invite,
               QStringLiteral("Connecté à %1, en attente de l'invite de connexion").arg(Noeud()));
        // Restarting garde_ replaces the connection deadline with the prompt's; Garde_Expiree
        // tells the two apart by the state.
        garde_.start(delais_.invite_ms);
    });
    connect(socket_, &QTcpSocket::readyRead, this, [this] { Recoit(); });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        switch (e) {
        case QAbstractSocket::ConnectionRefusedError:
            Perdue(QStringLiteral("Connexion refusée par %1").arg(Noeud()));
            break;
        case QAbstractSocket::HostNotFoundError:
            Perdue(QString::fromUtf8("Noeud « %1 » introuvable").arg(p_.hote));
            break;
        case QAbstractSocket::RemoteHostClosedError:
            Perdue(QStringLiteral("Connexion fermée par le noeud"));
            break;
        default:
            Perdue(QStringLiteral("Erreur de connexion à %1 : %2")
                       .arg(Noeud(), socket_->errorString()));
        }
    });
    // A close by the node raises errorOccurred, then disconnected. The first one moves to
    // Attente_Reprise, so Perdue ignores the second and the delay is doubled only once.
    connect(socket_, &QTcpSocket::disconnected, this,
            [this] { Perdue(QStringLiteral("Connexion fermée par le noeud")); });
}

Client_Cluster::~Client_Cluster() {
    // Says "bye", but tells no one: the listeners may be gone already.
    blockSignals(true);
    Deconnecte();
}

QString Client_Cluster::Noeud() const {
    return p_.hote + QLatin1Char(':') + QString::number(p_.port);
}

void Client_Cluster::Change(Etat e, const QString& texte) {
    etat_ = e;
    texte_ = texte;
    emit Etat_Change();
}

bool Client_Cluster::Connecte(const Parametres_Cluster& p) {
    // The old connection ends before the checks, so refused parameters leave the client
    // disconnected, with no retry pending.
    Deconnecte();
    if (p.hote.trimmed().isEmpty()) {
        Change(Etat::Deconnecte, QStringLiteral("Indiquez l'adresse du noeud"));
        return false;
    }
    if (p.port == 0) {
        Change(Etat::Deconnecte,
               QStringLiteral("Le port du noeud doit être compris entre 1 et 65535"));
        return false;
    }
    if (p.indicatif.isEmpty()) {
        Change(
            Etat::Deconnecte,
            QStringLiteral("Indiquez l'indicatif de connexion (celui de la station par défaut)"));
        return false;
    }
    if (!Indicatif_Connexion_Valide(p.indicatif)) {
        Change(Etat::Deconnecte,
               QStringLiteral("Indicatif de connexion invalide : lettres, chiffres, / et - "
                              "seulement"));
        return false;
    }
    for (const QString& c : p.commandes)
        if (!Commande_Valide(c)) {
            Change(Etat::Deconnecte,
                   QStringLiteral("Commande invalide : %1").arg(c.simplified().left(40)));
            return false;
        }
    // Copied only once everything is valid: each later retry reads p_ and checks nothing again.
    p_ = p;
    p_.hote = p.hote.trimmed();
    actif_ = true;
    delai_ms_ = delais_.reprise_ms;
    Lance();
    return true;
}

void Client_Cluster::Deconnecte() {
    // Cleared first, so that a loss reported from here on is ignored by Perdue and starts no
    // retry.
    actif_ = false;
    reprise_.stop();
    garde_.stop();
    commandes_.stop();
    // "bye" makes sense only after the callsign was sent; before that, the node would read it as
    // the answer to its prompt.
    if (socket_->state() == QAbstractSocket::ConnectedState && login_envoye_) {
        socket_->write("bye\r\n");
        socket_->flush();
    }
    login_envoye_ = false;
    const QSignalBlocker bloque(socket_);
    // Unread bytes at the close would make the system reset the connection
    // and perhaps lose the "bye".
    if (socket_->state() == QAbstractSocket::ConnectedState)
        socket_->readAll();
    // The close may wait for bytes still to be written; abort then ends it at once, so the socket
    // is free for another connection.
    socket_->disconnectFromHost();
    if (socket_->state() != QAbstractSocket::UnconnectedState)
        socket_->abort();
    flux_.Reinitialise();
    if (etat_ != Etat::Deconnecte)
        Change(Etat::Deconnecte, QStringLiteral("Déconnecté"));
}

void Client_Cluster::Lance() {
    flux_.Reinitialise();
    login_envoye_ = false;
    commandes_envoyees_ = false;
    octets_recus_ = false;
    {
        // Signals are blocked because dropping the old socket must not count as a loss of the
        // attempt that starts here.
        const QSignalBlocker bloque(socket_);
        socket_->abort();
    }
    Change(Etat::Connexion, QString::fromUtf8("Connexion à %1…").arg(Noeud()));
    garde_.start(delais_.connexion_ms);
    socket_->connectToHost(p_.hote, p_.port);
}

// Expects an active client and acts once per loss: a second signal for the same loss finds
// Attente_Reprise and returns.
void Client_Cluster::Perdue(const QString& raison) {
    if (!actif_ || etat_ == Etat::Attente_Reprise)
        return;
    // What the node sent before it closed is read first: a line it ended counts.
    if (socket_->bytesAvailable() > 0) {
        // Recoit may itself disconnect, on a password prompt for instance, so the state is tested
        // again before a retry is planned.
        Recoit();
        if (!actif_ || etat_ == Etat::Attente_Reprise)
            return;
    }
    QString texte = raison;
    if (flux_.Ligne_Entamee())
        texte += QStringLiteral(" au milieu d'une ligne (ligne incomplète ignorée)");
    garde_.stop();
    commandes_.stop();
    {
        const QSignalBlocker bloque(socket_);
        socket_->abort();
    }
    flux_.Reinitialise();
    // A connection that held for a while was no failure: start the delays afresh.
    if (duree_.isValid() && duree_.elapsed() >= delais_.stable_ms)
        delai_ms_ = delais_.reprise_ms;
    // Otherwise a next attempt that never connects would be measured from this connection's start
    // and pass for a stable one.
    duree_.invalidate();
    const int attente = delai_ms_;
    attente_ms_ = attente;
    // Doubles up to the ceiling: with 5 s and a maximum of 60 s, the waits are 5, 10, 20, 40, 60,
    // 60. The wait used now was taken before the doubling.
    delai_ms_ = std::min(delai_ms_ * 2, delais_.reprise_max_ms);
    Change(Etat::Attente_Reprise,
           texte + QStringLiteral(". Nouvel essai dans %1 s").arg(Secondes(attente)));
    reprise_.start(attente);
}

void Client_Cluster::Garde_Expiree() {
    if (etat_ == Etat::Connexion) {
        Perdue(QStringLiteral("Le noeud %1 ne répond pas").arg(Noeud()));
    } else if (etat_ == Etat::Attente_Invite) {
        // Something came but no prompt we know: the node may wait for the call anyway.
        if (octets_recus_) {
            // The text left without a line end is taken as the prompt, so it must not be joined to
            // the node's answer.
            flux_.Oublie_Ligne_En_Cours();
            Envoie_Login();
        } else
            Perdue(QStringLiteral("Aucune invite de connexion reçue de %1").arg(Noeud()));
    }
}

void Client_Cluster::Recoit() {
    const QByteArray octets = socket_->readAll();
    if (octets.isEmpty())
        return;
    octets_recus_ = true;
    // A batch holds the lines completed by these bytes; an unfinished end stays in flux_ for the
    // next read.
    const Flux_Cluster::Lot lot = flux_.Ajoute(octets);
    if (lot.trop_longues > 0)
        emit Avertissement(
            QStringLiteral("Ligne de plus de %1 octets ignorée").arg(Flux_Cluster::Longueur_Max));
    if (lot.binaires > 0)
        emit Avertissement(
            QString::fromUtf8("Données binaires ignorées (%1 ligne(s))").arg(lot.binaires));
    // Prompts are looked for only until the commands are sent; after that, a line ending in
    // "login:" is ordinary text.
    if (!commandes_envoyees_ && actif_) {
        const QString attente = flux_.Ligne_En_Cours();
        const QString derniere = lot.lignes.isEmpty() ? QString() : lot.lignes.last();
        if (Est_Invite_Mot_De_Passe(attente) || Est_Invite_Mot_De_Passe(derniere)) {
            // Passed on before the disconnection, since this branch returns without reaching the
            // emit at the end.
            if (!lot.lignes.isEmpty())
                emit Lignes_Recues(lot.lignes);
            login_envoye_ = false; // a "bye" now would be taken for the password
            Deconnecte();
            // Replaces the plain "Déconnecté" that Deconnecte has just set, so the user sees the
            // reason. No retry follows, as actif_ is now false.
            Change(Etat::Deconnecte,
                   QStringLiteral("Le noeud %1 demande un mot de passe : QEL_VKR n'en envoie pas")
                       .arg(Noeud()));
            return;
        }
        if (!login_envoye_ && Est_Invite_Connexion(attente)) {
            // The prompt has no line end: the node's next line is not glued to it.
            flux_.Oublie_Ligne_En_Cours();
            Envoie_Login();
        } else if (!login_envoye_ && Est_Invite_Connexion(derniere)) {
            // Here the prompt came with a line end, so it is already a complete line and nothing
            // is left to forget.
            Envoie_Login();
        } else if (login_envoye_ && !lot.lignes.isEmpty())
            Envoie_Commandes();
    }
    if (!lot.lignes.isEmpty())
        emit Lignes_Recues(lot.lignes);
}

bool Client_Cluster::Envoie_Commande(const QString& commande) {
    const QString c = commande.trimmed();
    if (etat_ != Etat::Identifie || !login_envoye_ || !Commande_Valide(c))
        return false;
    // If the configured commands are still waiting for their timer, they go first, so the user's
    // command cannot overtake them. Once sent, this call does nothing.
    Envoie_Commandes();
    Envoie(c);
    return true;
}

void Client_Cluster::Envoie(const QString& ligne) {
    socket_->write(ligne.toUtf8() + "\r\n");
}

void Client_Cluster::Envoie_Login() {
    if (login_envoye_)
        return;
    // The prompt has been answered, so its deadline must not fire any more.
    garde_.stop();
    Envoie(p_.indicatif);
    login_envoye_ = true;
    Change(Etat::Identifie,
           QStringLiteral("Connecté à %1 sous l'indicatif %2").arg(Noeud(), p_.indicatif));
    // Commands go after the node's first words to us, or after a short wait.
    commandes_.start(delais_.commandes_ms);
}

void Client_Cluster::Envoie_Commandes() {
    // Reached from the timer, from the first complete line after the login and from a user's
    // command; the flag lets only the first of them send.
    if (commandes_envoyees_ || !login_envoye_)
        return;
    commandes_.stop();
    commandes_envoyees_ = true;
    for (const QString& c : p_.commandes)
        Envoie(c);
}
