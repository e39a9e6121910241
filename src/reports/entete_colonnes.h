#pragma once
#include <QLabel>
#include <QList>

// A header over a fixed-pitch list. Its text keeps its own spacing, which was
// laid out for some other font: on screen, each anchored word is drawn over
// the list column given for it, and the other words follow the word before.
class Entete_Colonnes final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // `colonne`: 0-based character position in the list's lines.
    void Ancre(const QString& mot, int colonne);
    // The list's character width and where its text starts, in this label's
    // coordinates.
    void Grille(double chasse, double debut);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    struct Ancrage {
        QString mot;
        int colonne;
    };
    QList<Ancrage> ancres_;
    double chasse_ = 0;
    double debut_ = 0;
};
