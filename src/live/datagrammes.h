#pragma once
// What the link reads from one UDP datagram: a WSJT-X (or JTDX) message in
// its binary framing, or one ADIF record as general loggers send it. Every
// length is checked against the datagram; nothing here ever answers.
#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

inline constexpr quint32 Magique_WSJTX = 0xadbccbda;
// A logged contact is a few hundred bytes; anything far larger is no message
// of a logger's.
inline constexpr qsizetype Taille_Max_Datagramme = 16 * 1024;

enum class Type_WSJTX : quint32 {
    Heartbeat = 0,
    Status = 1,
    QSO_Logged = 5,
    Close = 6,
    Logged_ADIF = 12,
};

struct Message_WSJTX {
    quint32 schema = 0;
    quint32 type = 0; // any value: the types the link ignores are read too
    QString id;       // "WSJT-X", "JTDX"...
    // Heartbeat
    QString version;
    QString revision;
    // Status
    QString indicatif_dx;
    QString mode;
    quint64 frequence_hz = 0; // dial (Status) or Tx (QSO Logged)
    // QSO Logged
    QDateTime debut; // UTC; the end when the sender gives no start
    QDateTime fin;
    QString indicatif;
    QString locator;
    QString rapport_envoye;
    QString rapport_recu;
    QString commentaire;
    QString prenom;
    // Logged ADIF: an ADIF file of one record
    QByteArray adif;
};

struct Lecture_Datagramme {
    std::optional<Message_WSJTX> message;
    QString faute; // why the datagram was dropped
};

// The header (magic number, schema 2 or 3, type, id) and, for the types the
// link uses, every field up to the last one it needs; fields that later
// versions add after them are allowed and skipped.
Lecture_Datagramme Lit_WSJTX(QByteArrayView d);

// The ADIF record of a "QSO Logged" message, as the import reads records.
QByteArray ADIF_De_QSO(const Message_WSJTX& m);

// One ADIF record (an optional header, then one <EOR>) from a datagram or a
// "Logged ADIF" text; an empty text and a faute when it is anything else.
struct Record_Recu {
    QByteArray adif; // the whole text, kept for the import's reader
    QString faute;
};
Record_Recu Lit_ADIF_UDP(QByteArrayView d);

// One contact whatever way it came: callsign, ADIF band and start to the
// minute ("F4ABC|20m|202406151230"). WSJT-X sends a contact twice.
QByteArray Cle_Contact(QByteArrayView adif);
