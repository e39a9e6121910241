#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <QString>
#include <vector>

// What tells a file's content changed without reading it: its inode (a
// rewrite renames a new file in place), size and times. Two stamps of one
// path are equal only when both were taken.
struct Empreinte_Fichier {
    bool prise = false;
    unsigned long long appareil = 0, inode = 0;
    long long taille = 0, modification_ns = 0, changement_ns = 0;
    bool operator==(const Empreinte_Fichier& o) const {
        return prise && o.prise && appareil == o.appareil && inode == o.inode &&
               taille == o.taille && modification_ns == o.modification_ns &&
               changement_ns == o.changement_ns;
    }
};
// The stamp of a plain file; not taken for anything else.
Empreinte_Fichier Empreinte_De(const QString& chemin);

// The log's bytes as read and where each line lies, never changed once
// made: the main list shares it with the windows that search it, so they
// read the lines in place, and what they found stays readable when the list
// is reloaded from a new copy.
class Lignes_Log {
public:
    Lignes_Log() = default;
    explicit Lignes_Log(QByteArray contenu);
    // `source` is the stamp of the file taken before it was read.
    Lignes_Log(QByteArray contenu, Empreinte_Fichier source);
    // The one blank line the main list shows before any log is loaded.
    static Lignes_Log Blanche();

    int Nombre() const { return blanche_ ? 1 : int(lignes_.size()); }
    // A line without its line end; the blank line and a row out of range give nothing.
    QByteArrayView Ligne(int rang) const {
        if (blanche_ || rang < 0 || size_t(rang) >= lignes_.size())
            return {};
        const auto [debut, longueur] = lignes_[size_t(rang)];
        return QByteArrayView(contenu_.constData() + debut, longueur);
    }
    bool Est_Blanche() const { return blanche_; }
    // The bytes as read, line ends included: a copy shares them.
    const QByteArray& Octets() const { return contenu_; }
    const Empreinte_Fichier& Source() const { return source_; }

    // The lines in file order, as views; the blank line is no line of the log.
    class Iterateur {
    public:
        using value_type = QByteArrayView;
        using difference_type = std::ptrdiff_t;
        Iterateur() = default;
        Iterateur(const Lignes_Log* l, size_t i) : l_(l), i_(i) {}
        QByteArrayView operator*() const {
            const auto [debut, longueur] = l_->lignes_[i_];
            return QByteArrayView(l_->contenu_.constData() + debut, longueur);
        }
        Iterateur& operator++() {
            ++i_;
            return *this;
        }
        Iterateur operator++(int) {
            Iterateur t = *this;
            ++i_;
            return t;
        }
        bool operator==(const Iterateur& o) const { return i_ == o.i_; }

    private:
        const Lignes_Log* l_ = nullptr;
        size_t i_ = 0;
    };
    Iterateur begin() const { return {this, 0}; }
    Iterateur end() const { return {this, lignes_.size()}; }

private:
    QByteArray contenu_;
    std::vector<std::pair<qsizetype, qsizetype>> lignes_; // start and length
    bool blanche_ = false;
    Empreinte_Fichier source_;
};
