#include "fenetre_import.h"

#include "ui_fenetre_import.h"

#include "log/journal.h"
#include "platform/fichiers_texte.h"
#include "platform/liste_principale.h"
#include "platform/messages.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QThread>

namespace {
// The duplicates and refusals straight from the plan: a file of many
// thousand refusals is shown without building one item per row.
class Modele_Ecarts final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void Montre(std::shared_ptr<const Plan_Import> plan) {
        beginResetModel();
        plan_ = std::move(plan);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !plan_ ? 0 : int(plan_->ecarts.size());
    }
    int columnCount(const QModelIndex& = {}) const override { return 4; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole || !plan_)
            return {};
        const Ecart_Import& e = plan_->ecarts.at(i.row());
        switch (i.column()) {
        case 0:
            return e.numero;
        case 1:
            return e.indicatif;
        case 2:
            return e.doublon ? QStringLiteral("Doublon") : QString::fromUtf8("Refusé");
        default:
            return e.raison;
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const titres[] = {"Record", "Indicatif", "État", "Raison"};
        return QString::fromUtf8(titres[section]);
    }

private:
    std::shared_ptr<const Plan_Import> plan_;
};
} // namespace

Fenetre_Import::Demande Fenetre_Import::Demande_Par_Defaut = [](QWidget* parent,
                                                                const QString& dossier) {
    return QFileDialog::getOpenFileName(
        parent, QStringLiteral("Choisir le fichier ADIF à importer"), dossier,
        QStringLiteral("Fichiers ADIF (*.adi *.adx *.ADI *.ADX);;Tous les fichiers (*)"));
};

Fenetre_Import::Fenetre_Import(Contexte& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx), ui_(std::make_unique<Ui::Fenetre_Import>()) {
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // While the preview is up the log must not change under it.
    setWindowModality(Qt::ApplicationModal);
    ui_->Label_Fichier->setBuddy(ui_->Fichier_ADIF);
    ui_->Label_Lus->setBuddy(ui_->Nb_Lus);
    ui_->Label_A_Importer->setBuddy(ui_->Nb_A_Importer);
    ui_->Label_Doublons->setBuddy(ui_->Nb_Doublons);
    ui_->Label_Refuses->setBuddy(ui_->Nb_Refuses);
    ui_->Label_Ecarts->setBuddy(ui_->Liste_Ecarts);
    ui_->Liste_Ecarts->setAccessibleName(ui_->Label_Ecarts->text().remove(QLatin1Char('&')));
    ui_->Fichier_ADIF->setAccessibleName(QStringLiteral("Fichier ADIF"));
    ui_->Progression->setAccessibleName(QStringLiteral("Avancement de la lecture"));
    ui_->Progression->hide();
    ui_->Importer->setEnabled(false);
    ecarts_ = new Modele_Ecarts(this);
    ui_->Liste_Ecarts->setModel(ecarts_);
    ui_->Liste_Ecarts->setColumnWidth(0, 60);
    ui_->Liste_Ecarts->setColumnWidth(1, 110);
    ui_->Liste_Ecarts->setColumnWidth(2, 70);

    Demande_Fichier = Demande_Par_Defaut;
    connect(ui_->Choisir, &QPushButton::clicked, this, [this] { Choisit_Fichier(); });
    connect(ui_->Importer, &QPushButton::clicked, this, [this] { Importe(); });
    connect(ui_->Annuler, &QPushButton::clicked, this, [this] { close(); });
    minuterie_.setInterval(50);
    connect(&minuterie_, &QTimer::timeout, this, [this] {
        if (avancement_)
            ui_->Progression->setValue(avancement_->load());
    });
    Prepare_Fenetre_Secondaire(this);
}

Fenetre_Import::~Fenetre_Import() {
    Arrete_Analyse();
}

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

void Fenetre_Import::Vide_Apercu() {
    for (QLabel* l : {ui_->Nb_Lus, ui_->Nb_A_Importer, ui_->Nb_Doublons, ui_->Nb_Refuses})
        l->setText(QStringLiteral("0"));
    static_cast<Modele_Ecarts*>(ecarts_)->Montre(nullptr);
    ui_->Importer->setEnabled(false);
}

