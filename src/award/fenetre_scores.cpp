/*
 * Counts the station's log once, in the constructor, and shows the totals, the level reached and
 * one row per region. The rows come from the main list while it still matches the file, and from
 * the log file otherwise. A failed read leaves zeros on display and a text in avertissement_,
 * which the opener shows. Activating a region fetches the log again and opens the contacts behind
 * that row.
 */
#include "fenetre_scores.h"
#include "platform/polices.h"

#include "ui_fenetre_scores.h"

#include "platform/liste_principale.h"

#include "log/fichier_log.h"
#include "platform/fichiers_texte.h"
#include "platform/lignes_log.h"
#include "reference/provinces.h"
#include "stats/comptes.h"
#include "stats/contacts_zone.h"
#include "stats/fenetres_stats.h"

#include <QApplication>
#include <QFontDatabase>

Fenetre_Scores::Fenetre_Scores(Contexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ui_(std::make_unique<Ui::Fenetre_Scores>()) {
    ui_->setupUi(this);
    setFont(Police_Pixels(9, false));
    for (QLabel* titre : {ui_->Label7, ui_->Label8})
        titre->setFont(Police_Pixels(12, true));
    for (QLabel* n : {ui_->Nb_Chx, ui_->Nb_Conf, ui_->Nb_Reg})
        n->setFont(Police_Pixels(9, true));
    // The caption beside each total names it; the total's own text is what
    // a screen reader reads out.
    ui_->Label1->setBuddy(ui_->Nb_Chx);
    ui_->Label10->setBuddy(ui_->Nb_Conf);
    ui_->Label11->setBuddy(ui_->Nb_Reg);
    ui_->Label2->setBuddy(ui_->Liste_Regions);
    // Spread a little, the header's words stand over the counts, names and marks.
    QFont entete = Police_Pixels(9, false);
    entete.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    ui_->Label2->setFont(entete);

    const QFont fixe = Police_Liste(12);
    ui_->Liste_Regions->setFont(fixe);
    ui_->Liste_Regions->setUniformItemSizes(true);
    // Enter or a double click on a region: the contacts it counts.
    ui_->Liste_Regions->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ui_->Liste_Regions, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int region = Region_De_Position(ui_->Liste_Regions->row(item));
        // A position that stands for no region gives 0; leaving here also keeps region - 1 from
        // indexing before the table.
        if (!region)
            return;
        const Log_Lu log = Lit_Log_Station(ctx_);
        Ouvre_Contacts_Zone(
            ctx_,
            QStringLiteral("Region ") + QString::fromUtf8(Table_Regions[region - 1].nom_score),
            log.lignes, Rangs_Zone(*log.lignes, Liste_Zone::Scores, region, {}, {}));
    });

    Prepare_Fenetre_Secondaire(this);
    ui_->Label7->setText(QStringLiteral("Scores pour le diplome "));
    ui_->Label8->setText(QStringLiteral("des Mairies Italiennes (VKR)"));
    ui_->Label2->setText(QString::fromUtf8("Nb Mairies         Régions               QSL"));
    ui_->Liste_Regions->clear();

    // Having no main list and getting a null result from Lignes_Du_Fichier lead to the same
    // fallback, reading the file itself.
    const QString chemin = ctx_.Chemin_Log();
    // The main list's bytes while they still are the file's: no copy of its own.
    if (const auto lignes = ctx_.liste ? ctx_.liste->Lignes_Du_Fichier(chemin) : nullptr) {
        Affiche(Calcule_Scores(*lignes));
    } else {
        auto octets = ctx_.fichiers.Lit_Octets(chemin);
        if (!octets) {
            // Nothing to count: the window shows zeros and says why.
            const QString nom = Nom_Fichier_Log(ctx_.Indicatif_Station);
            // The text is only stored, because the window is still being built; Ouvre_Scores
            // displays it once the window is up. Existence is tested after the failed read, just
            // to choose between the two wordings.
            avertissement_ =
                ctx_.fichiers.Existe(chemin)
                    ? Message_Lecture_Impossible(nom, QString::fromUtf8("Les scores sont à zéro."))
                    : QStringLiteral("Le fichier %1 est introuvable.\r\nLes scores sont à zéro.")
                          .arg(nom);
        }
        // An unreadable log is counted as an empty one, so the same path still fills the region
        // rows, the totals and the level texts.
        Affiche(Calcule_Scores(Lignes_Log(std::move(octets).value_or(QByteArray()))));
    }

    ui_->Label4->setText(QStringLiteral("Pour le diplome VKR HF Francais il faut :"));
    ui_->Label12->setText(QString::fromUtf8("Diplome de Base 10 Mairies contactées "));
    ui_->Label3->setText(QString::fromUtf8("Diplome de Bronze 250 Mairies contactées "));
    ui_->Label9->setText(QString::fromUtf8("Diplome d'Argent 500 Mairies contactées"));
    ui_->Label5->setText(QString::fromUtf8("Diplome d'Or 750 Mairies contactées"));
    ui_->Label6->setText(QString::fromUtf8("Diplome de Platine 1000 Mairies contactées"));
}

// Defined here because the unique_ptr needs the complete Ui::Fenetre_Scores to delete it, and the
// header only declares that class.
Fenetre_Scores::~Fenetre_Scores() = default;

// addItems appends, so the list must be empty beforehand, as the constructor makes it. The rows
// must stay in the order Region_De_Position expects, since activation finds the region from the
// row number alone.
void Fenetre_Scores::Affiche(const Bilan_Scores& b) {
    ui_->Liste_Regions->addItems(Lignes_Regions(b));
    ui_->Nb_Chx->setText(QString::number(b.Nb_Chx));
    ui_->Nb_Conf->setText(QString::number(b.Nb_Conf));
    ui_->Nb_Reg->setText(QString::number(b.Nb_Reg));
    const Textes_Niveau t = Textes_Du_Niveau(b.niveau);
    ui_->Label13->setText(t.premiere);
    ui_->Label14->setText(t.seconde);
}
