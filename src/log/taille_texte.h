#pragma once
#include "parametres.h"

#include <QByteArray>
#include <QList>

// The text size of every window, in percent, chosen in "Afficher" >
// "Taille du texte" and applied from the next start.
inline const QString Cle_Taille_Texte = QStringLiteral("Taille du texte");
inline const QList<int> Tailles_Texte{100, 125, 150, 200};

// The stored size; 100 when none, or one that is not in the list.
int Lit_Taille_Texte(const Reglages& r);
void Ecrit_Taille_Texte(Reglages& r, int taille);

// The scale factor of the whole program for a size: the user's own
// QT_SCALE_FACTOR (`facteur_utilisateur`, empty when unset) times the size.
// Empty when there is nothing to scale.
QByteArray Facteur_Echelle(int taille, const QByteArray& facteur_utilisateur);

// Qt reads its scale factor as the application is created: this sets it
// from the stored size just before, and `Retablit` gives the environment
// back as it was just after, so that no program started from here (the
// file manager) inherits it.
class Echelle_Demarrage {
public:
    explicit Echelle_Demarrage(const Reglages& r);
    void Retablit();

private:
    bool avait_ = false;
    QByteArray avant_;
    bool change_ = false;
};
