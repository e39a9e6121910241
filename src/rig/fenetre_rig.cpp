/*
 * Lets the user choose, test and save the radio link's settings. The chosen model's number lives
 * in modele_, apart from the list's current row, so that filtering or refilling the list does not
 * lose it; filtrage_ marks row changes that are not the user's choice. The link object announces
 * by signals that its models are ready or a test has ended. Settings are stored only by Valide,
 * which then passes them to applique_ and closes the window; Annuler and Escape close it without
 * saving.
 */
#include "fenetre_rig.h"

#include "ui_fenetre_rig.h"

#include "liaison_rig.h"
#include "platform/messages.h"
#include "platform/reglages.h"

#include <QDir>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

// Item data role that carries the model's number, since the text shown is only its label.
constexpr int Role_Numero = Qt::UserRole + 1;
const int Vitesses[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Every word typed must appear in the model's name, in any order.
class Filtre_Mots final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void Mots(const QString& texte) {
        mots_ = texte.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Makes the proxy test its rows again with the new words; no words at all lets every row
        // through.
        invalidateFilter();
    }

protected:
    // Words match as parts of the name, whatever their case: "ab 12" accepts "X12 Abc".
    bool filterAcceptsRow(int ligne, const QModelIndex& parent) const override {
        const QString t = sourceModel()->index(ligne, 0, parent).data().toString();
        for (const QString& m : mots_)
            if (!t.contains(m, Qt::CaseInsensitive))
                return false;
        return true;
    }

private:
    QStringList mots_;
};

