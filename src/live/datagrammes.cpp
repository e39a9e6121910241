/*
 * Turns a UDP datagram into either a decoded WSJT-X message or a checked ADIF text, and brings
 * both forms of a contact onto common ground. Binary input goes through a cursor that keeps its
 * first fault, so the decoder can read field after field and leave the test for truncation to the
 * end. A decoded contact can be written out as an ADIF record, and the contact key is computed
 * from ADIF alone, whichever way the record came. The functions share no state: a refusal travels
 * back as a French text in the result.
 */
#include "datagrammes.h"

#include "adif/lecture_adif.h"
#include "log/bandes_modes.h"
#include "platform/texte_1252.h"

#include <algorithm>

namespace {
// Reads the big-endian fields of a datagram; the first fault stops it.
class Lecteur {
public:
    // Only a view is held: the datagram's bytes must outlive the reader.
    explicit Lecteur(QByteArrayView d) : d_(d) {}

    bool Ok() const { return faute_.isEmpty(); }
    const QString& Faute() const { return faute_; }
    bool Fin() const { return pos_ == d_.size(); }

    template <typename T> T Entier(const char* nom) {
        // After a fault, reads return 0 and leave the cursor alone. Callers can therefore chain
        // reads without testing each one, and the text of the first fault is not overwritten.
        if (!Ok())
            return 0;
        if (d_.size() - pos_ < qsizetype(sizeof(T))) {
            Faute_Champ(nom);
            return 0;
        }
        // The most significant byte comes first: 00 00 00 03 gives 3. The final cast gives a
        // signed type its sign back: ff ff f1 f0 read as qint32 is -3600.
        quint64 v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v = (v << 8) | quint8(d_[pos_ + i]);
        pos_ += sizeof(T);
        return T(v);
    }
    bool Booleen(const char* nom) { return Entier<quint8>(nom) != 0; }
    // A QByteArray of UTF-8: its length, 0xffffffff for a null one.
    QString Texte(const char* nom) { return QString::fromUtf8(Octets(nom)); }
    QByteArray Octets(const char* nom) {
        const quint32 n = Entier<quint32>(nom);
        // A null array and one of length zero both come out empty; callers cannot tell them apart.
        if (!Ok() || n == 0xffffffff)
            return {};
        // The length is compared with what remains before slicing, since sliced() requires a range
        // inside the view. A length of 50 with 12 bytes left sets the fault and yields nothing.
        if (quint64(n) > quint64(d_.size() - pos_)) {
            faute_ = QString::fromUtf8("longueur du champ %1 (%2 octets) au-delà du datagramme")
                         .arg(QLatin1String(nom))
                         .arg(n);
            return {};
        }
        const QByteArray v = d_.sliced(pos_, n).toByteArray();
        pos_ += n;
        return v;
    }
    // QDate as a Julian day, QTime in ms since midnight, then the kind of time:
    // local, UTC or an offset in seconds. Time zones are not sent.
    QDateTime Moment(const char* nom) {
        const qint64 jour = Entier<qint64>(nom);
        const quint32 ms = Entier<quint32>(nom);
        const quint8 genre = Entier<quint8>(nom);
        if (!Ok())
            return {};
        const QDate date = QDate::fromJulianDay(jour);
        // The last valid value is 86,399,999 ms, 23:59:59.999; the bound also makes the cast to
        // int below lossless.
        if (!date.isValid() || ms >= 86'400'000u) {
            faute_ = QString::fromUtf8("date ou heure %1 invalide").arg(QLatin1String(nom));
            return {};
        }
        const QTime heure = QTime::fromMSecsSinceStartOfDay(int(ms));
        switch (genre) {
        case 0:
            // The datagram names no zone here, so the conversion uses the time zone of this
            // computer.
            return QDateTime(date, heure).toUTC();
        case 1:
            return QDateTime(date, heure, Qt::UTC);
        case 2: {
            // Only this kind carries four more bytes. Reading them for another kind would shift
            // every field that follows.
            const qint32 decalage = Entier<qint32>(nom);
            if (!Ok())
                return {};
            if (decalage < -14 * 3600 || decalage > 14 * 3600) {
                faute_ = QString::fromUtf8("décalage horaire %1 invalide").arg(QLatin1String(nom));
                return {};
            }
            return QDateTime(date, heure, Qt::OffsetFromUTC, decalage).toUTC();
        }
        default:
            faute_ = QString::fromUtf8("fuseau horaire du champ %1 non pris en charge")
                         .arg(QLatin1String(nom));
            return {};
        }
    }

private:
    void Faute_Champ(const char* nom) {
        faute_ = QString::fromUtf8("datagramme tronqué dans le champ %1").arg(QLatin1String(nom));
    }

