#include "marques.h"

#include "platform/fichiers_texte.h"
#include "platform/texte_1252.h"

#include <algorithm>

Index_Log::Index_Log(QByteArray contenu) : contenu_(std::move(contenu)) {
    const char* const base = contenu_.constData();
    Parcourt_Lignes(contenu_, [&](QByteArrayView l) {
        // The reference is columns 35-38 as they stand: the duplicate check
        // takes them untrimmed, so only four digits there name a town hall.
        if (l.size() < 38)
            return true;
        int n = 0;
        for (qsizetype i = 34; i < 38; ++i) {
            const char c = l[i];
            if (c < '0' || c > '9')
                return true;
            n = n * 10 + (c - '0');
        }
        if (debut_[size_t(n)] < 0) {
            debut_[size_t(n)] = qint32(l.data() - base + 40);
            longueur_[size_t(n)] = quint8(std::clamp<qsizetype>(l.size() - 40, 0, 8));
        }
        return true;
    });
}

bool Index_Log::Contacte(int numero) const {
    return numero >= 0 && numero < int(debut_.size()) && debut_[size_t(numero)] >= 0;
}

QByteArray Index_Log::Date_Contact(int numero) const {
    if (!Contacte(numero))
        return {};
    return contenu_.mid(debut_[size_t(numero)], longueur_[size_t(numero)]);
}

QString Index_Log::Texte_Date_Contact(int numero) const {
    if (!Contacte(numero))
        return {};
    const char* p = contenu_.constData() + debut_[size_t(numero)];
    const qsizetype n = longueur_[size_t(numero)];
    // A date is digits and slashes: the Windows-1252 decoder only for other bytes.
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return De_1252(QByteArray(p, n));
    return QString::fromLatin1(p, n);
}
