/*
 * Runs the window that downloads confirmations from LoTW and eQSL, compares them with the log,
 * marks the contacts and sends new ones to both services. A download fills confirmations_ and
 * illisibles_; Rapproche_Tout derives lignes_ and the list on screen from them, the log and the
 * settings, and Marque then writes the marks, the record and the start of the next download, in
 * that order. Work that waits for a password, the network or TQSL goes through Occupe, which
 * blocks the buttons, and ends in Fin, which frees them and emits Termine. Uploads take their
 * lines from Contacts_Pour and are recorded once the service has accepted them.
 */
#include "fenetre_confirmations.h"

#include "ui_fenetre_confirmations.h"

#include "adif/ecriture_adif.h"
#include "envois.h"
#include "log/fiche_qso.h"
#include "log/journal.h"
#include "log/parametres.h"
#include "qsl/marquage_qsl.h"
#include "services_confirm.h"

#include "platform/fenetres.h"
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"
#include "platform/lignes_log.h"
#include "platform/messages.h"
#include "platform/polices.h"
#include "platform/texte_1252.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QSet>

namespace {
const QString Sans_Log =
    QString::fromUtf8("Aucun log n'est ouvert : choisissez d'abord la station.");

QString Date_Affichee(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yy"));
}

// The minute of the day as hours and minutes, two digits each: 875 gives 14 and 35, "14:35", and 5
// gives "00:05".
QString Heure_Affichee(int minute) {
    return QStringLiteral("%1:%2")
        .arg(minute / 60, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'));
}

// The source is part of the key, so that one contact confirmed by both LoTW and eQSL makes two
// distinct entries in the record.
QByteArray Cle_Source(const QString& source, const QByteArray& cle) {
    return source.toLatin1() + ';' + cle;
}
} // namespace

Fenetre_Confirmations::Fenetre_Confirmations(Contexte& ctx, Secrets secrets, QWidget* parent)
    : QWidget(parent), ctx_(ctx), secrets_(std::move(secrets)),
      ui_(std::make_unique<Ui::Fenetre_Confirmations>()),
      services_(new Services_Confirmations(this)) {
    ui_->setupUi(this);
    setFont(Police_Pixels(9, false));
    ui_->Label_Liste->setBuddy(ui_->Liste_Confirmations);
    ui_->Label_Compte_LoTW->setBuddy(ui_->Compte_LoTW);
    ui_->Label_Compte_eQSL->setBuddy(ui_->Compte_eQSL);
    ui_->Label_TQSL->setBuddy(ui_->Chemin_TQSL);
    ui_->Label_Lieu->setBuddy(ui_->Lieu_TQSL);
    ui_->Label_Sources->setBuddy(ui_->Accepte_Papier);
    ui_->Accepte_Papier->setToolTip(QString::fromUtf8(
        "Les cartes papier reçues se marquent dans la fenêtre « Enregistrement des QSL »."));
    ui_->Liste_Confirmations->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui_->Liste_Confirmations->setSelectionMode(QAbstractItemView::SingleSelection);

    // The fields are filled before their signals are connected. Otherwise the first box set would
    // save the settings while the others still hold the form's initial values.
    const Reglages_Confirmations r = Reglages_Lus();
    ui_->Compte_LoTW->setText(r.compte_lotw);
    ui_->Compte_eQSL->setText(r.compte_eqsl);
    ui_->Chemin_TQSL->setText(r.chemin_tqsl);
    ui_->Lieu_TQSL->setText(r.lieu_tqsl);
    ui_->Accepte_Papier->setChecked(r.cartes_papier);
    ui_->Accepte_LoTW->setChecked(r.lotw);
    ui_->Accepte_eQSL->setChecked(r.eqsl);
    for (QLineEdit* e : {ui_->Compte_LoTW, ui_->Compte_eQSL, ui_->Chemin_TQSL, ui_->Lieu_TQSL})
        connect(e, &QLineEdit::editingFinished, this, [this] { Sauve_Reglages(); });
    // Accepting or refusing a source changes which lines are to be marked, so the list is rebuilt
    // as well. The settings are saved first because Rapproche_Tout reads them back.
    for (QCheckBox* c : {ui_->Accepte_Papier, ui_->Accepte_LoTW, ui_->Accepte_eQSL})
        connect(c, &QCheckBox::toggled, this, [this] {
            Sauve_Reglages();
            Rapproche_Tout();
        });

    connect(ui_->Telecharge_LoTW, &QPushButton::clicked, this,
            [this] { Telecharge(Source_Confirmation::LoTW); });
    connect(ui_->Telecharge_eQSL, &QPushButton::clicked, this,
            [this] { Telecharge(Source_Confirmation::eQSL); });
    connect(ui_->Marquer, &QPushButton::clicked, this, [this] { Marque(); });
    connect(ui_->Enregistre_Non_Appariees, &QPushButton::clicked, this,
            [this] { Enregistre_Non_Appariees(); });
    connect(ui_->Envoie_LoTW, &QPushButton::clicked, this, [this] { Envoie_LoTW(); });
    connect(ui_->Envoie_eQSL, &QPushButton::clicked, this, [this] { Envoie_eQSL(); });
    connect(ui_->Quitter, &QPushButton::clicked, this, [this] { close(); });
    // The window also works without a log open. During a task the log's changes are not followed,
    // since Occupe rebuilds the list when the task ends.
    if (ctx_.journal)
        connect(ctx_.journal, &Journal::Modifie, this, [this] {
            if (!occupee_)
                Rapproche_Tout();
        });

    Prepare_Fenetre_Secondaire(this);
    Rapproche_Tout();
    ui_->Etat->setText(QString::fromUtf8("Téléchargez les confirmations, vérifiez-les, puis "
                                         "cliquez sur Marquer."));
    ui_->Telecharge_LoTW->setFocus();
}

// Defined here, where the Ui class is complete: unique_ptr needs that to destroy it.
Fenetre_Confirmations::~Fenetre_Confirmations() = default;

Reglages_Confirmations Fenetre_Confirmations::Reglages_Lus() const {
    return Lit_Reglages_Confirmations(ctx_.reglages, ctx_.Indicatif_Station);
}

// Starts from the stored settings and replaces only what the window shows, so that the service
// addresses and the start of the next downloads are kept.
void Fenetre_Confirmations::Sauve_Reglages() {
    Reglages_Confirmations r = Reglages_Lus();
    r.compte_lotw = ui_->Compte_LoTW->text().trimmed();
    r.compte_eqsl = ui_->Compte_eQSL->text().trimmed();
    r.chemin_tqsl = ui_->Chemin_TQSL->text().trimmed();
    // An emptied path goes back to the default of the settings structure, so TQSL can still be
    // looked for.
    if (r.chemin_tqsl.isEmpty())
        r.chemin_tqsl = Reglages_Confirmations().chemin_tqsl;
    r.lieu_tqsl = ui_->Lieu_TQSL->text().trimmed();
    r.cartes_papier = ui_->Accepte_Papier->isChecked();
    r.lotw = ui_->Accepte_LoTW->isChecked();
    r.eqsl = ui_->Accepte_eQSL->isChecked();
    Ecrit_Reglages_Confirmations(ctx_.reglages, ctx_.Indicatif_Station, r);
}

void Fenetre_Confirmations::Occupe(bool oui, const QString& etat) {
    // The button pressed is disabled meanwhile: the keyboard comes back to it.
    if (oui && !occupee_)
        focus_ = focusWidget();
    // Set before the call to Rapproche_Tout below, which only touches its two buttons when no task
    // is running.
    occupee_ = oui;
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Telecharge_LoTW, ui_->Telecharge_eQSL,
                                                      ui_->Marquer, ui_->Enregistre_Non_Appariees,
                                                      ui_->Envoie_LoTW, ui_->Envoie_eQSL})
        w->setEnabled(!oui);
    if (!etat.isEmpty())
        ui_->Etat->setText(etat);
    if (!oui) {
        // The list is rebuilt after the buttons are all enabled, because it disables again those
        // with nothing to do. Only then can it be told whether the button that had the focus may
        // take it back.
        Rapproche_Tout();
        if (focus_ && focus_->isEnabled() && isActiveWindow())
            focus_->setFocus();
    }
}

