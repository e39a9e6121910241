/*
 * Lets the user find a town hall by name and sends its reference into Ref_A as if it had been
 * typed and entered. Each change of the search text makes the dialog ask its index for matching
 * rows, which a small table model displays. The button beside Ref_A and F2 open the picker, whose
 * result comes back through a callback once it has finished. A reference from the picker or from
 * another window then takes the same deferred path through the entry chain. The chain and the main
 * window's widgets are held by reference in the handlers, so they must outlive the connections
 * made here.
 */
#include "choix_mairie.h"

#include "ui_fenetre_choix_mairie.h"
#include "ui_fenetre_main.h"

#include "platform/messages.h"
#include "platform/tables.h"
#include "reference/provinces.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

// Holds only positions in the index, not copies of the entries, so a new search replaces a list of
// integers.
class Modele_Choix_Mairie final : public QAbstractTableModel {
public:
    Modele_Choix_Mairie(const Index_Mairies& index, QObject* parent)
        : QAbstractTableModel(parent), index_(index) {}

    void Montre(QList<int> lignes) {
        beginResetModel();
        lignes_ = std::move(lignes);
        endResetModel();
    }
    // `ligne` must be a row currently shown, from 0 to rowCount() - 1; it is not checked here.
    const Index_Mairies::Entree& Entree(int ligne) const {
        return index_.Entrees()[lignes_[ligne]];
    }

    int rowCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : int(lignes_.size());
    }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole || !i.isValid())
            return {};
        const Index_Mairies::Entree& e = Entree(i.row());
        switch (i.column()) {
        case 0:
            return e.reference;
        case 1:
            return e.nom;
        default: {
            // A province code with no known list name is shown alone.
            const Province* p = Cherche_Province(e.province.toLatin1());
            return p && p->nom_liste
                       ? e.province + QStringLiteral("  ") + QString::fromUtf8(p->nom_liste)
                       : e.province;
        }
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const QString titres[] = {QStringLiteral("Ref"), QStringLiteral("Nom de la Mairie"),
                                         QStringLiteral("Province")};
        return section >= 0 && section < 3 ? titres[section] : QString();
    }

private:
    // Refers to the dialog's own index, which must stay unchanged while rows point into it.
    const Index_Mairies& index_;
    QList<int> lignes_;
};

// The model is given the member `index_`, not the parameter, which has been moved from. The member
// is declared before `modele_`, so it is already built at that point.
Fenetre_Choix_Mairie::Fenetre_Choix_Mairie(Index_Mairies index, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Fenetre_Choix_Mairie>()), index_(std::move(index)),
      modele_(new Modele_Choix_Mairie(index_, this)) {
    ui_->setupUi(this);
    setFixedSize(size());
    auto* v = ui_->Mairies_Trouvees;
    v->setModel(modele_);
    // Columns of fixed widths too: a new search lays out nothing but the rows in view.
    Prepare_Table_Lignes(v, 6);
    v->horizontalHeader()->setStretchLastSection(false);
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The name takes whatever width the reference (56) and the province (170) leave.
    v->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->setColumnWidth(0, 56);
    v->setColumnWidth(2, 170);
    v->setAccessibleName(QStringLiteral("Mairies trouvées"));
    connect(v, &QAbstractItemView::doubleClicked, this, [this] { Choisit(); });

    // Enter while typing a name clicks this button; when nothing matches it is disabled and Enter
    // leaves the dialog open.
    ui_->Choisir->setDefault(true);
    connect(ui_->Choisir, &QPushButton::clicked, this, [this] { Choisit(); });
    connect(ui_->Annuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->Nom_Cherche, &QLineEdit::textChanged, this,
            [this](const QString& t) { Cherche(t); });
    ui_->Nom_Cherche->installEventFilter(this);
    // Connecting emits no textChanged, so the first list has to be filled by hand.
    Cherche(QString());
    ui_->Nom_Cherche->setFocus();
}

Fenetre_Choix_Mairie::~Fenetre_Choix_Mairie() = default;

int Fenetre_Choix_Mairie::Nombre_Trouvees() const {
    return modele_->rowCount();
}

