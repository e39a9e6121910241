/*
 * Shows the spots of a DX cluster node in a filtered table, marked against the town-hall list and
 * the log. Lines from the client pass through Recoit into the source model, and the view reads
 * that model through the filter, so a row of the view must be mapped back before the model is
 * asked for its spot. Taking a spot hands it to the entry of the main window; once the log holds
 * one more contact of that callsign, Log_Modifie prepares the line announcing it. The model is
 * built on the town-hall and log indexes, so its rows are marked again after a reload.
 */
#include "fenetre_cluster.h"

#include "ui_fenetre_cluster.h"

#include "alerte.h"
#include "annonce_cluster.h"
#include "log/bandes_modes.h"
#include "log/parametres.h"
#include "platform/couleurs.h"
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"
#include "platform/lignes_log.h"
#include "platform/liste_principale.h"
#include "platform/messages.h"
#include "platform/polices.h"
#include "platform/reglages.h"
#include "platform/texte_1252.h"
#include "reference/mairies.h"
#include "reglages_cluster.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QShortcut>

namespace {
const QString Toutes = QStringLiteral("Toutes");
const QString Tous = QStringLiteral("Tous");

// Entry 0 is "Toutes" or "Tous" and -1 means nothing selected: both give an empty string, so the
// displayed word never reaches the filter or the settings.
QString Choix(const QComboBox* b) {
    return b->currentIndex() <= 0 ? QString() : b->currentText();
}

// A stored band or mode that the list does not offer falls back to entry 0, which means no filter,
// rather than leaving the box blank.
void Choisit(QComboBox* b, const QString& texte) {
    const int i = b->findText(texte, Qt::MatchExactly | Qt::MatchCaseSensitive);
    b->setCurrentIndex(texte.isEmpty() || i < 0 ? 0 : i);
}
} // namespace