// The common end of a task begun with Occupe(true): the buttons are freed and the list rebuilt,
// then the message is shown if there is one, and Termine comes last. Paths that stop before Occupe
// emit Termine themselves.
void Fenetre_Confirmations::Fin(const QString& etat, const QString& message) {
    Occupe(false, etat);
    if (!message.isEmpty())
        ctx_.messages.Affiche(message);
    emit Termine();
}

// Obtains the password, then continues with suite. The caller must already have called
// Occupe(true), since without a password the task is closed here by Fin and suite is not called.
void Fenetre_Confirmations::Demande_Secret(const QString& service, const QString& compte,
                                           std::function<void(QString)> suite) {
    if (!secrets_.lit) {
        Fin(QString::fromUtf8("Aucun mot de passe %1.").arg(service));
        return;
    }
    QPointer<Fenetre_Confirmations> moi(this);
    secrets_.lit(service, compte,
                 [moi, service, suite = std::move(suite)](std::optional<QString> mdp) {
                     // The answer can come after the window is destroyed. As suite is not run in
                     // that case, the callers' continuations may use this.
                     if (!moi)
                         return;
                     if (!mdp || mdp->isEmpty()) {
                         moi->Fin(QString::fromUtf8("Pas de mot de passe %1 : rien n'a été "
                                                    "demandé.")
                                      .arg(service));
                         return;
                     }
                     suite(*mdp);
                 });
}