void Fenetre_Import::Analyse(const QString& chemin) {
    Arrete_Analyse();
    chemin_ = chemin;
    plan_.reset();
    Vide_Apercu();
    ui_->Fichier_ADIF->setText(QDir::toNativeSeparators(chemin));
    ui_->Etat_Import->setText(QStringLiteral("Lecture de %1...").arg(QFileInfo(chemin).fileName()));
    ui_->Progression->setValue(0);
    ui_->Progression->show();

    arret_ = std::make_shared<std::atomic<bool>>(false);
    avancement_ = std::make_shared<std::atomic<int>>(0);
    const auto arret = arret_;
    const auto avancement = avancement_;
    const Fichiers_Texte& fichiers = ctx_.fichiers;
    const QString dossier = ctx_.Dossier_Programme;
    const QString log = ctx_.Chemin_Log();
    const int generation = ++generation_;
    fil_ = QThread::create([=, this, &fichiers] {
        auto plan = std::make_shared<Plan_Import>(Prepare_Import(
            fichiers, dossier, log, chemin, [arret, avancement](qint64 fait, qint64) {
                avancement->store(int(fait));
                return !arret->load();
            }));
        if (!arret->load())
            QMetaObject::invokeMethod(
                this, [this, plan, generation] { Montre_Plan(plan, generation); },
                Qt::QueuedConnection);
    });
    fil_->start();
    minuterie_.start();
}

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
    if (generation != generation_)
        return;
    if (fil_) {
        fil_->wait();
        delete fil_;
        fil_ = nullptr;
    }
    minuterie_.stop();
    ui_->Progression->hide();
    plan_ = std::move(plan);
    const Plan_Import& p = *plan_;
    if (!p.faute.isEmpty()) {
        ui_->Etat_Import->setText(p.faute);
        emit Apercu_Pret();
        return;
    }
    ui_->Nb_Lus->setText(QString::number(p.lus));
    ui_->Nb_A_Importer->setText(QString::number(p.lignes.size()));
    ui_->Nb_Doublons->setText(QString::number(p.Doublons()));
    ui_->Nb_Refuses->setText(QString::number(p.Refuses()));
    static_cast<Modele_Ecarts*>(ecarts_)->Montre(plan_);
    QString etat = p.lignes.isEmpty()
                       ? QStringLiteral("Aucun QSO à importer de ce fichier.")
                       : QStringLiteral("\"Importer\" ajoute les QSO au log, chacun à sa date ; "
                                        "\"Annuler\" n'écrit rien.");
    if (!p.avertissement.isEmpty())
        etat = p.avertissement + QLatin1Char('\n') + etat;
    ui_->Etat_Import->setText(etat);
    // Refusals alone are still worth a file to mend.
    ui_->Importer->setEnabled(!p.lignes.isEmpty() || p.Refuses() > 0);
    if (ui_->Importer->isEnabled())
        ui_->Importer->setFocus();
    emit Apercu_Pret();
}

void Fenetre_Import::Importe() {
    if (!plan_ || fil_)
        return;
    const Bilan_Import b =
        Execute_Import(ctx_.fichiers, ctx_.Dossier_Programme, ctx_.Chemin_Log(),
                       ctx_.Indicatif_Station, QFileInfo(chemin_).fileName(), *plan_);
    if (b.log_change) {
        ctx_.messages.Affiche(b.message);
        Analyse(chemin_);
        return;
    }
    // The list shows the imported log behind the message that tells of it.
    if (b.ecrit && ctx_.journal)
        ctx_.journal->A_Jour();
    if (b.ecrit && ctx_.liste) {
        ctx_.liste->Selectionne_Ligne(ctx_.liste->Nombre_Lignes() - 1);
    }
    ctx_.messages.Affiche(b.message);
    if (b.ecrit || plan_->lignes.isEmpty())
        close();
}

void Fenetre_Import::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Fenetre_Import::closeEvent(QCloseEvent* e) {
    Arrete_Analyse();
    e->accept();
}
