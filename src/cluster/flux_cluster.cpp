/*
 * Turns the bytes of a telnet connection into lines of text. Ajoute accepts pieces cut anywhere:
 * the unfinished line and the telnet state stay in the object between calls, so a line or a
 * command split over two reads is joined again. Each finished line is cleaned, then decoded;
 * binary and overlong ones are dropped and counted in the batch returned. A new connection needs
 * Reinitialise first, or remains of the former one would run into it.
 */
#include "flux_cluster.h"

#include "platform/texte_1252.h"

#include <QStringDecoder>

#include <algorithm>

namespace {
// WILL and DONT are the ends of the range 251 to 254, the four commands followed by an option
// byte.
constexpr unsigned char IAC = 255, SB = 250, SE = 240, WILL = 251, DONT = 254;

enum Telnet { Texte = 0, Commande, Option, Sous_Negociation, Sous_Negociation_IAC };
} // namespace

// UTF-8 is tried before 1252 because it can fail: a lone E9 is not valid UTF-8 and becomes "é"
// through 1252, while C3 A9 gives the same letter as UTF-8.
QString Decode_Ligne(QByteArrayView octets) {
    if (std::all_of(octets.begin(), octets.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(octets);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(octets);
    if (!utf8.hasError())
        return s;
    return De_1252(octets.toByteArray());
}

Ligne_Nettoyee Nettoie_Ligne(QByteArrayView o) {
    Ligne_Nettoyee r;
    // Most lines hold no control byte at all.
    if (std::none_of(o.begin(), o.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7F;
        })) {
        r.octets = o.toByteArray();
        return r;
    }
    r.octets.reserve(o.size());
    for (qsizetype i = 0; i < o.size(); ++i) {
        const auto c = static_cast<unsigned char>(o[i]);
        if (c == 0x1B) {
            // ESC [ parameters final-letter: a colour or cursor sequence.
            if (i + 1 < o.size() && o[i + 1] == '[') {
                // Stops on the final byte, 0x40 or above, which the loop's own step then skips: in
                // ESC [ 31m that is the "m". A sequence cut off by the end of the line simply ends
                // the loop.
                i += 2;
                while (i < o.size() && static_cast<unsigned char>(o[i]) < 0x40)
                    ++i;
                continue;
            }
            r.texte = false;
            continue;
        }
        if (c == 0x07)
            continue; // the bell some nodes ring after a spot
        if (c == '\t') {
            r.octets.append(' ');
            continue;
        }
        if (c < 0x20 || c == 0x7F) {
            r.texte = false;
            continue;
        }
        r.octets.append(char(c));
    }
    return r;
}

// The connection goes on, so the telnet state and the overlong mark are kept: the rest of a line
// being dropped must still be dropped.
void Flux_Cluster::Oublie_Ligne_En_Cours() {
    tampon_.clear();
}

void Flux_Cluster::Reinitialise() {
    tampon_.clear();
    en_trop_ = false;
    telnet_ = Texte;
}

// Gives access to text that has no line end yet, as a prompt does; an overlong or binary line
// reads as empty.
QString Flux_Cluster::Ligne_En_Cours() const {
    if (en_trop_)
        return {};
    const Ligne_Nettoyee n = Nettoie_Ligne(tampon_);
    return n.texte ? Decode_Ligne(n.octets) : QString();
}

// Called for CR and for LF alike: after CR LF the second call finds an empty buffer and adds
// nothing.
void Flux_Cluster::Termine_Ligne(Lot& lot) {
    if (en_trop_) {
        en_trop_ = false;
        tampon_.clear();
        return;
    }
    if (tampon_.isEmpty())
        return;
    const Ligne_Nettoyee n = Nettoie_Ligne(tampon_);
    tampon_.clear();
    if (!n.texte) {
        ++lot.binaires;
        return;
    }
    if (n.octets.trimmed().isEmpty())
        return;
    lot.lignes.append(Decode_Ligne(n.octets));
}

Flux_Cluster::Lot Flux_Cluster::Ajoute(QByteArrayView octets) {
    Lot lot;
    const char* p = octets.data();
    const char* const fin = p + octets.size();
    while (p < fin) {
        if (telnet_ == Texte) {
            // Copy the run of plain bytes up to the next line end or telnet command.
            const char* q = p;
            while (q < fin && *q != '\n' && *q != '\r' && static_cast<unsigned char>(*q) != IAC)
                ++q;
            if (q > p && !en_trop_) {
                // Past the cap the line is dropped whole, not cut, and counted once: en_trop_
                // makes the rest skip until Termine_Ligne lifts it.
                if (tampon_.size() + (q - p) > max_) {
                    en_trop_ = true;
                    tampon_.clear();
                    ++lot.trop_longues;
                } else {
                    tampon_.append(p, q - p);
                }
            }
            p = q;
            if (p == fin)
                break;
            const auto c = static_cast<unsigned char>(*p++);
            if (c == IAC)
                telnet_ = Commande;
            else
                Termine_Ligne(lot);
            continue;
        }
        const auto c = static_cast<unsigned char>(*p++);
        switch (telnet_) {
        case Commande:
            if (c == IAC) { // an escaped 0xFF byte of data
                telnet_ = Texte;
                // Past the cap like any other byte: the whole line goes.
                if (!en_trop_ && tampon_.size() + 1 > max_) {
                    en_trop_ = true;
                    tampon_.clear();
                    ++lot.trop_longues;
                } else if (!en_trop_) {
                    tampon_.append(char(c));
                }
            } else if (c >= WILL && c <= DONT) {
                telnet_ = Option;
            } else if (c == SB) {
                telnet_ = Sous_Negociation;
            } else {
                telnet_ = Texte;
            }
            break;
        case Option:
            // The option byte is consumed without an answer and stays out of the text.
            telnet_ = Texte;
            break;
        case Sous_Negociation:
            if (c == IAC)
                telnet_ = Sous_Negociation_IAC;
            break;
        case Sous_Negociation_IAC:
            // Only IAC SE closes the block; after IAC any other byte, a doubled IAC included,
            // leaves the parser inside it.
            telnet_ = c == SE ? Texte : Sous_Negociation;
            break;
        }
    }
    return lot;
}