// Starts a download, which goes on in two later steps: the password, then the service's answer.
// Nothing is written to the log or to the record here; that waits for Marque.
void Fenetre_Confirmations::Telecharge(Source_Confirmation source) {
    if (occupee_)
        return;
    // Saved and read back, so that the account used is the trimmed text now on screen.
    Sauve_Reglages();
    const Reglages_Confirmations r = Reglages_Lus();
    const QString service = Nom_Source(source);
    const QString compte = source == Source_Confirmation::LoTW ? r.compte_lotw : r.compte_eqsl;
    if (compte.isEmpty()) {
        ctx_.messages.Affiche(
            QString::fromUtf8("Indiquez votre identifiant %1 dans les réglages.").arg(service));
        emit Termine();
        return;
    }
    Occupe(true, QString::fromUtf8("Téléchargement des confirmations %1…").arg(service));
    // The moment asked for, taken before: what arrives meanwhile comes next time.
    const QDateTime maintenant = ctx_.horloge.Maintenant_UTC();
    Demande_Secret(service, compte, [this, source, service, compte, r, maintenant](QString mdp) {
        QPointer<Fenetre_Confirmations> moi(this);
        auto fin = [moi, source, service, compte, maintenant](const Telechargement& t) {
            if (!moi)
                return;
            // On failure the confirmations already in the list and the pending start of the next
            // download stay as they were. The password is forgotten only when the service refused
            // the login, not when the network failed.
            if (!t.etat.ok) {
                if (t.etat.identifiants_refuses && moi->secrets_.oublie)
                    moi->secrets_.oublie(service, compte);
                moi->Fin(QString::fromUtf8("%1 : échec du téléchargement.").arg(service),
                         t.etat.erreur);
                return;
            }
            const Lecture_Confirmations l = Lit_Confirmations(t.adif, source);
            // The start of the next download is kept in memory only; Marque stores it once the
            // confirmations are recorded. For LoTW the value its header gives is preferred, with
            // the day of the request as fallback. For eQSL it is the moment of the request, to the
            // minute: at 14:07 it ends in "1407".
            if (source == Source_Confirmation::LoTW)
                moi->depuis_lotw_ = l.derniere_qsl.isEmpty()
                                        ? maintenant.toString(QStringLiteral("yyyy-MM-dd"))
                                        : QString::fromLatin1(l.derniere_qsl);
            else
                moi->depuis_eqsl_ = maintenant.toString(QStringLiteral("yyyyMMddHHmm"));
            // A new download of a source takes the place of the last one.
            moi->confirmations_.removeIf(
                [source](const Confirmation& c) { return c.source == source; });
            moi->confirmations_.append(l.confirmations);
            // Each unreadable record is kept with its source, so that a new LoTW download does not
            // drop those that came from eQSL.
            moi->illisibles_.removeIf([source](const auto& i) { return i.first == source; });
            for (const QByteArray& brut : l.illisibles)
                moi->illisibles_.append({source, brut});
            QString etat = QString::fromUtf8("%1 : %2 confirmation(s) reçue(s).")
                               .arg(service)
                               .arg(l.confirmations.size());
            if (!l.illisibles.isEmpty())
                etat += QString::fromUtf8(" %1 illisible(s), à vérifier avec les non appariées.")
                            .arg(l.illisibles.size());
            moi->Fin(etat);
        };
        // The start asked for is the stored one, not the pending one. A second download before
        // marking therefore asks from the same point again, which is why it may replace the first
        // in the list.
        if (source == Source_Confirmation::LoTW)
            services_->Telecharge_LoTW(r.adresse_lotw, compte, mdp, r.depuis_lotw, std::move(fin));
        else
            services_->Telecharge_eQSL(r.adresse_eqsl_reception, compte, mdp, r.depuis_eqsl,
                                       std::move(fin));
    });
}

