#include "texte_1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

QString De_1252(const QByteArray& octets) {
    // Windows-1252 and Latin-1 differ only in 0x80-0x9F: without such a byte
    // the fast Latin-1 conversion gives the same text.
    const bool latin1 = std::none_of(octets.begin(), octets.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 && u <= 0x9F;
    });
    if (latin1)
        return QString::fromLatin1(octets);
    QStringDecoder decodeur("windows-1252");
    return decodeur.decode(octets);
}

Texte_1252 Vers_1252(const QString& texte) {
    Texte_1252 r;
    r.octets.reserve(texte.size());
    std::optional<QStringEncoder> encodeur; // made for the first character that needs it
    // One character at a time so that each one that cannot be held becomes
    // exactly one "?" byte.
    for (qsizetype i = 0; i < texte.size(); ++i) {
        // ASCII and 0xA0-0xFF are the same bytes in Latin-1 and Windows-1252:
        // no encoder needed for nearly every character of a list or a log.
        if (const char16_t u = texte.at(i).unicode(); u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            r.octets.append(char(u));
            continue;
        }
        const qsizetype n = (texte.at(i).isHighSurrogate() && i + 1 < texte.size()) ? 2 : 1;
        const QString c = texte.mid(i, n);
        if (!encodeur)
            encodeur.emplace("windows-1252");
        const QByteArray b = encodeur->encode(c);
        // ICU puts a SUB byte for some characters without flagging an error:
        // only a byte that decodes back to the same character is kept.
        if (encodeur->hasError() || b.size() != 1 || De_1252(b) != c) {
            r.octets.append('?');
            r.ok = false;
            // The error state sticks: start afresh for the next character.
            encodeur.reset();
        } else {
            r.octets.append(b);
        }
        i += n - 1;
    }
    return r;
}

bool Representable_1252(const QString& texte) {
    return Vers_1252(texte).ok;
}

QString Majuscules_1252(const QString& texte) {
    QString s = texte;
    for (QChar& c : s) {
        const QChar m = c.toUpper();
        if (m != c && Representable_1252(QString(m)))
            c = m;
    }
    return s;
}

QByteArray Majuscules_1252(const QByteArray& octets) {
    return Vers_1252(Majuscules_1252(De_1252(octets))).octets;
}

QString Majuscules_Ascii(QString texte) {
    for (QChar& c : texte)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return texte;
}
