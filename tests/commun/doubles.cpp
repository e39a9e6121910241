/*
 * Wraps the text-file class so that chosen operations fail on demand, and keeps settings in
 * memory. Operations that receive a path ask Concerne directly. The write methods instead hold a
 * Portee_Panne, which stores that answer in en_panne_ for the steps that only see a descriptor or
 * whose paths are not tested. A step that is not made to fail goes on to the real base class, so
 * files on disk do change.
 */
#include "doubles.h"

#include <cerrno>
#include <unistd.h>

std::optional<QList<QByteArray>> Fichiers_Texte_En_Panne::Lit_Lignes(const QString& chemin) const {
    if (panne_lecture && Concerne(chemin))
        return std::nullopt;
    return Fichiers_Texte::Lit_Lignes(chemin);
}

std::optional<QByteArray> Fichiers_Texte_En_Panne::Lit_Octets(const QString& chemin) const {
    if (panne_lecture && Concerne(chemin))
        return std::nullopt;
    return Fichiers_Texte::Lit_Octets(chemin);
}

namespace {
// The failures follow the file being written, and come back to the outer
// one when a backup is written in the middle of a change.
struct Portee_Panne {
    bool& drapeau;
    const bool avant;
    // The old value is copied before the body overwrites the flag; the destructor needs it to
    // restore the outer state on every way out.
    Portee_Panne(bool& d, bool valeur) : drapeau(d), avant(d) { drapeau = valeur; }
    ~Portee_Panne() { drapeau = avant; }
};
} // namespace

Resultat Fichiers_Texte_En_Panne::Ecrit_Lignes(const QString& chemin,
                                               const QList<QByteArray>& lignes) {
    const Portee_Panne p(en_panne_, Concerne(chemin));
    return Fichiers_Texte::Ecrit_Lignes(chemin, lignes);
}

Resultat Fichiers_Texte_En_Panne::Ajoute_Ligne(const QString& chemin, const QByteArray& ligne) {
    const Portee_Panne p(en_panne_, Concerne(chemin));
    return Fichiers_Texte::Ajoute_Ligne(chemin, ligne);
}

Resultat Fichiers_Texte_En_Panne::Reecrit_Octets(const QString& cible, const QString& temporaire,
                                                 const QByteArray& contenu) {
    // The target decides, not the temporary file, so a failure aimed at the target also covers the
    // steps done on its temporary.
    const Portee_Panne p(en_panne_, Concerne(cible));
    return Fichiers_Texte::Reecrit_Octets(cible, temporaire, contenu);
}

Resultat
Fichiers_Texte_En_Panne::Reecrit_Flux(const QString& cible, const QString& temporaire,
                                      const std::function<bool(const Ecrivain&)>& produit) {
    const Portee_Panne p(en_panne_, Concerne(cible));
    return Fichiers_Texte::Reecrit_Flux(cible, temporaire, produit);
}

bool Fichiers_Texte_En_Panne::Ecrit_Octets(int fd, const QByteArray& octets) {
    // Half the bytes really land, so 10 bytes leave 5 behind a failed write. errno is set after
    // the write, which could change it.
    if (panne_ecriture && en_panne_) {
        (void)!::write(fd, octets.constData(), size_t(octets.size() / 2));
        errno = ENOSPC;
        return false;
    }
    // A negative place_libre means no limit, and the budget is shared by all files. With 10 left,
    // a 25-byte write puts down 10 and fails; later non-empty writes then fail at 0.
    if (place_libre >= 0 && octets.size() > place_libre) {
        // What fits is written, as the kernel does, then the disk is full.
        (void)!::write(fd, octets.constData(), size_t(place_libre));
        place_libre = 0;
        errno = ENOSPC;
        return false;
    }
    if (!Fichiers_Texte::Ecrit_Octets(fd, octets))
        return false;
    // Only a successful write is charged here; one that fits exactly leaves 0, not a negative
    // value that would lift the limit.
    if (place_libre >= 0)
        place_libre -= octets.size();
    return true;
}

bool Fichiers_Texte_En_Panne::Retire(const QString& chemin) {
    if (panne_suppression && Concerne(chemin)) {
        errno = EPERM;
        return false;
    }
    return Fichiers_Texte::Retire(chemin);
}

bool Fichiers_Texte_En_Panne::Change_Droits(const QString& chemin, unsigned mode) {
    if (panne_droits && Concerne(chemin)) {
        errno = EPERM;
        return false;
    }
    return Fichiers_Texte::Change_Droits(chemin, mode);
}

bool Fichiers_Texte_En_Panne::Synchronise(int fd) {
    if (panne_synchro && en_panne_) {
        errno = EIO;
        return false;
    }
    return Fichiers_Texte::Synchronise(fd);
}

bool Fichiers_Texte_En_Panne::Renomme(const QString& de, const QString& vers) {
    if (panne_renommage && en_panne_) {
        errno = EIO;
        return false;
    }
    return Fichiers_Texte::Renomme(de, vers);
}

bool Fichiers_Texte_En_Panne::Tronque(int fd, qint64 taille) {
    if (panne_troncature && en_panne_) {
        errno = EIO;
        return false;
    }
    return Fichiers_Texte::Tronque(fd, taille);
}

QString Reglages_Memoire::Lit(const QString& section, const QString& cle,
                              const QString& defaut) const {
    // The null character keeps section and key apart: "ab" with "c" and "a" with "bc" would
    // otherwise share an entry.
    return valeurs_.value(section + QChar(0) + cle, defaut);
}

void Reglages_Memoire::Ecrit(const QString& section, const QString& cle, const QString& valeur) {
    valeurs_.insert(section + QChar(0) + cle, valeur);
    // Counts calls, so writing the same value again still adds one.
    ++ecritures_;
}

bool Reglages_Memoire::Contient(const QString& section, const QString& cle) const {
    return valeurs_.contains(section + QChar(0) + cle);
}
