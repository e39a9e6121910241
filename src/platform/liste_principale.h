#pragma once
#include <memory>
#include <QString>

class Lignes_Log;

// What the secondary windows may do with the main QSO list.
class Liste_Principale {
public:
    virtual ~Liste_Principale() = default;
    virtual int Nombre_Lignes() const = 0;
    virtual QString Ligne(int position) const = 0; // a display line
    // The same lines as the log's bytes, to read in place without decoding
    // them; a reload of the list leaves this copy as it was.
    virtual std::shared_ptr<const Lignes_Log> Lignes_Octets() const = 0;
    // The log's rows when `chemin` is the log shown, read again first when
    // the file changed outside the program; null when no log is shown or it
    // cannot be read (the caller then tells the user why).
    virtual std::shared_ptr<const Lignes_Log> Lignes_Du_Fichier(const QString& chemin) const = 0;
    // Selects a line as a click would, selection handling included.
    virtual void Selectionne_Ligne(int position) = 0;
    virtual QString Ligne_Selectionnee() const = 0;
    // Reads the log file again into the journal, the list following it
    // (nothing selected); a missing log is created empty.
    virtual void Charge_Liste_QSO() = 0;
    // After a change of station: the callsign shown, the band and mode boxes
    // set from that station's settings, the entry area cleared.
    virtual void Change_Station(const QString& indicatif_affiche) = 0;
    // The station callsign as the main window shows it.
    virtual QString Indicatif_Affiche() const = 0;
};
