/*
 * Runs the main window, joining the entry form, the list of logged contacts, the clock and the
 * menus to the objects that do the work. The constructor wires them; Demarre must then run to fill
 * the boxes, load the log and show the window. A line chosen by click, key or program passes
 * through Selection to the entry chain, which holds the contact on screen. Log changes go the
 * other way: the journal signals them, the model behind the list is reloaded, and a successful
 * change made here then selects the last line.
 */
#include "fenetre_main.h"
#include "platform/polices.h"

#include "annuaire_main.h"
#include "chaine_saisie.h"
#include "choix_mairie.h"
#include "cible_rig_main.h"
#include "clavier_main.h"
#include "dossier_fichiers.h"
#include "menu_taille_texte.h"
#include "modele_liste_qso.h"
#include "saisie_liaison_main.h"
#include "saisie_spot_main.h"
#include "ui_fenetre_main.h"

#include "award/ouverture_diplome.h"
#include "award/ouverture_scores.h"
#include "backup/actions_sauvegarde.h"
#include "cluster/ouverture_cluster.h"
#include "confirm/ouverture_confirmations.h"
#include "help/ouverture_aide.h"
#include "import/ouverture_import.h"
#include "live/ouverture_liaison.h"
#include "live/reception_liaison.h"
#include "log/bandes_modes.h"
#include "log/fiche_qso.h"
#include "log/fichier_log.h"
#include "log/journal.h"
#include "log/parametres.h"
#include "online/ouverture_services.h"
#include "platform/couleurs.h"
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"
#include "platform/messages.h"
#include "platform/reglages.h"
#include "platform/texte_1252.h"
#include "qsl/etat_qsl_envoyee.h"
#include "qsl/ouverture_qsl.h"
#include "reference/mairies.h"
#include "reports/ouverture_rapports.h"
#include "rig/transceiver.h"
#include "search/ouverture_recherche.h"
#include "station/ouverture_station.h"
#include "stats/ouverture_stats.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStringDecoder>

namespace {
// The runs of spaces set each word over its column, so this text must change together with the
// layout of the list's rows.
const QString Entete_Liste = QStringLiteral(
    "   N°   Indicatif        Prov  Prenom               Ref       Date       QTR  Mode   QRG  "
    "RSTR RSTE          Mom de la Mairie                                                      "
    "       QSL Reg");

const QString Aide_Liste = QStringLiteral(
    "Un click sur un QSO pour l'afficher ou le supprimer, un double click pour l'éditer");
} // namespace

