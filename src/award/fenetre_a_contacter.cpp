/*
 * Shows the town halls still to contact and, on a second tab, the contacts whose QSL is awaited.
 * Actualise reads the log and works out bilan_ from it and the index loaded at construction;
 * Filtre_Liste then narrows bilan_ to montrees_ and fills the table, so a filter change needs no
 * new reading of the log. The table goes through a sorting proxy, and a row on screen must be
 * mapped back to its source row before it can index montrees_, which in turn indexes
 * bilan_.mairies. The QSL tab is filled when it is in front, with qsl_a_jour_ telling whether its
 * rows still match the log.
 */
#include "fenetre_a_contacter.h"

#include "ui_fenetre_a_contacter.h"

#include "log/fiche_qso.h"
#include "log/journal.h"
#include "log/parametres.h"
#include "modele_tableau.h"
#include "platform/fichiers_texte.h"
#include "platform/lignes_log.h"
#include "platform/messages.h"
#include "platform/tables.h"
#include "platform/texte_1252.h"
#include "qsl/qsl_envoyees.h"
#include "reference/provinces.h"
#include "reports/sorties.h"
#include "sortie_diplome.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSortFilterProxyModel>

namespace {
// Falls back to the bare code when the province is unknown or has no list name, so a cell or a
// choice keeps some text.
QString Libelle_Province(const QString& code) {
    const Province* p = Cherche_Province(code.toLatin1());
    return p && p->nom_liste
               ? code + QStringLiteral("  ") + QString::fromUtf8(p->nom_liste).trimmed()
               : code;
}

void Prepare_Vue(QTableView* v) {
    Prepare_Table_Lignes(v);
}
} // namespace

Fenetre_A_Contacter::Fenetre_A_Contacter(Contexte& ctx, Reprise reprend, QWidget* parent)
    : QWidget(parent), ctx_(ctx), reprend_(std::move(reprend)),
      ui_(std::make_unique<Ui::Fenetre_A_Contacter>()), modele_(new Modele_Tableau(this)),
      tri_(new QSortFilterProxyModel(this)), modele_qsl_(new Modele_Tableau(this)) {
    ui_->setupUi(this);
    ui_->Label_Region->setBuddy(ui_->Region);
    ui_->Label_Province->setBuddy(ui_->Province);
    ui_->Label_Nom->setBuddy(ui_->Nom_Cherche);
    ui_->Label_Mairies->setBuddy(ui_->Mairies);
    ui_->Label_QSL->setBuddy(ui_->QSL_Manquantes);

    // The item data, not the text, carries the filter: 0 stands for no region, which
    // Remplit_Provinces tests with !region.
    ui_->Region->addItem(QStringLiteral("Toutes"), 0);
    for (const Region& r : Table_Regions)
        ui_->Region->addItem(QString::fromUtf8(r.nom_score), r.numero);
    Remplit_Provinces();

    // The proxy reorders rows for display and leaves modele_ untouched, so the rows of modele_
    // stay in step with montrees_ whatever column is sorted.
    tri_->setSourceModel(modele_);
    tri_->setSortLocaleAware(true);
    ui_->Mairies->setModel(tri_);
    Prepare_Vue(ui_->Mairies);
    ui_->Mairies->setSortingEnabled(true);
    // Column -1 means no sorting: the rows keep the order of montrees_ until the user clicks a
    // header.
    ui_->Mairies->sortByColumn(-1, Qt::AscendingOrder);
    ui_->Mairies->horizontalHeader()->setSortIndicatorShown(true);
    ui_->QSL_Manquantes->setModel(modele_qsl_);
    Prepare_Vue(ui_->QSL_Manquantes);

    // The provinces are refilled before filtering, because the filter reads the province left
    // selected. The activated signal answers the user's choices and not changes made by code, so
    // the refill does not start a second filtering.
    connect(ui_->Region, &QComboBox::activated, this, [this] {
        Remplit_Provinces();
        Filtre_Liste();
    });
    connect(ui_->Province, &QComboBox::activated, this, [this] { Filtre_Liste(); });
    connect(ui_->Nom_Cherche, &QLineEdit::textChanged, this, [this] { Filtre_Liste(); });
    connect(ui_->Mairies, &QAbstractItemView::doubleClicked, this, [this] { Reprend_Courante(); });
    connect(ui_->Enregistrer, &QPushButton::clicked, this, [this] { Enregistre(); });
    connect(ui_->Imprimer, &QPushButton::clicked, this, [this] { Imprime(); });
    ui_->Mairies->installEventFilter(this);
    ui_->Nom_Cherche->installEventFilter(this);

    Prepare_Fenetre_Secondaire(this);
    Lecture_Index lu = Lit_Index_Mairies(ctx_.fichiers, ctx_.Dossier_Programme);
    if (!lu.lisible)
        ctx_.messages.Affiche(QString::fromUtf8(
            "Le fichier Liste_Mairie.txt est absent ou illisible : la liste des Mairies à "
            "contacter est vide.\r\nIl se trouve dans le dossier des fichiers (menu Fichier, "
            "Ouvrir le dossier des fichiers)."));
    // Must be in place before the Actualise below, which counts the town halls from it. The index
    // is read once here and kept for the life of the window.
    index_ = std::move(lu.index);
    // A contact logged, changed or imported moves its town hall.
    if (ctx_.journal)
        connect(ctx_.journal, &Journal::Modifie, this, [this] { Actualise(); });
    // Builds the QSL rows on the first visit to the tab after a change; later visits find
    // qsl_a_jour_ set and read nothing.
    connect(ui_->Onglets, &QTabWidget::currentChanged, this, [this] {
        if (!qsl_a_jour_ && ui_->Onglets->currentWidget() == ui_->Onglet_QSL)
            Actualise_QSL(Lignes_Log(Lit_Log().value_or(QByteArray())));
    });
    Actualise();
    ui_->Mairies->setColumnWidth(0, 60);
    ui_->Mairies->setColumnWidth(1, 330);
    ui_->Mairies->setColumnWidth(2, 170);
    // Widths from the font, not from the rows.
    const int chasse = ui_->QSL_Manquantes->fontMetrics().averageCharWidth();
    // One entry per QSL column, in characters. With an average character of 7 pixels, the name
    // column gets 30 * 7 + 12 = 222 pixels.
    constexpr int Caracteres[] = {6, 30, 9, 12, 9, 7, 8, 6, 20};
    for (int i = 0; i < int(std::size(Caracteres)); ++i)
        ui_->QSL_Manquantes->setColumnWidth(i, Caracteres[i] * chasse + 12);
    ui_->Nom_Cherche->setFocus();
}

