/*
 * Lets the user preview an ADIF import, tick its rows, pick missing town halls and then write the
 * chosen contacts to the log. A worker thread builds a Plan_Import and hands it to the window by a
 * queued call; the window and the table model then share that one plan, and a source row number is
 * the index of its element. The view sees the model through a proxy that filters and sorts, so
 * view rows must be mapped back before the plan is read. Ticks and choices are written straight
 * into the plan, which is what Execute_Import receives. A running analysis must be stopped before
 * its results or the window go away.
 */
#include "fenetre_import.h"

#include "ui_fenetre_import.h"

#include "log/journal.h"
#include "platform/fenetres.h"
#include "platform/fichiers_texte.h"
#include "platform/liste_principale.h"
#include "platform/messages.h"
#include "platform/texte_1252.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QThread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// The values index the titles in headerData and the widths in the constructor, so a new column has
// to be inserted at the same place in both. Nb_Colonnes stays last because it serves as the count.
enum Colonne {
    C_Indicatif,
    C_Date,
    C_Bande,
    C_Mode,
    C_Reference,
    C_Mairie,
    C_Origine,
    C_Etat,
    C_Raison,
    Nb_Colonnes
};
// Role_Tri gives the proxy its sort key, which differs from the shown text in the date column
// alone. Role_Etat carries the state as an int for the filter, and Role_Candidats the list of town
// halls for the delegate.
constexpr int Role_Tri = Qt::UserRole;
constexpr int Role_Etat = Qt::UserRole + 1;
constexpr int Role_Candidats = Qt::UserRole + 2;