// The order matters: setupUi makes the widgets, the model goes into the list before its selection
// is watched, and Branche_Menus comes late because it dereferences `saisie_` and `modele_`.
// Loading the log and showing the window are left to Demarre.
Fenetre_Main::Fenetre_Main(Contexte& ctx, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), ui_(std::make_unique<Ui::Fenetre_Main>()) {
    ui_->setupUi(this);
    setFont(Police_Pixels(9, false));
    ctx_.liste = this;
    ctx_.fenetre_principale = this;
    journal_ = new Journal(ctx_.fichiers, this);
    ctx_.journal = journal_;
    Initialise_Polices();

    auto* l = ui_->Liste_QSO;
    modele_ = new Modele_Liste_QSO(this);
    modele_->Charge(journal_->Lignes());
    connect(journal_, &Journal::Modifie, this, [this] { Suit_Journal(); });
    // setModel gives the view a new selection model, so it must stay ahead of the connections to
    // selectionModel() below; made earlier, they would miss the selections in this list.
    l->setModel(modele_);
    l->setUniformItemSizes(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Colore_Champ(l, Chaine_Saisie::Jaune_Repos);

    saisie_ = std::make_unique<Chaine_Saisie>(ctx_, *ui_, *this);
    Branche_Choix_Mairie(ctx_, *ui_, *saisie_);
    ui_->Annule_Saisie->setEnabled(false);
    ui_->Label14->setEnabled(false);
    ui_->Label14->setText(QStringLiteral("QEL_VKR - Diplome des Mairies italiennes"));
    ui_->Label14->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui_->Label33->setAlignment(Qt::AlignCenter);
    ui_->Label34->setAlignment(Qt::AlignCenter);
    ui_->Label37->setAlignment(Qt::AlignCenter);

    Fixe_Texte_Colore(ui_->I_Station, Qt::red);
    Fixe_Texte_Colore(ui_->Mode_Aff, Qt::red);

    // Each caption names its field for screen readers.
    ui_->Label8->setBuddy(ui_->Ind_A);
    ui_->Label6->setBuddy(ui_->Prenom_A);
    ui_->Label1->setBuddy(ui_->Ref_A);
    ui_->Label7->setBuddy(ui_->Distr_A);
    ui_->Label11->setBuddy(ui_->Loc_A);
    ui_->Label5->setBuddy(ui_->Date_A);
    ui_->Label40->setBuddy(ui_->Heure_A);
    ui_->Label16->setBuddy(ui_->Mode_A);
    ui_->Label26->setBuddy(ui_->Bande_A);
    ui_->Label41->setBuddy(ui_->RST_A);
    ui_->Label9->setBuddy(ui_->RSTE_A);
    ui_->Label4->setBuddy(ui_->Rem_A);
    ui_->Label3->setBuddy(ui_->QSL_A);
    ui_->Label10->setBuddy(ui_->Mode_Aff);
    ui_->Label_Liste_QSO->setBuddy(ui_->Liste_QSO);
    // Its caption is the header of the columns: named short, the header said after.
    ui_->Liste_QSO->setAccessibleName(QStringLiteral("Liste des QSO"));
    ui_->Ind_A->setAccessibleName(QStringLiteral("Indicatif"));

    // A line selected by the user, not a current line alone: tabbing into
    // the list makes its first line current without selecting it.
    connect(l->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& choisies) {
                // `choisies` holds just the newly selected items, so it is empty when a line is
                // only deselected. With single selection its first index is the line.
                // Selectionne_Ligne raises the flag because it calls Selection itself.
                if (!selection_programme_ && !choisies.indexes().isEmpty())
                    Selection(choisies.indexes().first().row());
            });
    // The card sent for the selected contact, as the selection moves.
    auto* envoi = new Etat_QSL_Envoyee(ctx_, this);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addPermanentWidget(envoi);
    // The bar below the form, not over its last row.
    setFixedSize(939, 553 + statusBar()->sizeHint().height());
    // Not filtered by `selection_programme_`, so the card status also follows lines selected by
    // the program. The signal gives only differences, hence the selection is read again; with
    // none, an empty array is passed.
    connect(l->selectionModel(), &QItemSelectionModel::selectionChanged, envoi, [this, envoi] {
        const QModelIndexList c = ui_->Liste_QSO->selectionModel()->selectedIndexes();
        envoi->Montre(c.isEmpty() ? QByteArray() : journal_->Octets_Ligne(c.first().row()));
    });
    l->viewport()->installEventFilter(this);
    l->installEventFilter(this);
    // A new line reaches Selection twice, through selectionChanged and then here. This connection
    // serves a click on the line already selected, which changes no selection but must still bring
    // the contact back into the form.
    connect(l, &QListView::clicked, this, [this](const QModelIndex& i) { Selection(i.row()); });
    connect(l, &QListView::doubleClicked, this, [this] { Double_Clic(); });
    connect(ui_->Efface_A, &QPushButton::clicked, this, [this] { Efface(); });
    connect(ui_->Annule_Saisie, &QPushButton::clicked, this, [this] { Supprime_Selection(); });
    connect(ui_->Ajout_QSO, &QPushButton::clicked, this, [this] { saisie_->Passe_En_Insertion(); });
    connect(ui_->Valide_A, &QPushButton::clicked, this, [this] { saisie_->Valide(); });
    // Outside a QDialog a push button is not auto-default by itself; with this set, Enter presses
    // it while it has the focus.
    ui_->Valide_A->setAutoDefault(true);
    Branche_Menus();

    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] { Tic_Horloge(); });
    timer_.start();
}