const Index_Mairies::Entree& Fenetre_Choix_Mairie::Trouvee(int ligne) const {
    return modele_->Entree(ligne);
}

// The search runs through textChanged, so setting the text already there leaves the list and its
// current row as they are.
void Fenetre_Choix_Mairie::Propose(const QString& texte) {
    ui_->Nom_Cherche->setText(texte);
    ui_->Nom_Cherche->selectAll();
}

void Fenetre_Choix_Mairie::Cherche(const QString& texte) {
    modele_->Montre(index_.Cherche(texte));
    const int n = modele_->rowCount();
    ui_->Nombre_Trouvees->setText(n == 0   ? QStringLiteral("Aucune Mairie")
                                  : n == 1 ? QStringLiteral("1 Mairie")
                                           : QStringLiteral("%1 Mairies").arg(n));
    ui_->Choisir->setEnabled(n > 0);
    // Resetting the model loses the current row; taking the first match lets Enter choose it
    // without touching the list.
    if (n > 0)
        ui_->Mairies_Trouvees->setCurrentIndex(modele_->index(0, 0));
}

void Fenetre_Choix_Mairie::Choisit() {
    const QModelIndex i = ui_->Mairies_Trouvees->currentIndex();
    if (!i.isValid())
        return;
    // Stored before accept(), because accept() emits finished and the handler there reads it.
    choisie_ = modele_->Entree(i.row()).reference;
    accept();
}

bool Fenetre_Choix_Mairie::eventFilter(QObject* objet, QEvent* e) {
    // The arrows move through the list while the name is being typed.
    if (objet == ui_->Nom_Cherche && e->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The list moves its current row while the focus stays in the name box; returning true
            // keeps the key from the box.
            QCoreApplication::sendEvent(ui_->Mairies_Trouvees, e);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objet, e);
}

namespace {
// `reference` is copied because the call runs later, from the event loop. Enter is played only if
// the field took the text, and the call is dropped if Ref_A is destroyed first.
void Continue_Avec_Reference(Ui::Fenetre_Main& ui, Chaine_Saisie& saisie,
                             const QString& reference) {
    // Once the picker is gone, so that what Enter says belongs to the
    // main window.
    QTimer::singleShot(0, ui.Ref_A, [reference, &saisie] {
        if (saisie.Ecrit(Chaine_Saisie::Champ::Ref_A, reference))
            saisie.Entree(Chaine_Saisie::Champ::Ref_A);
    });
}
} // namespace

// True means the reference is on its way, not that it was accepted: the checks of Enter run later.
bool Reprend_Reference(Contexte& ctx, Ui::Fenetre_Main& ui, Chaine_Saisie& saisie,
                       const QString& reference) {
    if (!ui.Ref_A->isEnabled() || !saisie.Nouveau_QSO()) {
        ctx.messages.Affiche(QString::fromUtf8(
            "La Mairie ne peut être reprise que pendant la saisie d'un QSO, une fois "
            "l'indicatif entré."));
        return false;
    }
    QWidget* principale = ui.Ref_A->window();
    principale->raise();
    principale->activateWindow();
    ui.Ref_A->setFocus();
    Continue_Avec_Reference(ui, saisie, reference);
    return true;
}

// `choisie` is not called when the index can't be read; the user gets a message instead. The index
// is read anew at each call.
void Cherche_Mairie_Par_Nom(Contexte& ctx, QWidget& fenetre, const QString& texte,
                            std::function<void(const QString&)> choisie) {
    Lecture_Index lu = Lit_Index_Mairies(ctx.fichiers, ctx.Dossier_Programme);
    if (!lu.lisible) {
        ctx.messages.Affiche(QStringLiteral(
            "Le fichier Liste_Mairie.txt est absent ou illisible : la recherche par le nom est "
            "impossible.\r\nIl se trouve dans le dossier des fichiers (menu Fichier, Ouvrir le "
            "dossier des fichiers)."));
        return;
    }
    QWidget* w = fenetre.window();
    auto* f = new Fenetre_Choix_Mairie(std::move(lu.index), w);
    f->setAttribute(Qt::WA_DeleteOnClose);
    if (!texte.isEmpty())
        f->Propose(texte);
    // With `fenetre` as context, the callback is dropped if that widget dies first. Deletion on
    // close is deferred, so `f` can still be read here.
    QObject::connect(f, &QDialog::finished, &fenetre, [f, w, choisie = std::move(choisie)](int r) {
        const QString reference = r == QDialog::Accepted ? f->Reference_Choisie() : QString();
        // Activated before the callback, so that a focus it sets lands in the active window.
        w->activateWindow();
        choisie(reference);
    });
    ctx.fenetres.Montre(QStringLiteral("Choix_Mairie"), [f] {
        // open() returns at once, so the result can only come through finished, connected above.
        f->open();
        return f;
    });
}