// The records of town halls straight from the plan: a file of many
// thousand records is shown without building one item per row.
class Modele_Ecarts final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    std::function<void()> change; // a tick or a choice changed the counts

    // The model keeps its own share of the plan. A null plan is allowed and gives an empty table;
    // the reset makes the proxy and the view forget the indexes they held on the former rows.
    void Montre(std::shared_ptr<Plan_Import> plan) {
        beginResetModel();
        plan_ = std::move(plan);
        endResetModel();
    }
    // Repaints the whole table, since one choice also alters the town hall, origin, state and
    // reason shown. With no rows the last index would be invalid, hence the test; the counts are
    // refreshed either way.
    void Rafraichit() {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, Nb_Colonnes - 1));
        if (change)
            change();
    }
    // A flat table: a valid parent has no children, otherwise the view would see the whole list
    // again under each row.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !plan_ ? 0 : int(plan_->elements.size());
    }
    int columnCount(const QModelIndex& = {}) const override { return Nb_Colonnes; }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(i);
        if (!plan_)
            return f;
        if (i.column() == C_Indicatif && plan_->Cochable(i.row()))
            f |= Qt::ItemIsUserCheckable;
        const Element_Import& e = plan_->elements.at(i.row());
        // The town hall can be chosen where candidates exist and the record is not in the
        // A_Corriger state. The detail may be absent, so it is tested before it is read.
        if (i.column() == C_Reference && e.detail && !e.detail->candidats.isEmpty() &&
            e.etat != Etat_Import::A_Corriger)
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!plan_)
            return {};
        const int n = i.row();
        const Element_Import& e = plan_->elements.at(n);
        // Answered before the column is looked at, so that the filter can ask any cell of the row
        // for it.
        if (role == Role_Etat)
            return int(e.etat);
        if (role == Qt::CheckStateRole)
            return i.column() == C_Indicatif && plan_->Cochable(n)
                       ? QVariant(e.coche ? Qt::Checked : Qt::Unchecked)
                       : QVariant();
        // One text per candidate, with the reference first and a space after it: setData cuts the
        // text at that first space to get the reference back. A reference that the list does not
        // know is given alone.
        if (role == Role_Candidats) {
            QStringList c;
            if (e.detail)
                for (const QByteArray& ref : e.detail->candidats) {
                    const auto m = plan_->mairies.Fiche(ref);
                    c.append(m ? QStringLiteral("%1 %2 (%3)")
                                     .arg(De_1252(ref), De_1252(m->nom), De_1252(m->province))
                               : De_1252(ref));
                }
            return c;
        }
        // The date is text with the day at 0, the month at 3 and a two-digit year at 6, which
        // would sort by day. The key puts the year first and the time last: 14/07/98 becomes
        // 19980714 and 14/07/24 becomes 20240714, each followed by the time. Years 50 to 99 fall
        // in the 1900s, 00 to 49 in the 2000s. A date that is not 8 characters long sorts as it
        // stands.
        if (role == Role_Tri && i.column() == C_Date) {
            const QByteArray d = e.Colonnes(Col::Date.debut, Col::Date.fin).toByteArray();
            const QByteArray h = e.Colonnes(Col::Heure.debut, Col::Heure.fin).toByteArray();
            if (d.size() != 8)
                return De_1252(d);
            const bool xxe = d.at(6) >= '5';
            return QString::fromLatin1((xxe ? "19" : "20") + d.right(2) + d.mid(3, 2) + d.left(2) +
                                       h);
        }
        if (role == Qt::ToolTipRole)
            return i.column() == C_Raison || i.column() == C_Etat ? plan_->Raison(n) : QVariant();
        if (role != Qt::DisplayRole && role != Qt::EditRole && role != Role_Tri)
            return {};
        const auto col = [&e](const Col::Plage& p) {
            return De_1252(e.Colonnes(p.debut, p.fin).toByteArray());
        };
        switch (i.column()) {
        case C_Indicatif:
            return col(Col::Indicatif);
        case C_Date:
            return col(Col::Date);
        case C_Bande:
            return col(Col::Bande);
        case C_Mode:
            return col(Col::Mode);
        case C_Reference:
            return plan_->Texte_Reference(n);
        case C_Mairie:
            return plan_->Nom_Mairie(n);
        case C_Origine:
            return Texte_Origine(e.origine, e.champ);
        case C_Etat:
            return Texte_Etat(e.etat);
        default:
            return plan_->Raison(n);
        }
    }
    // The way back from the view to the plan, for two edits: the tick in the first column and the
    // reference chosen in the delegate. Both end by calling change, directly or through
    // Rafraichit, so the counts follow the plan.
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        if (!plan_)
            return false;
        if (role == Qt::CheckStateRole && i.column() == C_Indicatif && plan_->Cochable(i.row())) {
            plan_->Coche(i.row(), v.toInt() == Qt::Checked);
            emit dataChanged(i, i);
            if (change)
                change();
            return true;
        }
        if (role == Qt::EditRole && i.column() == C_Reference) {
            // The editor hands over the full candidate text; "1234 Nom (XX)" gives "1234", the
            // reference the plan expects.
            plan_->Choisit(i.row(), v.toString().section(QLatin1Char(' '), 0, 0).toLatin1());
            Rafraichit();
            return true;
        }
        return false;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const titres[] = {
            "Indicatif", "Date",  "Bande", "Mode", "Référence", "Mairie", "Référence trouvée par",
            "État",      "Raison"};
        return QString::fromUtf8(titres[section]);
    }

private:
    std::shared_ptr<Plan_Import> plan_;
};

// The rows of one state, or all.
class Filtre_Ecarts final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Takes an Etat_Import as an int, or a negative number for every row. invalidateFilter makes
    // the proxy test the rows again; without it the list would keep the former selection.
    void Filtre(int etat) {
        etat_ = etat;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int ligne, const QModelIndex& parent) const override {
        return etat_ < 0 || sourceModel()->index(ligne, 0, parent).data(Role_Etat).toInt() == etat_;
    }

private:
    int etat_ = -1;
};

