#pragma once
#include <optional>
#include <QDate>
#include <QString>
#include <QStringView>

// One spot as a node sends it, live ("DX de ...") or as a line of a sh/dx listing.
struct Spot {
    double frequence_khz = 0;
    QString indicatif; // upper case
    QString commentaire;
    QString spotteur;
    int heure = 0; // UTC
    int minute = 0;
    QDate date; // given by the listing form only
};

// nullopt for every line that is not a whole, well-formed spot.
std::optional<Spot> Lit_Spot(QStringView ligne);

// The label of Liste_Bandes holding the frequency; empty outside them.
QString Bande_Du_Spot(double khz);

// The label of Liste_Modes that the comment names, else the one of the band
// segment; empty when neither tells (a segment of all modes, a mode of no
// label). Data modes (FT8, FT4, JT65...) have the label of the rig link's
// data mode.
QString Mode_Spot(QStringView commentaire, double khz);
// The mode of the band plan's segment holding the frequency; empty outside them.
QString Mode_Du_Segment(double khz);
