#pragma once
#include "platform/polices.h"
#include "comptes.h"
#include "platform/contexte.h"
#include "platform/lignes_log.h"

#include <memory>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class Messages;
class QComboBox;
class QPushButton;
class QLabel;
class QListWidget;
class QWidget;

// Background of a contacted region or province on the maps.
inline const QColor Marque_Contacte{128, 255, 128};
inline const QColor Jaune_Stats{255, 255, 192};

QFont Police_Liste_Stats();
// Narrow enough for every region name to fit its label.
QFont Police_Etiquette_Carte(bool gras);

void Colore_Saisie(QWidget* w, const QColor& fond);
void Colore_Fond(QWidget* w, const QColor& fond);

// An editable filter box: any text may be typed, none is added to the list.
void Prepare_Boite_Filtre(QComboBox* boite, QPushButton* afficher);
// Empties both boxes and fills them with the filter entries.
void Remplit_Filtres(QComboBox* bande, QComboBox* mode);
// Selects the band and mode last used by the station: the saved band's
// position plus one (after "Toutes"), the saved mode's position as it is.
void Selectionne_Reglages(const Contexte& ctx, QComboBox* bande, QComboBox* mode);

Filtre Filtre_De(const QString& texte);

// The station's log, or no lines and a French sentence saying why.
struct Log_Lu {
    // Read in place, no copy per line; the main list's own when it still is the file.
    std::shared_ptr<const Lignes_Log> lignes = std::make_shared<const Lignes_Log>();
    QString avertissement;
};
Log_Lu Lit_Log_Station(const Contexte& ctx);

// Puts the map picture in `carte` at one device-independent pixel per picture
// pixel. Without a readable picture the labels stand on a plain background;
// the result then is the sentence to tell the user.
QString Pose_Carte(QLabel* carte, const Contexte& ctx);

// The list box's lines, in the case-insensitive order it keeps.
void Remplit_Liste(QListWidget* liste, QStringList lignes);

// What a window's opening steps have to say waits until the window is shown;
// after that every sentence is told at once.
class Avertissements {
public:
    explicit Avertissements(Messages& messages) : messages_(messages) {}
    void Dit(const QString& texte);
    // Shows what waited, in boxes of `fenetre`; from now on nothing waits.
    void Libere(QWidget* fenetre);
    // Drops what waited (the caller tells it itself).
    void Oublie() { attente_.clear(); }

private:
    Messages& messages_;
    bool differe_ = true;
    QStringList attente_;
};