    QByteArrayView d_;
    qsizetype pos_ = 0;
    QString faute_;
};

QByteArray Champ(const char* nom, const QByteArray& valeur) {
    if (valeur.isEmpty())
        return {};
    // The length counts bytes, so the value must already be in its final encoding: "F4ABC" under
    // CALL gives "<CALL:5>F4ABC ".
    return '<' + QByteArray(nom) + ':' + QByteArray::number(valeur.size()) + '>' + valeur + ' ';
}

// The log's files are Windows-1252; a character it lacks becomes "?".
QByteArray En_1252(const QString& texte) {
    return Vers_1252(texte).octets;
}
} // namespace

Lecture_Datagramme Lit_WSJTX(QByteArrayView d) {
    Lecture_Datagramme r;
    if (d.size() > Taille_Max_Datagramme) {
        r.faute = QString::fromUtf8("datagramme de %1 octets, trop long").arg(d.size());
        return r;
    }
    Lecteur l(d);
    const quint32 magique = l.Entier<quint32>("magique");
    // Ok() is tested first so that a datagram shorter than four bytes is reported as truncated,
    // not as having an unknown magic number.
    if (l.Ok() && magique != Magique_WSJTX) {
        r.faute = QStringLiteral("nombre magique inconnu");
        return r;
    }
    Message_WSJTX m;
    m.schema = l.Entier<quint32>("schéma");
    if (l.Ok() && m.schema != 2 && m.schema != 3) {
        r.faute = QString::fromUtf8("schéma %1 non pris en charge").arg(m.schema);
        return r;
    }
    m.type = l.Entier<quint32>("type");
    m.id = l.Texte("Id");
    // The enum has a fixed underlying type, so any number can be cast to it. A type without a case
    // here, Close among them, keeps just its header and is still a valid message.
    switch (Type_WSJTX(m.type)) {
    case Type_WSJTX::Heartbeat:
        // The maximum schema came with schema 3; a schema 2 sender may stop here.
        if (!l.Fin()) {
            l.Entier<quint32>("schéma maximum");
            m.version = l.Texte("version");
            if (!l.Fin())
                m.revision = l.Texte("revision");
        }
        break;
    case Type_WSJTX::Status:
        m.frequence_hz = l.Entier<quint64>("fréquence");
        m.mode = l.Texte("mode");
        m.indicatif_dx = l.Texte("indicatif DX");
        break;
    case Type_WSJTX::QSO_Logged:
        m.fin = l.Moment("fin");
        m.indicatif = l.Texte("indicatif DX");
        m.locator = l.Texte("locator DX");
        m.frequence_hz = l.Entier<quint64>("fréquence");
        m.mode = l.Texte("mode");
        m.rapport_envoye = l.Texte("rapport envoyé");
        m.rapport_recu = l.Texte("rapport reçu");
        // The value is dropped, but the read is needed to bring the cursor to the comment and the
        // name.
        l.Texte("puissance");
        m.commentaire = l.Texte("commentaire");
        m.prenom = l.Texte("nom");
        // A datagram that ends after the name has no start, and the end stands in for it.
        m.debut = l.Fin() ? m.fin : l.Moment("début");
        break;
    case Type_WSJTX::Logged_ADIF:
        m.adif = l.Octets("texte ADIF");
        break;
    default:
        break;
    }
    // This one test covers the reads above: a fault in any of them stuck, and the half-filled
    // message is thrown away.
    if (!l.Ok()) {
        r.faute = l.Faute();
        return r;
    }
    r.message = std::move(m);
    return r;
}