// Each pointer is cleared only if it still names this window or its journal, so a replacement set
// meanwhile is kept. Users of the context then find null rather than an object being destroyed.
Fenetre_Main::~Fenetre_Main() {
    if (ctx_.liste == this)
        ctx_.liste = nullptr;
    if (ctx_.fenetre_principale == this)
        ctx_.fenetre_principale = nullptr;
    if (ctx_.journal == journal_)
        ctx_.journal = nullptr;
}

void Fenetre_Main::Initialise_Polices() {
    const QFont gras12 = Police_Pixels(12, true);
    ui_->Label33->setFont(gras12);
    ui_->Label34->setFont(gras12);
    ui_->Label37->setFont(gras12);
    ui_->Label2->setFont(Police_Pixels(13.5, false));
    ui_->I_Station->setFont(Police_Pixels(13.5, true));
    ui_->Ind_A->setFont(gras12);
    ui_->Mode_A->setFont(gras12);
    ui_->RST_A->setFont(Police_Pixels(9.75, true));
    ui_->Rem_A->setFont(Police_Pixels(9.75, true));
    ui_->Label14->setFont(Police_Pixels(13.5, true));
    ui_->L_Communes->setFont(Police_Pixels(8.25, false, QStringLiteral("Arial")));
    // The list's columns need a fixed-pitch font; 157 characters fit the width.
    const QFont fixe = Police_Liste(9);
    ui_->Liste_QSO->setFont(fixe);
    // At this size the header's words stand over their columns.
    ui_->Label_Liste_QSO->setFont(Police_Pixels(8.25, false));
}

void Fenetre_Main::Initialise_Libelles() {
    ui_->Liste_QSO->setToolTip(Aide_Liste);
    // simplified() trims the ends and reduces each run of spaces to one, so the header's start
    // becomes "N° Indicatif Prov Prenom", fit to be read aloud.
    ui_->Liste_QSO->setAccessibleDescription(
        Entete_Liste.simplified() + QStringLiteral(". ") + Aide_Liste +
        QString::fromUtf8(" ; au clavier, Entrée ou F2 pour l'éditer, Suppr pour le supprimer"));
    // Three items of one text: each says what it does where an item says more.
    const auto dit = [](QAction* a, const QString& texte) {
        a->setStatusTip(texte);
        a->setToolTip(texte);
    };
    dit(ui_->Mnu_Imp_Contacte, QString::fromUtf8("Imprimer le log des Mairies contactées"));
    dit(ui_->Mnu_Enr_Contacte,
        QString::fromUtf8("Enregistrer le log des Mairies contactées dans un fichier texte"));
    dit(ui_->Mnu_Aff_Contacte,
        QString::fromUtf8("Afficher les Mairies contactées ou confirmées, par référence"));
    // QMenu hides its actions' tool tips by default. The search is recursive and runs after
    // Branche_Menus, so it can also find submenus added there.
    for (QMenu* m : menuBar()->findChildren<QMenu*>())
        m->setToolTipsVisible(true);
    ui_->Frame3->setTitle(QStringLiteral("Saisie ou modification d'un QSO"));
    ui_->Label2->setText(QStringLiteral("INDICATIF DE LA STATION  : "));
    ui_->Label8->setText(QStringLiteral("Indicatif"));
    ui_->Label6->setText(QStringLiteral("Prenom (optionel)"));
    ui_->Label1->setText(QStringLiteral("Ref Mairie"));
    ui_->Label7->setText(QStringLiteral("Province"));
    ui_->Label11->setText(QStringLiteral("Region"));
    ui_->Label5->setText(QStringLiteral("Date"));
    ui_->Label40->setText(QStringLiteral("Heure UTC"));
    ui_->Label16->setText(QStringLiteral("Mode"));
    ui_->Label4->setText(QStringLiteral("Nom de la Mairie"));
    ui_->Label_Liste_QSO->setText(Entete_Liste);
    ui_->RST_A->setText(QStringLiteral("59"));
    ui_->RSTE_A->setText(QStringLiteral("59"));
    ui_->Annule_Saisie->setText(QStringLiteral("Supprimer un QSO"));
    ui_->Annule_Saisie->setToolTip(
        QStringLiteral("Permet d'annuler la saisie d'un Code Postal contacté"));
    ui_->Valide_A->setText(QStringLiteral("Valider le QSO"));
    ui_->Efface_A->setText(QStringLiteral("Effacer saisie en cours"));
    ui_->Ajout_QSO->setText(QStringLiteral("Inserer un QSO"));
    ui_->Recherche->setText(QStringLiteral("Rechercher un QSO"));
    ui_->QSL->setText(QStringLiteral("Gestion des QSL"));
}

