/*
 * Prepares a diploma application from the log, shows it, and puts it out as print, PDF, CSV or
 * ADIF. Actualise is the centre: it reloads the station's details if the station changed, reads
 * the log, computes demande_ against envoyees_, then refreshes the levels, buttons, table and
 * summaries. The outputs take demande_ as last computed, with a header that Entete gathers from
 * the widgets. Marque_Envoyee and Marque_Accordee rewrite the applications file first and change
 * envoyees_ only once that has succeeded, then call Actualise again.
 */
#include "fenetre_demande.h"

#include "ui_fenetre_demande.h"

#include "adif/ecriture_adif.h"
#include "log/journal.h"
#include "log/parametres.h"
#include "modele_tableau.h"
#include "pdf_demande.h"
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"
#include "platform/lignes_log.h"
#include "platform/liste_principale.h"
#include "platform/messages.h"
#include "platform/reglages.h"
#include "platform/texte_1252.h"
#include "reports/sorties.h"
#include "sortie_diplome.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace {
// Keys within the station's section of the settings, so each station has its own applicant and
// options. Changing one of these strings would orphan the values already stored under it.
const QString Cle_Nom = QStringLiteral("Demandeur Nom");
const QString Cle_Prenom = QStringLiteral("Demandeur Prenom");
const QString Cle_Adresse = QStringLiteral("Demandeur Adresse");
const QString Cle_Email = QStringLiteral("Demandeur E-mail");
const QString Cle_QSL_Seulement = QStringLiteral("Demande QSL seulement");
const QString Cle_Tri = QStringLiteral("Demande Tri");
// The intermediate file given to Reecrit by both methods that rewrite the applications file.
const QString Temporaire_Demandes = QStringLiteral("Temporaire_Demandes.txt");

// Prefers the callsign shown by the main list and falls back on the station's when there is no
// list or it shows none. It goes into the header and the ADIF export; file names are built from
// Indicatif_Station instead.
QString Indicatif_Affiche(const Contexte& ctx) {
    if (ctx.liste && !ctx.liste->Indicatif_Affiche().isEmpty())
        return ctx.liste->Indicatif_Affiche();
    return ctx.Indicatif_Station;
}
} // namespace

