/*
 * Holds the rows of one log file and turns each change into an append or a rewrite of that file.
 * Remplace, Supprime and Insere first bring the rows up to date through A_Jour and work on a copy
 * of them, while Ajoute and the two rewrites go straight to the writer. All of them end in Apres,
 * which reads the file again and signals the change only if the write succeeded. A set of rows is
 * replaced and not edited, so whoever keeps an older one still reads it unchanged.
 */
#include "journal.h"

#include "fiche_qso.h"
#include "fichier_log.h"

#include <QFileInfo>

Journal::Journal(Fichiers_Texte& fichiers, QObject* parent)
    : QObject(parent), fichiers_(fichiers),
      lignes_(std::make_shared<const Lignes_Log>(Lignes_Log::Blanche())) {}

bool Journal::Lit() {
    // Taken before the read: a change in between makes the next look read it again.
    const Empreinte_Fichier source = Empreinte_De(chemin_);
    auto contenu = fichiers_.Lit_Octets(chemin_);
    lisible_ = contenu.has_value();
    // An unreadable file leaves empty rows, just as an empty file would; lisible_ tells the two
    // apart.
    lignes_ = std::make_shared<const Lignes_Log>(std::move(contenu).value_or(QByteArray()), source);
    return lisible_;
}

bool Journal::Charge(const QString& chemin) {
    chemin_ = chemin;
    const bool ok = Lit();
    // Sent after a failed read too, so that listeners drop the previous station's rows.
    emit Modifie(Nature::Lecture, -1);
    return ok;
}

void Journal::Vide() {
    chemin_.clear();
    lisible_ = false;
    lignes_ = std::make_shared<const Lignes_Log>(Lignes_Log::Blanche());
    emit Modifie(Nature::Lecture, -1);
}

std::shared_ptr<const Lignes_Log> Journal::A_Jour() {
    if (chemin_.isEmpty())
        return nullptr;
    // This reference points into rows that Lit() may free, so it must not be used after the
    // reading below.
    const Lignes_Log& l = *lignes_;
    // The stamp alone could miss a change made within the same instant by a
    // writer that keeps the size: the length read is checked too.
    if (!lisible_ || !(l.Source() == Empreinte_De(chemin_)) ||
        l.Source().taille != l.Octets().size()) {
        // A file that could not be read is tried again at each call, and each try sends the
        // signal.
        Lit();
        emit Modifie(Nature::Externe, -1);
    }
    return lisible_ ? lignes_ : nullptr;
}

bool Journal::Est_Fiche(int rang) const {
    return lignes_->Ligne(rang).size() == Longueur_Ligne_Log;
}

// The caller's row wins while it still holds the expected bytes; otherwise the first equal row
// from the top is taken. Among identical lines it makes no difference to the file's content which
// one is changed.
int Journal::Rang_De(int rang, const QByteArray& attendue) const {
    if (rang >= 0 && rang < lignes_->Nombre() && lignes_->Ligne(rang) == attendue)
        return rang;
    int i = 0;
    for (const QByteArrayView l : *lignes_) {
        if (l == attendue)
            return i;
        ++i;
    }
    return -1;
}

QString Journal::Nom() const {
    return QFileInfo(chemin_).fileName();
}

QString Journal::Temporaire(const QString& nom) const {
    return QFileInfo(chemin_).path() + QLatin1Char('/') + nom;
}

// Rows of any length are copied, so a rewrite keeps the lines that are not whole records. The
// copies own their bytes and do not depend on lignes_.
QList<QByteArray> Journal::Copie_Lignes() const {
    QList<QByteArray> lignes;
    lignes.reserve(lignes_->Nombre());
    for (const QByteArrayView l : *lignes_)
        lignes.append(l.toByteArray());
    return lignes;
}