// Serial devices present now; the stable names first.
QStringList Ports_Serie() {
    QStringList l;
    const QDir par_id(QStringLiteral("/dev/serial/by-id"));
    // A missing directory simply gives no entries.
    for (const QString& n : par_id.entryList(QDir::System | QDir::Files))
        l.append(par_id.filePath(n));
    const QDir dev(QStringLiteral("/dev"));
    // On Unix, Qt counts device files as System entries, so without this flag they would not be
    // listed.
    for (const QString& n :
         dev.entryList({QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")}, QDir::System))
        l.append(dev.filePath(n));
    return l;
}
} // namespace

Fenetre_Rig::Fenetre_Rig(Contexte& ctx, Liaison_Rig& liaison,
                         std::function<void(const Config_Rig&)> applique, QWidget* parent)
    : QWidget(parent), ctx_(ctx), liaison_(liaison), applique_(std::move(applique)),
      ui_(std::make_unique<Ui::Fenetre_Rig>()) {
    ui_->setupUi(this);
    ui_->Label_Recherche->setBuddy(ui_->Recherche_Modele);
    ui_->Label_Modeles->setBuddy(ui_->Liste_Modeles);
    ui_->Label_Port->setBuddy(ui_->Port);
    ui_->Label_Vitesse->setBuddy(ui_->Vitesse);
    Montre_Resultat(QString());

    modeles_ = new QStandardItemModel(this);
    auto* filtre = new Filtre_Mots(this);
    filtre->setSourceModel(modeles_);
    filtre_ = filtre;
    ui_->Liste_Modeles->setModel(filtre_);
    connect(ui_->Recherche_Modele, &QLineEdit::textChanged, this, [this, filtre](const QString& t) {
        {
            // Rows hidden by the filter move the list's current row: that is no choice.
            const QScopedValueRollback garde(filtrage_, true);
            filtre->Mots(t);
        }
        // Typing only narrows the list: the choice is made in it.
        Choisit_Modele(modele_);
    });
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would be to the old one.
    connect(ui_->Liste_Modeles->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                if (filtrage_)
                    return;
                // Losing the current row leaves modele_ as it was.
                if (i.isValid())
                    modele_ = i.data(Role_Numero).toInt();
                Montre_Choix();
            });
    ui_->Recherche_Modele->installEventFilter(this);

    const Config_Rig c = Lit_Config_Rig(ctx_.reglages);
    ui_->Rig_Actif->setChecked(c.actif);
    ui_->Rig_Change_Mode->setChecked(c.change_mode);
    // Set before the list is filled, because Remplit_Modeles selects the row from this number.
    modele_ = c.modele;
    ui_->Port->addItem(Config_Rig{}.port);
    ui_->Port->addItems(Ports_Serie());
    // Set as text rather than picked from the items, so a stored port still shows when its device
    // is unplugged.
    ui_->Port->setEditText(c.port);
    for (const int v : Vitesses)
        ui_->Vitesse->addItem(QString::number(v), v);
    // A stored speed outside the table, such as 14400, gets its own item; otherwise findData would
    // give -1, nothing would be selected, and saving would read a speed of 0.
    if (ui_->Vitesse->findData(c.vitesse) < 0)
        ui_->Vitesse->addItem(QString::number(c.vitesse), c.vitesse);
    ui_->Vitesse->setCurrentIndex(ui_->Vitesse->findData(c.vitesse));

    // Connected before the models are requested below, so their arrival cannot be missed.
    connect(&liaison_, &Liaison_Rig::Modeles_Prets, this, [this] { Remplit_Modeles(); });
    connect(&liaison_, &Liaison_Rig::Test_Termine, this, &Fenetre_Rig::Fin_Test);
    connect(ui_->Tester, &QPushButton::clicked, this, [this] { Lance_Test(); });
    connect(ui_->Valider, &QPushButton::clicked, this, [this] { Valide(); });
    connect(ui_->Annuler, &QPushButton::clicked, this, [this] { close(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { close(); });
    if (liaison_.Modeles().isEmpty())
        liaison_.Demande_Modeles();
    else
        Remplit_Modeles();
    // Needed even while the list is empty: the label then shows the stored model's number.
    Montre_Choix();

    Prepare_Fenetre_Secondaire(this);
    ui_->Rig_Actif->setFocus();
}

// Defined here because unique_ptr needs the complete Ui::Fenetre_Rig to delete it, and this file
// includes its definition.
Fenetre_Rig::~Fenetre_Rig() = default;

void Fenetre_Rig::Remplit_Modeles() {
    // Emptying the model drops the current row, so the choice is selected again from modele_ once
    // the items are back.
    modeles_->clear();
    for (const Modele_Rig& m : liaison_.Modeles()) {
        auto* item = new QStandardItem(m.Libelle());
        item->setData(m.numero, Role_Numero);
        modeles_->appendRow(item);
    }
    Choisit_Modele(modele_);
    Montre_Choix();
}

void Fenetre_Rig::Choisit_Modele(int numero) {
    // Searches the filtered list, so a model hidden by the typed words is not found even though it
    // exists.
    const QModelIndexList trouves =
        filtre_->match(filtre_->index(0, 0), Role_Numero, numero, 1, Qt::MatchExactly);
    if (trouves.isEmpty()) {
        // A hidden choice stays the choice.
        const QScopedValueRollback garde(filtrage_, true);
        ui_->Liste_Modeles->selectionModel()->clear();
        return;
    }
    // Any currentChanged fired here writes the same number back to modele_, so no guard is needed.
    ui_->Liste_Modeles->setCurrentIndex(trouves.first());
    ui_->Liste_Modeles->scrollTo(trouves.first());
}

void Fenetre_Rig::Montre_Choix() {
    // The bare number remains when the link's models are not loaded or do not include this one.
    QString nom = QStringLiteral("n° %1").arg(modele_);
    for (const Modele_Rig& m : liaison_.Modeles())
        if (m.numero == modele_)
            nom = m.Libelle();
    ui_->Modele_Choisi->setText(QString::fromUtf8("Modèle choisi : ") + nom);
}

Config_Rig Fenetre_Rig::Config_Saisie() const {
    Config_Rig c;
    c.actif = ui_->Rig_Actif->isChecked();
    c.modele = modele_;
    c.port = ui_->Port->currentText().trimmed();
    // Read from the item's data, which holds the speed as a number.
    c.vitesse = ui_->Vitesse->currentData().toInt();
    c.change_mode = ui_->Rig_Change_Mode->isChecked();
    return c;
}

void Fenetre_Rig::Lance_Test() {
    if (test_en_cours_)
        return;
    const Config_Rig c = Config_Saisie();
    if (c.port.isEmpty()) {
        Montre_Resultat(QStringLiteral("Entrez le port du transceiver"));
        return;
    }
    // The button stays enabled, so that the focus stays on it for the keyboard.
    test_en_cours_ = true;
    Montre_Resultat(QString::fromUtf8("Test en cours…"));
    // Called after the flag is set, since Fin_Test drops any result that comes while it is false.
    liaison_.Teste(c);
}

void Fenetre_Rig::Fin_Test(const Resultat_Test& r) {
    // The signal comes from the link, not from this window, so a result it is not waiting for is
    // ignored.
    if (!test_en_cours_)
        return;
    test_en_cours_ = false;
    Montre_Resultat(r.message);
}

void Fenetre_Rig::Montre_Resultat(const QString& texte) {
    // A screen reader reads the result itself, not only the caption.
    ui_->Resultat_Test->setText(texte);
    ui_->Resultat_Test->setAccessibleName(texte.isEmpty() ? QStringLiteral("Resultat du test")
                                                          : texte);
    ui_->Resultat_Test->setAccessibleDescription(QStringLiteral("Resultat du test"));
}

void Fenetre_Rig::Valide() {
    Config_Rig c = Config_Saisie();
    const Config_Rig avant = Lit_Config_Rig(ctx_.reglages);
    // Checked even with the link off, because Lit_Config_Rig would replace a longer name with the
    // default port. 511 bytes pass, 512 do not. As with the refusals below, the window stays open
    // with its entries.
    if (c.port.toLocal8Bit().size() > Longueur_Port_Max) {
        ctx_.messages.Affiche(QStringLiteral("Le nom du port est trop long"));
        return;
    }
    // A model and a port are required only for an active link, so the user can always turn it off.
    if (c.actif) {
        if (c.modele <= 0) {
            ctx_.messages.Affiche(
                QString::fromUtf8("Choisissez le modèle du transceiver dans la liste"));
            return;
        }
        if (c.port.isEmpty()) {
            ctx_.messages.Affiche(QStringLiteral("Entrez le port du transceiver (ex : "
                                                 "/dev/ttyUSB0, ou localhost:4532 pour rigctld)"));
            return;
        }
    } else if (c.port.isEmpty()) {
        c.port = avant.port; // turning the link off keeps the port for next time
    }
    // Stored before the callback runs, so that code reading the settings from there finds the new
    // ones.
    Ecrit_Config_Rig(ctx_.reglages, c);
    // The callback may be empty, and calling an empty std::function throws.
    if (applique_)
        applique_(c);
    close();
}

bool Fenetre_Rig::eventFilter(QObject* objet, QEvent* e) {
    // From the search box, the arrows walk the list and Enter takes its
    // first match when nothing in it is chosen.
    if (objet == ui_->Recherche_Modele && e->type() == QEvent::KeyPress) {
        auto* t = static_cast<QKeyEvent*>(e);
        switch (t->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The list handles the key while the focus stays in the search box, so typing can go
            // on. Returning true keeps the box from handling it too.
            QCoreApplication::sendEvent(ui_->Liste_Modeles, e);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The row set here goes through currentChanged with filtrage_ false, so it becomes the
            // chosen model. If a row is already current, Enter only moves the focus to the list.
            if (!ui_->Liste_Modeles->currentIndex().isValid() && filtre_->rowCount() > 0)
                ui_->Liste_Modeles->setCurrentIndex(filtre_->index(0, 0));
            ui_->Liste_Modeles->setFocus();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objet, e);
}