Fenetre_A_Contacter::~Fenetre_A_Contacter() = default;

// Callers turn a missing value into an empty log, which leaves the whole index to contact, as the
// sentence passed here announces.
std::optional<QByteArray> Fenetre_A_Contacter::Lit_Log() {
    return Lit_Octets_Log_Rapport(ctx_, QString::fromUtf8("Toutes les Mairies sont comptées "
                                                          "comme à contacter."));
}

// Rebuilds the choices for the selected region and keeps the province chosen before if it is still
// among them. Otherwise findData gives -1 and max brings it to 0, "Toutes": a province of region 5
// is dropped when region 3 is chosen.
void Fenetre_A_Contacter::Remplit_Provinces() {
    const int region = ui_->Region->currentData().toInt();
    const QString avant = ui_->Province->currentData().toString();
    ui_->Province->clear();
    ui_->Province->addItem(QStringLiteral("Toutes"), QString());
    for (const Province& p : Table_Provinces)
        if (!region || p.region == region)
            ui_->Province->addItem(Libelle_Province(QString::fromLatin1(p.code)),
                                   QString::fromLatin1(p.code));
    ui_->Province->setCurrentIndex(std::max(0, ui_->Province->findData(avant)));
}

Filtre_Mairies Fenetre_A_Contacter::Filtre() const {
    return {ui_->Region->currentData().toInt(), ui_->Province->currentData().toString(),
            ui_->Nom_Cherche->text()};
}

// Reads the log once and uses it for both tabs. The flag is cleared even when the QSL tab is
// hidden, so that its next showing rebuilds the rows.
void Fenetre_A_Contacter::Actualise() {
    const Lignes_Log log(Lit_Log().value_or(QByteArray()));
    bilan_ = Calcule_Mairies(index_, log);
    Filtre_Liste();
    qsl_a_jour_ = false;
    if (ui_->Onglets->currentWidget() == ui_->Onglet_QSL)
        Actualise_QSL(log);
}

void Fenetre_A_Contacter::Actualise_QSL(const Lignes_Log& log) {
    qsl_a_jour_ = true;
    // The cards sent, when that file can be read: the column stays empty otherwise.
    const Envois_Par_Contact envois(Lit_QSL_Envoyees(
        ctx_.fichiers.Lit_Lignes(ctx_.Chemin(Nom_Fichier_QSL_Envoyees(ctx_.Indicatif_Station)))
            .value_or(QList<QByteArray>())));
    QList<QStringList> qsl;
    const QList<QByteArray> a_recevoir = QSL_A_Recevoir(log);
    qsl.reserve(a_recevoir.size());
    for (const QByteArray& l : a_recevoir) {
        // Null when no sending is known for this contact; the ninth cell is then empty.
        const QSL_Envoyee* envoi = envois.Du_Contact(l);
        // Seen in place: a row per contact, nine cells each.
        const auto champ = [&l](Col::Plage c) {
            // fromRawData copies nothing: the bytes belong to l, held by a_recevoir, and are
            // decoded to a QString before the loop moves on.
            const QByteArrayView v = Rogne_Espaces(Vue_Colonnes(l, c.debut, c.fin));
            return De_1252(QByteArray::fromRawData(v.data(), v.size()));
        };
        qsl.append({champ(Col::Ref), champ(Col::Nom_Mairie), champ(Col::Province),
                    champ(Col::Indicatif), champ(Col::Date), champ(Col::Heure), champ(Col::Bande),
                    champ(Col::Mode),
                    envoi ? De_1252(envoi->date_envoi + " (" + envoi->voie + ")") : QString()});
    }
    // Counted before the rows are moved into the model, since qsl may be empty afterwards.
    const int n = int(qsl.size());
    modele_qsl_->Charge({QStringLiteral("Ref"), QStringLiteral("Nom de la Mairie"),
                         QStringLiteral("Province"), QStringLiteral("Indicatif"),
                         QStringLiteral("Date"), QStringLiteral("Heure"), QStringLiteral("Bande"),
                         QStringLiteral("Mode"), QString::fromUtf8("QSL envoyée le")},
                        std::move(qsl));
    ui_->Nombre_QSL->setText(n == 1 ? QStringLiteral("1 contact")
                                    : QStringLiteral("%1 contacts").arg(n));
}