// `rang` is corrected in place: if a line was added above since the display, 4 comes back as 5,
// and the caller must go on with that value. A_Jour comes first because the search has to run on
// the file's present rows.
Resultat Journal::Avant_Changement(int& rang, const QByteArray& attendue, const QString& action) {
    if (!A_Jour())
        return Resultat::Echec(Message_Lecture_Impossible(
            Nom(), QString::fromUtf8("Le fichier n'a pas été modifié.")));
    rang = Rang_De(rang, attendue);
    if (rang < 0)
        return Resultat::Echec(QStringLiteral("Le fichier %1 a été modifié depuis l'affichage de "
                                              "la liste des QSO : ce QSO n'y est plus.\r\nLe "
                                              "fichier n'a pas été modifié.")
                                   .arg(Nom()));
    if (!Est_Fiche(rang))
        return Resultat::Echec(
            QStringLiteral("La ligne %1 du fichier %2 n'est pas un QSO de 142 caractères (elle a "
                           "été modifiée hors de QEL_VKR) : elle ne peut pas être %3.\r\nLe "
                           "fichier n'a pas été modifié.")
                .arg(rang + 1)
                .arg(Nom(), action));
    return Resultat::Succes();
}

Resultat Journal::Apres(const Resultat& r, Nature nature, int rang) {
    if (!r)
        return r; // the file is as it was, and so are the rows
    // Read before the signal, so listeners find the new rows. The result returned is that of the
    // write; if this reading fails, Lisible() tells.
    Lit();
    emit Modifie(nature, rang);
    return r;
}

Resultat Journal::Ajoute(const QByteArray& ligne) {
    const Resultat r = fichiers_.Ajoute_Ligne(chemin_, ligne);
    // The count is taken before Apres reads the file again, so it is the index of the new row:
    // with rows 0 to 9 held, the signal carries 10.
    return Apres(r, Nature::Ajout, r ? lignes_->Nombre() : -1);
}

Resultat Journal::Remplace(int rang, const QByteArray& attendue, const QByteArray& nouvelle) {
    if (const Resultat r = Avant_Changement(rang, attendue, QStringLiteral("modifiée")); !r)
        return r;
    QList<QByteArray> lignes = Copie_Lignes();
    lignes[rang] = nouvelle;
    return Apres(fichiers_.Reecrit(chemin_, Temporaire(Temporaire_Log), lignes),
                 Nature::Modification, rang);
}

Resultat Journal::Supprime(int rang, const QByteArray& attendue) {
    if (const Resultat r = Avant_Changement(rang, attendue, QStringLiteral("supprimée")); !r)
        return r;
    QList<QByteArray> lignes = Copie_Lignes();
    lignes.removeAt(rang);
    return Apres(fichiers_.Reecrit(chemin_, Temporaire(Temporaire_Log), lignes),
                 Nature::Suppression, rang);
}

Resultat Journal::Insere(const QByteArray& ligne) {
    if (!A_Jour())
        return Resultat::Echec(Message_Lecture_Impossible(
            Nom(), QString::fromUtf8("Le fichier n'a pas été modifié.")));
    QList<QByteArray> lignes = Copie_Lignes();
    const Instant_QSO instant = Instant_Ligne(ligne);
    // Stays at the end when every row is earlier. The scan stops at the first row that is not, so
    // a contact goes before those of the same minute: 10:05 among 10:00, 10:05, 10:10 takes place
    // 1.
    qsizetype place = lignes.size();
    for (qsizetype i = 0; i < lignes.size(); ++i)
        if (Instant_Ligne(lignes.at(i)) >= instant) {
            place = i;
            break;
        }
    lignes.insert(place, ligne);
    return Apres(fichiers_.Reecrit(chemin_, Temporaire(Temporaire_Insertion), lignes),
                 Nature::Insertion, int(place));
}

// The lines given replace the whole file without being compared with the rows held, so the caller
// answers for their being current.
Resultat Journal::Reecrit(const QList<QByteArray>& lignes, const QString& temporaire) {
    return Apres(fichiers_.Reecrit(chemin_, Temporaire(temporaire), lignes), Nature::Reecriture,
                 -1);
}

Resultat Journal::Reecrit_Octets(const QByteArray& contenu, const QString& temporaire) {
    return Apres(fichiers_.Reecrit_Octets(chemin_, Temporaire(temporaire), contenu),
                 Nature::Reecriture, -1);
}
