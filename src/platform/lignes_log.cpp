/*
 * Stamps a file from its metadata and cuts a log's bytes into lines, kept as offsets into one
 * shared buffer rather than as copies.
 */
#include "lignes_log.h"

#include "fichiers_texte.h"

#include <QFile>

#include <sys/stat.h>

Empreinte_Fichier Empreinte_De(const QString& chemin) {
    struct stat st {};
    // A failed stat or a folder gives the default stamp, which equals no other, itself included.
    if (::stat(QFile::encodeName(chemin).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const auto ns = [](const timespec& t) {
        return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
    };
    return {true,
            (unsigned long long)st.st_dev,
            (unsigned long long)st.st_ino,
            st.st_size,
            ns(st.st_mtim),
            ns(st.st_ctim)};
}

Lignes_Log::Lignes_Log(QByteArray contenu, Empreinte_Fichier source)
    : Lignes_Log(std::move(contenu)) {
    source_ = source;
}

Lignes_Log::Lignes_Log(QByteArray contenu) : contenu_(std::move(contenu)) {
    // Only a first capacity: 14400 bytes reserve 101 places, and the vector grows if there are
    // more lines.
    lignes_.reserve(size_t(contenu_.size() / 144 + 1));
    const char* const debut = contenu_.constData();
    Parcourt_Lignes(contenu_, [&](QByteArrayView l) {
        // Offsets, unlike pointers, stay right when the object is copied or moved.
        lignes_.emplace_back(l.data() - debut, l.size());
        return true;
    });
}

Lignes_Log Lignes_Log::Blanche() {
    Lignes_Log l;
    l.blanche_ = true;
    return l;
}