// Rebuilds lignes_ and the list from nothing, in the order of confirmations_. It must run after a
// change to the confirmations, the log, the record or the accepted sources. It only reads: no file
// is written here.
void Fenetre_Confirmations::Rapproche_Tout() {
    lignes_.clear();
    ui_->Liste_Confirmations->clear();
    const std::shared_ptr<const Lignes_Log> log = ctx_.journal ? ctx_.journal->Lignes() : nullptr;
    const Reglages_Confirmations r = Reglages_Lus();
    // If the record is absent or cannot be read, this set stays empty. Here that only changes the
    // wording of a state, not which lines are to be marked.
    QSet<QByteArray> enregistrees;
    if (const auto o = ctx_.fichiers.Lit_Octets(
            ctx_.Chemin(Nom_Fichier_Confirmations(ctx_.Indicatif_Station))))
        for (const Confirmation_Enregistree& e : Lit_Confirmations_Enregistrees(*o))
            enregistrees.insert(Cle_Source(e.source, e.cle));
    // One result for each confirmation, at the same position. Without a log each takes the default
    // state, Non_Appariee with no rows.
    const std::vector<Rapprochement> rapp =
        log ? Rapproche(*log, confirmations_) : std::vector<Rapprochement>(confirmations_.size());
    int a_marquer = 0, non_acceptees = 0, deja = 0, non_appariees = 0, ambigues = 0;
    for (qsizetype i = 0; i < confirmations_.size(); ++i) {
        Ligne l{confirmations_.at(i), rapp.at(size_t(i)), {}};
        const Confirmation& c = l.confirmation;
        const bool acceptee = c.source == Source_Confirmation::LoTW ? r.lotw : r.eqsl;
        // The test on the size comes first and also protects log: a row can only be there if a log
        // was read. With several rows the contact is not known, so no identity can be looked up.
        const bool connue =
            l.rapprochement.rangs.size() == 1 &&
            enregistrees.contains(Cle_Source(
                Nom_Source(c.source), Identite_Contact(log->Ligne(l.rapprochement.rangs[0]))));
        switch (l.rapprochement.etat) {
        case Rapprochement::A_Marquer:
            // Acceptance counts only for a contact not marked yet; one already marked in the log
            // is shown as such whatever its source.
            if (acceptee) {
                l.etat = QString::fromUtf8("À marquer");
                ++a_marquer;
            } else {
                // A contact can be recorded and still unmarked, because Marque records the
                // confirmations of a source that is not accepted without marking the log. Both
                // wordings are counted together in the summary.
                l.etat = connue ? QString::fromUtf8("Déjà enregistrée")
                                : QString::fromUtf8("Source non acceptée");
                ++non_acceptees;
            }
            break;
        case Rapprochement::Deja_Marquee:
            l.etat =
                connue ? QString::fromUtf8("Déjà enregistrée") : QString::fromUtf8("Déjà marquée");
            ++deja;
            break;
        case Rapprochement::Non_Appariee:
            l.etat = QString::fromUtf8("Non appariée");
            ++non_appariees;
            break;
        case Rapprochement::Ambigue:
            l.etat = QString::fromUtf8("Ambiguë");
            ++ambigues;
            break;
        }
        // Rows count from 0 in the log but from 1 for the user: row 41 is shown as 42. An
        // ambiguous confirmation lists every row that fits.
        QStringList numeros;
        for (const int rang : l.rapprochement.rangs)
            numeros.append(QString::number(rang + 1));
        auto* item = new QTreeWidgetItem(
            QStringList{l.etat, Nom_Source(c.source), QString::fromLatin1(c.indicatif),
                        Date_Affichee(c.date), Heure_Affichee(c.minute), De_1252(c.bande),
                        De_1252(c.mode), numeros.join(QStringLiteral(", "))});
        ui_->Liste_Confirmations->addTopLevelItem(item);
        // Moved only now, because c refers to the confirmation inside l and the item above is
        // built from it.
        lignes_.push_back(std::move(l));
    }
    ui_->Resume->setText(
        QString::fromUtf8("%1 à marquer, %2 de source non acceptée, %3 déjà marquée(s), %4 non "
                          "appariée(s), %5 ambiguë(s).")
            .arg(a_marquer)
            .arg(non_acceptees)
            .arg(deja)
            .arg(non_appariees)
            .arg(ambigues));
    // During a task these two buttons stay disabled; Occupe comes back here once occupee_ is
    // cleared. Unreadable records have no line in the list, but they can be saved too and so count
    // for the second button.
    if (!occupee_) {
        ui_->Marquer->setEnabled(!confirmations_.isEmpty());
        ui_->Enregistre_Non_Appariees->setEnabled(non_appariees + ambigues + illisibles_.size() >
                                                  0);
    }
}

// Adds lines to a record by reading it whole and rewriting it by way of the temporary file. A file
// that does not exist yet counts as empty.
Resultat Fenetre_Confirmations::Ajoute_Au_Fichier(const QString& nom, const QString& temporaire,
                                                  const QList<QByteArray>& nouvelles) {
    const QString chemin = ctx_.Chemin(nom);
    QByteArray contenu;
    if (ctx_.fichiers.Existe(chemin)) {
        // A record that exists but cannot be read stops everything: rewriting it with the new
        // lines alone would lose the old ones.
        const auto o = ctx_.fichiers.Lit_Octets(chemin);
        if (!o)
            return Resultat::Echec(Message_Lecture_Impossible(nom));
        contenu = *o;
        // A last line left without its end, as after a change by hand, is closed first. Otherwise
        // the first new line would be glued to it and neither could be read back.
        if (!contenu.isEmpty() && !contenu.endsWith('\n') && !contenu.endsWith('\r'))
            contenu += "\r\n";
    }
    contenu += Joint_Lignes(nouvelles);
    return ctx_.fichiers.Reecrit_Octets(chemin, ctx_.Chemin(temporaire), contenu);
}

