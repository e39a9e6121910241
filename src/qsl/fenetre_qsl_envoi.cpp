/*
 * Lists the contacts that await a card, then notes the ticked ones as sent or makes labels for
 * them. Actualise feeds the window: it reads the sent cards if the station's file has changed,
 * takes the log's lines, and loads the model with the rows that Rangs_A_Envoyer picks from the
 * two. Ticks are positions in that list; Cochees turns them into log rows, whose lines are then
 * taken from lignes_. Each refresh clears the ticks. Marking rewrites the sent-cards file, while
 * printing and preview only read the ticks.
 */
#include "fenetre_qsl_envoi.h"

#include "ui_fenetre_qsl_envoi.h"

#include "etiquettes.h"
#include "log/fiche_qso.h"
#include "log/journal.h"
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"
#include "platform/imprimante.h"
#include "platform/lignes_log.h"
#include "platform/liste_principale.h"
#include "platform/messages.h"
#include "platform/navigateur.h"
#include "platform/tables.h"
#include "platform/texte_1252.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QHeaderView>
#include <QPageLayout>
#include <QSet>
#include <QUrl>

namespace {
const QString Temporaire_Envois = QStringLiteral("Temporaire_QSL_Envoyees.txt");
const QString Temporaire_Etiquettes = QStringLiteral("Temporaire_Etiquettes.pdf");
} // namespace

// The rows to send, a box to tick before each.
class Modele_QSL_Envoi final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Lines and rows change together within the reset, because the rows are indexes into these
    // very lines. The ticks go too: after a reload the same position may be another contact.
    // Shared ownership keeps the lines alive for as long as the view asks for cells.
    void Charge(std::shared_ptr<const Lignes_Log> lignes, QList<int> rangs) {
        beginResetModel();
        lignes_ = std::move(lignes);
        rangs_ = std::move(rangs);
        cochees_.clear();
        endResetModel();
    }
    const QList<int>& Rangs() const { return rangs_; }
    bool Cochee(int ligne) const { return cochees_.contains(ligne); }
    void Coche_Tout(bool oui) {
        cochees_.clear();
        if (oui)
            for (int i = 0; i < rangs_.size(); ++i)
                cochees_.insert(i);
        // Only the boxes of the first column have changed. An empty list has no first or last cell
        // to announce.
        if (!rangs_.isEmpty())
            emit dataChanged(index(0, 0), index(int(rangs_.size()) - 1, 0), {Qt::CheckStateRole});
    }

    int rowCount(const QModelIndex& p = {}) const override {
        // A valid parent is a cell, and the cells of a table have no children.
        return p.isValid() ? 0 : int(rangs_.size());
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 9; }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        if (i.column() == 0)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || i.row() >= rangs_.size())
            return {};
        if (role == Qt::CheckStateRole && i.column() == 0)
            return Cochee(i.row()) ? Qt::Checked : Qt::Unchecked;
        if (role != Qt::DisplayRole)
            return {};
        // The text is cut from the log line when the view asks for a cell, so loading a long list
        // converts nothing.
        const QByteArrayView l = lignes_->Ligne(rangs_[i.row()]);
        const auto champ = [l](Col::Plage c) {
            return De_1252(Rogne_Espaces(Vue_Colonnes(l, c.debut, c.fin)).toByteArray());
        };
        switch (i.column()) {
        case 0:
            // Rows count from 0 in the log and from 1 on screen: row 41 shows as 42.
            return rangs_[i.row()] + 1;
        case 1:
            return champ(Col::Indicatif);
        case 2:
            return champ(Col::Date);
        case 3:
            return champ(Col::Heure);
        case 4:
            return champ(Col::Ref);
        case 5:
            return champ(Col::Nom_Mairie);
        case 6:
            return champ(Col::Bande);
        case 7:
            return champ(Col::Mode);
        default:
            return champ(Col::QSL) == QStringLiteral("*") ? QString::fromUtf8("reçue") : QString();
        }
    }
    // Only the boxes can be edited, and a tick changes nothing but the set held here.
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (role != Qt::CheckStateRole || i.column() != 0 || i.row() >= rangs_.size())
            return false;
        if (v.toInt() == Qt::Checked)
            cochees_.insert(i.row());
        else
            cochees_.remove(i.row());
        emit dataChanged(i, i, {Qt::CheckStateRole});
        return true;
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const t[] = {"N°",     "Indicatif", "Date", "Heure UTC", "Ref",
                                        "Mairie", "Bande",     "Mode", "QSL"};
        return s >= 0 && s < 9 ? QString::fromUtf8(t[s]) : QString();
    }

