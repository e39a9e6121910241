/*
 * Shows and edits the settings of the link to another program, and lets the user give waiting
 * contacts their town hall. Applique checks the boxes, stores the settings, then has the reception
 * read them back. The list mirrors the reception's waiting list row for row, so a row number
 * serves as an index into En_Attente(). Saisit and Ecarte act through the reception, whose
 * Attente_Modifiee signal redraws the list. The window does not own the reception: the QPointer
 * turns null when it is destroyed.
 */
#include "fenetre_liaison.h"

#include "platform/fenetres.h"
#include "platform/messages.h"
#include "platform/texte_1252.h"
#include "reception_liaison.h"
#include "reference/index_mairies.h"
#include "ui_fenetre_liaison.h"

#include <QHostAddress>
#include <QShortcut>
#include <QTimer>

// setupUi creates the widgets, so it must come before anything that touches them. The three Montre
// calls fill the window from the present state; the signals connected at the end only tell of
// later changes.
Fenetre_Liaison::Fenetre_Liaison(Contexte& ctx, Reception_Liaison& reception, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx), reception_(&reception),
      ui_(std::make_unique<Ui::Fenetre_Liaison>()) {
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Liaison avec un autre logiciel"));
    // Room for "connecté à WSJT-X 2.6, à l'écoute de l'ADIF (port 2333)".
    resize(720, 600);
    Ajuste_A_L_Ecran(this);
    Centre_Sur_Ecran(this);
    Montre_Reglages();
    Montre_Etat();
    Montre_Recus();
    ui_->Recus_A->setFocus();
    connect(ui_->Applique_A, &QPushButton::clicked, this, &Fenetre_Liaison::Applique);
    connect(ui_->Saisit_A, &QPushButton::clicked, this, &Fenetre_Liaison::Saisit);
    connect(ui_->Ref_A, &QLineEdit::returnPressed, this, &Fenetre_Liaison::Saisit);
    connect(ui_->Ecarte_A, &QPushButton::clicked, this, &Fenetre_Liaison::Ecarte);
    connect(ui_->Choix_Ref, &QToolButton::clicked, this, &Fenetre_Liaison::Cherche_Mairie);
    // F2 as in the main window's reference box, from the list as well.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), ui_->Cadre_Recus);
    f2->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f2, &QShortcut::activated, this, &Fenetre_Liaison::Cherche_Mairie);
    connect(&reception.Ecoute(), &Ecoute_Liaison::Etat_Modifie, this,
            &Fenetre_Liaison::Montre_Etat);
    connect(&reception, &Reception_Liaison::Attente_Modifiee, this, &Fenetre_Liaison::Montre_Recus);
}

// Defined here because unique_ptr needs the complete Ui::Fenetre_Liaison to delete it, and the
// header only declares that class.
Fenetre_Liaison::~Fenetre_Liaison() = default;

void Fenetre_Liaison::Montre_Reglages() {
    const Reglages_Liaison r = Lit_Reglages_Liaison(ctx_.reglages, ctx_.Indicatif_Station);
    ui_->WSJTX_A->setChecked(r.wsjtx);
    ui_->Port_WSJTX_A->setValue(r.port_wsjtx);
    ui_->ADIF_A->setChecked(r.adif);
    ui_->Port_ADIF_A->setValue(r.port_adif);
    ui_->Adresse_A->setText(r.adresse);
    ui_->Groupe_A->setText(r.groupe);
    ui_->Auto_A->setChecked(r.validation_auto);
}