// Called from the constructor; the handlers read the context and the selection when triggered, not
// now. The order of the later steps is needed: the transceiver supplies the link given to `spot`,
// and `spot` is passed on to the link reception.
void Fenetre_Main::Branche_Menus() {
    connect(ui_->Mnu_Quitter, &QAction::triggered, this, [this] { close(); });
    connect(ui_->Mnu_Revision, &QAction::triggered, this, [this] {
        ctx_.messages.Affiche(Message_Revision_Liste(ctx_.fichiers, ctx_.Dossier_Programme));
    });
    connect(ui_->Mnu_Adif, &QAction::triggered, this, [this] { Exporte_ADIF(ctx_); });
    Ajoute_Menu_Import(ui_->Menu_Fichier, ui_->Mnu_Adif, ctx_);
    Ajoute_Ouvrir_Dossier(ui_->Menu_Fichier, ctx_);
    connect(ui_->Mnu_New_Indicatif, &QAction::triggered, this, [this] { Ouvre_Station(ctx_); });
    connect(ui_->Mnu_Imp_Contacte, &QAction::triggered, this, [this] { Imprime_Log(ctx_); });
    connect(ui_->Mnu_Enr_Contacte, &QAction::triggered, this, [this] { Enregistre_Log(ctx_); });
    connect(ui_->Mnu_Aff_Contacte, &QAction::triggered, this, [this] { Ouvre_Aff_Contacte(ctx_); });
    connect(ui_->Mnu_Carte_Regions, &QAction::triggered, this,
            [this] { Ouvre_Carte_Region(ctx_); });
    connect(ui_->Mnu_Carte_Province, &QAction::triggered, this,
            [this] { Ouvre_Carte_Province(ctx_); });
    connect(ui_->Mnu_Regions_contacte, &QAction::triggered, this,
            [this] { Ouvre_Regions_Contacte(ctx_); });
    connect(ui_->Mnu_Provinces_contacte, &QAction::triggered, this,
            [this] { Ouvre_Province_Contacte(ctx_); });
    connect(ui_->Mnu_Reglement, &QAction::triggered, this, [this] { Ouvre_Reglement(ctx_); });
    connect(ui_->Mnu_Scores, &QAction::triggered, this, [this] { Ouvre_Scores(ctx_); });
    Ajoute_Menu_Diplome(ui_->Menu_Diplome, ctx_, [this](const QString& reference) {
        return Reprend_Reference(ctx_, *ui_, *saisie_, reference);
    });
    connect(ui_->Mnu_Historique, &QAction::triggered, this, [this] { Affiche_Historique(ctx_); });
    connect(ui_->Mnu_Mode_Emploi, &QAction::triggered, this, [this] { Affiche_Mode_Emploi(ctx_); });
    connect(ui_->MNU_Apropos, &QAction::triggered, this, [this] { Affiche_A_Propos(ctx_); });
    Transceiver* rig =
        Branche_Transceiver(ctx_, *this, *ui_->Menu_Station, *ui_->Bande_A, *ui_->Mode_A);
    connect(ui_->Recherche, &QPushButton::clicked, this,
            [this] { Ouvre_Recherche_Indicatif(ctx_); });
    // The callsign is cut from the selected line at the click. The services object is looked up
    // late too, because Branche_Services is only called further down; if none is found, the
    // confirmations window does not open.
    connect(ui_->QSL, &QPushButton::clicked, this, [this] {
        Ouvre_Multi_QSL(
            ctx_, Rogne_Espaces(Colonnes_Affichage(Ligne_Selectionnee(), Col_Affichage::Indicatif)),
            [this] {
                // The passwords of the store the callbook uses.
                if (auto* services = findChild<Services_En_Ligne*>())
                    Ouvre_Confirmations(ctx_, services->Coffre_Mots_De_Passe());
            });
    });
    auto* spot = new Saisie_Spot_Main(ctx_, *saisie_, *this, *modele_, &rig->Liaison());
    Ajoute_Menu_Cluster(ctx_, ui_->Menu_Afficher, spot);
    liaison_ = Branche_Liaison(ctx_, *ui_->Menu_Station,
                               new Saisie_Liaison_Main(ctx_, *saisie_, *this, *spot));
    new Annuaire_Main(*saisie_, *ui_,
                      Branche_Services(ctx_, *ui_->Menu_Station, this)->Annuaire_Indicatifs(),
                      this);
    // The callback is true when no edit is in progress and either a contact is selected or the
    // callsign box is empty. A callsign typed with nothing selected therefore gives false.
    sauvegardes_ = new Actions_Sauvegarde(ctx_, this, ui_->Menu_Fichier, [this] {
        return !Edition_En_Cours() && (QSO_Selectionne() || ui_->Ind_A->text().isEmpty());
    });
    Branche_Clavier(*this, *ui_);
    Ajoute_Menu_Taille_Texte(ui_->Menu_Afficher, ctx_);
}

