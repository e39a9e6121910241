/*
 * Searches the main list from three entry boxes, each paired with an option button. Enter in a box
 * checks its text, and a text that passes starts a search of the kind whose option is checked. The
 * matches fill a list, and picking one selects its row in the main list, then closes the window.
 * The list on screen and resultats_ are filled together in one order, because a pick is resolved
 * by its position. lignes_ keeps the rows that were searched, so that a pick can tell whether the
 * main list was reloaded since.
 */
#include "fenetre_recherche.h"
#include "platform/polices.h"

#include "ui_fenetre_recherche.h"

#include "platform/couleurs.h"
#include "platform/lignes_log.h"
#include "platform/liste_principale.h"
#include "platform/messages.h"
#include "platform/texte_1252.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QKeyEvent>

namespace {
bool Touche_Entree(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

void Colore(QWidget* w, const QColor& fond) {
    Fixe_Fond(w, QPalette::Base, fond);
}
} // namespace

Fenetre_Recherche::Fenetre_Recherche(Contexte& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), ui_(std::make_unique<Ui::Fenetre_Recherche>()),
      options_(new QButtonGroup(this)) {
    ui_->setupUi(this);
    setFont(Police_Pixels(8.25, false));
    ui_->Label3->setFont(Police_Pixels(12, true));

    options_->setObjectName(QStringLiteral("Option1"));
    // The button ids are the enum values, so a checked id converts straight back to a
    // Genre_Recherche.
    options_->addButton(ui_->Option1_1, int(Genre_Recherche::Indicatif));
    options_->addButton(ui_->Option1_2, int(Genre_Recherche::Date));
    options_->addButton(ui_->Option1_3, int(Genre_Recherche::Reference));
    // The signal comes for the option that goes off as well as for the one that comes on; only the
    // second may move the focus.
    connect(options_, &QButtonGroup::idToggled, this, [this](int id, bool coche) {
        if (coche)
            Boite(Genre_Recherche(id))->setFocus();
    });

    const QColor jaune(255, 255, 192);
    const struct {
        QLineEdit* boite;
        QString nom;
    } boites[] = {{ui_->Indica, QStringLiteral("Indicatif")},
                  {ui_->Data, QStringLiteral("Date")},
                  {ui_->Depa, QStringLiteral("Reference")}};
    for (const auto& b : boites) {
        Colore(b.boite, jaune);
        b.boite->setFont(Police_Pixels(9.75, true));
        // The option beside a box is its caption.
        b.boite->setAccessibleName(b.nom);
        b.boite->installEventFilter(this);
    }

    const QFont fixe = Police_Liste(11);
    ui_->QSO_Effectues->setFont(fixe);
    ui_->QSO_Effectues->setUniformItemSizes(true);
    Colore(ui_->QSO_Effectues, jaune);
    ui_->QSO_Effectues->installEventFilter(this);
    ui_->Label13->setBuddy(ui_->QSO_Effectues);
    // The header is proportional and its text fixed: wider gaps between its
    // words bring each one within two characters of its column.
    QFont entete = Police_Pixels(9, false);
    entete.setWordSpacing(3);
    ui_->Label13->setFont(entete);
    connect(ui_->QSO_Effectues, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Choisit(item); });
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { close(); });

    Prepare_Fenetre_Secondaire(this);
    ui_->Indica->clear();
    ui_->Label13->setText(Entete_Resultats);
    ui_->Indica->setFocus();
}

Fenetre_Recherche::~Fenetre_Recherche() = default;

Genre_Recherche Fenetre_Recherche::Genre() const {
    // checkedId gives -1 while no option is checked, and that counts as a search by callsign.
    const int id = options_->checkedId();
    return id < 0 ? Genre_Recherche::Indicatif : Genre_Recherche(id);
}

QLineEdit* Fenetre_Recherche::Boite(Genre_Recherche genre) const {
    switch (genre) {
    case Genre_Recherche::Date:
        return ui_->Data;
    case Genre_Recherche::Reference:
        return ui_->Depa;
    case Genre_Recherche::Indicatif:
        break;
    }
    return ui_->Indica;
}

