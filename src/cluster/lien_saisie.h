#pragma once
#include <QObject>
#include <QString>

// What a spot becomes in the entry area.
struct Contact_Spot {
    QString indicatif;
    QString reference; // four digits; empty when the spot names no town hall of the list
    QString bande;     // a label of Liste_Bandes, or empty
    QString mode;      // a label of Liste_Modes, or empty
    double frequence_khz = 0;
};

// The entry area and the rig link as the cluster window sees them.
class Lien_Saisie : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Something the user typed would be lost by clearing the entry area.
    virtual bool Saisie_En_Cours() const = 0;
    // Clears the entry area, then the callsign and its Enter, the reference
    // and its Enter, the band and the mode when known: the entry chain runs
    // as if they had been typed, its checks and messages included.
    virtual void Saisit_Contact(const Contact_Spot& contact) = 0;
    // Tunes the radio to the spot, never waiting for it; false when no rig
    // link is on.
    virtual bool Accorde(const Contact_Spot& contact) = 0;

signals:
    // The log changed (a contact committed, imported or deleted, another
    // station): the marks of the spots are to be computed again.
    void Log_Modifie();
};