QByteArray ADIF_De_QSO(const Message_WSJTX& m) {
    const QDateTime debut = m.debut.toUTC();
    QByteArray a;
    a += Champ("CALL", En_1252(m.indicatif));
    a += Champ("QSO_DATE", debut.date().toString(QStringLiteral("yyyyMMdd")).toLatin1());
    a += Champ("TIME_ON", debut.time().toString(QStringLiteral("HHmmss")).toLatin1());
    // With no band found, BAND is left out, and a nonzero frequency still goes into FREQ.
    if (const Bande_Enumeration* b = Bande_De_Frequence(double(m.frequence_hz)))
        a += Champ("BAND", b->nom);
    // Hz become MHz with six decimals, which keeps every hertz: 14074000 gives 14.074000.
    if (m.frequence_hz > 0)
        a += Champ("FREQ", QByteArray::number(double(m.frequence_hz) / 1e6, 'f', 6));
    // WSJT-X names its modes as the log does; ADIF files some under a
    // family (FT4 is MFSK with SUBMODE FT4).
    const QByteArray mode = En_1252(m.mode);
    if (const Mode_Enumeration* e = Mode_De_Libelle(mode)) {
        a += Champ("MODE", e->mode);
        if (e->sous_mode)
            a += Champ("SUBMODE", e->sous_mode);
    } else {
        // A mode the table lacks is passed on as the sender wrote it.
        a += Champ("MODE", mode);
    }
    a += Champ("RST_SENT", En_1252(m.rapport_envoye));
    a += Champ("RST_RCVD", En_1252(m.rapport_recu));
    a += Champ("GRIDSQUARE", En_1252(m.locator));
    a += Champ("NAME", En_1252(m.prenom));
    a += Champ("COMMENT", En_1252(m.commentaire));
    return a + "<EOR>\r\n";
}

Record_Recu Lit_ADIF_UDP(QByteArrayView d) {
    Record_Recu r;
    if (d.size() > Taille_Max_Datagramme) {
        r.faute = QString::fromUtf8("datagramme de %1 octets, trop long").arg(d.size());
        return r;
    }
    // The cast to quint8 matters where char is signed: accented bytes, 0x80 and above, would
    // otherwise be negative and count as control characters.
    const auto controle = [](char c) {
        return quint8(c) < 0x20 && c != '\t' && c != '\r' && c != '\n';
    };
    if (std::any_of(d.begin(), d.end(), controle)) {
        r.faute = QString::fromUtf8("datagramme binaire, pas un texte ADIF");
        return r;
    }
    const Lecture_ADIF l = Lit_ADI(d.toByteArray());
    if (!l.faute_fichier.isEmpty()) {
        r.faute = l.faute_fichier;
        return r;
    }
    // Exactly one record is accepted, so a datagram holding several is refused whole rather than
    // imported in part.
    if (l.records.size() != 1) {
        r.faute = QString::fromUtf8("%1 enregistrements ADIF au lieu d'un").arg(l.records.size());
        return r;
    }
    if (!l.records.first().fautes.isEmpty()) {
        r.faute = l.records.first().fautes.join(QStringLiteral(" ; "));
        return r;
    }
    r.adif = l.contenu;
    return r;
}

QByteArray Cle_Contact(QByteArrayView adif) {
    const Lecture_ADIF l = Lit_ADI(adif.toByteArray());
    if (l.records.size() != 1)
        return {};
    const Record_ADIF& rec = l.records.first();
    // Case is levelled here and for the callsign below, so "20M" and "20m" give the same key.
    // Without BAND, the band is worked out from FREQ in MHz: 14.074 is looked up as 14,074,000 Hz.
    QByteArray bande = rec.Valeur("BAND").toByteArray().toLower();
    if (bande.isEmpty())
        if (const Bande_Enumeration* b =
                Bande_De_Frequence(rec.Valeur("FREQ").toByteArray().toDouble() * 1e6))
            bande = b->nom;
    // Seconds are cut, so 123045 and 1230 both end the key in 1230. The min() is needed because
    // first() may not ask for more than the field holds.
    return rec.Valeur("CALL").toByteArray().toUpper().trimmed() + '|' + bande + '|' +
           rec.Valeur("QSO_DATE").toByteArray() +
           rec.Valeur("TIME_ON")
               .first(std::min<qsizetype>(4, rec.Valeur("TIME_ON").size()))
               .toByteArray();
}
