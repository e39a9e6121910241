#pragma once
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>

// Outcome of a file operation; `erreur` is a French sentence for the user.
struct Resultat {
    bool ok = true;
    QString erreur;
    static Resultat Succes() { return {}; }
    static Resultat Echec(QString message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

// Told of every change made through a Fichiers_Texte, so that backups and the
// undo of a deletion can follow the files they care about.
class Suivi_Fichiers {
public:
    virtual ~Suivi_Fichiers() = default;
    virtual void Avant_Changement(const QString& chemin) = 0;
    // `fait` is false when the file was left as it was.
    virtual void Apres_Changement(const QString& chemin, bool fait) = 0;
    // The end of a change made of several writes (see Debut_Groupe): `fait`
    // tells whether it was made. Returns what the follower could not do of
    // its own, for the change's one message; empty when all went well.
    virtual QString Fin_Groupe(bool fait) {
        (void)fait;
        return {};
    }
};

// Text files of the program folder: bytes in Windows-1252, every line ended
// by CR LF. Lines are handed over without their line end.
class Fichiers_Texte {
public:
    virtual ~Fichiers_Texte() = default;

    // nullopt when the file is missing, cannot be read or is no plain file.
    virtual std::optional<QList<QByteArray>> Lit_Lignes(const QString& chemin) const;
    // The whole content, for look-ups that scan lines without copying them.
    virtual std::optional<QByteArray> Lit_Octets(const QString& chemin) const;
    virtual bool Existe(const QString& chemin) const;

    // Creates or empties the file, then writes the lines (new files only:
    // replacing existing content goes through Reecrit).
    virtual Resultat Ecrit_Lignes(const QString& chemin, const QList<QByteArray>& lignes);

    // Appends one line, first ending a last line left without its line end.
    // On failure the file is put back to its former length.
    virtual Resultat Ajoute_Ligne(const QString& chemin, const QByteArray& ligne);

    // Writes the whole new content to `temporaire`, created new, flushes it
    // to disk, then renames it over `cible` in one step. A `cible` that is a
    // symbolic link is written through (the temporary then lies beside the
    // file it points to) and keeps its permissions and, where allowed, its
    // owner. A read-only file, a folder or a device is refused. On failure
    // `cible` is untouched and `temporaire` removed.
    virtual Resultat Reecrit(const QString& cible, const QString& temporaire,
                             const QList<QByteArray>& lignes);
    // The same with the exact bytes to put in place.
    virtual Resultat Reecrit_Octets(const QString& cible, const QString& temporaire,
                                    const QByteArray& contenu);
    // The same with content made piece by piece: `produit` hands each piece
    // to the writer it is given, in order, and stops when that fails; a long
    // output then never stands whole in memory.
    using Ecrivain = std::function<bool(const QByteArray&)>;
    virtual Resultat Reecrit_Flux(const QString& cible, const QString& temporaire,
                                  const std::function<bool(const Ecrivain&)>& produit);

    // Removes a file or a link (never a folder); a missing one is no failure.
    virtual Resultat Supprime(const QString& chemin);
    // Sets the permission bits (chmod); errno is set on failure.
    virtual bool Change_Droits(const QString& chemin, unsigned mode);

    void Ajoute_Suivi(Suivi_Fichiers* suivi);
    void Retire_Suivi(Suivi_Fichiers* suivi);

    // Several writes that make one change (a commit writes the log, then the
    // first-name list): the followers hold back their own writes until the
    // end, so the change comes first on a disk with little room, and they
    // hand what failed to the caller rather than tell the user themselves.
    void Debut_Groupe() { ++groupe_; }
    // Joins the followers' reports, each a paragraph.
    QString Fin_Groupe(bool fait);
    bool En_Groupe() const { return groupe_ > 0; }

protected:
    // Seams for tests that simulate a full disk or a failing rename; each
    // leaves errno set on failure.
    virtual bool Ecrit_Octets(int fd, const QByteArray& octets);
    virtual bool Synchronise(int fd);
    virtual bool Renomme(const QString& de, const QString& vers);
    virtual bool Tronque(int fd, qint64 taille);
    virtual bool Retire(const QString& chemin);

    void Previens_Avant(const QString& chemin) const;
    void Previens_Apres(const QString& chemin, bool fait) const;

private:
    QList<Suivi_Fichiers*> suivis_;
    int groupe_ = 0;
};

// Why `chemin` is not read, in French, with its path: empty when it is a
// plain file or nothing at all; otherwise it names what stands there (a
// folder, a named pipe, a device).
QString Refus_Lecture(const QString& chemin);

// The file a path names once symbolic links are followed (it may not exist).
QString Chemin_Reel(const QString& chemin);
// Where the rewrite of `cible` puts its temporary file: `temporaire` itself,
// or for a link, a hidden name beside the file the link points to.
QString Temporaire_Pour(const QString& cible, const QString& temporaire);

// "Impossible de lire le fichier NOM." and, on the next line, what follows
// from it for the user.
QString Message_Lecture_Impossible(const QString& nom_fichier, const QString& suite = {});

// Joins lines with CR LF after each, the last one too.
QByteArray Joint_Lignes(const QList<QByteArray>& lignes);
// Splits file content on line ends: CR LF, or a lone LF or CR from another editor.
QList<QByteArray> Decoupe_Lignes(const QByteArray& contenu);

// Calls `f` with each line (without its line end) until it returns false.
template <class F> void Parcourt_Lignes(const QByteArray& contenu, F&& f) {
    const char* p = contenu.constData();
    const char* const fin = p + contenu.size();
    const auto cherche = [fin](const char* depuis, char c) {
        const void* r = std::memchr(depuis, c, size_t(fin - depuis));
        return r ? static_cast<const char*>(r) : fin;
    };
    // Each search runs once over the content: a CR-only file stays linear.
    const char* lf = cherche(p, '\n');
    const char* cr = cherche(p, '\r');
    while (p < fin) {
        if (lf < p)
            lf = cherche(p, '\n');
        if (cr < p)
            cr = cherche(p, '\r');
        const char* e = std::min(lf, cr);
        if (!f(QByteArrayView(p, e - p)) || e == fin)
            return;
        p = e + 1;
        if (*e == '\r' && p < fin && *p == '\n')
            ++p;
    }
}
