/*
 * Builds the tests' UDP payloads as raw bytes. A chained writer appends fields to one array, and
 * the free functions call it in wire order to give a heartbeat, a status, a logged contact or a
 * wrapped ADIF text. No field carries a tag, so a call moved or left out shifts the meaning of all
 * that follows. By default the logged contact and the ADIF text describe the same contact, which
 * lets a test send both and expect one.
 */
#pragma once
// WSJT-X datagrams built byte by byte as its published message layout
// describes them: big-endian integers, utf8 as a quint32 length then the
// bytes (0xffffffff for null), QDateTime as Julian day, ms and the kind of time.
#include <QByteArray>
#include <QDate>

struct Octets_WSJTX {
    QByteArray d;

    Octets_WSJTX& U8(quint8 v) {
        d += char(v);
        return *this;
    }
    // The highest byte goes first: 0xadbccbda is appended as ad, bc, cb, da.
    Octets_WSJTX& U32(quint32 v) {
        for (int i = 3; i >= 0; --i)
            d += char((v >> (8 * i)) & 0xff);
        return *this;
    }
    Octets_WSJTX& U64(quint64 v) {
        for (int i = 7; i >= 0; --i)
            d += char((v >> (8 * i)) & 0xff);
        return *this;
    }
    // An empty array gives a length of 0 and no bytes, which on the wire differs from Nul().
    Octets_WSJTX& Texte(const QByteArray& utf8) {
        U32(quint32(utf8.size()));
        d += utf8;
        return *this;
    }
    Octets_WSJTX& Nul() { return U32(0xffffffff); }
    // 12:31:30 becomes ((12 * 60 + 31) * 60 + 30) * 1000 = 45090000 ms. Kind 1 is UTC and ends the
    // field; with 2 the caller must append the offset in seconds, with 3 the zone's name.
    Octets_WSJTX& Moment(QDate jour, int h, int m, int s, quint8 genre = 1) {
        U64(quint64(jour.toJulianDay()));
        U32(quint32(((h * 60 + m) * 60 + s) * 1000));
        return U8(genre);
    }
    // Magic number, schema, type and id.
    static Octets_WSJTX Entete(quint32 type, quint32 schema = 3, const QByteArray& id = "WSJT-X") {
        Octets_WSJTX o;
        o.U32(0xadbccbda).U32(schema).U32(type).Texte(id);
        return o;
    }
};

inline QByteArray Heartbeat(const QByteArray& version = "2.6.1", quint32 schema = 3) {
    return Octets_WSJTX::Entete(0, schema).U32(3).Texte(version).Texte("a1b2c3").d;
}

inline QByteArray Status(const QByteArray& dx) {
    Octets_WSJTX o = Octets_WSJTX::Entete(1);
    o.U64(14'074'000).Texte("FT8").Texte(dx).Texte("-08").Texte("FT8");
    o.U8(0).U8(0).U8(1).U32(1500).U32(1500).Texte("F4ABC").Texte("JN18").Texte("JN45");
    o.U8(0).Nul().U8(0).U8(0).U32(0xffffffff).U32(0xffffffff).Texte("Default");
    return o.d;
}

struct QSO_WSJTX {
    QByteArray indicatif = "I2ABC";
    QByteArray mode = "FT8";
    quint64 frequence_hz = 14'075'500;
    QByteArray envoye = "-08";
    QByteArray recu = "+02";
    QByteArray commentaire = "VKR 1234";
    QByteArray prenom = "MARIO";
    quint32 schema = 3;
    bool avec_debut = true;
};

// QSO Logged, started 15/06/2024 12:30:15 UTC, ended a minute later.
inline QByteArray QSO_Logged(const QSO_WSJTX& q = {}) {
    const QDate jour(2024, 6, 15);
    Octets_WSJTX o = Octets_WSJTX::Entete(5, q.schema);
    // The end time comes before the contact's data, the start time after it.
    o.Moment(jour, 12, 31, 30).Texte(q.indicatif).Texte("JN45").U64(q.frequence_hz);
    o.Texte(q.mode).Texte(q.envoye).Texte(q.recu).Texte("50").Texte(q.commentaire).Texte(q.prenom);
    if (q.avec_debut)
        o.Moment(jour, 12, 30, 15).Texte("F4ABC").Texte("F4ABC").Texte("JN18").Texte("").Texte("");
    return o.d;
}

inline QByteArray Logged_ADIF(const QByteArray& texte) {
    return Octets_WSJTX::Entete(12).Texte(texte).d;
}

// The ADIF text WSJT-X puts in "Logged ADIF" for the same contact.
inline QByteArray ADIF_WSJTX(const QByteArray& indicatif = "I2ABC",
                             const QByteArray& commentaire = "VKR 1234") {
    // The lengths of the call and the comment are computed; the others are literals and must
    // change with their values.
    return "\n<adif_ver:5>3.1.0\n<programid:6>WSJT-X\n<EOH>\n<call:" +
           QByteArray::number(indicatif.size()) + ">" + indicatif +
           " <gridsquare:4>JN45 <mode:3>FT8 <rst_sent:3>-08 <rst_rcvd:3>+02 "
           "<qso_date:8>20240615 <time_on:6>123015 <qso_date_off:8>20240615 "
           "<time_off:6>123130 <band:3>20m <freq:9>14.075500 <station_callsign:5>F4ABC "
           "<comment:" +
           QByteArray::number(commentaire.size()) + ">" + commentaire + " <EOR>";
}