// The town halls a record may be, in a list to pick from.
class Choix_Mairie final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The combo is filled from the candidates of the cell's own row, read through the proxy. The
    // view owns the editor and destroys it when the edit ends.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& i) const override {
        auto* c = new QComboBox(parent);
        c->addItems(i.data(Role_Candidats).toStringList());
        c->setAccessibleName(QString::fromUtf8("Mairie à choisir"));
        return c;
    }
    // Nothing is copied from the cell, so the combo opens on its first candidate, and confirming
    // it without moving chooses that one.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget* editeur, QAbstractItemModel* modele,
                      const QModelIndex& i) const override {
        // The model received here is the proxy, which maps the index and passes the text on to
        // Modele_Ecarts::setData.
        modele->setData(i, static_cast<QComboBox*>(editeur)->currentText(), Qt::EditRole);
    }
};
} // namespace

// The file dialog as a replaceable function. Each window copies it into Demande_Fichier when it is
// built, so a later change affects new windows alone. It returns an empty path on cancel, which
// Choisit_Fichier relies on.
Fenetre_Import::Demande Fenetre_Import::Demande_Par_Defaut = [](QWidget* parent,
                                                                const QString& dossier) {
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("Choisir le fichier ADIF à importer"), dossier,
        QStringLiteral("Fichiers ADIF (*.adi *.adx *.ADI *.ADX);;Tous les fichiers (*)"));
};

