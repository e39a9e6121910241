/*
 * Shows the station's backups in a tree and replaces the log with the one chosen. Charge fills
 * sauvegardes_ and the tree in the same order, and Restaure relies on it to turn the current row
 * into a backup. Restaure previews both files, asks for confirmation, leaves the work to
 * Restaure_Sauvegarde, then has the journal and the main list take up the new file.
 */
#include "fenetre_restauration.h"

#include "ui_fenetre_restauration.h"

#include "log/fichier_log.h"
#include "log/journal.h"
#include "log/parametres.h"
#include "platform/horloge.h"
#include "platform/lignes_log.h"
#include "platform/liste_principale.h"
#include "platform/messages.h"
#include "platform/texte_1252.h"

#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QShortcut>

namespace {
QString Date_Texte(const QDateTime& utc) {
    return utc.toString(QStringLiteral("dd/MM/yyyy"));
}

// The rank is shown only from 2 on: the second backup made at 14:05 reads "14:05 (2)", the first
// one "14:05".
QString Heure_Texte(const Sauvegarde& s) {
    QString t = s.moment.toString(QStringLiteral("HH:mm"));
    if (s.rang > 1)
        t += QStringLiteral(" (%1)").arg(s.rang);
    return t;
}
} // namespace

Fenetre_Restauration::Fenetre_Restauration(Contexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ui_(std::make_unique<Ui::Fenetre_Restauration>()) {
    ui_->setupUi(this);
    QFont gras = ui_->Titre->font();
    gras.setBold(true);
    gras.setPixelSize(14);
    ui_->Titre->setFont(gras);
    ui_->Label_Liste->setBuddy(ui_->Liste_Sauvegardes);
    auto* l = ui_->Liste_Sauvegardes;
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    l->header()->setStretchLastSection(true);
    connect(ui_->Restaure, &QPushButton::clicked, this, [this] { Restaure(); });
    // A row can also be activated directly, by double click or Enter depending on the platform; it
    // takes the same path as the button, confirmation included.
    connect(l, &QTreeWidget::itemActivated, this, [this] { Restaure(); });
    connect(ui_->Quitter, &QPushButton::clicked, this, [this] { close(); });
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(echap, &QShortcut::activated, this, [this] { close(); });
    // Changing the whole log under a window in use would surprise: one at a time.
    setWindowModality(Qt::ApplicationModal);
    Prepare_Fenetre_Secondaire(this);
    Charge();
}

// Defined here, where the Ui class is complete: the unique_ptr in the header sees only its
// declaration and could not delete it.
Fenetre_Restauration::~Fenetre_Restauration() = default;

namespace {
// A backup is never changed once written: what it holds is counted once a
// session, and again only when its stamp differs.
Apercu_Sauvegarde Apercu_Connu(const Fichiers_Texte& f, const QString& chemin) {
    struct Connu {
        Empreinte_Fichier empreinte;
        Apercu_Sauvegarde apercu;
    };
    // Static, so the counts outlive the window and serve again the next time it opens.
    static QHash<QString, Connu> connus;
    // The stamp is taken before the file is read. If the file changes in between, the stored stamp
    // is the older one, and the next call counts again.
    const Empreinte_Fichier e = Empreinte_De(chemin);
    if (const auto i = connus.constFind(chemin); i != connus.cend() && i->empreinte == e)
        return i->apercu;
    const Apercu_Sauvegarde a = Apercu(f, chemin);
    // An unreadable file is not remembered, so it gets another try at the next call.
    if (a.lisible && e.prise)
        connus.insert(chemin, {e, a});
    return a;
}
} // namespace

void Fenetre_Restauration::Charge() {
    const QString& station = ctx_.Indicatif_Station;
    ui_->Titre->setText(QStringLiteral("Sauvegardes du log de %1").arg(Indicatif_Lisible(station)));
    auto* l = ui_->Liste_Sauvegardes;
    l->clear();
    // The row number in the tree is the index in this list, so each backup gets a row, even an
    // unreadable one.
    sauvegardes_ = Liste_Sauvegardes(ctx_.Dossier_Programme, Famille_Log(station));
    for (const Sauvegarde& s : sauvegardes_) {
        const Apercu_Sauvegarde a = Apercu_Connu(ctx_.fichiers, s.chemin);
        auto* item = new QTreeWidgetItem(l);
        item->setText(0, Date_Texte(s.moment));
        item->setText(1, Heure_Texte(s));
        item->setText(2, a.lisible ? QString::number(a.contacts) : QStringLiteral("illisible"));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(3, De_1252(a.dernier_indicatif));
        item->setText(4, De_1252(a.derniere_date));
    }
    const bool vide = sauvegardes_.isEmpty();
    if (vide)
        ui_->Explication->setText(
            QStringLiteral("Aucune sauvegarde du log de %1 pour l'instant : elles sont faites "
                           "avant la première modification de chaque jour et à la fermeture "
                           "du programme.")
                .arg(station));
    ui_->Restaure->setEnabled(!vide);
    // The list is sorted newest first, so row 0 is the latest backup.
    if (!vide)
        l->setCurrentItem(l->topLevelItem(0));
    l->setFocus();
}

void Fenetre_Restauration::Restaure() {
    auto* l = ui_->Liste_Sauvegardes;
    // With no current item the index is -1, which the next test catches.
    const int i = l->indexOfTopLevelItem(l->currentItem());
    if (i < 0 || i >= sauvegardes_.size()) {
        ctx_.messages.Affiche(QStringLiteral("Choisissez une sauvegarde dans la liste"));
        return;
    }
    // A copy, because Charge replaces the list that a reference would point into.
    const Sauvegarde s = sauvegardes_.at(i);
    const QString log = Nom_Fichier_Log(ctx_.Indicatif_Station);
    // Both files are read again here, past the session's cache, so the question gives the counts
    // as they are now.
    const Apercu_Sauvegarde actuel = Apercu(ctx_.fichiers, ctx_.Chemin_Log());
    const Apercu_Sauvegarde choisi = Apercu(ctx_.fichiers, s.chemin);
    // An empty or binary backup is refused before any question is asked. An unreadable one gives
    // no refusal here; Restaure_Sauvegarde reports it when its own reading fails.
    if (const QString refus = Refus_Restauration(choisi, QFileInfo(s.chemin).fileName());
        !refus.isEmpty()) {
        ctx_.messages.Affiche(refus);
        return;
    }
    if (!ctx_.messages.Demande(
            QStringLiteral("Voulez vous remplacer le log %1 (%2) par la sauvegarde du %3 à "
                           "%4 UTC (%5) ?\r\nLe log actuel sera d'abord sauvegardé.")
                .arg(log, Description(actuel), Date_Texte(s.moment), Heure_Texte(s),
                     Description(choisi))))
        return;
    // The time is read after the answer, and it names the backup made of the current log.
    const Resultat r =
        Restaure_Sauvegarde(ctx_.fichiers, ctx_.Dossier_Programme, ctx_.Indicatif_Station, s.chemin,
                            ctx_.horloge.Maintenant_UTC());
    if (!r) {
        ctx_.messages.Affiche(r.erreur);
        // The list may be out of date after a failure: the chosen file may be gone, or the current
        // log may already have been backed up before the rewrite failed.
        Charge();
        return;
    }
    // The journal sees the new file and the main list follows it.
    if (ctx_.journal)
        ctx_.journal->A_Jour();
    if (ctx_.liste) {
        ctx_.liste->Selectionne_Ligne(ctx_.liste->Nombre_Lignes() - 1);
        // Whatever was on screen came from the log just replaced.
        ctx_.liste->Change_Station(ctx_.liste->Indicatif_Affiche());
    }
    ctx_.messages.Affiche(QStringLiteral("Le log %1 a été restauré depuis la sauvegarde du %2 à "
                                         "%3 UTC.")
                              .arg(log, Date_Texte(s.moment), Heure_Texte(s)));
    close();
}

void Ouvre_Restauration(Contexte& ctx) {
    // The window is built by the function handed to Montre, with the main window as its parent.
    // The function holds ctx by reference, so ctx must still exist when it runs.
    ctx.fenetres.Montre(QStringLiteral("Restauration"),
                        [&ctx] { return new Fenetre_Restauration(ctx, ctx.fenetre_principale); });
}