// Bad input gets a message and a return before anything is written, so the stored settings and the
// running link stay as they were.
void Fenetre_Liaison::Applique() {
    Reglages_Liaison r;
    r.wsjtx = ui_->WSJTX_A->isChecked();
    r.port_wsjtx = ui_->Port_WSJTX_A->value();
    r.adif = ui_->ADIF_A->isChecked();
    r.port_adif = ui_->Port_ADIF_A->value();
    r.adresse = ui_->Adresse_A->text().trimmed();
    r.groupe = ui_->Groupe_A->text().trimmed();
    r.validation_auto = ui_->Auto_A->isChecked();
    // QHostAddress parses and looks up no name: "localhost" or an empty box gives a null address
    // and is refused.
    if (QHostAddress(r.adresse).isNull()) {
        ctx_.messages.Affiche_Dans(this, QString::fromUtf8("L'adresse d'écoute \"%1\" n'est pas "
                                                           "une adresse IP (ex : 127.0.0.1).")
                                             .arg(r.adresse));
        return;
    }
    if (!r.groupe.isEmpty() && !QHostAddress(r.groupe).isMulticast()) {
        ctx_.messages.Affiche_Dans(this, QString::fromUtf8("\"%1\" n'est pas une adresse de "
                                                           "groupe multicast (224.0.0.0 à "
                                                           "239.255.255.255).")
                                             .arg(r.groupe));
        return;
    }
    // Equal ports clash only when both listeners are on; with ADIF off, 2333 in both boxes is
    // accepted.
    if (r.wsjtx && r.adif && r.port_wsjtx == r.port_adif) {
        ctx_.messages.Affiche_Dans(
            this, QString::fromUtf8("WSJT-X et l'ADIF par UDP ont chacun leur propre port."));
        return;
    }
    // Stored first: Applique_Reglages takes no argument and reads the settings back from ctx_.
    Ecrit_Reglages_Liaison(ctx_.reglages, ctx_.Indicatif_Station, r);
    if (!reception_)
        return;
    reception_->Applique_Reglages();
    if (!reception_->Ecoute().Erreur().isEmpty())
        ctx_.messages.Affiche_Dans(this, reception_->Ecoute().Erreur());
}

void Fenetre_Liaison::Montre_Etat() {
    if (!reception_)
        return;
    const Ecoute_Liaison& e = reception_->Ecoute();
    ui_->Etat_A->setText(e.Etat());
    ui_->DX_A->setText(e.Indicatif_DX());
    ui_->Rejetes_A->setText(
        e.Rejetes() == 0
            ? QStringLiteral("0")
            : QString::fromUtf8("%1 (dernier : %2)").arg(e.Rejetes()).arg(e.Derniere_Faute()));
}

void Fenetre_Liaison::Montre_Recus() {
    if (!reception_)
        return;
    // Taken before clear(), which loses the current item. The clamp below keeps the selection near
    // its place: when row 3 of four was current and is gone, it falls to 2; with nothing selected,
    // -1 becomes 0.
    const int avant = ui_->Recus_A->indexOfTopLevelItem(ui_->Recus_A->currentItem());
    ui_->Recus_A->clear();
    for (const Contact_En_Attente& a : reception_->En_Attente()) {
        const Correspondance& c = a.correspondance;
        QStringList colonnes{a.indicatif, a.date, a.heure, a.bande, a.mode, a.rapports};
        QStringList candidats;
        for (const QByteArray& r : c.trouvee.candidats)
            candidats << De_1252(r);
        if (!c.trouvee.reference.isEmpty())
            candidats.prepend(De_1252(c.trouvee.reference));
        // A town name found is proposed; a record the import refuses says why.
        colonnes << (c.raison.isEmpty() ? candidats.join(QStringLiteral(", ")) : c.raison);
        auto* item = new QTreeWidgetItem(colonnes);
        ui_->Recus_A->addTopLevelItem(item);
    }
    if (ui_->Recus_A->topLevelItemCount() > 0)
        ui_->Recus_A->setCurrentItem(ui_->Recus_A->topLevelItem(
            std::clamp(avant, 0, ui_->Recus_A->topLevelItemCount() - 1)));
    for (int c = 0; c < ui_->Recus_A->columnCount(); ++c)
        ui_->Recus_A->resizeColumnToContents(c);
}