// Builds the chain from model to proxy to view and connects the controls, without reading a file
// yet: Importer and Cocher_Proposes stay disabled until a plan is shown.
Fenetre_Import::Fenetre_Import(Contexte& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx), ui_(std::make_unique<Ui::Fenetre_Import>()) {
    ui_->setupUi(this);
    // close() also destroys the window, so nobody may keep a bare pointer to it after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // While the preview is up the log must not change under it.
    setWindowModality(Qt::ApplicationModal);
    ui_->Label_Fichier->setBuddy(ui_->Fichier_ADIF);
    ui_->Label_Lus->setBuddy(ui_->Nb_Lus);
    ui_->Label_A_Importer->setBuddy(ui_->Nb_A_Importer);
    ui_->Label_Proposes->setBuddy(ui_->Nb_Proposes);
    ui_->Label_Doublons->setBuddy(ui_->Nb_Doublons);
    ui_->Label_Refuses->setBuddy(ui_->Nb_Refuses);
    ui_->Label_Ecarts->setBuddy(ui_->Liste_Ecarts);
    ui_->Label_Filtre->setBuddy(ui_->Filtre_Etat);
    // The ampersand marks the shortcut letter in the label and would be part of the spoken name.
    ui_->Liste_Ecarts->setAccessibleName(ui_->Label_Ecarts->text().remove(QLatin1Char('&')));
    ui_->Fichier_ADIF->setAccessibleName(QStringLiteral("Fichier ADIF"));
    ui_->Progression->setAccessibleName(QStringLiteral("Avancement de la lecture"));
    ui_->Detail_Record->setAccessibleName(QString::fromUtf8("Détail du record"));
    ui_->Progression->hide();
    ui_->Importer->setEnabled(false);
    ui_->Cocher_Proposes->setEnabled(false);
    // Return imports, from the button or from the list.
    ui_->Importer->setDefault(true);
    // The window is not a QDialog, so the default button does not get Return by itself:
    // autoDefault covers the focused button, and keyPressEvent the rest of the window.
    ui_->Importer->setAutoDefault(true);

    // The item data goes unchanged to Filtre_Ecarts::Filtre, where -1 means every state.
    ui_->Filtre_Etat->addItem(QStringLiteral("Tous les records"), -1);
    for (const Etat_Import e :
         {Etat_Import::A_Importer, Etat_Import::Propose, Etat_Import::A_Choisir,
          Etat_Import::QSL_A_Reporter, Etat_Import::A_Remplacer, Etat_Import::Doublon,
          Etat_Import::A_Corriger})
        ui_->Filtre_Etat->addItem(Texte_Etat(e), int(e));

    auto* modele = new Modele_Ecarts(this);
    // Set before any plan is shown, so that each tick or choice recounts and updates the buttons.
    modele->change = [this] { Montre_Comptes(); };
    ecarts_ = modele;
    auto* filtre = new Filtre_Ecarts(this);
    filtre->setSourceModel(modele);
    filtre->setSortRole(Role_Tri);
    filtre_ = filtre;
    QTreeView* vue = ui_->Liste_Ecarts;
    // The file's order first, sorted when a column's title is clicked.
    vue->header()->setSortIndicator(-1, Qt::AscendingOrder);
    vue->header()->setSortIndicatorShown(true);
    // Must come before the connection to selectionModel() below: setModel creates a new selection
    // model, and a connection to an earlier one would go silent.
    vue->setModel(filtre);
    vue->setItemDelegateForColumn(C_Reference, new Choix_Mairie(vue));
    vue->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::SelectedClicked);
    // Eight widths for nine columns: the last one, the reason, keeps the width the view gives it.
    const int largeurs[] = {110, 75, 70, 45, 90, 170, 160, 115};
    for (int c = 0; c < int(std::size(largeurs)); ++c)
        vue->setColumnWidth(c, largeurs[c]);
    // F2 anywhere on a row opens the choice of its town hall.
    vue->installEventFilter(this);
    connect(vue->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { Montre_Detail(i); });
    connect(ui_->Filtre_Etat, &QComboBox::currentIndexChanged, this,
            [this, filtre] { filtre->Filtre(ui_->Filtre_Etat->currentData().toInt()); });
    connect(ui_->Cocher_Proposes, &QPushButton::clicked, this, [this, modele] {
        if (!plan_)
            return;
        // Walks the plan and not the view, so proposed rows hidden by the filter are ticked too.
        // The table is refreshed once at the end instead of once per row.
        for (int i = 0; i < plan_->elements.size(); ++i)
            if (plan_->elements.at(i).etat == Etat_Import::Propose)
                plan_->Coche(i, true);
        modele->Rafraichit();
    });

    Demande_Fichier = Demande_Par_Defaut;
    connect(ui_->Choisir, &QPushButton::clicked, this, [this] { Choisit_Fichier(); });
    connect(ui_->Importer, &QPushButton::clicked, this, [this] { Importe(); });
    connect(ui_->Annuler, &QPushButton::clicked, this, [this] { close(); });
    // The worker may not touch widgets. It stores its progress in an atomic, and this timer copies
    // it to the bar every 50 ms from the window's own thread.
    minuterie_.setInterval(50);
    connect(&minuterie_, &QTimer::timeout, this, [this] {
        if (avancement_)
            ui_->Progression->setValue(avancement_->load());
    });
    Prepare_Fenetre_Secondaire(this);
    // A table to review: the window takes the size the user gives it.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    setMinimumSize(720, 420);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // On the screen and in its middle, as the other secondary windows.
    Ajuste_A_L_Ecran(this);
    Centre_Sur_Ecran(this);
}

Fenetre_Import::~Fenetre_Import() {
    // First of all, because the worker uses this window and the context by reference.
    Arrete_Analyse();
    // The preview of a large file goes back to the system with the window:
    // the list's rows, the sorted order and the plan first, then the heap.
    delete ui_->Liste_Ecarts;
    // The view is gone before the proxy it reads, and the proxy before its source. The model holds
    // a share of the plan, so the reset below can free it only once the model is deleted.
    delete filtre_;
    delete ecarts_;
    plan_.reset();
#ifdef __GLIBC__
    // Freed blocks may stay in the process's heap; this glibc call asks for them to be returned to
    // the system.
    malloc_trim(0);
#endif
}