void Fenetre_A_Contacter::Filtre_Liste() {
    const Filtre_Mairies f = Filtre();
    // montrees_ and the model's rows are replaced together and in the same order; Montrees and
    // Reprend_Courante look up one by the position of the other.
    montrees_ = Mairies_A_Contacter(bilan_, f);
    QList<QStringList> rangees;
    rangees.reserve(montrees_.size());
    for (const int i : montrees_) {
        const Mairie_Liste& m = bilan_.mairies[i];
        rangees.append({m.reference, m.nom, Libelle_Province(m.province), Nom_Region(m.region)});
    }
    modele_->Charge({QStringLiteral("Ref"), QStringLiteral("Nom de la Mairie"),
                     QStringLiteral("Province"), QString::fromUtf8("Région")},
                    std::move(rangees));
    ui_->Resume->setText(Resume_Mairies(bilan_, f).join(QStringLiteral("     ")));
    const int n = int(montrees_.size());
    ui_->Nombre_Montrees->setText(n == 0   ? QString::fromUtf8("Aucune Mairie à contacter")
                                  : n == 1 ? QString::fromUtf8("1 Mairie à contacter")
                                           : QString::fromUtf8("%1 Mairies à contacter").arg(n));
    ui_->Enregistrer->setEnabled(n > 0);
    ui_->Imprimer->setEnabled(n > 0);
    // Makes the first row as sorted the current one, so that Enter in the name box has a town hall
    // to hand over at once.
    if (n > 0)
        ui_->Mairies->setCurrentIndex(tri_->index(0, 0));
}

// Follows the order on screen: if sorting puts source row 4 first, the result begins with
// montrees_[4]. Saving and printing pass this list on and so receive the user's order.
QList<int> Fenetre_A_Contacter::Montrees() const {
    QList<int> r;
    r.reserve(tri_->rowCount());
    for (int i = 0; i < tri_->rowCount(); ++i)
        r.append(montrees_[tri_->mapToSource(tri_->index(i, 0)).row()]);
    return r;
}

void Fenetre_A_Contacter::Enregistre() {
    const QString date = Date_Du_Jour(ctx_.horloge);
    Ecrit_Sortie_Diplome(ctx_, Nom_Fichier_A_Contacter(ctx_.Indicatif_Station, date),
                         Joint_Lignes(Lignes_Mairies_A_Contacter(ctx_.Indicatif_Station, date,
                                                                 bilan_, Filtre(), Montrees())),
                         QString::fromUtf8("La liste a été enregistrée dans le fichier : "));
}

void Fenetre_A_Contacter::Imprime() {
    Imprime_Lignes(ctx_.imprimante, this,
                   Lignes_Mairies_A_Contacter(ctx_.Indicatif_Station, Date_Du_Jour(ctx_.horloge),
                                              bilan_, Filtre(), Montrees()),
                   &ctx_.messages);
}

void Fenetre_A_Contacter::Reprend_Courante() {
    const QModelIndex i = ui_->Mairies->currentIndex();
    // Calling an empty std::function would throw, so a window built without the callback does
    // nothing here.
    if (!i.isValid() || !reprend_)
        return;
    // The view's index belongs to the proxy; its row is a position on screen and would pick
    // another town hall once the list is sorted.
    const int rang = tri_->mapToSource(i).row();
    if (rang < 0 || rang >= montrees_.size())
        return;
    reprend_(bilan_.mairies[montrees_[rang]].reference);
}

// Watches the table and the name box. Returning true ends the handling of the key, so neither
// widget sees Enter itself.
bool Fenetre_A_Contacter::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(e)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            Reprend_Courante();
            return true;
        }
        // The arrows move through the list while the name is being typed.
        if (objet == ui_->Nom_Cherche && (touche == Qt::Key_Up || touche == Qt::Key_Down ||
                                          touche == Qt::Key_PageUp || touche == Qt::Key_PageDown)) {
            // Sent straight to the table while the focus stays in the name box. The event comes
            // back through this filter with the table as its object, fails the test above and goes
            // on to the table, so there is no endless loop.
            QCoreApplication::sendEvent(ui_->Mairies, e);
            return true;
        }
    }
    return QWidget::eventFilter(objet, e);
}