// The order of the steps matters. The fields are filled before their signals are connected, so
// filling them does not save half-read settings, and both indexes are loaded before the first
// connection, so that the first spots can already be marked.
Fenetre_Cluster::Fenetre_Cluster(Contexte& ctx, Lien_Saisie* lien, Alerte& alerte, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx), ui_(std::make_unique<Ui::Fenetre_Cluster>()),
      lien_(lien), alerte_(alerte) {
    ui_->setupUi(this);
    setFont(Police_Pixels(9, false));
    // Closing the window deletes it, and the client member with it, so it has to be created with
    // new.
    setAttribute(Qt::WA_DeleteOnClose);
    ui_->Label_Hote->setBuddy(ui_->Hote_Cluster);
    ui_->Label_Port->setBuddy(ui_->Port_Cluster);
    ui_->Label_Indicatif->setBuddy(ui_->Indicatif_Cluster);
    ui_->Label_Commandes->setBuddy(ui_->Commandes_Cluster);
    ui_->Label_Bande->setBuddy(ui_->Filtre_Bande);
    ui_->Label_Mode->setBuddy(ui_->Filtre_Mode);
    ui_->Label_Mot->setBuddy(ui_->Mot_Diplome);
    ui_->Label_Spots->setBuddy(ui_->Liste_Spots);
    ui_->Label_Etat->setBuddy(ui_->Etat_Cluster);
    ui_->Label_Derniere->setBuddy(ui_->Derniere_Ligne);
    ui_->Label_Age->setBuddy(ui_->Age_Spots);
    ui_->Label_Commande->setBuddy(ui_->Commande_Cluster);
    ui_->Label_Reponse->setBuddy(ui_->Reponse_Cluster);
    ui_->Reponse_Cluster->setMaximumHeight(fontMetrics().lineSpacing() * 4 + 10);
    // A node's long line must not widen the window.
    ui_->Derniere_Ligne->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui_->Etat_Cluster->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Fixe_Texte_Colore(ui_->Avis_Cluster, QColor(176, 0, 0));

    ui_->Filtre_Bande->addItem(Toutes);
    ui_->Filtre_Bande->addItems(Liste_Bandes());
    ui_->Filtre_Mode->addItem(Tous);
    ui_->Filtre_Mode->addItems(Liste_Modes());

    filtre_.setSourceModel(&modele_);
    filtre_.sort(0, Qt::DescendingOrder);
    auto* v = ui_->Liste_Spots;
    v->setModel(&filtre_);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table for the next field instead of walking through its cells.
    v->setTabKeyNavigation(false);
    v->setWordWrap(false);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The comment takes what the other columns leave.
    v->horizontalHeader()->setSectionResizeMode(Modele_Spots::Col_Commentaire,
                                                QHeaderView::Stretch);
    v->horizontalHeader()->setSectionsClickable(false);
    v->setToolTip(QString::fromUtf8(
        "Entrée ou double clic sur un spot : le QSO est préparé dans la fenêtre principale"));
    const QFontMetrics fm(font());
    // Each width is that of a sample text in the window's font plus 16 pixels, so the columns
    // follow the font. A new column needs its own sample here.
    const auto largeur = [&](Modele_Spots::Colonne c, const char* exemple) {
        v->setColumnWidth(c, fm.horizontalAdvance(QString::fromUtf8(exemple)) + 16);
    };
    largeur(Modele_Spots::Col_Heure, "Heure UTC");
    largeur(Modele_Spots::Col_Premier, "Depuis");
    largeur(Modele_Spots::Col_Spotteurs, "Spotteurs");
    largeur(Modele_Spots::Col_Frequence, "144300.0");
    largeur(Modele_Spots::Col_Bande, "144 Mhz");
    largeur(Modele_Spots::Col_Mode, "Mode");
    largeur(Modele_Spots::Col_Indicatif, "IK2ABC/P0");
    largeur(Modele_Spots::Col_Reference, "Référence");
    largeur(Modele_Spots::Col_Mairie, "SAN GIOVANNI IN PERSICETO");
    largeur(Modele_Spots::Col_Province, "Province");
    largeur(Modele_Spots::Col_Etat, "Contactée le 00/00/00");
    largeur(Modele_Spots::Col_Spotteur, "IK2XYZ-#");
    // The view would otherwise get the Enter key first; eventFilter turns it into taking the spot.
    v->installEventFilter(this);
    connect(v, &QAbstractItemView::doubleClicked, this, [this] { Saisit_Spot_Courant(); });

    const Reglages_Cluster r = Lit_Reglages_Cluster(ctx_.reglages);
    ui_->Hote_Cluster->setText(r.hote);
    ui_->Port_Cluster->setValue(r.port);
    // An empty stored login stands for the one derived from the station's callsign, the
    // counterpart of what Retiens_Reglages leaves out.
    ui_->Indicatif_Cluster->setText(
        r.indicatif.isEmpty() ? Indicatif_Connexion_Station(ctx_.Indicatif_Station) : r.indicatif);
    ui_->Commandes_Cluster->setText(r.commandes);
    ui_->Mot_Diplome->setText(r.mot_diplome);
    // Kept apart from the field, so that Change_Mot_Diplome can tell a new word from a mere loss
    // of focus.
    mot_diplome_ = r.mot_diplome;
    ui_->Son_Cluster->setChecked(r.alerte);
    ui_->Age_Spots->setValue(r.age_minutes);
    ui_->Filtre_Necessaires->setChecked(r.necessaires_seuls);
    Choisit(ui_->Filtre_Bande, r.bande);
    Choisit(ui_->Filtre_Mode, r.mode);
    // This also writes the settings back from the fields: it must come after the last one is
    // filled, or the blanks would replace the stored values.
    Applique_Filtres();

    connect(ui_->Filtre_Necessaires, &QCheckBox::toggled, this, [this] { Applique_Filtres(); });
    connect(ui_->Filtre_Bande, &QComboBox::currentIndexChanged, this,
            [this] { Applique_Filtres(); });
    connect(ui_->Filtre_Mode, &QComboBox::currentIndexChanged, this,
            [this] { Applique_Filtres(); });
    connect(ui_->Son_Cluster, &QCheckBox::toggled, this, [this] { Retiens_Reglages(); });
    connect(ui_->Age_Spots, &QSpinBox::valueChanged, this, [this] {
        Retiens_Reglages();
        Vieillit();
    });
    connect(ui_->Commande_Cluster, &QLineEdit::returnPressed, this, [this] { Envoie_Commande(); });
    // Log_Modifie enables the button once a line is ready. The shortcut below stays active all the
    // time, which is why Prepare_Annonce has to handle an empty announce.
    ui_->Annoncer_Cluster->setEnabled(false);
    connect(ui_->Annoncer_Cluster, &QPushButton::clicked, this, [this] { Prepare_Annonce(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), this),
            &QShortcut::activated, this, [this] { Prepare_Annonce(); });
    // Ages are counted in minutes: a look twice a minute is enough.
    connect(&vieillissement_, &QTimer::timeout, this, [this] { Vieillit(); });
    vieillissement_.start(30 * 1000);
    connect(ui_->Mot_Diplome, &QLineEdit::editingFinished, this, [this] { Change_Mot_Diplome(); });
    connect(ui_->Connexion_Cluster, &QPushButton::clicked, this, [this] {
        // Any other state, the wait before a new attempt included, leads to Deconnecte, so the
        // same button also calls off the reconnections.
        if (client_.Etat_Courant() == Client_Cluster::Etat::Deconnecte)
            Connecte();
        else
            Deconnecte();
    });
    for (QLineEdit* e : {ui_->Hote_Cluster, ui_->Indicatif_Cluster, ui_->Commandes_Cluster})
        connect(e, &QLineEdit::returnPressed, this, [this] { Connecte(); });

    connect(&client_, &Client_Cluster::Etat_Change, this, [this] { Montre_Etat(); });
    connect(&client_, &Client_Cluster::Lignes_Recues, this,
            [this](const QStringList& l) { Recoit(l); });
    connect(&client_, &Client_Cluster::Avertissement, this, [this](const QString& t) {
        // The label is shared with the node's own lines; the brackets tell a warning from
        // something the node wrote.
        ui_->Derniere_Ligne->setText(QStringLiteral("(") + t + QStringLiteral(")"));
    });
    if (lien_)
        connect(lien_, &Lien_Saisie::Log_Modifie, this, [this] { Log_Modifie(); });

    Charge_Mairies();
    Charge_Log();
    Montre_Etat();
    resize(1240, 600);
    Centre_Sur_Ecran(this);
    // With a host already stored the connection starts by itself and the keyboard goes to the
    // spots; without one there is nothing to connect to, so the host field waits for input.
    if (!r.hote.isEmpty()) {
        Connecte();
        v->setFocus();
    } else {
        ui_->Hote_Cluster->setFocus();
    }
}

