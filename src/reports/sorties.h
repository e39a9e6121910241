#pragma once
#include "platform/contexte.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>

class Imprimante;
class QWidget;

// What the reports do with files and the printer, and how they tell the user.

// The current log, or nullopt after telling the user why it cannot be read;
// `suite` says what will not be done.
std::optional<QList<QByteArray>> Lit_Log_Rapport(Contexte& ctx, const QString& suite);
// The same, as the file's bytes.
std::optional<QByteArray> Lit_Octets_Log_Rapport(Contexte& ctx, const QString& suite);

// Writes a whole output file of the program folder through a temporary file,
// so that an earlier complete copy stays in place when writing fails. The
// user is told the outcome: `message` followed by the file name, or why it failed.
bool Ecrit_Sortie(Contexte& ctx, const QString& nom_fichier, const QList<QByteArray>& lignes,
                  const QString& message);
// The same with the file's exact bytes, line ends included.
bool Ecrit_Sortie(Contexte& ctx, const QString& nom_fichier, const QByteArray& contenu,
                  const QString& message);

// The same with the content handed in pieces by `produit` (see Reecrit_Flux).
bool Ecrit_Sortie(Contexte& ctx, const QString& nom_fichier,
                  const std::function<bool(const std::function<bool(const QByteArray&)>&)>& produit,
                  const QString& message);

// Prints the lines in bold 9-point "Courier New" after the print dialog;
// the printer's former font name and size are put back, bold off, whether
// the user prints or cancels. False when cancelled.
bool Imprime_Lignes(Imprimante& imprimante, QWidget* parent, const QList<QByteArray>& lignes,
                    Messages* messages = nullptr);
