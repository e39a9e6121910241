#pragma once
#include <QObject>
#include <QString>

namespace Ui {
class Fenetre_Main;
}
class Annuaire;
class Chaine_Saisie;
class QLabel;
struct Resultat_Annuaire;

// The callbook in the main window: each callsign accepted in Ind_A is looked
// up in the background; the answer's line shows under the entry area, and
// its first name fills Prenom_A when nothing else did.
class Annuaire_Main final : public QObject {
    Q_OBJECT
public:
    Annuaire_Main(Chaine_Saisie& saisie, Ui::Fenetre_Main& ui, Annuaire& annuaire, QObject* parent);

private:
    void Cherche(const QString& indicatif, bool prenom_connu);
    void Montre(const QString& indicatif, const QString& ligne);
    void Termine(const Resultat_Annuaire& r);

    Chaine_Saisie& saisie_;
    Annuaire& annuaire_;
    QLabel* ligne_;
    QString indicatif_; // the callsign whose answer is awaited or shown
    bool prenom_connu_ = false;
};