Fenetre_Demande::Fenetre_Demande(Contexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ui_(std::make_unique<Ui::Fenetre_Demande>()),
      modele_(new Modele_Tableau(this)) {
    ui_->setupUi(this);
    ui_->Label_Niveau->setBuddy(ui_->Niveau);
    ui_->Label_Tri->setBuddy(ui_->Tri);
    ui_->Label_Nom->setBuddy(ui_->Nom);
    ui_->Label_Prenom->setBuddy(ui_->Prenom);
    ui_->Label_Adresse->setBuddy(ui_->Adresse);
    ui_->Label_Email->setBuddy(ui_->Email);
    ui_->Label_Indicatif->setBuddy(ui_->Indicatif);
    ui_->Label_Date->setBuddy(ui_->Date);
    ui_->Label_Contacts->setBuddy(ui_->Contacts);
    ui_->Date_Accordee->setAccessibleName(QString::fromUtf8("Date où le diplôme est accordé"));
    // The position counts: 0 sorts by region and 1 by reference. It is stored as a number, read
    // back by Lit_Station and tested by Actualise, so the two entries must keep their order.
    ui_->Tri->addItems(
        {QString::fromUtf8("par région, province, référence"), QString::fromUtf8("par référence")});

    auto* vue = ui_->Contacts;
    vue->setModel(modele_);
    vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    vue->setSelectionMode(QAbstractItemView::SingleSelection);
    vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vue->setTabKeyNavigation(false);
    vue->verticalHeader()->setVisible(false);
    vue->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vue->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    vue->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    vue->horizontalHeader()->setStretchLastSection(true);

    // Set once at opening; Actualise leaves the date alone, and the outputs and the record of a
    // sending take it from this field.
    ui_->Date->setText(Date_Du_Jour(ctx_.horloge));
    ui_->Date_Accordee->setDate(ctx_.horloge.Maintenant_Local().date());

    for (QLineEdit* e : {ui_->Nom, ui_->Prenom, ui_->Adresse, ui_->Email})
        connect(e, &QLineEdit::editingFinished, this, [this] { Garde_Demandeur(); });
    // toggled also fires when code changes the box, which is why Lit_Station blocks its signals
    // while loading the stored value.
    connect(ui_->QSL_Seulement, &QCheckBox::toggled, this, [this](bool oui) {
        ctx_.reglages.Ecrit(Section_Station(ctx_.Indicatif_Station), Cle_QSL_Seulement,
                            oui ? QStringLiteral("1") : QStringLiteral("0"));
        Actualise();
    });
    connect(ui_->Tri, &QComboBox::activated, this, [this](int i) {
        ctx_.reglages.Ecrit(Section_Station(ctx_.Indicatif_Station), Cle_Tri, QString::number(i));
        Actualise();
    });
    connect(ui_->Seulement_Nouvelles, &QCheckBox::toggled, this, [this] { Actualise(); });
    connect(ui_->Niveau, &QComboBox::activated, this, [this] { Actualise(); });
    connect(ui_->Imprimer, &QPushButton::clicked, this, [this] { Imprime(); });
    connect(ui_->Enregistrer_PDF, &QPushButton::clicked, this, [this] { Enregistre_PDF(); });
    connect(ui_->Enregistrer_CSV, &QPushButton::clicked, this, [this] { Enregistre_CSV(); });
    connect(ui_->Exporter_ADIF, &QPushButton::clicked, this, [this] { Exporte_ADIF(); });
    connect(ui_->Marquer_Envoyee, &QPushButton::clicked, this, [this] { Marque_Envoyee(); });
    connect(ui_->Accordee, &QPushButton::clicked, this, [this] { Marque_Accordee(); });

    // The journal may be absent; the application is then recomputed on the window's own actions
    // alone.
    if (ctx_.journal)
        connect(ctx_.journal, &Journal::Modifie, this, [this] { Actualise(); });
    Prepare_Fenetre_Secondaire(this);
    Actualise();
    // Widths from the font and a sample of each column, not from the rows:
    // measuring thousands of cells would cost more than the rest of the opening.
    const QStringList exemples{"99999",
                               "0000",
                               "CASTIGLIONE A CASAURIA",
                               "MM",
                               "Trentin Haut Adige",
                               "IK0ABC/P",
                               "00/00/00",
                               "00:00",
                               "144 Mhz",
                               "SSB",
                               "599",
                               "599",
                               "Non",
                               "nouvelle"};
    const QFontMetrics texte = vue->fontMetrics();
    const QFontMetrics titre = vue->horizontalHeader()->fontMetrics();
    // Takes the wider of sample and title, with margins of 10 and 14: a sample of 45 pixels under
    // a title of 40 gives max(55, 54) = 55. The samples follow the column order, and value(i)
    // yields an empty text beyond the last, leaving the title to decide.
    for (int i = 0; i < modele_->columnCount(); ++i)
        vue->setColumnWidth(
            i, std::max(texte.horizontalAdvance(exemples.value(i)) + 10,
                        titre.horizontalAdvance(
                            modele_->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString()) +
                            14));
    ui_->Nom->setFocus();
}

Fenetre_Demande::~Fenetre_Demande() = default;

// Keeps "could not be read" apart from an empty log; Actualise turns the first into an empty
// application.
std::optional<Lignes_Log> Fenetre_Demande::Lit_Log() {
    auto octets = Lit_Octets_Log_Rapport(ctx_, QStringLiteral("La demande est vide."));
    if (!octets)
        return std::nullopt;
    return Lignes_Log(std::move(*octets));
}

// Loads what belongs to the current station into the window. setText does not emit
// editingFinished, so filling the fields does not send them back to the settings.
void Fenetre_Demande::Lit_Station() {
    station_ = ctx_.Indicatif_Station;
    const QString section = Section_Station(station_);
    ui_->Nom->setText(ctx_.reglages.Lit(section, Cle_Nom, QString()));
    ui_->Prenom->setText(ctx_.reglages.Lit(section, Cle_Prenom, QString()));
    ui_->Adresse->setText(ctx_.reglages.Lit(section, Cle_Adresse, QString()));
    ui_->Email->setText(ctx_.reglages.Lit(section, Cle_Email, QString()));
    // Without the blocker, setChecked would emit toggled, and its handler would write the setting
    // and call Actualise again from inside the Actualise that is loading the station. Signals
    // resume when the function returns.
    const QSignalBlocker b1(ui_->QSL_Seulement), b2(ui_->Tri);
    ui_->QSL_Seulement->setChecked(
        ctx_.reglages.Lit(section, Cle_QSL_Seulement, QStringLiteral("0")) == QStringLiteral("1"));
    // Anything but "1" selects the first sort, so a missing or odd value still gives a valid
    // position.
    ui_->Tri->setCurrentIndex(
        ctx_.reglages.Lit(section, Cle_Tri, QStringLiteral("0")) == QStringLiteral("1") ? 1 : 0);
    ui_->Indicatif->setText(Indicatif_Affiche(ctx_));
    Lit_Demandes_Envoyees();
}

// Has three outcomes: no file means no application sent and leaves marking possible; a file that
// can be read fills envoyees_; one that cannot leaves envoyees_ empty and clears
// demandes_lisibles_, which blocks both ways of rewriting it.
void Fenetre_Demande::Lit_Demandes_Envoyees() {
    const QString chemin = ctx_.Chemin(Nom_Fichier_Demandes(ctx_.Indicatif_Station));
    envoyees_.clear();
    demandes_lisibles_ = true;
    if (!ctx_.fichiers.Existe(chemin))
        return;
    if (const auto lignes = ctx_.fichiers.Lit_Lignes(chemin)) {
        envoyees_ = Lit_Demandes(*lignes);
        return;
    }
    // Never written over while it cannot be read: what it holds would be lost.
    demandes_lisibles_ = false;
    ctx_.messages.Affiche(QStringLiteral("Impossible de lire le fichier %1.\r\nLes demandes "
                                         "envoyées ne peuvent pas être notées.")
                              .arg(Nom_Fichier_Demandes(ctx_.Indicatif_Station)));
}

// The level is held as a number in the item data. An empty list has no current data, and toInt
// then gives 0.
Niveau_Diplome Fenetre_Demande::Niveau_Choisi() const {
    return Niveau_Diplome(ui_->Niveau->currentData().toInt());
}

// A disabled box may still be ticked, for instance after changing to a station with no application
// sent. Its tick then counts for nothing, and the full list is shown.
bool Fenetre_Demande::Seulement_Nouvelles() const {
    return ui_->Seulement_Nouvelles->isEnabled() && ui_->Seulement_Nouvelles->isChecked();
}

// Rebuilds the whole window from the log and the settings in use. The station comes first, since
// the calculation needs its options and its earlier applications.
void Fenetre_Demande::Actualise() {
    // Another station chosen while the window is open: its own details and
    // applications, never the last one's written over its files.
    if (station_ != ctx_.Indicatif_Station)
        Lit_Station();
    const auto log = Lit_Log();
    demande_ = Calcule_Demande(
        log ? *log : Lignes_Log(), ui_->QSL_Seulement->isChecked(),
        ui_->Tri->currentIndex() == 1 ? Tri_Demande::Reference : Tri_Demande::Region, envoyees_);

    // The levels reached, the highest proposed unless another reached one was chosen.
    const Niveau_Diplome avant = Niveau_Choisi();
    // The level chosen had to be read before this, as clear() loses it. Refilling does not call
    // Actualise again, because the box is connected through activated, which code does not
    // trigger.
    ui_->Niveau->clear();
    QStringList atteints;
    // Relies on the levels having consecutive values in rising order from Base. With Aucun reached
    // the loop does not run and the list stays empty.
    for (int n = int(Niveau_Diplome::Base); n <= int(demande_.niveau_atteint); ++n) {
        const auto niveau = Niveau_Diplome(n);
        ui_->Niveau->addItem(
            Nom_Niveau(niveau) + QStringLiteral(" (%1 Mairies)").arg(Seuil_Niveau(niveau)), n);
        atteints.append(Nom_Niveau(niveau));
    }
    // The former level is kept if still listed, else the last one is taken. With Base, Bronze and
    // Argent listed, Bronze stays at 1, while Or gives -1 and so moves to 2, Argent. An empty list
    // ends at -1, no selection.
    const int garde = ui_->Niveau->findData(int(avant));
    ui_->Niveau->setCurrentIndex(
        avant != Niveau_Diplome::Aucun && garde >= 0 ? garde : ui_->Niveau->count() - 1);
    const bool possible = demande_.niveau_atteint != Niveau_Diplome::Aucun;
    ui_->Niveaux_Atteints->setText(
        possible ? QStringLiteral("Niveaux atteints : ") + atteints.join(QStringLiteral(", "))
                 : Textes_Du_Niveau(Niveau_Diplome::Aucun).premiere.trimmed() + QLatin1Char(' ') +
                       Textes_Du_Niveau(Niveau_Diplome::Aucun).seconde);
    ui_->Niveau->setEnabled(possible);
    for (QWidget* w :
         {static_cast<QWidget*>(ui_->Imprimer), static_cast<QWidget*>(ui_->Enregistrer_PDF),
          static_cast<QWidget*>(ui_->Enregistrer_CSV), static_cast<QWidget*>(ui_->Exporter_ADIF)})
        w->setEnabled(possible);
    // Sending and granting both rewrite the applications file, so they need it to have been read;
    // the outputs above do not depend on it.
    ui_->Marquer_Envoyee->setEnabled(possible && demandes_lisibles_);
    ui_->Accordee->setEnabled(!envoyees_.isEmpty() && demandes_lisibles_);
    ui_->Date_Accordee->setEnabled(ui_->Accordee->isEnabled());

    const bool precedente = !demande_.date_precedente.isEmpty();
    // Must come before the calls to Seulement_Nouvelles below, directly and through Entete,
    // because that method looks at whether the box is enabled.
    ui_->Seulement_Nouvelles->setEnabled(precedente);
    // The "s" is added from 2 upwards: "1 nouvelle", "3 nouvelles", and also "0 nouvelle".
    ui_->Nouvelles->setText(precedente
                                ? QStringLiteral("%1 nouvelle%2 depuis la demande du %3")
                                      .arg(demande_.nouvelles)
                                      .arg(demande_.nouvelles > 1 ? QStringLiteral("s") : QString())
                                      .arg(Date_Courte(demande_.date_precedente))
                                : QString::fromUtf8("Aucune demande envoyée"));

    modele_->Charge(Entetes_Demande(demande_), Cellules_Demande(demande_, Seulement_Nouvelles()));
    const QStringList entete = Lignes_Entete_Demande(Entete(), demande_, Seulement_Nouvelles());
    // Takes the eighth line of the header as the total, so this depends on the order of lines in
    // Lignes_Entete_Demande. A shorter list would give an empty text rather than a failure.
    ui_->Total->setText(entete.value(7));
    ui_->Par_Region->setText(Lignes_Regions_Demande(demande_).join(QStringLiteral("    ")));

    QStringList etat;
    // One entry per application sent, in the order of the list; the part about the grant is left
    // empty while accordee is.
    for (const Demande_Envoyee& e : envoyees_)
        etat.append(QString::fromUtf8("%1 demandé le %2 (%3 Mairies)%4")
                        .arg(e.niveau, Date_Courte(e.date))
                        .arg(e.references.size())
                        .arg(e.accordee.isEmpty()
                                 ? QString()
                                 : QString::fromUtf8(", accordé le ") + Date_Courte(e.accordee)));
    ui_->Etat_Demandes->setText(etat.isEmpty() ? QString()
                                               : QStringLiteral("Demandes : ") +
                                                     etat.join(QStringLiteral(" ; ")));
}

// Reads the widgets at the moment of the call, so text still being typed is included even before
// it reaches the settings.
Entete_Demande Fenetre_Demande::Entete() const {
    Entete_Demande e;
    e.indicatif = ui_->Indicatif->text();
    e.date = ui_->Date->text();
    e.niveau = Niveau_Choisi();
    e.qsl_seulement = ui_->QSL_Seulement->isChecked();
    e.seulement_nouvelles = Seulement_Nouvelles();
    e.demandeur = {ui_->Nom->text().trimmed(), ui_->Prenom->text().trimmed(),
                   ui_->Adresse->text().trimmed(), ui_->Email->text().trimmed()};
    return e;
}

// Writes under station_, the station whose details fill the fields, and not under the current one
// of the context. If the station has changed but Actualise has not run yet, the old applicant does
// not land in the new station's section.
void Fenetre_Demande::Garde_Demandeur() {
    const QString section = Section_Station(station_);
    const auto garde = [&](const QString& cle, QLineEdit* e) {
        const QString v = e->text().trimmed();
        // Leaving a field unchanged writes nothing. A key not stored reads as empty, so an empty
        // field does not create it either.
        if (ctx_.reglages.Lit(section, cle, QString()) != v)
            ctx_.reglages.Ecrit(section, cle, v);
    };
    garde(Cle_Nom, ui_->Nom);
    garde(Cle_Prenom, ui_->Prenom);
    garde(Cle_Adresse, ui_->Adresse);
    garde(Cle_Email, ui_->Email);
}

void Fenetre_Demande::Imprime() {
    // A field being edited may not have emitted editingFinished yet, for instance when the button
    // is reached by a shortcut, so the details are stored here as well.
    Garde_Demandeur();
    // Receives the complete demande_; the choice of new contacts alone travels in the header.
    Imprime_Lignes(ctx_.imprimante, this, Impression_Demande(Entete(), demande_), &ctx_.messages);
}

void Fenetre_Demande::Enregistre_PDF() {
    Garde_Demandeur();
    // One header serves both the document and its file name, so that level and date agree between
    // them.
    const Entete_Demande e = Entete();
    const QByteArray pdf = PDF_Demande(e, demande_);
    // Empty bytes mean that the document could not be made; stopping here avoids writing an empty
    // file.
    if (pdf.isEmpty()) {
        ctx_.messages.Affiche(QStringLiteral("Le document PDF n'a pas pu être fait."));
        return;
    }
    Ecrit_Sortie_Diplome(ctx_, Nom_Fichier_Demande(ctx_.Indicatif_Station, e.niveau, e.date, "pdf"),
                         pdf, QString::fromUtf8("La demande a été enregistrée dans le fichier : "));
}

void Fenetre_Demande::Enregistre_CSV() {
    Garde_Demandeur();
    const Entete_Demande e = Entete();
    // The CSV takes no header: level and date appear in the file name, and the applicant's details
    // are not passed.
    Ecrit_Sortie_Diplome(ctx_, Nom_Fichier_Demande(ctx_.Indicatif_Station, e.niveau, e.date, "csv"),
                         CSV_Demande(demande_, e.seulement_nouvelles),
                         QString::fromUtf8("La demande a été enregistrée dans le fichier : "));
}

void Fenetre_Demande::Exporte_ADIF() {
    const Entete_Demande e = Entete();
    // Rebuilds a small log from the lines of the contacts shown, so the ADIF writer handles it
    // like a full one. The filter and order are those of the table.
    const Lignes_Log log(Joint_Lignes(Lignes_Log_Demande(demande_, e.seulement_nouvelles)));
    const QString indicatif = e.indicatif;
    // This form takes a function that produces the content piece by piece through ecrit and
    // returns whether it succeeded. It captures log and indicatif by reference, so it must run
    // before this method ends.
    Ecrit_Sortie_Diplome(
        ctx_, Nom_Fichier_Demande(ctx_.Indicatif_Station, e.niveau, e.date, "adi"),
        [&](const std::function<bool(const QByteArray&)>& ecrit) {
            return Ecrit_ADIF(indicatif, log, ecrit);
        },
        QString::fromUtf8("Les contacts de la demande ont été exportés dans le fichier : "));
}

// After the question the window may not be active again yet: the boxes
// are its own, so that the user stays in it.
void Fenetre_Demande::Marque_Envoyee() {
    if (!demandes_lisibles_)
        return;
    const Entete_Demande e = Entete();
    QStringList refs;
    // Applies the same filter as the table: with 120 contacts of which 20 are new, ticking the box
    // records 20 references, otherwise 120.
    for (const Contact_Demande& c : demande_.contacts)
        if (!e.seulement_nouvelles || c.nouvelle)
            refs.append(De_1252(c.reference));
    if (!ctx_.messages.Demande(
            QString::fromUtf8("Noter la demande du Diplome %1 (%2 Mairies) comme envoyée le %3 ?")
                .arg(Nom_Niveau(e.niveau))
                .arg(refs.size())
                .arg(e.date)))
        return;
    const QString nom = Nom_Fichier_Demandes(ctx_.Indicatif_Station);
    // Works on a separate list, so a failed write leaves envoyees_ matching what was last read or
    // recorded.
    const auto nouvelles = Ajoute_Demande(envoyees_, e.date, e.niveau, refs);
    // The file is rewritten in full from the list, not appended to, so the list must hold the
    // earlier applications too.
    const Resultat r = ctx_.fichiers.Reecrit(ctx_.Chemin(nom), ctx_.Chemin(Temporaire_Demandes),
                                             Lignes_Demandes(nouvelles));
    if (!r) {
        ctx_.messages.Affiche_Dans(
            this, r.erreur + QString::fromUtf8("\r\nLa demande n'a pas été notée."));
        return;
    }
    ctx_.messages.Affiche_Dans(
        this, QString::fromUtf8("La demande a été notée dans le fichier : ") + nom);
    // Actualise does not read the file again while the station stays the same, so the list in
    // memory has to be updated here. The contacts just recorded then stop counting as new.
    envoyees_ = nouvelles;
    Actualise();
}

// Records the grant on the last application of the list, whatever level is selected in the window.
// A grant date already on it is replaced.
void Fenetre_Demande::Marque_Accordee() {
    if (!demandes_lisibles_ || envoyees_.isEmpty())
        return;
    const QDate d = ui_->Date_Accordee->date();
    // Day and month are padded to two digits, 5 and 3 giving 05/03, to fit the JJ/MM/AAAA form
    // used for the other dates of the file.
    const QString date = d.toString(QStringLiteral("dd/MM/yyyy"));
    auto nouvelles = envoyees_;
    // Refers into the copy: last() on a non-const list detaches it from envoyees_, which stays as
    // it was if the write fails. The reference is used again in the message below, so nouvelles
    // must not be resized in between.
    Demande_Envoyee& derniere = nouvelles.last();
    derniere.accordee = date;
    const QString nom = Nom_Fichier_Demandes(ctx_.Indicatif_Station);
    const Resultat r = ctx_.fichiers.Reecrit(ctx_.Chemin(nom), ctx_.Chemin(Temporaire_Demandes),
                                             Lignes_Demandes(nouvelles));
    if (!r) {
        ctx_.messages.Affiche_Dans(this,
                                   r.erreur + QString::fromUtf8("\r\nLa date n'a pas été notée."));
        return;
    }
    ctx_.messages.Affiche_Dans(this, QString::fromUtf8("Diplome %1 demandé le %2 : accordé le %3.")
                                         .arg(derniere.niveau, derniere.date, date));
    // Kept in memory only after the file holds it; Actualise then adds the grant to the summary of
    // applications.
    envoyees_ = nouvelles;
    Actualise();
}