// Opens the dialog in the folder of the last file, or in the program's folder the first time. A
// cancel after a first file leaves the current preview as it is.
void Fenetre_Import::Choisit_Fichier() {
    const QString dossier =
        chemin_.isEmpty() ? ctx_.Dossier_Programme : QFileInfo(chemin_).absolutePath();
    const QString chemin = Demande_Fichier(this, dossier);
    if (chemin.isEmpty()) {
        // Cancelled before any file was chosen: the menu item did nothing.
        if (!deja_choisi_)
            close();
        return;
    }
    deja_choisi_ = true;
    Analyse(chemin);
}

// Brings the counts, the list and the buttons back to the state without a plan. Giving the model a
// null plan also drops its share of the old one. The status line and the progress bar are left to
// the caller.
void Fenetre_Import::Vide_Apercu() {
    for (QLabel* l :
         {ui_->Nb_Lus, ui_->Nb_A_Importer, ui_->Nb_Proposes, ui_->Nb_Doublons, ui_->Nb_Refuses})
        l->setText(QStringLiteral("0"));
    ui_->Sans_Mairie->clear();
    ui_->Detail_Record->clear();
    static_cast<Modele_Ecarts*>(ecarts_)->Montre(nullptr);
    ui_->Importer->setEnabled(false);
    ui_->Cocher_Proposes->setEnabled(false);
}

// Runs when a plan arrives and after each tick or choice. Nb_A_Importer shows the ticked rows, not
// those in the state A_Importer: a ticked proposal counts, an unticked record does not.
void Fenetre_Import::Montre_Comptes() {
    if (!plan_)
        return;
    const Plan_Import& p = *plan_;
    const int coches = p.Coches();
    ui_->Nb_A_Importer->setText(QString::number(coches));
    ui_->Nb_Proposes->setText(QString::number(p.Compte(Etat_Import::Propose)));
    ui_->Nb_Doublons->setText(QString::number(p.Doublons()));
    ui_->Nb_Refuses->setText(QString::number(p.Refuses()));
    ui_->Importer->setEnabled(coches > 0);
    ui_->Cocher_Proposes->setEnabled(p.Compte(Etat_Import::Propose) > 0);
    // The tick or choice may have changed the current row, so its detail is written again.
    Montre_Detail(ui_->Liste_Ecarts->currentIndex());
}

void Fenetre_Import::Montre_Detail(const QModelIndex& i) {
    if (!plan_ || !i.isValid()) {
        ui_->Detail_Record->clear();
        return;
    }
    // The index comes from the sorted and filtered view. If record 40 is sorted to the top its
    // view row is 0, and using that row directly would describe another record.
    const int n = static_cast<QSortFilterProxyModel*>(filtre_)->mapToSource(i).row();
    const Element_Import& e = plan_->elements.at(n);
    QString t =
        QStringLiteral("Record %1, %2 : %3")
            .arg(e.numero)
            .arg(De_1252(e.Colonnes(Col::Indicatif.debut, Col::Indicatif.fin).toByteArray()),
                 Texte_Etat(e.etat));
    if (const QString r = plan_->Raison(n); !r.isEmpty())
        t += QStringLiteral(", ") + r;
    if (e.etat == Etat_Import::A_Choisir || (e.detail && !e.detail->choix.isEmpty()))
        t += QString::fromUtf8(".\nMairies possibles (F2 pour choisir) : ") +
             ecarts_->index(n, C_Reference)
                 .data(Role_Candidats)
                 .toStringList()
                 .join(QStringLiteral(", "));
    ui_->Detail_Record->setText(t);
}