// Call after construction. The station's callsign is read early because the log and its settings
// section depend on it. While it is still the default, the first-installation text comes before
// the window appears and no log is loaded.
void Fenetre_Main::Demarre() {
    Ajuste_A_L_Ecran(this);
    Centre_Sur_Ecran(this);
    ui_->Bande_A->clear();
    ui_->Bande_A->addItems(Liste_Bandes());
    ui_->Mode_A->clear();
    ui_->Mode_A->addItems(Liste_Modes());
    ctx_.Indicatif_Station = Lit_Indicatif_Station(ctx_.reglages);
    ui_->I_Station->setText(Indicatif_Lisible(ctx_.Indicatif_Station));
    Initialise_Libelles();
    Nomme_Par_Legendes(this);
    ctx_.reglages.Ecrit(Section_Setup, Cle_Chemin_Repertoire, ctx_.Dossier_Programme);
    if (ctx_.Indicatif_Station == Indicatif_Par_Defaut)
        ctx_.messages.Affiche(Texte_Premiere_Installation);
    show();
    ui_->Ind_A->setEnabled(true);
    ui_->Ind_A->setFocus();
    ui_->Mode_Aff->setText(QStringLiteral("Saisie QSO"));
    setWindowTitle(QStringLiteral("  QEL_VKR    Revision ") + Revision_Programme);
    if (ctx_.Indicatif_Station != Indicatif_Par_Defaut)
        Charge_Liste_QSO();
    Note_Liste_Mairies();
    ctx_.reglages.Ecrit(Section_Station(ctx_.Indicatif_Station), Cle_Revision, Revision_Programme);
    // An empty log asks for -1, which Selectionne_Ligne ignores. Otherwise the list scrolls to its
    // end and the last contact enters the form, so Efface follows to start on a blank entry.
    Selectionne_Ligne(Nombre_Lignes() - 1);
    Efface();
    Applique_Bande_Mode();
    ui_->Annule_Saisie->setEnabled(false);
    liaison_->Applique_Reglages();
}

