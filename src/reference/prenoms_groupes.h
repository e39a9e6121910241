#pragma once
#include "platform/fichiers_texte.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What one Memorise_Prenom per line, in the order given, would leave in the
// first-name list, in one rewrite.
Resultat Memorise_Prenoms(Fichiers_Texte& f, const QString& dossier,
                          const QList<QByteArray>& lignes_prenom);

// The same on lines in memory.
QList<QByteArray> Fusionne_Prenoms(QList<QByteArray> liste, const QList<QByteArray>& lignes_prenom);