// Stops any earlier run, empties the preview and starts a worker on the new file. The old plan is
// dropped before the preview is cleared, so nothing can read it meanwhile.
void Fenetre_Import::Analyse(const QString& chemin) {
    Arrete_Analyse();
    chemin_ = chemin;
    plan_.reset();
    Vide_Apercu();
    ui_->Fichier_ADIF->setText(QDir::toNativeSeparators(chemin));
    ui_->Etat_Import->setText(QStringLiteral("Lecture de %1...").arg(QFileInfo(chemin).fileName()));
    ui_->Progression->setValue(0);
    ui_->Progression->show();

    // Fresh flags for each run. The worker keeps its own shares, so replacing the members later
    // cannot free what it is still reading.
    arret_ = std::make_shared<std::atomic<bool>>(false);
    avancement_ = std::make_shared<std::atomic<int>>(0);
    const auto arret = arret_;
    const auto avancement = avancement_;
    // The one local captured by reference below: it belongs to the context, which must outlive the
    // worker. The paths are copied, and the journal is read here, before the thread starts.
    const Fichiers_Texte& fichiers = ctx_.fichiers;
    const QString dossier = ctx_.Dossier_Programme;
    const QString log = ctx_.Chemin_Log();
    // The log as the journal holds it; read from the file only when the
    // journal cannot give it, so that the file's own fault is told.
    std::optional<QByteArray> octets_log;
    if (ctx_.journal && ctx_.journal->Chemin() == log)
        if (const auto lignes = ctx_.journal->A_Jour())
            octets_log = lignes->Octets();
    // Tells the runs apart. If run 1 has already queued its result when another file is chosen,
    // the number becomes 2, and the late call carrying 1 is ignored by Montre_Plan.
    const int generation = ++generation_;
    fil_ = QThread::create([=, this, &fichiers] {
        auto plan = std::make_shared<Plan_Import>(Prepare_Import(
            fichiers, dossier, log, chemin,
            [arret, avancement](qint64 fait, qint64) {
                avancement->store(int(fait));
                return !arret->load();
            },
            octets_log));
        if (!arret->load())
            QMetaObject::invokeMethod(
                this, [this, plan, generation] { Montre_Plan(plan, generation); },
                Qt::QueuedConnection);
    });
    fil_->start();
    minuterie_.start();
}

// Blocks until the worker has ended. The flag is raised before the wait, or the window would hang
// for the rest of the analysis, and the wait comes before the delete, because a running QThread
// must not be destroyed. Without a thread it does nothing, so it may be called again.
void Fenetre_Import::Arrete_Analyse() {
    if (!fil_)
        return;
    arret_->store(true);
    fil_->wait();
    delete fil_;
    fil_ = nullptr;
    minuterie_.stop();
}

void Fenetre_Import::Montre_Plan(std::shared_ptr<Plan_Import> plan, int generation) {
    // Tested before fil_ is touched, since by then fil_ may belong to a newer run.
    if (generation != generation_)
        return;
    if (fil_) {
        // The plan was queued from inside the worker, which may still be returning; the wait lets
        // it finish before it is deleted.
        fil_->wait();
        delete fil_;
        fil_ = nullptr;
    }
    minuterie_.stop();
    ui_->Progression->hide();
    plan_ = std::move(plan);
    const Plan_Import& p = *plan_;
    // On a fault the message is all that is shown: the counts, the list and the disabled buttons
    // stay as Vide_Apercu left them.
    if (!p.faute.isEmpty()) {
        ui_->Etat_Import->setText(p.faute);
        emit Apercu_Pret();
        return;
    }
    ui_->Nb_Lus->setText(QString::number(p.lus));
    static_cast<Modele_Ecarts*>(ecarts_)->Montre(plan_);
    ui_->Sans_Mairie->setText(
        (p.sans_mairie <= 1 ? QString::fromUtf8("sans Mairie : %1 contact ignoré.")
                            : QString::fromUtf8("sans Mairie : %1 contacts ignorés."))
            .arg(p.sans_mairie) +
        QString::fromUtf8(" Ce log ne garde que les contacts de mairies : les autres contacts "
                          "du fichier ne sont ni importés ni refusés."));
    Montre_Comptes();
    QString etat = p.elements.isEmpty()
                       ? QString::fromUtf8("Aucun contact de mairie dans ce fichier.")
                       : QString::fromUtf8("Cochez les records à importer. \"Importer\" ajoute "
                                           "les QSO cochés au log, chacun à sa date ; \"Annuler\" "
                                           "n'écrit rien.");
    if (!p.avertissement.isEmpty())
        etat = p.avertissement + QLatin1Char('\n') + etat;
    ui_->Etat_Import->setText(etat);
    // Selecting the first row fills the detail through currentChanged. The state filter is kept
    // from one file to the next, so it may hide every row, and then no row becomes current.
    if (!p.elements.isEmpty())
        ui_->Liste_Ecarts->setCurrentIndex(filtre_->index(0, 0));
    // With something ticked Return imports at once; otherwise the focus goes to the list, where
    // rows can be ticked.
    if (ui_->Importer->isEnabled())
        ui_->Importer->setFocus();
    else if (!p.elements.isEmpty())
        ui_->Liste_Ecarts->setFocus();
    emit Apercu_Pret();
}

