#include "fenetre_main.h"
#include "platform/polices.h"

#include "cible_rig_main.h"
#include "modele_liste_qso.h"
#include "ui_fenetre_main.h"
#include "validateur_1252.h"

#include "award/ouverture_scores.h"
#include "help/ouverture_aide.h"
#include "log/bandes_modes.h"
#include "log/fiche_qso.h"
#include "log/fichier_log.h"
#include "log/parametres.h"
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"
#include "platform/messages.h"
#include "platform/reglages.h"
#include "platform/texte_1252.h"
#include "qsl/ouverture_qsl.h"
#include "reference/mairies.h"
#include "reports/ouverture_rapports.h"
#include "search/ouverture_recherche.h"
#include "station/ouverture_station.h"
#include "stats/ouverture_stats.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QStringDecoder>

const QColor Fenetre_Main::Vert_Saisie{192, 255, 192};
const QColor Fenetre_Main::Jaune_Repos{255, 255, 192};

namespace {

const QString Entete_Liste = QStringLiteral(
    "   N°   Indicatif        Prov  Prenom               Ref       Date       QTR  Mode   QRG  "
    "RSTR RSTE          Mom de la Mairie                                                      "
    "       QSL Reg");

const QString Aide_Liste = QStringLiteral(
    "Un click sur un QSO pour l'afficher ou le supprimer, un double click pour l'éditer");

// A text of the list selects its item; any other stands alone in the box.
void Montre_Texte(QComboBox* boite, const QString& texte) {
    const int i = boite->findText(texte, Qt::MatchExactly | Qt::MatchCaseSensitive);
    boite->setCurrentIndex(i);
    if (i < 0)
        boite->setEditText(texte);
}

QString Texte_Champ(const QString& ligne, int debut, int fin) {
    return Colonnes(ligne, debut, fin).trimmed();
}
} // namespace

Fenetre_Main::Fenetre_Main(Contexte& ctx, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), ui_(std::make_unique<Ui::Fenetre_Main>()) {
    ui_->setupUi(this);
    setFont(Police_Pixels(9, false));
    setFixedSize(939, 553);
    ctx_.liste = this;
    ctx_.fenetre_principale = this;
    Initialise_Polices();

    auto* l = ui_->Liste_QSO;
    modele_ = new Modele_Liste_QSO(this);
    modele_->Ligne_Blanche();
    l->setModel(modele_);
    l->setUniformItemSizes(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Colore(l, Jaune_Repos);

    for (QWidget* w : {static_cast<QWidget*>(ui_->Ind_A), static_cast<QWidget*>(ui_->Prenom_A),
                       static_cast<QWidget*>(ui_->Ref_A), static_cast<QWidget*>(ui_->Distr_A),
                       static_cast<QWidget*>(ui_->Loc_A), static_cast<QWidget*>(ui_->Date_A),
                       static_cast<QWidget*>(ui_->Heure_A), static_cast<QWidget*>(ui_->Mode_A),
                       static_cast<QWidget*>(ui_->Bande_A), static_cast<QWidget*>(ui_->RST_A),
                       static_cast<QWidget*>(ui_->RSTE_A), static_cast<QWidget*>(ui_->Rem_A),
                       static_cast<QWidget*>(ui_->QSL_A)}) {
        w->installEventFilter(this);
        w->setEnabled(false);
        Colore(w, Jaune_Repos);
    }
    for (QComboBox* c : {ui_->Mode_A, ui_->Bande_A}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        // A band or mode typed by hand is stored as typed: no completion.
        c->setCompleter(nullptr);
        // Typing leaves the list's choice; picking an item (or the program
        // setting one) makes it the choice again.
        const auto choisi = [c] { c->setProperty(Propriete_Texte_Libre, false); };
        connect(c, &QComboBox::activated, this, choisi);
        connect(c, &QComboBox::currentIndexChanged, this, choisi);
    }
    auto* validateur = new Validateur_1252(this);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setValidator(validateur);
    ui_->Ind_A->setEnabled(true);
    Colore(ui_->Ind_A, Vert_Saisie);
    ui_->Ind_A->setAlignment(Qt::AlignCenter);
    ui_->Distr_A->setText(QStringLiteral("  "));
    ui_->Loc_A->setText(QStringLiteral("  "));
    ui_->Valide_A->setEnabled(false);
    ui_->Annule_Saisie->setEnabled(false);
    ui_->Label14->setEnabled(false);
    ui_->Label14->setText(QStringLiteral("QEL_VKR - Diplome des Mairies italiennes"));
    ui_->Label14->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui_->Label33->setAlignment(Qt::AlignCenter);
    ui_->Label34->setAlignment(Qt::AlignCenter);
    ui_->Label37->setAlignment(Qt::AlignCenter);

    QPalette rouge = ui_->I_Station->palette();
    rouge.setColor(QPalette::WindowText, Qt::red);
    ui_->I_Station->setPalette(rouge);
    ui_->Mode_Aff->setPalette(rouge);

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
    ui_->Ind_A->setAccessibleName(QStringLiteral("Indicatif"));

    connect(l->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid())
                    Selection(i.row());
            });
    connect(l, &QListView::clicked, this, [this](const QModelIndex& i) { Selection(i.row()); });
    connect(l, &QListView::doubleClicked, this, [this] { Double_Clic(); });
    connect(ui_->Efface_A, &QPushButton::clicked, this, [this] { Efface(); });
    connect(ui_->Annule_Saisie, &QPushButton::clicked, this, [this] { Supprime_Selection(); });
    connect(ui_->Ajout_QSO, &QPushButton::clicked, this, [this] { Insere_Un_QSO(); });
    connect(ui_->Valide_A, &QPushButton::clicked, this, [this] { Valide(); });
    ui_->Valide_A->setAutoDefault(true);
    Branche_Menus();

    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] { Tic_Horloge(); });
    timer_.start();
}