// Writes in three steps, each done only if the one before succeeded: the marks in the log, the
// record of confirmations, then the start of the next download. A failure on the way thus lets the
// same confirmations be downloaded again.
void Fenetre_Confirmations::Marque() {
    if (occupee_)
        return;
    if (!ctx_.journal) {
        ctx_.messages.Affiche(Sans_Log);
        emit Termine();
        return;
    }
    // A copy of what the user saw, taken before the log is brought up to date and the list
    // rebuilt.
    const std::vector<Ligne> vues = lignes_;
    const std::shared_ptr<const Lignes_Log> log = ctx_.journal->A_Jour();
    if (!log) {
        ctx_.messages.Affiche(
            Message_Lecture_Impossible(QFileInfo(ctx_.journal->Chemin()).fileName(),
                                       QString::fromUtf8("Aucune QSL n'a été marquée.")));
        emit Termine();
        return;
    }
    // The log may have changed under the list: what is written is what was shown.
    Rapproche_Tout();
    // The sizes are compared first, so the loop cannot run past the shorter list. A change of
    // state or of rows is enough to stop, since a row number could now point to another contact.
    bool pareil = vues.size() == lignes_.size();
    for (size_t i = 0; pareil && i < vues.size(); ++i)
        pareil = vues[i].etat == lignes_[i].etat &&
                 vues[i].rapprochement.rangs == lignes_[i].rapprochement.rangs;
    if (!pareil) {
        ctx_.messages.Affiche(QString::fromUtf8(
            "Le log a changé depuis l'affichage de la liste : elle a été mise à jour.\r\n"
            "Vérifiez-la, puis cliquez à nouveau sur Marquer."));
        emit Termine();
        return;
    }
    // The state is recognised by its text, which must stay the same as the one Rapproche_Tout
    // gives.
    const QString etat_a_marquer = QString::fromUtf8("À marquer");
    QSet<int> a_marquer;
    QList<QByteArray> nouvelles;
    QSet<QByteArray> vues_ici;
    QSet<QByteArray> deja;
    if (const auto o = ctx_.fichiers.Lit_Octets(
            ctx_.Chemin(Nom_Fichier_Confirmations(ctx_.Indicatif_Station))))
        for (const Confirmation_Enregistree& e : Lit_Confirmations_Enregistrees(*o))
            deja.insert(Cle_Source(e.source, e.cle));
    // Only lines with exactly one contact are handled. All of these go to the record, even when
    // already marked or from a source not accepted; the log is marked only for those in the state
    // to be marked.
    for (const Ligne& l : lignes_) {
        if (l.rapprochement.rangs.size() != 1)
            continue;
        const int rang = l.rapprochement.rangs[0];
        // A set of rows, so that a contact confirmed by LoTW and by eQSL is marked once, although
        // it adds two lines to the record.
        if (l.etat == etat_a_marquer)
            a_marquer.insert(rang);
        const QString source = Nom_Source(l.confirmation.source);
        const QByteArray cle = Cle_Source(source, Identite_Contact(log->Ligne(rang)));
        // Skips what the record already holds and what this same pass has just taken, for instance
        // when a service sends the same confirmation twice.
        if (deja.contains(cle) || vues_ici.contains(cle))
            continue;
        vues_ici.insert(cle);
        // A service that does not date its confirmation: the day it was received.
        const QDate date = l.confirmation.date_qsl.isValid() ? l.confirmation.date_qsl
                                                             : ctx_.horloge.Maintenant_UTC().date();
        nouvelles.append(Ligne_Confirmation(source, date, log->Ligne(rang)));
    }
    Occupe(true, QString::fromUtf8("Enregistrement…"));
    // The marks first, all in one rewrite: the record of the confirmations
    // follows only what the log holds.
    if (!a_marquer.isEmpty()) {
        // A QSet has no order of its own; sorting puts the rows back in log order.
        QList<int> rangs(a_marquer.cbegin(), a_marquer.cend());
        std::sort(rangs.begin(), rangs.end());
        QList<QByteArray> affichees;
        for (const int rang : rangs)
            affichees.append(Ligne_Offerte(*log, rang));
        const Issue_QSL issue = Enregistre_QSL(*ctx_.journal, affichees);
        // If the marks could not be written, neither the record nor the settings are touched.
        if (issue.etat != Issue_QSL::Enregistre) {
            Fin(QString::fromUtf8("Rien n'a été marqué."), issue.erreur);
            return;
        }
    }
    const QString nom = Nom_Fichier_Confirmations(ctx_.Indicatif_Station);
    if (!nouvelles.isEmpty()) {
        const Resultat r = Ajoute_Au_Fichier(nom, Temporaire_Confirmations, nouvelles);
        // The marks are already in the log at this point, so the message says how many. At the
        // next click those contacts count as already marked but are missing from the record, and
        // are added to it then.
        if (!r) {
            Fin(QString::fromUtf8("Confirmations non enregistrées."),
                (a_marquer.isEmpty() ? QString()
                                     : QString::fromUtf8("%1 QSL ont été marquées dans le log, "
                                                         "mais :\r\n")
                                           .arg(a_marquer.size())) +
                    r.erreur);
            return;
        }
    }
    // Only now is the next download to start after these.
    Reglages_Confirmations reg = Reglages_Lus();
    // A start is moved on only for a source that has confirmations in the list and was downloaded
    // in this window. A download that brought none leaves the stored start where it was.
    for (const Confirmation& c : confirmations_) {
        if (c.source == Source_Confirmation::LoTW && depuis_lotw_)
            reg.depuis_lotw = *depuis_lotw_;
        if (c.source == Source_Confirmation::eQSL && depuis_eqsl_)
            reg.depuis_eqsl = *depuis_eqsl_;
    }
    Ecrit_Reglages_Confirmations(ctx_.reglages, ctx_.Indicatif_Station, reg);
    Fin(QString::fromUtf8("Enregistré."),
        QString::fromUtf8("%1 QSL marquée(s) dans le log.\r\n%2 confirmation(s) enregistrée(s) "
                          "dans le fichier %3.")
            .arg(a_marquer.size())
            .arg(nouvelles.size())
            .arg(nom));
}

