/*
 * Listens on up to two UDP ports, one for WSJT-X messages and one for plain ADIF, and emits each
 * newly received contact as an ADIF record. Sockets hand their datagrams to the handler of their
 * kind; what cannot be read is counted with its reason, and contacts from both paths meet in one
 * filter that drops repeats. WSJT-X heartbeats and status messages also maintain the client's name
 * and the DX callsign, which a timer clears when the sender falls silent. Starting again first
 * closes whatever was open.
 */
#include "ecoute_liaison.h"

#include "datagrammes.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {
// WSJT-X sends a heartbeat every 15 s: three missed, it is gone.
constexpr int Silence_Ms = 45'000;
// Bounds the memory of the duplicate filter: the 65th key pushes out the oldest, and that contact
// would then be accepted again.
constexpr qsizetype Contacts_Retenus = 64;

// "2.6" of "2.6.1": what the user knows of his version.
QString Version_Courte(const QString& version) {
    // Only a version of three parts or more is shortened; "2.6" comes back unchanged.
    const QStringList v = version.split(QLatin1Char('.'));
    return v.size() > 2 ? v[0] + QLatin1Char('.') + v[1] : version;
}
} // namespace

Ecoute_Liaison::Ecoute_Liaison(QObject* parent) : QObject(parent) {
    // Single shot, because each heartbeat or status restarts the count: the timer fires once, 45 s
    // after the last of them.
    silence_.setSingleShot(true);
    silence_.setInterval(Silence_Ms);
    connect(&silence_, &QTimer::timeout, this, &Ecoute_Liaison::Silence);
}

// Defined here, where QUdpSocket is a complete type; the header only declares it, and the
// unique_ptr members could not delete it there.
Ecoute_Liaison::~Ecoute_Liaison() = default;

bool Ecoute_Liaison::Demarre(const Reglages_Liaison& r) {
    // Must come first: it frees the ports, which may be the same ones, and empties erreur_, whose
    // content decides the result below.
    Arrete();
    const QHostAddress groupe(r.groupe);
    const bool multicast = groupe.isMulticast();
    const auto ouvre = [&](int port, bool wsjtx) -> std::unique_ptr<QUdpSocket> {
        auto s = std::make_unique<QUdpSocket>();
        // In multicast the port is bound in shared mode, so that other programs on this computer
        // can listen to the same group. In unicast the socket is bound to the configured address
        // alone.
        const bool ok = multicast
                            ? s->bind(QHostAddress::AnyIPv4, quint16(port),
                                      QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint) &&
                                  s->joinMulticastGroup(groupe)
                            : s->bind(QHostAddress(r.adresse), quint16(port));
        if (!ok) {
            const QString e = QString::fromUtf8("Le port UDP %1 (%2) ne peut pas être ouvert : %3")
                                  .arg(port)
                                  .arg(wsjtx ? QStringLiteral("WSJT-X") : QStringLiteral("ADIF"))
                                  .arg(s->errorString());
            // Both ports can fail in one start, so the messages are joined, one per line.
            erreur_ = erreur_.isEmpty() ? e : erreur_ + QLatin1Char('\n') + e;
            return nullptr;
        }
        // Room for a second or so of a busy sender while the main thread
        // commits a contact (the system may grant less).
        s->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1 << 20);
        // The raw pointer stays valid when the unique_ptr is moved to its member, and the
        // connection ends with the socket, so the lambda cannot outlive it.
        QUdpSocket* brut = s.get();
        connect(brut, &QUdpSocket::readyRead, this,
                [this, brut, wsjtx] { Lit_Socket(brut, wsjtx); });
        return s;
    };
    if (r.wsjtx)
        wsjtx_ = ouvre(r.port_wsjtx, true);
    if (r.adif)
        adif_ = ouvre(r.port_adif, false);
    emit Etat_Modifie();
    return erreur_.isEmpty();
}

void Ecoute_Liaison::Arrete() {
    // The recent keys and the two counters are kept, so a contact repeated after a restart is
    // still recognised.
    wsjtx_.reset();
    adif_.reset();
    silence_.stop();
    client_.clear();
    indicatif_dx_.clear();
    erreur_.clear();
    emit Etat_Modifie();
}

bool Ecoute_Liaison::En_Ecoute() const {
    return wsjtx_ || adif_;
}

