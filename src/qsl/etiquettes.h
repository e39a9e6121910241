#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class Reglages;

// QSL labels on sheets of self-adhesive labels.

// A sheet's layout, in millimetres on A4: 3 columns of 8 labels by default.
struct Planche {
    int lignes = 8;
    int colonnes = 3;
    double largeur = 70;
    double hauteur = 37;
    double marge_haut = 0.5;
    double marge_gauche = 0;
    bool operator==(const Planche&) const = default;
};

// The station's layout from its settings section ("Etiquettes Lignes",
// "Etiquettes Colonnes", "Etiquettes Largeur", "Etiquettes Hauteur",
// "Etiquettes Marge Haut", "Etiquettes Marge Gauche"): a value missing or
// not a number takes its default; a sheet that does not fit on A4, or with
// no row or column, is the default sheet.
Planche Lit_Planche(const Reglages& r, const QString& indicatif_station);

// The lines of one label: to whom (and through the manager), from which
// station, the contact, the town hall, and "TNX QSL" when its card came,
// "PSE QSL" otherwise.
QStringList Texte_Etiquette(QByteArrayView ligne_log, const QString& indicatif_station,
                            const QString& voie);

QString Nom_Fichier_Etiquettes(const QString& indicatif_station);

// A4 upright with no margin: the sheet's layout counts from the paper's corner.
QPageLayout Page_Etiquettes();
// The labels, one sheet a page, painted from the paper's corner: the PDF
// file and the printer both get their pages from here.
void Peint_Etiquettes(QPainter& p, QPagedPaintDevice& appareil, const Planche& planche,
                      const QList<QStringList>& etiquettes);
// The labels as a PDF document, one page per sheet.
QByteArray PDF_Etiquettes(const Planche& planche, const QList<QStringList>& etiquettes);