// Sends the selected contact to the entry area. The reference is the typed one, else the one found
// in the record, else a sole candidate; with two or more candidates the user must type one.
void Fenetre_Liaison::Saisit() {
    const int rang = ui_->Recus_A->indexOfTopLevelItem(ui_->Recus_A->currentItem());
    if (!reception_ || rang < 0)
        return;
    QByteArray ref = Vers_1252(ui_->Ref_A->text().trimmed()).octets;
    // The one town hall proposed stands when none is typed.
    const Reference_Trouvee& t = reception_->En_Attente().at(rang).correspondance.trouvee;
    if (ref.isEmpty() && !t.reference.isEmpty())
        ref = t.reference;
    if (ref.isEmpty() && t.candidats.size() == 1)
        ref = t.candidats.first();
    if (ref.isEmpty()) {
        ctx_.messages.Affiche_Dans(this, QStringLiteral("Entrez une Reference"));
        ui_->Ref_A->setFocus();
        return;
    }
    // Attente_Modifiee has already redrawn the list. The box is emptied because a typed reference
    // wins over the proposals, so this one would be used for the next contact too.
    if (reception_->Saisit(rang, ref)) {
        ui_->Ref_A->clear();
        return;
    }
    // Still in the list: back here for another town hall.
    raise();
    activateWindow();
    ui_->Ref_A->setFocus();
    ui_->Ref_A->selectAll();
}

void Fenetre_Liaison::Ecarte() {
    const int rang = ui_->Recus_A->indexOfTopLevelItem(ui_->Recus_A->currentItem());
    if (reception_ && rang >= 0)
        reception_->Ecarte(rang);
}

void Fenetre_Liaison::Cherche_Mairie() {
    Saisie_Liaison* saisie = reception_ ? reception_->Saisie() : nullptr;
    if (!saisie)
        return;
    const int rang = ui_->Recus_A->indexOfTopLevelItem(ui_->Recus_A->currentItem());
    // The record's text identifies the contact in the callback, since its row may change while the
    // search is open; it stays empty when no row is selected.
    const QByteArray recu = rang >= 0 ? reception_->En_Attente().at(rang).adif : QByteArray();
    // The search starts from the town name the record gave, when it named one.
    QString nom;
    if (rang >= 0) {
        const Reference_Trouvee& t = reception_->En_Attente().at(rang).correspondance.trouvee;
        const QByteArray ref = !t.reference.isEmpty()  ? t.reference
                               : t.candidats.isEmpty() ? QByteArray()
                                                       : t.candidats.first();
        if (!ref.isEmpty() && ui_->Ref_A->text().trimmed().isEmpty())
            if (const Index_Mairies::Entree* e =
                    Lit_Index_Mairies(ctx_.fichiers, ctx_.Dossier_Programme)
                        .index.Cherche_Reference(ref))
                nom = e->nom;
    }
    saisie->Cherche_Mairie(*ui_->Ref_A, nom, [this, recu](const QString& reference) {
        ui_->Ref_A->setFocus();
        if (reference.isEmpty() || !reception_)
            return;
        ui_->Ref_A->setText(reference);
        // On as Enter in the box, for the contact the search was opened
        // for, wherever the list has put it meanwhile.
        const QList<Contact_En_Attente>& attente = reception_->En_Attente();
        // If the contact has left the list, or none was selected, the loop finds no match and the
        // reference just stays in the box.
        for (int i = 0; i < attente.size(); ++i)
            if (!recu.isEmpty() && attente[i].adif == recu) {
                ui_->Recus_A->setCurrentItem(ui_->Recus_A->topLevelItem(i));
                // Saisit works on the row made current above. It runs from the event loop, after
                // this callback has returned, and is dropped if the window is destroyed first.
                QTimer::singleShot(0, this, &Fenetre_Liaison::Saisit);
                return;
            }
    });
}