quint16 Ecoute_Liaison::Port_WSJTX() const {
    return wsjtx_ ? wsjtx_->localPort() : 0;
}

quint16 Ecoute_Liaison::Port_ADIF() const {
    return adif_ ? adif_->localPort() : 0;
}

QString Ecoute_Liaison::Etat() const {
    if (!En_Ecoute())
        return QString::fromUtf8("arrêtée");
    QStringList e;
    if (wsjtx_)
        e << (client_.isEmpty() ? QString::fromUtf8("en attente de WSJT-X ou JTDX (port %1)")
                                      .arg(wsjtx_->localPort())
                                : QString::fromUtf8("connecté à %1").arg(client_));
    if (adif_)
        e << QString::fromUtf8("à l'écoute de l'ADIF (port %1)").arg(adif_->localPort());
    return e.join(QStringLiteral(", "));
}

void Ecoute_Liaison::Lit_Socket(QUdpSocket* s, bool wsjtx) {
    // The loop must empty the queue: Qt does not emit readyRead again while an earlier datagram is
    // left unread.
    while (s->hasPendingDatagrams()) {
        const QNetworkDatagram d = s->receiveDatagram();
        if (wsjtx)
            Traite_WSJTX(d.data());
        else
            Traite_ADIF(d.data());
    }
}

void Ecoute_Liaison::Rejette(const QString& faute) {
    ++rejetes_;
    derniere_faute_ = faute;
    emit Etat_Modifie();
}

void Ecoute_Liaison::Contact_Recu(const QByteArray& adif) {
    // The key ignores how the record is written, so the two messages WSJT-X sends for one contact
    // match. The first to arrive is passed on, and the second is dropped without counting as
    // received or rejected.
    const QByteArray cle = Cle_Contact(adif);
    if (recents_.contains(cle))
        return;
    recents_.append(cle);
    if (recents_.size() > Contacts_Retenus)
        recents_.removeFirst();
    ++recus_;
    emit Contact(adif);
}

void Ecoute_Liaison::Silence() {
    client_.clear();
    indicatif_dx_.clear();
    emit Etat_Modifie();
}

void Ecoute_Liaison::Traite_WSJTX(const QByteArray& d) {
    const Lecture_Datagramme l = Lit_WSJTX(d);
    if (!l.message) {
        Rejette(l.faute);
        return;
    }
    const Message_WSJTX& m = *l.message;
    switch (Type_WSJTX(m.type)) {
    case Type_WSJTX::Heartbeat: {
        // A short heartbeat has no version, and the name is then the bare id.
        const QString client =
            (m.id.isEmpty() ? QStringLiteral("WSJT-X") : m.id) +
            (m.version.isEmpty() ? QString() : QLatin1Char(' ') + Version_Courte(m.version));
        silence_.start();
        // Heartbeats repeat, so the signal is kept for a real change.
        if (client != client_) {
            client_ = client;
            emit Etat_Modifie();
        }
        break;
    }
    case Type_WSJTX::Status:
        silence_.start();
        if (m.indicatif_dx != indicatif_dx_) {
            indicatif_dx_ = m.indicatif_dx;
            emit Etat_Modifie();
        }
        break;
    case Type_WSJTX::Close:
        Silence();
        break;
    case Type_WSJTX::QSO_Logged:
        // Checked before conversion, since the record and its key both rest on the callsign and
        // the start.
        if (!m.debut.isValid() || m.indicatif.trimmed().isEmpty()) {
            Rejette(QString::fromUtf8("contact sans indicatif ou sans date"));
            return;
        }
        Contact_Recu(ADIF_De_QSO(m));
        break;
    case Type_WSJTX::Logged_ADIF: {
        // The embedded text passes the same checks as a datagram on the ADIF port.
        const Record_Recu r = Lit_ADIF_UDP(m.adif);
        if (r.adif.isEmpty()) {
            Rejette(r.faute);
            return;
        }
        Contact_Recu(r.adif);
        break;
    }
    default:
        break; // decodes and the rest: nothing the log needs
    }
}

void Ecoute_Liaison::Traite_ADIF(const QByteArray& d) {
    const Record_Recu r = Lit_ADIF_UDP(d);
    if (r.adif.isEmpty()) {
        Rejette(r.faute);
        return;
    }
    Contact_Recu(r.adif);
}