Fenetre_Main::~Fenetre_Main() {
    if (ctx_.liste == this)
        ctx_.liste = nullptr;
    if (ctx_.fenetre_principale == this)
        ctx_.fenetre_principale = nullptr;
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
    QFont fixe = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixe.setFamily(QStringLiteral("DejaVu Sans Mono"));
    fixe.setStyleHint(QFont::TypeWriter);
    fixe.setPixelSize(9);
    ui_->Liste_QSO->setFont(fixe);
    // At this size the header's words stand over their columns.
    ui_->Label_Liste_QSO->setFont(Police_Pixels(8.25, false));
}

void Fenetre_Main::Initialise_Libelles() {
    ui_->Liste_QSO->setToolTip(Aide_Liste);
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

void Fenetre_Main::Branche_Menus() {
    connect(ui_->Mnu_Quitter, &QAction::triggered, this, [this] { close(); });
    connect(ui_->Mnu_Revision, &QAction::triggered, this, [this] { Affiche_Revision_Liste(ctx_); });
    connect(ui_->Mnu_Adif, &QAction::triggered, this, [this] { Exporte_ADIF(ctx_); });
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
    connect(ui_->Mnu_Historique, &QAction::triggered, this, [this] { Affiche_Historique(ctx_); });
    connect(ui_->Mnu_Mode_Emploi, &QAction::triggered, this, [this] { Affiche_Mode_Emploi(ctx_); });
    connect(ui_->MNU_Apropos, &QAction::triggered, this, [this] { Affiche_A_Propos(ctx_); });
    Branche_Transceiver(ctx_, *this, *ui_->Menu_Station, *ui_->Bande_A, *ui_->Mode_A);
    connect(ui_->Recherche, &QPushButton::clicked, this,
            [this] { Ouvre_Recherche_Indicatif(ctx_); });
    connect(ui_->QSL, &QPushButton::clicked, this,
            [this] { Ouvre_Multi_QSL(ctx_, Texte_Champ(De_1252(ligne_selectionnee_), 8, 19)); });
}

void Fenetre_Main::Demarre() {
    Centre_Sur_Ecran(this);
    ui_->Bande_A->clear();
    ui_->Bande_A->addItems(Liste_Bandes());
    ui_->Mode_A->clear();
    ui_->Mode_A->addItems(Liste_Modes());
    ctx_.Indicatif_Station = Lit_Indicatif_Station(ctx_.reglages);
    ui_->I_Station->setText(ctx_.Indicatif_Station);
    Initialise_Libelles();
    ctx_.reglages.Ecrit(Section_Setup, Cle_Chemin_Repertoire, ctx_.Dossier_Programme);
    if (ctx_.Indicatif_Station == Indicatif_Par_Defaut)
        ctx_.messages.Affiche(Texte_Premiere_Installation);
    qso_selectionne_ = false;
    show();
    ui_->Ind_A->setEnabled(true);
    ui_->Ind_A->setFocus();
    ui_->Mode_Aff->setText(QStringLiteral("Saisie QSO"));
    nouveau_prenom_ = false;
    setWindowTitle(QStringLiteral("  QEL_VKR    Revision ") + Revision_Programme);
    if (ctx_.Indicatif_Station != Indicatif_Par_Defaut)
        Charge_Liste_QSO();
    ctx_.reglages.Ecrit(Section_Station(ctx_.Indicatif_Station), Cle_Revision, Revision_Programme);
    Selectionne_Ligne(Nombre_Lignes() - 1);
    Efface();
    Applique_Bande_Mode();
    ui_->Annule_Saisie->setEnabled(false);
}

void Fenetre_Main::Applique_Bande_Mode() {
    const auto applique = [this](QComboBox* boite, const QString& cle) {
        const Position_Lue p = Lit_Position(ctx_.reglages, ctx_.Indicatif_Station, cle);
        if (p.position >= -1 && p.position < boite->count()) {
            boite->setCurrentIndex(p.position);
            // Also when the index was already that one but text had been typed.
            boite->setEditText(p.position >= 0 ? boite->itemText(p.position) : QString());
            boite->setProperty(Propriete_Texte_Libre, false);
        }
    };
    applique(ui_->Bande_A, Cle_Bande);
    applique(ui_->Mode_A, Cle_Mode);
}

void Fenetre_Main::Change_Station(const QString& indicatif_affiche) {
    ui_->I_Station->setText(indicatif_affiche);
    Applique_Bande_Mode();
    // A contact shown from the former station's log must not be replaced
    // or deleted in the new one.
    Efface();
}

QString Fenetre_Main::Indicatif_Affiche() const {
    return ui_->I_Station->text();
}

void Fenetre_Main::Efface() {
    ui_->Ind_A->clear();
    Colore(ui_->Ind_A, Vert_Saisie);
    ui_->Ind_A->setEnabled(true);
    for (QLineEdit* e : {ui_->Prenom_A, ui_->Ref_A, ui_->Date_A, ui_->Heure_A, ui_->Rem_A}) {
        e->clear();
        e->setEnabled(false);
        Colore(e, Jaune_Repos);
    }
    for (QLineEdit* e : {ui_->Distr_A, ui_->Loc_A}) {
        e->setText(QStringLiteral("  "));
        e->setEnabled(false);
        Colore(e, Jaune_Repos);
    }
    for (QComboBox* c : {ui_->Mode_A, ui_->Bande_A}) {
        c->setEnabled(false);
        Colore(c, Jaune_Repos);
    }
    for (QLineEdit* e : {ui_->RST_A, ui_->RSTE_A}) {
        e->setText(QStringLiteral("59"));
        e->setEnabled(false);
        Colore(e, Jaune_Repos);
    }
    ui_->QSL_A->setChecked(false);
    edition_en_cours_ = false;
    ui_->Ind_A->setFocus();
    ui_->Valide_A->setEnabled(false);
    Colore(ui_->Valide_A, palette().color(QPalette::Button));
    ui_->Annule_Saisie->setEnabled(false);
    qso_selectionne_ = false;
    mode_insertion_ = false;
    ui_->Mode_Aff->setText(QStringLiteral("Saisie QSO"));
}

void Fenetre_Main::Tic_Horloge() {
    ui_->Label37->setEnabled(true);
    ui_->Label37->setText(Heure_UTC(ctx_.horloge).left(5) + QStringLiteral(" Utc"));
    ui_->Label34->setEnabled(true);
    ui_->Label34->setText(Heure_Locale(ctx_.horloge).left(5) + QStringLiteral(" Loc"));
    ui_->Label33->setText(Date_UTC(ctx_.horloge));
}

QByteArray Fenetre_Main::Lit_Log_Ou_Cree() {
    const QString chemin = ctx_.Chemin_Log();
    if (auto contenu = ctx_.fichiers.Lit_Octets(chemin))
        return *contenu;
    if (!ctx_.fichiers.Existe(chemin)) {
        // A station without its log (removed by hand): start an empty one.
        const Resultat r =
            Creer_Fichier_Log(ctx_.fichiers, ctx_.Dossier_Programme, ctx_.Indicatif_Station);
        if (r)
            return {};
        ctx_.messages.Affiche(r.erreur);
    } else {
        ctx_.messages.Affiche(
            QStringLiteral("Impossible de lire le log %1.\r\nLa liste des QSO reste vide.")
                .arg(Nom_Fichier_Log(ctx_.Indicatif_Station)));
    }
    return {};
}

void Fenetre_Main::Charge_Liste_QSO() {
    const QSignalBlocker bloque(ui_->Liste_QSO->selectionModel());
    modele_->Charge(Lit_Log_Ou_Cree());
    ui_->Ind_A->setEnabled(true);
}

int Fenetre_Main::Nombre_Lignes() const {
    return modele_->rowCount();
}

QString Fenetre_Main::Ligne(int position) const {
    return De_1252(modele_->Affichage(position));
}

int Fenetre_Main::Ligne_Courante() const {
    return ui_->Liste_QSO->currentIndex().row();
}

QString Fenetre_Main::Ligne_Selectionnee() const {
    return De_1252(ligne_selectionnee_);
}

void Fenetre_Main::Selectionne_Ligne(int position) {
    auto* l = ui_->Liste_QSO;
    if (position < 0 || position >= modele_->rowCount())
        return;
    const QModelIndex i = modele_->index(position);
    {
        const QSignalBlocker bloque(l->selectionModel());
        l->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    }
    l->scrollTo(i);
    Selection(position);
}

void Fenetre_Main::Remplit_Champs(const QString& s, bool reference_sur_cinq) {
    ui_->Ind_A->setText(Texte_Champ(s, 8, 19));
    ui_->Prenom_A->setText(Texte_Champ(s, 27, 41));
    ui_->Ref_A->setText(Texte_Champ(s, 43, reference_sur_cinq ? 47 : 48));
    ui_->Distr_A->setText(Texte_Champ(s, 22, 24));
    ui_->Loc_A->setText(Texte_Champ(s, 154, 157));
    ui_->Date_A->setText(Colonnes(s, 50, 57));
    ui_->Heure_A->setText(Colonnes(s, 60, 64));
    Montre_Texte(ui_->Mode_A, Texte_Champ(s, 67, 69));
    Montre_Texte(ui_->Bande_A, Texte_Champ(s, 72, 78));
    ui_->RST_A->setText(Texte_Champ(s, 81, 83));
    ui_->RSTE_A->setText(Texte_Champ(s, 86, 89));
    ui_->Rem_A->setText(Texte_Champ(s, 90, 149));
    ui_->QSL_A->setChecked(Colonnes(s, 152, 152) == QStringLiteral("*"));
}

void Fenetre_Main::Selection(int position) {
    if (position < 0 || position >= modele_->rowCount())
        return;
    ligne_selectionnee_ = modele_->Affichage(position);
    qso_selectionne_ = true;
    ui_->Mode_Aff->setText(QStringLiteral("Affichage QSO"));
    if (edition_en_cours_)
        return;
    ui_->Ind_A->setEnabled(false);
    Remplit_Champs(De_1252(ligne_selectionnee_), false);
    ui_->Annule_Saisie->setEnabled(true);
    Colore(ui_->Ind_A, Jaune_Repos);
}

void Fenetre_Main::Double_Clic() {
    if (edition_en_cours_)
        return;
    edition_en_cours_ = true;
    if (ligne_selectionnee_.isEmpty()) {
        ctx_.messages.Affiche(QStringLiteral("Cliquez sur une ligne pour l'editer"));
        return;
    }
    Colore(ui_->Ind_A, Vert_Saisie);
    for (QWidget* w : {static_cast<QWidget*>(ui_->Ind_A), static_cast<QWidget*>(ui_->Prenom_A),
                       static_cast<QWidget*>(ui_->Ref_A), static_cast<QWidget*>(ui_->Distr_A),
                       static_cast<QWidget*>(ui_->Loc_A), static_cast<QWidget*>(ui_->Date_A),
                       static_cast<QWidget*>(ui_->Heure_A), static_cast<QWidget*>(ui_->Mode_A),
                       static_cast<QWidget*>(ui_->Bande_A), static_cast<QWidget*>(ui_->RST_A),
                       static_cast<QWidget*>(ui_->RSTE_A), static_cast<QWidget*>(ui_->Rem_A),
                       static_cast<QWidget*>(ui_->QSL_A), static_cast<QWidget*>(ui_->Valide_A)})
        w->setEnabled(true);
    Remplit_Champs(De_1252(ligne_selectionnee_), true);
    ui_->Mode_Aff->setText(QStringLiteral("Modification QSO"));
    ui_->Ind_A->setFocus();
}

void Fenetre_Main::Supprime_Selection() {
    if (ligne_selectionnee_.isEmpty()) {
        ctx_.messages.Affiche(QStringLiteral("Cliquez sur une ligne pour l'effacerer"));
        return;
    }
    const QByteArray ligne = Reconstitue_Ligne_Log(ligne_selectionnee_);
    if (ctx_.messages.Demande(QStringLiteral("Voulez vous Supprimer ce QSO ?")))
        Supprime_QSO_Log(ligne);
    ui_->Annule_Saisie->setEnabled(false);
}

void Fenetre_Main::Insere_Un_QSO() {
    // From a shown or edited contact, start a clean entry first: the commit
    // must insert a new contact, never replace the one on screen.
    if (qso_selectionne_ || edition_en_cours_)
        Efface();
    mode_insertion_ = true;
    ui_->Mode_Aff->setText(QStringLiteral("Insertion QSO"));
    ui_->Ind_A->setFocus();
}

bool Fenetre_Main::Termine_Changement(const Resultat& r) {
    if (!r) {
        // The file is as it was: keep the list and what the user typed.
        ctx_.messages.Affiche(r.erreur);
        return false;
    }
    Charge_Liste_QSO();
    Selectionne_Ligne(Nombre_Lignes() - 1);
    return true;
}

bool Fenetre_Main::Ajoute_QSO_Log(const QByteArray& ligne) {
    return Termine_Changement(Ajoute_Ligne_Log(ctx_.fichiers, ctx_.Chemin_Log(), ligne));
}

bool Fenetre_Main::Modifie_QSO_Log(const QByteArray& nouvelle, const QByteArray& ancienne) {
    return Termine_Changement(Modifie_Ligne_Log(ctx_.fichiers, ctx_.Dossier_Programme,
                                                ctx_.Chemin_Log(), nouvelle, ancienne));
}

bool Fenetre_Main::Supprime_QSO_Log(const QByteArray& ligne) {
    return Termine_Changement(
        Supprime_Ligne_Log(ctx_.fichiers, ctx_.Dossier_Programme, ctx_.Chemin_Log(), ligne));
}

bool Fenetre_Main::Insere_QSO_Log(const QByteArray& ligne) {
    return Termine_Changement(
        Insere_Ligne_Log(ctx_.fichiers, ctx_.Dossier_Programme, ctx_.Chemin_Log(), ligne));
}

void Fenetre_Main::Colore(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    for (const auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(groupe, QPalette::Base, c);
        p.setColor(groupe, QPalette::Button, c);
        if (qobject_cast<QCheckBox*>(w))
            p.setColor(groupe, QPalette::Window, c);
    }
    w->setPalette(p);
    if (qobject_cast<QCheckBox*>(w))
        w->setAutoFillBackground(true);
    if (auto* c2 = qobject_cast<QComboBox*>(w); c2 && c2->lineEdit())
        c2->lineEdit()->setPalette(p);
}

void Fenetre_Main::closeEvent(QCloseEvent* e) {
    // Every change is already on disk: close the other windows and end.
    ctx_.fenetres.Ferme_Tout();
    e->accept();
    emit Fermee();
}