private:
    // A log without lines until the first Charge, so the pointer is not null before it.
    std::shared_ptr<const Lignes_Log> lignes_ = std::make_shared<const Lignes_Log>();
    // Indexes into lignes_, from 0.
    QList<int> rangs_;
    // Positions in rangs_, not log rows.
    QSet<int> cochees_;
};

Fenetre_QSL_Envoi::Fenetre_QSL_Envoi(Contexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ui_(std::make_unique<Ui::Fenetre_QSL_Envoi>()),
      modele_(new Modele_QSL_Envoi(this)) {
    ui_->setupUi(this);
    ui_->Label_Liste->setBuddy(ui_->QSL_A_Envoyer);
    ui_->Label_Date->setBuddy(ui_->Date_Envoi);
    ui_->Label_Voie->setBuddy(ui_->Voie);
    ui_->Voie->addItems(Voies_QSL);
    ui_->Date_Envoi->setDate(ctx_.horloge.Maintenant_Local().date());
    auto* v = ui_->QSL_A_Envoyer;
    v->setModel(modele_);
    Prepare_Table_Lignes(v);
    // Widths from the font and a sample of each column, not from the rows.
    const QStringList exemples{"[x] 99999", "IK0ABC/P", "00/00/00",
                               "00:00",     "0000",     "CASTIGLIONE A CASAURIA XX",
                               "144 Mhz",   "SSB",      "reçue"};
    // Each column takes the wider of its sample and its title, plus 16 pixels, so neither is cut.
    for (int i = 0; i < modele_->columnCount(); ++i)
        v->setColumnWidth(
            i, std::max(v->fontMetrics().horizontalAdvance(exemples.value(i)) + 16,
                        v->horizontalHeader()->fontMetrics().horizontalAdvance(
                            modele_->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString()) +
                            16));

    connect(ui_->Tout_Cocher, &QPushButton::clicked, this, [this] { Coche_Tout(true); });
    connect(ui_->Rien_Cocher, &QPushButton::clicked, this, [this] { Coche_Tout(false); });
    connect(ui_->Marquer_Envoyees, &QPushButton::clicked, this, [this] { Marque_Envoyees(); });
    connect(ui_->Imprimer_Etiquettes, &QPushButton::clicked, this,
            [this] { Imprime_Etiquettes(); });
    connect(ui_->Apercu_Etiquettes, &QPushButton::clicked, this, [this] { Apercu_Etiquettes(); });
    // A change of the log can move or add lines, which would leave the rows held here pointing at
    // other contacts. The connection ends with the window, since this is its context object.
    if (ctx_.journal)
        connect(ctx_.journal, &Journal::Modifie, this, [this] { Actualise(); });

    Prepare_Fenetre_Secondaire(this);
    Actualise();
    v->setFocus();
}

Fenetre_QSL_Envoi::~Fenetre_QSL_Envoi() = default;

// Prefers the lines the main list offers for this path, and reads the file only without them. A
// failed reading tells the user and gives a log without lines, not a null pointer, so Actualise
// can dereference the result.
std::shared_ptr<const Lignes_Log> Fenetre_QSL_Envoi::Lit_Log() {
    const QString chemin = ctx_.Chemin_Log();
    if (ctx_.liste)
        if (auto lignes = ctx_.liste->Lignes_Du_Fichier(chemin))
            return lignes;
    if (auto octets = ctx_.fichiers.Lit_Octets(chemin))
        return std::make_shared<const Lignes_Log>(std::move(*octets));
    ctx_.messages.Affiche(QStringLiteral("Impossible de lire le fichier log %1.\r\nAucun QSO "
                                         "n'est listé.")
                              .arg(QDir(chemin).dirName()));
    return std::make_shared<const Lignes_Log>();
}

void Fenetre_QSL_Envoi::Lit_Envois() {
    const QString chemin = ctx_.Chemin(Nom_Fichier_QSL_Envoyees(ctx_.Indicatif_Station));
    // Noted even if the reading fails below, so that Actualise does not repeat the message at each
    // change of the log. The old cards are dropped before anything can return early, as they may
    // be another station's.
    chemin_envois_ = chemin;
    envois_.clear();
    envois_lisibles_ = true;
    // No file yet is the normal start: no card sent, and marking stays allowed.
    if (!ctx_.fichiers.Existe(chemin))
        return;
    if (const auto lignes = ctx_.fichiers.Lit_Lignes(chemin)) {
        envois_ = Lit_QSL_Envoyees(*lignes);
        return;
    }
    // Never written over while it cannot be read: the cards it names would be lost.
    envois_lisibles_ = false;
    ctx_.messages.Affiche(QStringLiteral("Impossible de lire le fichier %1.\r\nLes QSL envoyées "
                                         "ne peuvent pas être notées.")
                              .arg(Nom_Fichier_QSL_Envoyees(ctx_.Indicatif_Station)));
}

void Fenetre_QSL_Envoi::Actualise() {
    // Another station chosen while the window is open: its own cards, never
    // the last one's written over its file.
    if (chemin_envois_ != ctx_.Chemin(Nom_Fichier_QSL_Envoyees(ctx_.Indicatif_Station)))
        Lit_Envois();
    // Kept here as well as in the model: Cochees gives rows of these lines, so both must hold the
    // same log.
    lignes_ = Lit_Log();
    modele_->Charge(lignes_, Rangs_A_Envoyer(*lignes_, envois_));
    const int n = modele_->rowCount();
    ui_->Nombre->setText(n == 1 ? QStringLiteral("1 QSL à envoyer")
                                : QString::fromUtf8("%1 QSL à envoyer").arg(n));
    // Labels need only the log, so they stay available when the sent-cards file cannot be read.
    ui_->Marquer_Envoyees->setEnabled(envois_lisibles_ && n > 0);
    ui_->Imprimer_Etiquettes->setEnabled(n > 0);
    ui_->Apercu_Etiquettes->setEnabled(n > 0);
    // The reset has cleared the current cell; without one the keyboard would have no row to start
    // from.
    if (n > 0)
        ui_->QSL_A_Envoyer->setCurrentIndex(modele_->index(0, 0));
}

// Goes through the list from top to bottom because the set of ticks has no order; labels and noted
// cards thus follow the screen. With rows 4, 9 and 12 listed and the first and last ticked, the
// result is 4 and 12.
QList<int> Fenetre_QSL_Envoi::Cochees() const {
    QList<int> r;
    for (int i = 0; i < modele_->rowCount(); ++i)
        if (modele_->Cochee(i))
            r.append(modele_->Rangs()[i]);
    return r;
}

void Fenetre_QSL_Envoi::Coche_Tout(bool oui) {
    modele_->Coche_Tout(oui);
}

void Fenetre_QSL_Envoi::Marque_Envoyees() {
    const QList<int> cochees = Cochees();
    if (cochees.isEmpty()) {
        ctx_.messages.Affiche(QString::fromUtf8("Cochez les QSL envoyées (Espace)."));
        return;
    }
    // The button is disabled in this case too, but this test holds for any other call: a rewrite
    // from an empty envois_ would lose the cards already in the file.
    if (!envois_lisibles_)
        return;
    const QByteArray date =
        ui_->Date_Envoi->date().toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
    const QByteArray voie = ui_->Voie->currentText().toLatin1();
    // Added to a copy, because the file is rewritten whole from the old cards and the new ones. If
    // that fails, envois_ and the ticks are as before and the user can try again.
    QList<QSL_Envoyee> nouveaux = envois_;
    for (const int rang : cochees)
        nouveaux.append(Envoi_De(lignes_->Ligne(rang), date, voie));
    const QString nom = Nom_Fichier_QSL_Envoyees(ctx_.Indicatif_Station);
    const Resultat r = ctx_.fichiers.Reecrit(ctx_.Chemin(nom), ctx_.Chemin(Temporaire_Envois),
                                             Lignes_QSL_Envoyees(nouveaux));
    if (!r) {
        ctx_.messages.Affiche(r.erreur + QString::fromUtf8("\r\nLes QSL n'ont pas été notées."));
        return;
    }
    envois_ = nouveaux;
    // One ending fills both places of %2: 1 card gives "notée envoyée", 3 cards give "notées
    // envoyées".
    ctx_.messages.Affiche(QString::fromUtf8("%1 QSL notée%2 envoyée%2 le %3 (%4).")
                              .arg(cochees.size())
                              .arg(cochees.size() > 1 ? QStringLiteral("s") : QString())
                              .arg(QString::fromLatin1(date), QString::fromLatin1(voie)));
    // Comes last because it clears the ticks. For the same station the path has not changed, so
    // the list is rebuilt from envois_ as just updated, without reading the file again.
    Actualise();
}

// An empty result means that nothing was ticked and that the user has been told, so the callers
// just stop.
QList<QStringList> Fenetre_QSL_Envoi::Etiquettes_Cochees() {
    const QList<int> cochees = Cochees();
    if (cochees.isEmpty()) {
        ctx_.messages.Affiche(
            QString::fromUtf8("Cochez les QSL dont il faut une étiquette (Espace)."));
        return {};
    }
    // The callsign shown by the main list goes on the label when there is one. The sheet's layout
    // and the PDF's name go by ctx_.Indicatif_Station in either case.
    const QString station = ctx_.liste && !ctx_.liste->Indicatif_Affiche().isEmpty()
                                ? ctx_.liste->Indicatif_Affiche()
                                : ctx_.Indicatif_Station;
    QList<QStringList> etiquettes;
    for (const int rang : cochees)
        etiquettes.append(Texte_Etiquette(lignes_->Ligne(rang), station, ui_->Voie->currentText()));
    return etiquettes;
}

void Fenetre_QSL_Envoi::Imprime_Etiquettes() {
    const QList<QStringList> etiquettes = Etiquettes_Cochees();
    // The ticks are checked first, so the printer dialogue does not open for nothing. Refusing the
    // dialogue ends here without a message.
    if (etiquettes.isEmpty() || !ctx_.imprimante.Dialogue(this))
        return;
    const Planche planche = Lit_Planche(ctx_.reglages, ctx_.Indicatif_Station);
    // The function borrows planche and etiquettes, so the painting has to take place before
    // Imprime_Pages returns.
    const Resultat r = ctx_.imprimante.Imprime_Pages(
        Page_Etiquettes(), [&](QPainter& p, QPagedPaintDevice& appareil) {
            Peint_Etiquettes(p, appareil, planche, etiquettes);
        });
    if (!r)
        ctx_.messages.Affiche(r.erreur);
}

// Writes the labels to a PDF file and opens it. Like printing, this notes no card as sent: that is
// left to Marque_Envoyees.
void Fenetre_QSL_Envoi::Apercu_Etiquettes() {
    const QList<QStringList> etiquettes = Etiquettes_Cochees();
    if (etiquettes.isEmpty())
        return;
    const QByteArray pdf =
        PDF_Etiquettes(Lit_Planche(ctx_.reglages, ctx_.Indicatif_Station), etiquettes);
    const QString nom = Nom_Fichier_Etiquettes(ctx_.Indicatif_Station);
    const QString chemin = ctx_.Chemin(nom);
    // An empty document means the painter could not start. It is turned into an error here, so
    // that it does not replace the PDF of an earlier preview.
    const Resultat r =
        pdf.isEmpty()
            ? Resultat::Echec(QStringLiteral("Le document PDF n'a pas pu être fait."))
            : ctx_.fichiers.Reecrit_Octets(chemin, ctx_.Chemin(Temporaire_Etiquettes), pdf);
    if (!r) {
        ctx_.messages.Affiche(r.erreur);
        return;
    }
    ctx_.messages.Affiche(
        QString::fromUtf8("Les étiquettes ont été enregistrées dans le fichier : ") +
        QDir::toNativeSeparators(chemin));
    // Reached only once the file is written, as the navigator opens it from its path.
    ctx_.navigateur.Ouvre(QUrl::fromLocalFile(chemin));
}

// The factory holds ctx by reference, so ctx must still exist whenever it is called. The window
// becomes a child of the main window, which deletes it at the latest with itself.
void Ouvre_QSL_Envoi(Contexte& ctx) {
    ctx.fenetres.Montre(QStringLiteral("QSL_Envoi"),
                        [&ctx] { return new Fenetre_QSL_Envoi(ctx, ctx.fenetre_principale); });
}