void Fenetre_Import::Importe() {
    // Repeats the conditions of the button, and also refuses while an analysis is running.
    if (!plan_ || fil_ || plan_->Coches() == 0)
        return;
    const Bilan_Import b =
        Execute_Import(ctx_.fichiers, ctx_.Dossier_Programme, ctx_.Chemin_Log(),
                       ctx_.Indicatif_Station, QFileInfo(chemin_).fileName(), *plan_, ctx_.journal);
    // The same file is analysed again, so the ticks and choices made so far give way to those of
    // the new plan.
    if (b.log_change) {
        ctx_.messages.Affiche(b.message);
        Analyse(chemin_);
        return;
    }
    // The list shows the imported log behind the message that tells of it.
    if (b.ecrit && ctx_.liste) {
        ctx_.liste->Selectionne_Ligne(ctx_.liste->Nombre_Lignes() - 1);
    }
    ctx_.messages.Affiche(b.message);
    // When nothing was written the window stays open with its plan, so the ticks are not lost.
    if (b.ecrit)
        close();
}

void Fenetre_Import::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Acts only while Importer is enabled, and goes through click() so that it follows the same
    // path as the mouse.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ui_->Importer->isEnabled()) {
        ui_->Importer->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Works on the current row whatever its column, by taking the sibling cell that holds the
// reference or the tick. Returning true keeps the view from handling the key a second time; a row
// that cannot be edited or ticked leaves the key to the view.
bool Fenetre_Import::eventFilter(QObject* objet, QEvent* e) {
    // Space ticks a row and F2 opens the choice of its town hall, whatever
    // the column the cursor is in.
    if (objet == ui_->Liste_Ecarts && e->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(e)->key();
        const QModelIndex i = ui_->Liste_Ecarts->currentIndex();
        const QModelIndex ref = i.sibling(i.row(), C_Reference);
        const QModelIndex coche = i.sibling(i.row(), C_Indicatif);
        if (touche == Qt::Key_F2 && ref.isValid() && (ref.flags() & Qt::ItemIsEditable)) {
            // The cursor moves to the reference cell first, so that the editor opens on the
            // current cell.
            ui_->Liste_Ecarts->setCurrentIndex(ref);
            ui_->Liste_Ecarts->edit(ref);
            return true;
        }
        if (touche == Qt::Key_Space && coche.isValid() &&
            (coche.flags() & Qt::ItemIsUserCheckable)) {
            const bool oui = coche.data(Qt::CheckStateRole).toInt() != Qt::Checked;
            // Goes through the proxy to the model's setData, which updates the plan and the counts
            // together.
            filtre_->setData(coche, oui ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            return true;
        }
    }
    return QWidget::eventFilter(objet, e);
}

// Ends the worker before the window closes. The destructor asks again for a window destroyed
// without being closed; after a normal close that second call finds no thread.
void Fenetre_Import::closeEvent(QCloseEvent* e) {
    Arrete_Analyse();
    e->accept();
}
