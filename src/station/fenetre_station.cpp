/*
 * Takes a callsign, checks it and makes it the station in use. The key filter raises letters and
 * turns a slash into an underscore as they are typed; Validation then tests the text, creates the
 * log if there is none, writes the settings and has the main list reload. The underscore form goes
 * into the settings, the context and the log's file name, and the slash comes back only for
 * display.
 */
#include "fenetre_station.h"

#include "ui_fenetre_station.h"

#include "log/fichier_log.h"
#include "log/parametres.h"
#include "platform/couleurs.h"
#include "platform/fichiers_texte.h"
#include "platform/liste_principale.h"
#include "platform/messages.h"
#include "platform/reglages.h"
#include "platform/texte_1252.h"

#include <QApplication>
#include <QKeyEvent>

Fenetre_Station::Fenetre_Station(Contexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ui_(std::make_unique<Ui::Fenetre_Station>()) {
    ui_->setupUi(this);
    QFont f = font();
    f.setPixelSize(16);
    f.setBold(true);
    ui_->Label2->setFont(f);
    ui_->New_Indicatif->setFont(f);
    Fixe_Fond(ui_->New_Indicatif, QPalette::Base, QColor(192, 255, 192));
    Fixe_Texte_Colore(ui_->Label5, Qt::red);
    ui_->Label3->setBuddy(ui_->New_Indicatif);
    ui_->New_Indicatif->installEventFilter(this);
    connect(ui_->Validation, &QPushButton::clicked, this, [this] { Validation(); });
    Prepare_Fenetre_Secondaire(this);

    // The context takes the saved callsign again on opening, before a new one is entered.
    ctx_.Indicatif_Station = Lit_Indicatif_Station(ctx_.reglages);
    ui_->New_Indicatif->clear();
    ui_->New_Indicatif->setFocus();
}

Fenetre_Station::~Fenetre_Station() = default;

bool Fenetre_Station::eventFilter(QObject* objet, QEvent* e) {
    if (objet != ui_->New_Indicatif || e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objet, e);
    auto* touche = static_cast<QKeyEvent*>(e);
    if (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) {
        // Enter does not validate: it turns the box white and moves to the button, which has to be
        // pressed in its turn.
        Fixe_Fond(ui_->New_Indicatif, QPalette::Base, Qt::white);
        ui_->Validation->setFocus();
        return true;
    }
    const QString t = touche->text();
    // Keys that give no single character, such as the arrows, are left to the box.
    if (t.size() != 1)
        return false;
    // Typing "a/p" gives "A_P". A replaced key is consumed, so that the box does not insert the
    // original as well; digits and capitals go through unchanged.
    QChar c = t.at(0);
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        c = c.toUpper();
    else if (c == QLatin1Char('/'))
        c = QLatin1Char('_');
    else
        return false;
    ui_->New_Indicatif->insert(QString(c));
    return true;
}

void Fenetre_Station::Validation() {
    // a to z only: any other letter is refused below, never turned into
    // another callsign.
    const QString candidat = Majuscules_Ascii(ui_->New_Indicatif->text());
    // The three refusals come before any file or setting is touched, so a refused text changes
    // nothing but the box.
    if (candidat.isEmpty()) {
        ctx_.messages.Affiche(QStringLiteral("Vous devez entrer un indicatif"));
        return;
    }
    if (candidat.size() > 12) {
        ctx_.messages.Affiche(QStringLiteral("12 caracteres maximum pour l'indicatif"));
        return;
    }
    if (!Indicatif_Station_Valide(candidat)) {
        ctx_.messages.Affiche(QStringLiteral(
            "L'indicatif ne doit comporter que des lettres des chiffres ou le signe '_' "));
        ui_->New_Indicatif->clear();
        return;
    }
    // An existing log is taken as it is, and the station keeps its own band and mode. Only a
    // station whose log has just been created gets "0" for both.
    if (!ctx_.fichiers.Existe(ctx_.Chemin(Nom_Fichier_Log(candidat)))) {
        // The log is created before the settings are written, so that a failure leaves them naming
        // the former station.
        const Resultat r = Creer_Fichier_Log(ctx_.fichiers, ctx_.Dossier_Programme, candidat);
        if (!r) {
            // Without its log the station cannot be used: keep the former one.
            ctx_.messages.Affiche(r.erreur);
            return;
        }
        ctx_.reglages.Ecrit(Section_Setup, Cle_Indicatif_Station, candidat);
        ctx_.reglages.Ecrit(Section_Station(candidat), Cle_Bande, QStringLiteral("0"));
        ctx_.reglages.Ecrit(Section_Station(candidat), Cle_Mode, QStringLiteral("0"));
    } else {
        ctx_.reglages.Ecrit(Section_Setup, Cle_Indicatif_Station, candidat);
    }
    // Set before the list reloads, so that the context and the settings already agree on the new
    // station.
    ctx_.Indicatif_Station = candidat;
    if (ctx_.liste) {
        // The callsign is read back from the settings and shown with slashes: "A_P" becomes "A/P".
        // Only this copy changes.
        QString affiche =
            ctx_.reglages.Lit(Section_Setup, Cle_Indicatif_Station, Indicatif_Par_Defaut);
        ctx_.liste->Change_Station(affiche.replace(QLatin1Char('_'), QLatin1Char('/')));
        ctx_.liste->Charge_Liste_QSO();
    }
    close();
}
