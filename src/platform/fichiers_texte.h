#pragma once
#include <cstring>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>

class QFile;

// Outcome of a file operation; `erreur` is a French sentence for the user.
struct Resultat {
    bool ok = true;
    QString erreur;
    static Resultat Succes() { return {}; }
    static Resultat Echec(QString message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

// Text files of the program folder: bytes in Windows-1252, every line ended
// by CR LF. Lines are handed over without their line end.
class Fichiers_Texte {
public:
    virtual ~Fichiers_Texte() = default;

    // nullopt when the file is missing or cannot be read.
    virtual std::optional<QList<QByteArray>> Lit_Lignes(const QString& chemin) const;
    // The whole content, for look-ups that scan lines without copying them.
    virtual std::optional<QByteArray> Lit_Octets(const QString& chemin) const;
    virtual bool Existe(const QString& chemin) const;

    // Creates or empties the file, then writes the lines (new files only:
    // replacing existing content goes through Reecrit).
    virtual Resultat Ecrit_Lignes(const QString& chemin, const QList<QByteArray>& lignes);

    // Appends one line; on failure the file is put back to its former length.
    virtual Resultat Ajoute_Ligne(const QString& chemin, const QByteArray& ligne);

    // Writes the whole new content to `temporaire`, flushes it to disk, then
    // renames it over `cible` in one step. On failure `cible` is untouched and
    // `temporaire` removed.
    virtual Resultat Reecrit(const QString& cible, const QString& temporaire,
                             const QList<QByteArray>& lignes);

    virtual Resultat Supprime(const QString& chemin);

protected:
    // Seams for tests that simulate a full disk or a failing rename.
    virtual bool Ecrit_Octets(QFile& fichier, const QByteArray& octets);
    virtual bool Synchronise(QFile& fichier);
    virtual bool Renomme(const QString& de, const QString& vers);
};

// Joins lines with CR LF after each, the last one too.
QByteArray Joint_Lignes(const QList<QByteArray>& lignes);
// Splits file content on line ends (CR LF, or a lone LF from another editor).
QList<QByteArray> Decoupe_Lignes(const QByteArray& contenu);

// Calls `f` with each line (without its line end) until it returns false.
template <class F> void Parcourt_Lignes(const QByteArray& contenu, F&& f) {
    const char* p = contenu.constData();
    const char* const fin = p + contenu.size();
    while (p < fin) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(fin - p)));
        const char* e = nl ? nl : fin;
        qsizetype n = e - p;
        if (n > 0 && p[n - 1] == '\r')
            --n;
        if (!f(QByteArrayView(p, n)))
            return;
        p = e + 1;
    }
}

// File operations that fail on demand, for the failure tests.
class Fichiers_Texte_En_Panne final : public Fichiers_Texte {
public:
    bool panne_ecriture = false;  // the disk fills up after a few bytes
    bool panne_synchro = false;   // flushing to disk fails
    bool panne_renommage = false; // the final rename fails
    bool panne_lecture = false;   // every read fails

    std::optional<QList<QByteArray>> Lit_Lignes(const QString& chemin) const override;
    std::optional<QByteArray> Lit_Octets(const QString& chemin) const override;

protected:
    bool Ecrit_Octets(QFile& fichier, const QByteArray& octets) override;
    bool Synchronise(QFile& fichier) override;
    bool Renomme(const QString& de, const QString& vers) override;
};
