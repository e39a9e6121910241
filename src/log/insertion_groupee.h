#pragma once
#include "platform/fichiers_texte.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Puts every new line where one insertion each, in the order given, would
// put it: the journal writes the result in one rewrite, all or nothing.
QList<QByteArray> Place_Lignes(const QList<QByteArray>& log, const QList<QByteArray>& nouvelles);