// Writes the raw records that match no contact or several, followed by the unreadable ones, to an
// ADIF file. It uses the list as last built and changes neither the log nor the record.
void Fenetre_Confirmations::Enregistre_Non_Appariees() {
    if (occupee_)
        return;
    // In ADIF the number in a tag is the length of the value: "3.1.4" has 5 characters and
    // "QEL_VKR" has 7. It must be changed together with the text.
    QByteArray contenu = "Confirmations non appariees, a verifier\r\n<ADIF_VER:5>3.1.4\r\n"
                         "<PROGRAMID:7>QEL_VKR\r\n<EOH>\r\n";
    int n = 0;
    for (const Ligne& l : lignes_)
        if (l.rapprochement.etat == Rapprochement::Non_Appariee ||
            l.rapprochement.etat == Rapprochement::Ambigue) {
            contenu += l.confirmation.brut.trimmed() + "\r\n";
            ++n;
        }
    // Those that name no contact the log could hold, as received.
    for (const auto& i : illisibles_) {
        contenu += i.second.trimmed() + "\r\n";
        ++n;
    }
    if (n == 0) {
        ctx_.messages.Affiche(QString::fromUtf8("Aucune confirmation non appariée."));
        emit Termine();
        return;
    }
    const QString nom = Nom_Fichier_Non_Appariees(ctx_.Indicatif_Station);
    // The file is replaced and not added to, so it holds only the confirmations of this list.
    const Resultat r = ctx_.fichiers.Reecrit_Octets(ctx_.Chemin(nom),
                                                    ctx_.Chemin(Temporaire_Non_Appariees), contenu);
    ctx_.messages.Affiche(r ? QString::fromUtf8("%1 confirmation(s) enregistrée(s) sous le nom : "
                                                "%2")
                                  .arg(n)
                                  .arg(ctx_.Chemin(nom))
                            : r.erreur);
    emit Termine();
}

namespace {
// The lines are to be sent only when erreur is empty.
struct A_Envoyer {
    QList<QByteArray> lignes; // log lines
    QString erreur;
};

// The contacts that service has not had yet, or the reason why nothing can be sent. It emits
// nothing and shows nothing: the caller does both.
A_Envoyer Contacts_Pour(Contexte& ctx, Source_Confirmation service) {
    A_Envoyer r;
    if (!ctx.journal) {
        r.erreur = Sans_Log;
        return r;
    }
    const auto log = ctx.journal->A_Jour();
    if (!log) {
        r.erreur = Message_Lecture_Impossible(QFileInfo(ctx.journal->Chemin()).fileName(),
                                              QString::fromUtf8("Rien n'a été envoyé."));
        return r;
    }
    const QString nom = Nom_Fichier_Envois(ctx.Indicatif_Station);
    QByteArray contenu;
    // No record yet means that nothing was sent, and so every whole line of the log is offered.
    if (ctx.fichiers.Existe(ctx.Chemin(nom))) {
        const auto o = ctx.fichiers.Lit_Octets(ctx.Chemin(nom));
        if (!o) {
            // Without it, contacts already sent would go again.
            r.erreur = Message_Lecture_Impossible(nom, QString::fromUtf8("Rien n'a été envoyé."));
            return r;
        }
        contenu = *o;
    }
    // Each line is copied out of the log, because the upload goes on after this hold on the log is
    // released.
    for (const int rang : Rangs_A_Envoyer(*log, Contacts_Envoyes(contenu, service)))
        r.lignes.append(log->Ligne(rang).toByteArray());
    if (r.lignes.isEmpty())
        r.erreur = QString::fromUtf8("Aucun QSO à envoyer à %1 : tous ont déjà été envoyés.")
                       .arg(Nom_Source(service));
    return r;
}

// The same line form as the record of confirmations, with the day of sending in place of the
// confirmation's date. That is what lets Contacts_Envoyes read it with the same function.
QList<QByteArray> Lignes_Envoi(Source_Confirmation service, const QDate& jour,
                               const QList<QByteArray>& lignes) {
    QList<QByteArray> r;
    for (const QByteArray& l : lignes)
        r.append(Ligne_Confirmation(Nom_Source(service), jour, l));
    return r;
}
} // namespace

