#pragma once
#include "platform/fichiers_texte.h"
#include "platform/lignes_log.h"

#include <memory>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// The current station's log as rows, read once, and the one way to change
// it. Every change is one append or one atomic rewrite through the writer,
// made from the rows, after which the file is read again and Modifie tells
// every window. A contact is named by its row and checked against the bytes
// the caller saw, so a change never lands on another contact.
class Journal final : public QObject {
    Q_OBJECT
public:
    enum class Nature {
        Lecture, // read at start or for another station
        Externe, // the file changed outside the program and was read again
        Ajout,
        Modification,
        Suppression,
        Insertion,
        Reecriture, // the whole log: QSL marks, import, restore, undo
    };
    Q_ENUM(Nature)

    explicit Journal(Fichiers_Texte& fichiers, QObject* parent = nullptr);

    // Reads the log at `chemin`. False when it cannot be read: the rows are
    // then empty and Lisible() says so.
    bool Charge(const QString& chemin);
    // No log yet (no station chosen): the one blank row of a first run.
    void Vide();

    const QString& Chemin() const { return chemin_; }
    bool Lisible() const { return lisible_; }
    // The rows as last read; never null, shared with whoever keeps them.
    std::shared_ptr<const Lignes_Log> Lignes() const { return lignes_; }
    // The rows, read again first when the file is no longer what was read
    // (Modifie(Externe) then); null when no log is loaded or it cannot be read.
    std::shared_ptr<const Lignes_Log> A_Jour();

    int Nombre() const { return lignes_->Nombre(); }
    QByteArray Octets_Ligne(int rang) const { return lignes_->Ligne(rang).toByteArray(); }
    // A row holds a whole 142-byte record (not a line mended by hand).
    bool Est_Fiche(int rang) const;

    Resultat Ajoute(const QByteArray& ligne);
    // Row `rang` replaced by, or removed; `attendue` is what the caller
    // showed. When the file changed since, the row holding those bytes is
    // taken; a row that is no whole record, or bytes no row holds any more,
    // are refused and the file left as it is.
    Resultat Remplace(int rang, const QByteArray& attendue, const QByteArray& nouvelle);
    Resultat Supprime(int rang, const QByteArray& attendue);
    // Before the first row whose place in time is not earlier.
    Resultat Insere(const QByteArray& ligne);
    // The whole log replaced, through the named temporary file of the folder.
    Resultat Reecrit(const QList<QByteArray>& lignes, const QString& temporaire);
    Resultat Reecrit_Octets(const QByteArray& contenu, const QString& temporaire);

    // The row at which a deletion or modification would act, -1 when none.
    int Rang_De(int rang, const QByteArray& attendue) const;

signals:
    // `rang` is the row changed, -1 for the whole log.
    void Modifie(Journal::Nature nature, int rang);

private:
    bool Lit(); // false when unreadable
    Resultat Avant_Changement(int& rang, const QByteArray& attendue, const QString& action);
    Resultat Apres(const Resultat& r, Nature nature, int rang);
    QList<QByteArray> Copie_Lignes() const;
    QString Temporaire(const QString& nom) const;
    QString Nom() const;

    Fichiers_Texte& fichiers_;
    QString chemin_;
    bool lisible_ = false;
    std::shared_ptr<const Lignes_Log> lignes_;
};