void Fenetre_Main::Note_Liste_Mairies() {
    // Said once: a reference typed from the award's own papers may name
    // another town hall in the shipped list.
    if (ctx_.reglages.Lit(Section_Setup, Cle_Note_Liste, QString()) == QStringLiteral("1"))
        return;
    // Stored before the message is shown, so the flag does not depend on how the message is
    // closed.
    ctx_.reglages.Ecrit(Section_Setup, Cle_Note_Liste, QStringLiteral("1"));
    ctx_.messages.Affiche(
        QString::fromUtf8(
            "La liste des Mairies livrée avec QEL_VKR (le fichier Liste_Mairie.txt) numérote "
            "les Mairies dans son propre ordre : ses références ne sont pas les numéros "
            "officiels du diplôme VKR.\r\n\r\nPour utiliser les numéros du diplôme, "
            "remplacez ce fichier par la liste officielle du diplôme, de même présentation, "
            "dans le dossier :\r\n%1\r\n\r\nLe Mode d'emploi (menu Aide, touche F1) "
            "l'explique à la section « Remplacer la liste des Mairies ».")
            .arg(QDir::toNativeSeparators(ctx_.Dossier_Programme)));
}

void Fenetre_Main::Applique_Bande_Mode() {
    saisie_->Applique_Bande_Mode();
}

void Fenetre_Main::Change_Station(const QString& indicatif_affiche) {
    ui_->I_Station->setText(indicatif_affiche);
    Applique_Bande_Mode();
    // Each station has its own link settings.
    liaison_->Applique_Reglages();
    // A contact shown from the former station's log must not be replaced
    // or deleted in the new one.
    Efface();
}

QString Fenetre_Main::Indicatif_Affiche() const {
    return ui_->I_Station->text();
}

// The state of the entry lives in Chaine_Saisie and the window keeps no copy. This method and the
// queries below only forward, so they cannot disagree with the form.
void Fenetre_Main::Efface() {
    saisie_->Efface();
}

bool Fenetre_Main::QSO_Selectionne() const {
    return saisie_->QSO_Selectionne();
}

bool Fenetre_Main::Mode_Insertion() const {
    return saisie_->Mode_Insertion();
}

bool Fenetre_Main::Edition_En_Cours() const {
    return saisie_->Edition_En_Cours();
}

QByteArray Fenetre_Main::Ligne_Selectionnee_Octets() const {
    return saisie_->Ligne_Selectionnee();
}

// Run every second by `timer_`. The times come from the context's clock and are cut to five
// characters: a text such as 14:05:32 would show as 14:05 Utc.
void Fenetre_Main::Tic_Horloge() {
    ui_->Label37->setEnabled(true);
    ui_->Label37->setText(Heure_UTC(ctx_.horloge).left(5) + QStringLiteral(" Utc"));
    ui_->Label34->setEnabled(true);
    ui_->Label34->setText(Heure_Locale(ctx_.horloge).left(5) + QStringLiteral(" Loc"));
    ui_->Label33->setText(Date_UTC(ctx_.horloge));
}

// The model is not touched here: the journal's Modifie signal leads to Suit_Journal, which reloads
// it. A refused file is reported and a missing one created first, but the load is attempted in
// either case.
void Fenetre_Main::Charge_Liste_QSO() {
    const QString chemin = ctx_.Chemin_Log();
    const QString refus = Refus_Lecture(chemin);
    if (!refus.isEmpty()) {
        ctx_.messages.Affiche(refus + QStringLiteral("\r\nLa liste des QSO reste vide."));
    } else if (!ctx_.fichiers.Existe(chemin)) {
        // A station without its log (removed by hand): start an empty one.
        const Resultat r =
            Creer_Fichier_Log(ctx_.fichiers, ctx_.Dossier_Programme, ctx_.Indicatif_Station);
        if (!r)
            ctx_.messages.Affiche(r.erreur);
    }
    // Speaks only of a failure not yet explained: after a refusal `refus` is not empty, and a log
    // that could not be created is absent, so neither brings a second message.
    if (!journal_->Charge(chemin) && refus.isEmpty() && ctx_.fichiers.Existe(chemin))
        ctx_.messages.Affiche(
            QStringLiteral("Impossible de lire le log %1.\r\nLa liste des QSO reste vide.")
                .arg(Nom_Fichier_Log(ctx_.Indicatif_Station)));
}