bool Fenetre_Recherche::eventFilter(QObject* objet, QEvent* e) {
    if (objet == ui_->QSO_Effectues) {
        // Enter on a result picks it, as a click does.
        if (e->type() == QEvent::KeyPress && Touche_Entree(static_cast<QKeyEvent*>(e)) &&
            ui_->QSO_Effectues->currentItem()) {
            Choisit(ui_->QSO_Effectues->currentItem());
            return true;
        }
        return QWidget::eventFilter(objet, e);
    }
    auto* boite = qobject_cast<QLineEdit*>(objet);
    if (!boite)
        return QWidget::eventFilter(objet, e);
    // A click in a box checks its option, whose toggle then gives the focus to the same box. The
    // event is not consumed, so the box still places its cursor.
    if (e->type() == QEvent::MouseButtonPress) {
        if (boite == ui_->Indica)
            ui_->Option1_1->setChecked(true);
        else if (boite == ui_->Data)
            ui_->Option1_2->setChecked(true);
        else
            ui_->Option1_3->setChecked(true);
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objet, e);
    auto* touche = static_cast<QKeyEvent*>(e);
    if (Touche_Entree(touche)) {
        Entree(boite);
        return true;
    }
    // A date has no letters to raise, so its keys go to the box as they are.
    if (boite == ui_->Data)
        return false;
    // Only a to z are replaced by their capital: typing "f" inserts "F" and the original key is
    // consumed, or both would appear. Digits, arrows and accented letters reach the box unchanged.
    const QString t = touche->text();
    if (t.size() == 1 && t.at(0) >= QLatin1Char('a') && t.at(0) <= QLatin1Char('z')) {
        boite->insert(t.toUpper());
        return true;
    }
    return false;
}

void Fenetre_Recherche::Entree(QLineEdit* boite) {
    const QString texte = boite->text();
    QString refus;
    if (boite == ui_->Indica)
        refus = Refus_Indicatif(texte);
    else if (boite == ui_->Data)
        refus = Refus_Date(texte);
    else
        refus = Refus_Reference(texte);
    // An empty refusal means that the text passed. A refused text stays in its box to be
    // corrected.
    if (refus.isEmpty()) {
        Cherche_QSO();
        return;
    }
    ctx_.messages.Affiche(refus);
    if (boite == ui_->Indica && texte.isEmpty())
        boite->clear();
}

void Fenetre_Recherche::Cherche_QSO() {
    // The old results go before any check, so that a search refused for an empty box leaves no
    // line on screen without its entry in resultats_.
    ui_->QSO_Effectues->clear();
    resultats_.clear();
    lignes_.reset();
    const Genre_Recherche genre = Genre();
    QLineEdit* boite = Boite(genre);
    QString texte = boite->text();
    // One leading line break is dropped, in the box too, before the test for emptiness: a text
    // made only of it counts as empty.
    if (texte.startsWith(QLatin1String("\r\n"))) {
        texte.remove(0, 2);
        boite->setText(texte);
    }
    if (texte.isEmpty()) {
        ctx_.messages.Affiche(Message_Boite_Vide(genre));
        if (genre == Genre_Recherche::Indicatif)
            boite->clear();
        return;
    }
    // Pasted text has not passed through the key filter, so capitals are made here for the whole
    // text. The comparison that follows is on bytes and heeds case.
    const Texte_1252 cherche = Vers_1252(texte.toUpper());
    // A character the log cannot hold matches nothing in it.
    if (cherche.ok && ctx_.liste) {
        // The shared pointer is kept after the search: it holds these rows alive and serves as
        // their identity when a result is picked.
        lignes_ = ctx_.liste->Lignes_Octets();
        resultats_ = Resultats_Recherche(*lignes_, genre, cherche.octets);
    }
    QStringList textes;
    textes.reserve(resultats_.size());
    for (const Trouve& r : resultats_)
        textes.append(De_1252(r.ligne));
    // Items are added in the order of resultats_, so item 0 shows resultats_[0], which Choisit
    // relies on.
    ui_->QSO_Effectues->addItems(textes);
    if (resultats_.isEmpty())
        ctx_.messages.Affiche(Message_Pas_De_QSO);
    // The three boxes are emptied once a search has run, whether or not it found anything.
    ui_->Indica->clear();
    ui_->Data->clear();
    ui_->Depa->clear();
}

void Fenetre_Recherche::Choisit(QListWidgetItem* item) {
    // row gives -1 for an item that is not in the list, hence the test of both bounds.
    const int rang = ui_->QSO_Effectues->row(item);
    if (rang >= 0 && rang < resultats_.size() && ctx_.liste) {
        const Trouve& choisi = resultats_.at(rang);
        // The same pointer means the same rows, and the stored row number still holds. After a
        // reload the search by line may give -1, and then the selection is left alone.
        const auto lignes = ctx_.liste->Lignes_Octets();
        // Reloaded since the search: the line is looked for again.
        const int i = lignes == lignes_ ? choisi.rang : Rang_Du_Resultat(*lignes, choisi.ligne);
        if (i >= 0)
            ctx_.liste->Selectionne_Ligne(i);
    }
    // The window closes even when no row could be selected.
    close();
}