// Hands the contacts to TQSL as a temporary ADIF file and returns at once; the exit code decides
// later whether they are recorded as sent.
void Fenetre_Confirmations::Envoie_LoTW() {
    if (occupee_)
        return;
    Sauve_Reglages();
    const Reglages_Confirmations reg = Reglages_Lus();
    if (reg.lieu_tqsl.isEmpty()) {
        ctx_.messages.Affiche(QString::fromUtf8(
            "Indiquez dans les réglages le lieu de station TQSL (Station Location) à utiliser."));
        emit Termine();
        return;
    }
    const A_Envoyer a = Contacts_Pour(ctx_, Source_Confirmation::LoTW);
    if (!a.erreur.isEmpty()) {
        ctx_.messages.Affiche(a.erreur);
        emit Termine();
        return;
    }
    const QString fichier = ctx_.Chemin(Temporaire_LoTW);
    const Resultat ecrit = ctx_.fichiers.Ecrit_Lignes(
        fichier,
        Decoupe_Lignes(ADIF_Des_Lignes(Indicatif_Lisible(ctx_.Indicatif_Station), a.lignes)));
    // Whatever was written of the file is removed before giving up.
    if (!ecrit) {
        ctx_.fichiers.Supprime(fichier);
        ctx_.messages.Affiche(ecrit.erreur + QString::fromUtf8("\r\nRien n'a été envoyé."));
        emit Termine();
        return;
    }
    Occupe(true, QString::fromUtf8("Envoi de %1 QSO à LoTW par TQSL…").arg(a.lignes.size()));
    // Closing the window does not cut an upload short.
    auto* p = new QProcess(ctx_.fenetre_principale ? static_cast<QObject*>(ctx_.fenetre_principale)
                                                   : static_cast<QObject*>(this));
    // What TQSL writes as errors is read together with its normal output, for the message at the
    // end.
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->setProgram(reg.chemin_tqsl);
    p->setArguments(Arguments_TQSL(reg.lieu_tqsl, fichier));
    // The day and the lines are fixed at the start, so that what is recorded is what was handed
    // over, even if the log changes or midnight passes meanwhile.
    const QDate jour = ctx_.horloge.Maintenant_UTC().date();
    const QList<QByteArray> lignes = a.lignes;
    // Even with the window gone, the file given to TQSL goes once TQSL is done.
    connect(p, &QProcess::finished, p, [p, &fichiers = ctx_.fichiers, fichier] {
        // Works through the reference to the file service and not through the window, so that
        // service must outlive the process.
        fichiers.Supprime(fichier);
        p->deleteLater();
    });
    connect(p, &QProcess::errorOccurred, this, [this, p, fichier, reg](QProcess::ProcessError e) {
        // A program that did not start gives no finished signal, so the task has to be closed
        // here. After a crash finished does come, and closing here too would end the task twice.
        if (e != QProcess::FailedToStart)
            return;
        p->deleteLater();
        ctx_.fichiers.Supprime(fichier);
        Fin(QString::fromUtf8("TQSL n'a pas été lancé."),
            QString::fromUtf8("Le programme TQSL « %1 » n'a pas pu être lancé : installez le "
                              "paquet trustedqsl ou indiquez son chemin dans les réglages.\r\nRien "
                              "n'a été envoyé.")
                .arg(reg.chemin_tqsl));
    });
    connect(p, &QProcess::finished, this,
            [this, p, fichier, jour, lignes](int code, QProcess::ExitStatus statut) {
                // The deletion is deferred until control is back in the event loop, so the output
                // can still be read below.
                p->deleteLater();
                const QString sortie = QString::fromLocal8Bit(p->readAll());
                ctx_.fichiers.Supprime(fichier);
                // After a crash the exit code means nothing and must not be looked at.
                if (statut != QProcess::NormalExit) {
                    Fin(QString::fromUtf8("TQSL s'est arrêté."),
                        QString::fromUtf8("TQSL s'est arrêté avant la fin.\r\nAucun QSO n'a été "
                                          "enregistré comme envoyé."));
                    return;
                }
                QString message = Message_TQSL(code, sortie);
                // With code 9 all the lines are recorded, including those TQSL left out, so they
                // are not offered again. If the record cannot be written, the contacts are sent
                // all the same and the message says both.
                if (TQSL_A_Envoye(code)) {
                    const Resultat r = Ajoute_Au_Fichier(
                        Nom_Fichier_Envois(ctx_.Indicatif_Station), Temporaire_Envois,
                        Lignes_Envoi(Source_Confirmation::LoTW, jour, lignes));
                    if (!r)
                        message += QString::fromUtf8("\r\n\r\nMais la liste des QSO envoyés n'a "
                                                     "pas pu être mise à jour :\r\n") +
                                   r.erreur;
                }
                Fin(TQSL_A_Envoye(code)
                        ? QString::fromUtf8("LoTW : %1 QSO envoyé(s).").arg(lignes.size())
                        : QString::fromUtf8("LoTW : échec de l'envoi."),
                    message);
            });
    // Started last, once the signals are connected, so that an immediate failure is not missed.
    p->start();
}

