/*
 * Shows in a label whether a card was sent for one log line. Montre copies the line, and
 * Affiche_Ligne looks it up among the sent cards, loading them first when chemin_ is not the
 * current station's file. A successful write of that file empties chemin_, which makes the next
 * display read it again.
 */
#include "etat_qsl_envoyee.h"

#include "log/fiche_qso.h"
#include "log/journal.h"
#include "platform/contexte.h"
#include "platform/texte_1252.h"

Etat_QSL_Envoyee::Etat_QSL_Envoyee(Contexte& ctx, QWidget* parent) : QLabel(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("QSL_Envoyee"));
    setTextFormat(Qt::PlainText);
    // Level with the right edge of the form above.
    setContentsMargins(0, 0, 8, 0);
    ctx_.fichiers.Ajoute_Suivi(this);
    // A change of the log leaves no line selected in the main list.
    if (ctx_.journal)
        connect(ctx_.journal, &Journal::Modifie, this, [this] { Montre({}); });
}

Etat_QSL_Envoyee::~Etat_QSL_Envoyee() {
    ctx_.fichiers.Retire_Suivi(this);
}

void Etat_QSL_Envoyee::Apres_Changement(const QString& chemin, bool fait) {
    if (!fait || chemin != chemin_)
        return;
    // An empty path matches no station's file, so the next lookup reads again. With no line shown,
    // that waits for the next Montre.
    chemin_.clear();
    if (!ligne_.isEmpty())
        Affiche_Ligne();
}

void Etat_QSL_Envoyee::Lit_Si_Besoin() {
    const QString chemin = ctx_.Chemin(Nom_Fichier_QSL_Envoyees(ctx_.Indicatif_Station));
    if (chemin == chemin_)
        return;
    // Noted before the reading, so a missing or unreadable file is not tried again at each
    // selection. Missing means no card sent; unreadable is told to the user.
    chemin_ = chemin;
    envois_ = {};
    lisible_ = true;
    if (!ctx_.fichiers.Existe(chemin))
        return;
    if (const auto lignes = ctx_.fichiers.Lit_Lignes(chemin))
        envois_ = Envois_Par_Contact(Lit_QSL_Envoyees(*lignes));
    else
        lisible_ = false;
}

void Etat_QSL_Envoyee::Montre(QByteArrayView ligne_log) {
    // Kept for when the file is written; the view may be of ligne_ itself.
    ligne_ = ligne_log.toByteArray();
    Affiche_Ligne();
}

void Etat_QSL_Envoyee::Affiche_Ligne() {
    if (Rogne_Espaces(Vue_Colonnes(ligne_, Col::Indicatif.debut, Col::Indicatif.fin)).isEmpty()) {
        Affiche(QString());
        return;
    }
    Lit_Si_Besoin();
    if (!lisible_) {
        Affiche(QString::fromUtf8("QSL envoyées : fichier %1 illisible")
                    .arg(Nom_Fichier_QSL_Envoyees(ctx_.Indicatif_Station)));
        return;
    }
    const QSL_Envoyee* e = envois_.Du_Contact(ligne_);
    // Both values go into one arg call, so a "%2" inside the first would not be replaced.
    Affiche(e ? QString::fromUtf8("QSL envoyée le %1 (%2)")
                    .arg(De_1252(e->date_envoi), De_1252(e->voie))
              : QString::fromUtf8("QSL non envoyée"));
}

void Etat_QSL_Envoyee::Affiche(const QString& texte) {
    setText(texte);
    setAccessibleName(texte);
}
