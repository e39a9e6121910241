#pragma once
#include <functional>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

// Secondary windows: fixed border, no minimise or maximise box, centred,
// destroyed when closed. The window keeps the size it has when this is called.
void Prepare_Fenetre_Secondaire(QWidget* fenetre);
void Centre_Sur_Ecran(QWidget* fenetre);
// A window larger than the screen's free area (a large text size) is cut
// down to it, and what it holds scrolls.
void Ajuste_A_L_Ecran(QWidget* fenetre);

// Names each box and list after the caption that is its buddy, as Qt does
// by itself for text fields: a screen reader says "Mode", then "SSB". The
// text part of an editable box takes the box's name. A name already given
// stays.
void Nomme_Par_Legendes(QWidget* fenetre);

// At most one window of each kind; showing one that is open brings it forward
// without building it again.
class Registre_Fenetres {
public:
    // `creer` builds the window (and runs its load step); called only when
    // no window of that name is open.
    QWidget* Montre(const QString& nom, const std::function<QWidget*()>& creer);
    QWidget* Ouverte(const QString& nom) const;
    void Ferme_Tout();

private:
    QHash<QString, QPointer<QWidget>> ouvertes_;
};