// The same course as for LoTW, but the ADIF text stays in memory and goes straight to the service,
// after the password has been obtained.
void Fenetre_Confirmations::Envoie_eQSL() {
    if (occupee_)
        return;
    Sauve_Reglages();
    const Reglages_Confirmations reg = Reglages_Lus();
    if (reg.compte_eqsl.isEmpty()) {
        ctx_.messages.Affiche(
            QString::fromUtf8("Indiquez votre identifiant eQSL dans les réglages."));
        emit Termine();
        return;
    }
    const A_Envoyer a = Contacts_Pour(ctx_, Source_Confirmation::eQSL);
    if (!a.erreur.isEmpty()) {
        ctx_.messages.Affiche(a.erreur);
        emit Termine();
        return;
    }
    Occupe(true, QString::fromUtf8("Envoi de %1 QSO à eQSL…").arg(a.lignes.size()));
    // Made from the same lines that are recorded later, before the password is asked for, so the
    // text sent and the record cannot differ.
    const QByteArray adif = ADIF_Des_Lignes(Indicatif_Lisible(ctx_.Indicatif_Station), a.lignes);
    const QDate jour = ctx_.horloge.Maintenant_UTC().date();
    const QList<QByteArray> lignes = a.lignes;
    const QString compte = reg.compte_eqsl;
    Demande_Secret(
        QStringLiteral("eQSL"), compte, [this, reg, adif, jour, lignes, compte](QString mdp) {
            QPointer<Fenetre_Confirmations> moi(this);
            services_->Envoie_eQSL(
                reg.adresse_eqsl_envoi, compte, mdp, adif,
                [moi, jour, lignes, compte](const Reponse_Envoi_eQSL& e) {
                    if (!moi)
                        return;
                    // Nothing is recorded after a refusal, so the same contacts are offered next
                    // time.
                    if (!e.etat.ok) {
                        if (e.etat.identifiants_refuses && moi->secrets_.oublie)
                            moi->secrets_.oublie(QStringLiteral("eQSL"), compte);
                        moi->Fin(QString::fromUtf8("eQSL : échec de l'envoi."), e.message);
                        return;
                    }
                    // eQSL ignores a contact it already holds: sent again is no harm, so
                    // they are recorded only when every one is there.
                    int doublons = 0;
                    // Duplicates are reported as warnings and are not among the contacts added, so
                    // they are counted apart.
                    for (const QString& w : e.avertissements)
                        if (w.contains(QStringLiteral("Duplicate"), Qt::CaseInsensitive))
                            ++doublons;
                    QString message = e.message;
                    // With 5 contacts sent, 3 added and 2 duplicates make 5 and all are recorded;
                    // with 1 duplicate the sum is 4 and none is. The second test refuses a total
                    // below the number of lines sent, where eQSL did not see every record.
                    if (e.ajoutes + doublons >= e.total && e.total >= lignes.size()) {
                        const Resultat r = moi->Ajoute_Au_Fichier(
                            Nom_Fichier_Envois(moi->ctx_.Indicatif_Station), Temporaire_Envois,
                            Lignes_Envoi(Source_Confirmation::eQSL, jour, lignes));
                        if (!r)
                            message +=
                                QString::fromUtf8("\r\n\r\nMais la liste des QSO envoyés n'a "
                                                  "pas pu être mise à jour :\r\n") +
                                r.erreur;
                    } else {
                        message +=
                            QString::fromUtf8("\r\neQSL n'a pas tout pris : aucun QSO n'a été "
                                              "enregistré comme envoyé, tous seront proposés "
                                              "au prochain envoi.");
                    }
                    moi->Fin(QString::fromUtf8("eQSL : %1 QSO ajouté(s).").arg(e.ajoutes), message);
                });
        });
}
