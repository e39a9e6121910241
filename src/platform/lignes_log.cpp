#include "lignes_log.h"

#include "fichiers_texte.h"

Lignes_Log::Lignes_Log(QByteArray contenu) : contenu_(std::move(contenu)) {
    lignes_.reserve(size_t(contenu_.size() / 144 + 1));
    const char* const debut = contenu_.constData();
    Parcourt_Lignes(contenu_, [&](QByteArrayView l) {
        lignes_.emplace_back(l.data() - debut, l.size());
        return true;
    });
}

Lignes_Log Lignes_Log::Blanche() {
    Lignes_Log l;
    l.blanche_ = true;
    return l;
}