// Defined here, where the Ui class is complete: the unique_ptr could not delete it with only the
// forward declaration of the header.
Fenetre_Cluster::~Fenetre_Cluster() = default;

// Starts from the stored settings and overwrites those that have a field here, so that a setting
// without a field in this window keeps its value.
void Fenetre_Cluster::Retiens_Reglages() {
    Reglages_Cluster r = Lit_Reglages_Cluster(ctx_.reglages);
    r.hote = ui_->Hote_Cluster->text().trimmed();
    r.port = ui_->Port_Cluster->value();
    const QString indicatif = ui_->Indicatif_Cluster->text().trimmed().toUpper();
    // The station's own login is not stored: it follows a change of station.
    r.indicatif =
        indicatif == Indicatif_Connexion_Station(ctx_.Indicatif_Station) ? QString() : indicatif;
    r.commandes = ui_->Commandes_Cluster->text().trimmed();
    r.mot_diplome = ui_->Mot_Diplome->text().trimmed();
    r.alerte = ui_->Son_Cluster->isChecked();
    r.necessaires_seuls = ui_->Filtre_Necessaires->isChecked();
    r.bande = Choix(ui_->Filtre_Bande);
    r.mode = Choix(ui_->Filtre_Mode);
    r.age_minutes = ui_->Age_Spots->value();
    Ecrit_Reglages_Cluster(ctx_.reglages, r);
}

void Fenetre_Cluster::Applique_Filtres() {
    filtre_.Regle(ui_->Filtre_Necessaires->isChecked(), Choix(ui_->Filtre_Bande),
                  Choix(ui_->Filtre_Mode));
    Retiens_Reglages();
}

