#pragma once
#include "platform/fichiers_texte.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Puts every new line where repeated Insere_Ligne_Log calls, in the order
// given, would put it, in one rewrite of the log: all or nothing.
Resultat Insere_Lignes_Log(Fichiers_Texte& f, const QString& dossier, const QString& chemin_log,
                           const QList<QByteArray>& nouvelles);

// The same placement on lines in memory.
QList<QByteArray> Place_Lignes(const QList<QByteArray>& log, const QList<QByteArray>& nouvelles);