void Ouvre_Choix_Mairie(Contexte& ctx, Ui::Fenetre_Main& ui, Chaine_Saisie& saisie) {
    if (!ui.Ref_A->isEnabled())
        return;
    Cherche_Mairie_Par_Nom(ctx, *ui.Ref_A, {}, [&ui, &saisie](const QString& reference) {
        // The focus returns to the box even when nothing was chosen.
        ui.Ref_A->setFocus();
        if (!reference.isEmpty())
            Continue_Avec_Reference(ui, saisie, reference);
    });
}

void Branche_Choix_Mairie(Contexte& ctx, Ui::Fenetre_Main& ui, Chaine_Saisie& saisie) {
    // Room for the button taken from the reference box, which holds four
    // characters: the window keeps its fixed layout.
    QLineEdit* ref = ui.Ref_A;
    const QRect r = ref->geometry();
    constexpr int Largeur_Bouton = 24;
    ref->setGeometry(r.x(), r.y(), r.width() - Largeur_Bouton - 2, r.height());
    auto* bouton = new QToolButton(ref->parentWidget());
    bouton->setObjectName(QStringLiteral("Choix_Ref"));
    bouton->setText(QString::fromUtf8("…"));
    bouton->setToolTip(QStringLiteral("Chercher la Mairie par son nom (F2)"));
    bouton->setAccessibleName(QStringLiteral("Chercher la Mairie par son nom"));
    // QRect::right() is x + width - 1, hence the + 1. For a box at x 100, 80 wide, the box shrinks
    // to 54 (100 to 153) and the button covers 156 to 179, two pixels apart.
    bouton->setGeometry(r.right() - Largeur_Bouton + 1, r.y(), Largeur_Bouton, r.height());
    // A click on the button doesn't take the focus from the field being typed in.
    bouton->setFocusPolicy(Qt::TabFocus);
    bouton->setEnabled(ref->isEnabled());
    bouton->show();
    QObject::connect(bouton, &QToolButton::clicked, ref,
                     [&ctx, &ui, &saisie] { Ouvre_Choix_Mairie(ctx, ui, saisie); });

    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), ref);
    // F2 works only while Ref_A itself has the focus.
    f2->setContext(Qt::WidgetShortcut);
    QObject::connect(f2, &QShortcut::activated, ref,
                     [&ctx, &ui, &saisie] { Ouvre_Choix_Mairie(ctx, ui, saisie); });

    // The button can be used exactly when the box can.
    class Suit_Etat final : public QObject {
    public:
        Suit_Etat(QWidget* champ, QWidget* bouton) : QObject(champ), bouton_(bouton) {
            champ->installEventFilter(this);
        }
        // Qt sends EnabledChange after the state has changed, so isEnabled() gives the new one.
        // Returning false lets the box handle its own events.
        bool eventFilter(QObject* objet, QEvent* e) override {
            if (e->type() == QEvent::EnabledChange && bouton_)
                bouton_->setEnabled(static_cast<QWidget*>(objet)->isEnabled());
            return false;
        }

    private:
        // The button is a sibling of the box and may be destroyed first; the pointer then becomes
        // null.
        QPointer<QWidget> bouton_;
    };
    // Owned by the box, and deleted with it.
    new Suit_Etat(ref, bouton);
}