// The field signals on Enter and on loss of focus, changed or not, so the same word is dropped
// here. A new one applies to the spots already in the table and, through mot_diplome_, to those
// Recoit handles later.
void Fenetre_Cluster::Change_Mot_Diplome() {
    const QString mot = ui_->Mot_Diplome->text().trimmed();
    if (mot == mot_diplome_)
        return;
    mot_diplome_ = mot;
    Retiens_Reglages();
    modele_.Reconnait_Tout(mot_diplome_);
}

void Fenetre_Cluster::Connecte() {
    // Saved before the attempt, so what was typed is kept even if the node cannot be reached.
    Retiens_Reglages();
    Parametres_Cluster p;
    p.hote = ui_->Hote_Cluster->text().trimmed();
    p.port = quint16(ui_->Port_Cluster->value());
    p.indicatif = ui_->Indicatif_Cluster->text().trimmed().toUpper();
    p.commandes = Decoupe_Commandes(ui_->Commandes_Cluster->text());
    // The result is not tested: when the settings cannot be used, the client's state text, the one
    // Montre_Etat displays, says why.
    client_.Connecte(p);
}

void Fenetre_Cluster::Deconnecte() {
    client_.Deconnecte();
}

void Fenetre_Cluster::Montre_Etat() {
    ui_->Etat_Cluster->setText(client_.Texte_Etat());
    // The label may be narrower than its text, since its size policy ignores the text's width; the
    // tooltip gives it whole.
    ui_->Etat_Cluster->setToolTip(client_.Texte_Etat());
    ui_->Connexion_Cluster->setText(client_.Etat_Courant() == Client_Cluster::Etat::Deconnecte
                                        ? QStringLiteral("&Connecter")
                                        : QString::fromUtf8("&Déconnecter"));
}

// Each loader sets or clears its own notice and then calls this, so that solving one problem
// leaves the other on screen. With neither, the label is hidden.
void Fenetre_Cluster::Montre_Avis() {
    QStringList l;
    for (const QString& a : {avis_liste_, avis_log_})
        if (!a.isEmpty())
            l.append(a);
    ui_->Avis_Cluster->setText(l.join(QLatin1Char('\n')));
    ui_->Avis_Cluster->setVisible(!l.isEmpty());
}

// Returns true when a read was attempted, even a failed one: the index has been replaced either
// way and the spots must be recognised again. False means the same date and size as last time,
// with the index untouched.
bool Fenetre_Cluster::Charge_Mairies() {
    const QString chemin = ctx_.Chemin(Nom_Liste_Mairies);
    const QFileInfo info(chemin);
    const QDateTime date = info.exists() ? info.lastModified() : QDateTime();
    const qint64 taille = info.exists() ? info.size() : -1;
    // A missing file gives an invalid date and a size of -1, which are also the initial values.
    // Without liste_a_relire_ the first call would take that for "unchanged" and the notice would
    // not appear.
    if (!liste_a_relire_ && date == date_liste_ && taille == taille_liste_)
        return false;
    date_liste_ = date;
    taille_liste_ = taille;
    const auto contenu = ctx_.fichiers.Lit_Octets(chemin);
    // An unreadable list leaves an empty index rather than the former one, in line with the notice
    // set below.
    mairies_ = contenu ? Index_De_Liste(*contenu) : Index_Mairies();
    liste_a_relire_ = !contenu; // tried again at the next change of the log
    if (!contenu) {
        avis_liste_ = QString::fromUtf8("Le fichier Liste_Mairie.txt est absent ou illisible : "
                                        "aucune référence de Mairie ne peut être reconnue.");
    } else {
        avis_liste_.clear();
    }
    Montre_Avis();
    return true;
}

void Fenetre_Cluster::Charge_Log() {
    const QString chemin = ctx_.Chemin_Log();
    // The index keeps the bytes for the dates: the main list's own while
    // they still are the file's, rather than a copy of the whole log.
    const auto partage = ctx_.liste ? ctx_.liste->Lignes_Du_Fichier(chemin) : nullptr;
    const auto contenu =
        partage ? std::optional<QByteArray>(partage->Octets()) : ctx_.fichiers.Lit_Octets(chemin);
    log_ = contenu ? Index_Log(*contenu) : Index_Log();
    // No log before a station is set: nothing is worked yet.
    if (!contenu && ctx_.fichiers.Existe(chemin))
        avis_log_ = QString::fromUtf8("Le log est illisible : les Mairies déjà contactées ne "
                                      "peuvent pas être reconnues.");
    else
        avis_log_.clear();
    Montre_Avis();
}