void Fenetre_Main::Suit_Journal() {
    // The list follows every change of the log, whoever made it; nothing
    // stays selected, as after a reload.
    const QSignalBlocker bloque(ui_->Liste_QSO->selectionModel());
    // Keeps row n of the list and row n of the journal the same contact. Selection depends on it,
    // taking the displayed text from one and the stored bytes from the other.
    modele_->Charge(journal_->Lignes());
    ui_->Ind_A->setEnabled(true);
}

int Fenetre_Main::Nombre_Lignes() const {
    return modele_->rowCount();
}

QString Fenetre_Main::Ligne(int position) const {
    return De_1252(modele_->Affichage(position));
}

std::shared_ptr<const Lignes_Log> Fenetre_Main::Lignes_Octets() const {
    return journal_->Lignes();
}

// Gives the rows in memory only for the log now loaded; callers must handle null for another file.
// The paths are compared as plain text, so a different spelling of the same path also gives null.
std::shared_ptr<const Lignes_Log> Fenetre_Main::Lignes_Du_Fichier(const QString& chemin) const {
    if (chemin != journal_->Chemin())
        return nullptr;
    return journal_->A_Jour();
}

int Fenetre_Main::Ligne_Courante() const {
    return ui_->Liste_QSO->currentIndex().row();
}

QString Fenetre_Main::Ligne_Selectionnee() const {
    return De_1252(saisie_->Ligne_Selectionnee());
}

// Positions out of range are ignored, which lets callers pass Nombre_Lignes() - 1 without testing
// for an empty list.
void Fenetre_Main::Selectionne_Ligne(int position) {
    auto* l = ui_->Liste_QSO;
    if (position < 0 || position >= modele_->rowCount())
        return;
    const QModelIndex i = modele_->index(position);
    // The view hears of the change and repaints the line that lost the
    // highlight; the selection handling runs once, below.
    selection_programme_ = true;
    // selectionChanged is emitted during this call, so the flag is needed only around it.
    // Selecting the current selection again emits nothing, which is why Selection is called
    // directly below instead of relying on the signal.
    l->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    selection_programme_ = false;
    l->scrollTo(i);
    Selection(position);
}

// Common path for clicks, keys and the program. The entry chain receives the row together with the
// stored bytes, and a later deletion names the contact by both.
void Fenetre_Main::Selection(int position) {
    if (position < 0 || position >= modele_->rowCount())
        return;
    saisie_->Montre_Ligne(modele_->Affichage(position), position, journal_->Octets_Ligne(position));
}

void Fenetre_Main::Double_Clic() {
    saisie_->Ouvre_Modification();
}

bool Fenetre_Main::Touche_Liste(QKeyEvent* e) {
    // Enter on the keypad arrives with KeypadModifier, so that one is allowed. With Shift, Ctrl or
    // Alt the key is left to the view.
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int k = e->key();
    const bool ouvre = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F2;
    if (!ouvre && k != Qt::Key_Delete)
        return false;
    const QModelIndexList choisies = ui_->Liste_QSO->selectionModel()->selectedIndexes();
    // The selection is tested, not the current line: tabbing into the list makes a line current
    // without selecting it, and Delete must not act on that one.
    if (choisies.isEmpty())
        return false;
    // As a click then a double click, or a click then "Supprimer un QSO".
    Selection(choisies.first().row());
    if (ouvre)
        Double_Clic();
    else if (ui_->Annule_Saisie->isEnabled())
        ui_->Annule_Saisie->click();
    // Also reached when Delete meets a disabled button: nothing is deleted, but the key goes no
    // further.
    return true;
}

