#pragma once
#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <vector>

// The log's bytes as read and where each line lies, never changed once
// made: the main list shares it with the windows that search it, so they
// read the lines in place, and what they found stays readable when the list
// is reloaded from a new copy.
class Lignes_Log {
public:
    Lignes_Log() = default;
    explicit Lignes_Log(QByteArray contenu);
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
};