// Both indexes are reloaded first, since the search for the new contact and the marks below depend
// on them.
void Fenetre_Cluster::Log_Modifie() {
    const bool liste_changee = Charge_Mairies();
    Charge_Log();
    if (spot_pris_) {
        const Contacts_Indicatif c = Contacts_De(log_.Octets(), spot_pris_->indicatif);
        // The count is compared with the one noted when the spot was taken: 2 then and 3 now means
        // that the QSO has been logged. The frequency announced is the spot's, the reference and
        // town hall come from the log.
        if (c.nombre > contacts_avant_) {
            annonce_ = Ligne_Annonce(spot_pris_->frequence_khz, spot_pris_->indicatif, mot_diplome_,
                                     QString::fromLatin1(c.reference), De_1252(c.mairie));
            // Forgotten once its announce is ready, so a further contact with the same station
            // does not build another.
            spot_pris_.reset();
            ui_->Annoncer_Cluster->setEnabled(true);
        } else {
            // A contact deleted from the log lowers the mark. If 2 become 1, the next one saved
            // makes 2 again and is still seen as new; with the mark left at 2 it would be missed.
            contacts_avant_ = std::min(contacts_avant_, c.nombre);
        }
    }
    // The spots already shown must follow the reloaded indexes, but only a new town-hall list
    // calls for recognising them again.
    if (liste_changee)
        modele_.Reconnait_Tout(mot_diplome_);
    else
        modele_.Remarque();
}

void Fenetre_Cluster::Recoit(const QStringList& lignes) {
    if (lignes.isEmpty())
        return;
    ui_->Derniere_Ligne->setText(lignes.last());
    const QDateTime maintenant = ctx_.horloge.Maintenant_UTC();
    QStringList autres;
    // The other lines are asked for only once a command has been sent; until then the null pointer
    // keeps what the node says at login out of the answer box.
    std::vector<Spot_Marque> spots = Spots_Des_Lignes(lignes, maintenant, mot_diplome_, mairies_,
                                                      log_, reponse_attendue_ ? &autres : nullptr);
    for (const QString& l : autres)
        Repond(l);
    // The alert depends on what the model returns, not on what was received. The batch is moved
    // into it, so spots must not be used after this call.
    const std::vector<Spot_Marque> nouveaux = modele_.Ajoute(std::move(spots), maintenant);
    if (nouveaux.empty() || !ui_->Son_Cluster->isChecked())
        return;
    // One alert serves the whole batch: it describes the first spot and counts the rest, so 3 new
    // ones give the first and "et 2 autre(s)".
    const Spot_Marque& s = nouveaux.front();
    QString texte = QStringLiteral("%1  %2 kHz : %3 %4 (%5)")
                        .arg(s.spot.indicatif, QString::number(s.spot.frequence_khz, 'f', 1),
                             QString::fromLatin1(Texte_Reference(s.numero)), mairies_.Nom(s.numero),
                             mairies_.Province(s.numero));
    if (nouveaux.size() > 1)
        texte += QStringLiteral("\net %1 autre(s)").arg(nouveaux.size() - 1);
    alerte_.Signale(QString::fromUtf8("Mairie nécessaire au cluster"), texte);
}

int Fenetre_Cluster::Nombre_Affiches() const {
    return filtre_.rowCount();
}

// The line must be between 0 and Nombre_Affiches() - 1: beyond that the mapping gives row -1,
// which is no row of the model.
const Spot_Marque& Fenetre_Cluster::Affiche(int ligne) const {
    return modele_.Spot_Ligne(filtre_.mapToSource(filtre_.index(ligne, 0)).row());
}