// Serves two objects, since key presses reach the list and mouse events its viewport. The event
// type is tested before each cast, and the mouse position is already in the viewport coordinates
// that indexAt expects.
bool Fenetre_Main::eventFilter(QObject* objet, QEvent* e) {
    if (objet == ui_->Liste_QSO && e->type() == QEvent::KeyPress &&
        Touche_Liste(static_cast<QKeyEvent*>(e)))
        return true;
    // A double click that reaches no line (an empty list, below the last
    // line) is answered too; one on a line is the view's doubleClicked.
    if (objet == ui_->Liste_QSO->viewport() && e->type() == QEvent::MouseButtonDblClick &&
        !ui_->Liste_QSO->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).isValid()) {
        // During an edit the double click is swallowed without a message.
        if (!saisie_->Edition_En_Cours())
            ctx_.messages.Affiche(QStringLiteral("Cliquez sur une ligne pour l'editer"));
        return true;
    }
    return QMainWindow::eventFilter(objet, e);
}

// Acts on the contact held by the entry chain, not on the view's selection. Answering no skips the
// deletion, and a refusal or a failure leaves the form as it was.
void Fenetre_Main::Supprime_Selection() {
    if (saisie_->Ligne_Selectionnee().isEmpty()) {
        ctx_.messages.Affiche(QStringLiteral("Cliquez sur une ligne pour l'effacerer"));
        return;
    }
    // The contact on screen is gone: nothing may be committed from it, and
    // the next one starts as after a commit.
    if (ctx_.messages.Demande(QStringLiteral("Voulez vous Supprimer ce QSO ?")) &&
        Supprime_QSO_Log(saisie_->Rang_Selectionne(), saisie_->Octets_Selectionnes())) {
        // If lines remain, the deletion has just selected the last one and put it in the form, so
        // Efface has that contact to clear as well.
        Efface();
        Applique_Bande_Mode();
    }
    ui_->Annule_Saisie->setEnabled(false);
}

// Common end of the four log changes below. It relies on the list having followed the journal
// already, since Nombre_Lignes counts the model's rows: with 13 rows after an addition, position
// 12 is selected. A modified or inserted contact is not looked for; the last line is selected then
// too.
bool Fenetre_Main::Termine_Changement(const Resultat& r) {
    if (!r) {
        // The file is as it was: keep the list and what the user typed.
        ctx_.messages.Affiche(r.erreur);
        return false;
    }
    Selectionne_Ligne(Nombre_Lignes() - 1);
    return true;
}

bool Fenetre_Main::Ajoute_QSO_Log(const QByteArray& ligne) {
    return Termine_Changement(journal_->Ajoute(ligne));
}

bool Fenetre_Main::Modifie_QSO_Log(int rang, const QByteArray& ancienne,
                                   const QByteArray& nouvelle) {
    return Termine_Changement(journal_->Remplace(rang, ancienne, nouvelle));
}

// Goes through `sauvegardes_` rather than the journal, as that object also handles undoing a
// deletion. It is set in Branche_Menus, so this cannot be called before then.
bool Fenetre_Main::Supprime_QSO_Log(int rang, const QByteArray& ligne) {
    return Termine_Changement(sauvegardes_->Supprime(rang, ligne));
}

bool Fenetre_Main::Insere_QSO_Log(const QByteArray& ligne) {
    return Termine_Changement(journal_->Insere(ligne));
}

// The close is accepted without a question, even with text still in the form. Fermee is emitted
// last, once Ferme_Tout has returned.
void Fenetre_Main::closeEvent(QCloseEvent* e) {
    // Every change is already on disk: close the other windows and end.
    ctx_.fenetres.Ferme_Tout();
    e->accept();
    emit Fermee();
}