void Fenetre_Cluster::Saisit_Spot_Courant() {
    const QModelIndex i = ui_->Liste_Spots->currentIndex();
    if (!i.isValid() || !lien_)
        return;
    const Spot_Marque& s = modele_.Spot_Ligne(filtre_.mapToSource(i).row());
    // Everything needed from the row is copied here, so nothing below depends on s still being in
    // place if spots arrive while the question is open.
    Contact_Spot c;
    c.indicatif = s.spot.indicatif;
    // A negative number means that no reference was recognised: the contact is still prepared,
    // with that field empty.
    c.reference = s.numero < 0 ? QString() : QString::fromLatin1(Texte_Reference(s.numero));
    c.bande = s.bande;
    c.mode = s.mode;
    c.frequence_khz = s.spot.frequence_khz;
    // On a refusal the radio, the entry and the spot taken earlier all stay as they were.
    if (lien_->Saisie_En_Cours() &&
        !ctx_.messages.Demande(QString::fromUtf8(
            "Une saisie est en cours dans la fenêtre principale.\r\nL'effacer pour ce spot ?")))
        return;
    // Tuned first: what the radio read before is stale from here on, and
    // would otherwise put the band of the former frequency back meanwhile.
    lien_->Accorde(c);
    lien_->Saisit_Contact(c);
    // Replaces any spot still waiting for its contact. The count is taken from the log as last
    // loaded, before this QSO is saved, so that one more is enough for Log_Modifie.
    spot_pris_ = c;
    contacts_avant_ = Contacts_De(log_.Octets(), c.indicatif).nombre;
}

void Fenetre_Cluster::Vieillit() {
    // The field is in minutes and the limit is passed in seconds: 30 becomes 1800.
    modele_.Vieillit(ctx_.horloge.Maintenant_UTC(), qint64(ui_->Age_Spots->value()) * 60);
}

void Fenetre_Cluster::Repond(const QString& texte) {
    auto* r = ui_->Reponse_Cluster;
    r->appendPlainText(texte);
    r->verticalScrollBar()->setValue(r->verticalScrollBar()->maximum());
}

void Fenetre_Cluster::Envoie_Commande() {
    const QString c = ui_->Commande_Cluster->text().trimmed();
    if (c.isEmpty())
        return;
    // Tested before calling the client, which also answers false when not logged in: the message
    // further down would then blame the text of the command.
    if (client_.Etat_Courant() != Client_Cluster::Etat::Identifie) {
        Repond(QString::fromUtf8("Non connecté au noeud : la commande n'est pas envoyée."));
        return;
    }
    if (!client_.Envoie_Commande(c)) {
        Repond(QString::fromUtf8("Commande refusée : une seule ligne de texte, sans caractère de "
                                 "contrôle, 200 caractères au plus."));
        return;
    }
    // Cleared only after a successful send: a refused command leaves the former answer readable
    // and stays in its field to be corrected.
    ui_->Reponse_Cluster->clear();
    Repond(QStringLiteral("> ") + c);
    // From here on Recoit prints the node's other lines too, as nothing in them tells which belong
    // to this command.
    reponse_attendue_ = true;
    ui_->Commande_Cluster->clear();
    // Announced once: the same contact is not offered again.
    if (c == annonce_) {
        // Only the line sent exactly as prepared ends the offer; one edited by hand does not match
        // and can be called up again.
        annonce_.clear();
        ui_->Annoncer_Cluster->setEnabled(false);
    }
}

void Fenetre_Cluster::Prepare_Annonce() {
    if (annonce_.isEmpty()) {
        Repond(QString::fromUtf8(
            "Rien à annoncer : prenez un spot, puis enregistrez son QSO dans la fenêtre "
            "principale."));
        return;
    }
    ui_->Commande_Cluster->setText(annonce_);
    ui_->Commande_Cluster->setFocus();
    // The cursor goes to the end with nothing selected, so typing adds to the announce instead of
    // replacing it.
    ui_->Commande_Cluster->end(false);
}

bool Fenetre_Cluster::eventFilter(QObject* objet, QEvent* e) {
    if (objet == ui_->Liste_Spots && e->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(e)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            Saisit_Spot_Courant();
            // Stops the key here, so the view does not also act on it.
            return true;
        }
    }
    return QWidget::eventFilter(objet, e);
}
