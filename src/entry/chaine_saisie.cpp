// Key-by-key entry of a QSO and its commit.
#include "chaine_saisie.h"

#include "fenetre_main.h"
#include "ui_fenetre_main.h"
#include "validateur_1252.h"
#include "verification.h"

#include "log/bandes_modes.h"
#include "log/fiche_qso.h"
#include "log/journal.h"
#include "log/parametres.h"
#include "platform/boite_libre.h"
#include "platform/couleurs.h"
#include "platform/messages.h"
#include "platform/reglages.h"
#include "platform/texte_1252.h"
#include "reference/mairies.h"
#include "reference/prenoms.h"

#include <algorithm>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>

// Green marks the field the chain is waiting on, yellow the fields at rest. Avance paints both at
// each step, so one field at a time is green during the chain.
const QColor Chaine_Saisie::Vert_Saisie{192, 255, 192};
const QColor Chaine_Saisie::Jaune_Repos{255, 255, 192};

namespace {

// Covers the two kinds of field that hold text. The QSL_A check box gives an empty string, which
// is why Texte handles it apart and Entree_Champ does no test on its text.
QString Texte_Widget(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return {};
}

QByteArray Octets(const QString& s) {
    return Vers_1252(s).octets;
}

// FT8 and FT4 report a signal-to-noise ratio in dB: "-08", "+02".
bool Rapport_Valide(const QString& t, const QString& mode) {
    // Needs a non-empty text, because the last test reads its first character; Entree_Champ
    // refuses an empty report before calling. In FT8 "-08" passes by the decibel rule, while in
    // another mode it falls to the last line, where '-' is not between '0' and '5'.
    const bool decibels = mode == QStringLiteral("FT8") || mode == QStringLiteral("FT4");
    // isDigit alone also accepts the digits of other scripts; the limit of 128 keeps the plain
    // ones.
    if (decibels && t.size() == 3 && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) &&
        t[1].isDigit() && t[2].isDigit() && t[1].unicode() < 128 && t[2].unicode() < 128)
        return true;
    // Only the first character is judged, in every mode: "59" and "599" pass, "69" does not.
    // Length is the caller's business.
    return t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('5');
}

// A text of the list selects its item; any other stands alone in the box.
void Montre_Texte(QComboBox* boite, const QString& texte) {
    // Without a match the index is -1, and setting it empties an editable box. The text must
    // therefore be written after the index, not before.
    const int i = boite->findText(texte, Qt::MatchExactly | Qt::MatchCaseSensitive);
    boite->setCurrentIndex(i);
    if (i < 0)
        boite->setEditText(texte);
}

namespace A = Col_Affichage;

// Used for the padded columns. Remplit_Champs reads the date, the time and the QSL mark straight
// from Colonnes_Affichage instead.
QString Texte_Champ(const QString& ligne, int debut, int fin) {
    return Rogne_Espaces(Colonnes_Affichage(ligne, debut, fin));
}
QString Texte_Champ(const QString& ligne, Col::Plage p) {
    return Texte_Champ(ligne, p.debut, p.fin);
}

// The sentence is built from the list itself, so a band added there appears in the message without
// a change here.
QString Refus_Bande() {
    return QStringLiteral("QRG inconnue : tapez ou choisissez une bande de la liste (") +
           Liste_Bandes().join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString Refus_Mode() {
    return QStringLiteral("Mode inconnu : tapez ou choisissez un mode de la liste (") +
           Liste_Modes().join(QStringLiteral(", ")) + QStringLiteral(")");
}
} // namespace

// An empty label means the text names nothing in the list: the box is left as it was, so the user
// can correct what he typed. On success the box holds the list's own spelling, whatever was typed.
bool Chaine_Saisie::Prend_Libelle(QComboBox* boite, const QString& libelle) {
    if (libelle.isEmpty())
        return false;
    // What was typed becomes the label it names, a choice of the list again.
    Montre_Texte(boite, libelle);
    // Also when the index was already that one but text had been typed.
    boite->setEditText(libelle);
    // True only for a label the box has no item for. Setting the text from the program emits no
    // textEdited, so Change_A_La_Main does not run and cannot raise the flag again.
    Etat(boite).libre = boite->currentIndex() < 0;
    return true;
}

void Colore_Champ(QWidget* w, const QColor& c) {
    // Each background with its own text colour, readable in a dark theme too.
    Fixe_Fond(w, QPalette::Base, c);
    // Which palette role paints the background depends on the widget and the style: edits use
    // Base, buttons and many combo boxes use Button. Setting both lets one function serve them
    // all.
    Fixe_Fond(w, QPalette::Button, c);
    // A check box normally lets its parent show through; the Window colour appears only once the
    // widget fills its own background.
    if (qobject_cast<QCheckBox*>(w)) {
        Fixe_Fond(w, QPalette::Window, c);
        w->setAutoFillBackground(true);
    }
    // The edit inside a combo box is a widget of its own. It takes the finished palette, so this
    // must come after the colours above are set.
    if (auto* c2 = qobject_cast<QComboBox*>(w); c2 && c2->lineEdit())
        c2->lineEdit()->setPalette(w->palette());
}

// Starts with each field of the chain closed and only Ind_A open; the others are opened by
// Entree_Champ as the answers come, or all together by Ouvre_Modification.
Chaine_Saisie::Chaine_Saisie(Contexte& ctx, Ui::Fenetre_Main& ui, Fenetre_Main& fenetre)
    : ctx_(ctx), ui_(ui), fenetre_(fenetre) {
    // Walks the enumeration by value, here and in Ouvre_Modification and Valide: the fields must
    // stay consecutive, with Ind_A first and QSL_A last.
    for (int c = int(Champ::Ind_A); c <= int(Champ::QSL_A); ++c) {
        QWidget* w = Widget(Champ(c));
        w->installEventFilter(this);
        w->setEnabled(false);
        Colore_Champ(w, Jaune_Repos);
    }
    for (QComboBox* c : {ui_.Mode_A, ui_.Bande_A}) {
        // A band or mode typed by hand is stored as typed.
        Prepare_Boite_Libre(c);
        // Changing the text by hand leaves the list's choice; picking an item
        // (or the program setting one) makes it the choice again.
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, c] { Change_A_La_Main(c); });
        // Two signals are needed. Picking again the item already current emits activated but not
        // currentIndexChanged, while a change made by the program emits currentIndexChanged but
        // not activated.
        const auto choisi = [this, c] { Etat(c).libre = false; };
        connect(c, &QComboBox::activated, this, choisi);
        connect(c, &QComboBox::currentIndexChanged, this, choisi);
    }
    // After a commit the list shows the contact just logged, which "Supprimer
    // un QSO" would delete; once a new contact is typed, that is no longer
    // the one on screen.
    connect(ui_.Ind_A, &QLineEdit::textEdited, this, [this] { Nouveau_Contact_Tape(); });
    // One validator serves the whole window, which owns it. findChildren goes down through all
    // levels, so the edits inside the two boxes get it too.
    auto* validateur = new Validateur_1252(&fenetre_);
    for (QLineEdit* e : fenetre_.findChildren<QLineEdit*>())
        e->setValidator(validateur);
    ui_.Ind_A->setEnabled(true);
    Colore_Champ(ui_.Ind_A, Vert_Saisie);
    ui_.Ind_A->setAlignment(Qt::AlignCenter);
    ui_.Distr_A->setText(QStringLiteral("  "));
    ui_.Loc_A->setText(QStringLiteral("  "));
    ui_.Valide_A->setEnabled(false);
}

// The switch names each of the 13 fields; the last return is reached only by a value outside them.
QWidget* Chaine_Saisie::Widget(Champ champ) const {
    switch (champ) {
    case Champ::Ind_A:
        return ui_.Ind_A;
    case Champ::Prenom_A:
        return ui_.Prenom_A;
    case Champ::Ref_A:
        return ui_.Ref_A;
    case Champ::Distr_A:
        return ui_.Distr_A;
    case Champ::Loc_A:
        return ui_.Loc_A;
    case Champ::Date_A:
        return ui_.Date_A;
    case Champ::Heure_A:
        return ui_.Heure_A;
    case Champ::Mode_A:
        return ui_.Mode_A;
    case Champ::Bande_A:
        return ui_.Bande_A;
    case Champ::RST_A:
        return ui_.RST_A;
    case Champ::RSTE_A:
        return ui_.RSTE_A;
    case Champ::Rem_A:
        return ui_.Rem_A;
    case Champ::QSL_A:
        return ui_.QSL_A;
    }
    return ui_.Ind_A;
}

// Null tells the callers that the field is not one of the two boxes, and they use it as that test.
QComboBox* Chaine_Saisie::Boite_Bande_Mode(Champ champ) const {
    if (champ == Champ::Mode_A)
        return ui_.Mode_A;
    if (champ == Champ::Bande_A)
        return ui_.Bande_A;
    return nullptr;
}

// Any box other than Mode_A is taken for the band's, so only these two may be passed.
Chaine_Saisie::Etat_Boite& Chaine_Saisie::Etat(QComboBox* boite) {
    return boite == ui_.Mode_A ? etat_mode_ : etat_bande_;
}

const Chaine_Saisie::Etat_Boite& Chaine_Saisie::Etat(QComboBox* boite) const {
    return boite == ui_.Mode_A ? etat_mode_ : etat_bande_;
}

// Stays true once the box has been typed in, even if an item is picked afterwards: a choice lowers
// `libre` only, and `tape` falls back in Efface or at the end of Valide.
bool Chaine_Saisie::Tape_A_La_Main(Champ champ) const {
    QComboBox* boite = Boite_Bande_Mode(champ);
    return boite && Etat(boite).tape;
}

// Types a whole text for the program, without Enter: nothing is checked against the chain's rules
// and the focus does not move. It returns false, with nothing written, for a closed field, for
// QSL_A, or for a text that code page 1252 cannot hold.
bool Chaine_Saisie::Ecrit(Champ champ, const QString& texte) {
    QWidget* w = Widget(champ);
    if (!w->isEnabled() || champ == Champ::QSL_A || !Representable_1252(texte))
        return false;
    if (champ == Champ::Ind_A && ctx_.Indicatif_Station == Indicatif_Par_Defaut) {
        ctx_.messages.Affiche(Texte_Premiere_Installation);
        ui_.Ind_A->setText(texte); // as typed, as the keys would reach it
        return true;
    }
    const QString t = Majuscules_Ascii(texte);
    // Setting a text from the program emits no textEdited, so what the constructor ties to that
    // signal is called by hand here, for the boxes and for Ind_A.
    if (QComboBox* boite = Boite_Bande_Mode(champ)) {
        boite->setEditText(t);
        Change_A_La_Main(boite);
    } else {
        qobject_cast<QLineEdit*>(w)->setText(t);
        if (champ == Champ::Ind_A)
            Nouveau_Contact_Tape();
    }
    return true;
}

// While a contact is shown or edited the button stays, as it still concerns the one on screen.
void Chaine_Saisie::Nouveau_Contact_Tape() {
    if (!qso_selectionne_ && !edition_en_cours_)
        ui_.Annule_Saisie->setEnabled(false);
}

// The check box is given as the "*" that Remplit_Champs looks for in the QSL column, or as
// nothing.
QString Chaine_Saisie::Texte(Champ champ) const {
    if (champ == Champ::QSL_A)
        return ui_.QSL_A->isChecked() ? QStringLiteral("*") : QString();
    return Texte_Widget(Widget(champ));
}

// Does for the program what Enter does in Touche, but tells whether the field was accepted; a
// closed field is never accepted.
bool Chaine_Saisie::Entree(Champ champ) {
    QWidget* w = Widget(champ);
    if (!w->isEnabled())
        return false;
    if (champ == Champ::Ind_A && ctx_.Indicatif_Station == Indicatif_Par_Defaut) {
        ctx_.messages.Affiche(Texte_Premiere_Installation);
        return false;
    }
    const bool accepte = Entree_Champ(w);
    // The band and mode of a selected contact belong to that contact. Remembering them would
    // change what the station finds at its next entry.
    if (QComboBox* boite = Boite_Bande_Mode(champ); accepte && boite && !qso_selectionne_)
        Retiens_Position(boite);
    return accepte;
}

// Picks an item by its place, from 0 to count - 1. It neither looks at whether the box is open nor
// moves the chain on: Entree does that.
bool Chaine_Saisie::Choisit(Champ champ, int position) {
    QComboBox* boite = Boite_Bande_Mode(champ);
    if (!boite || position < 0 || position >= boite->count())
        return false;
    boite->setCurrentIndex(position);
    // Also when the index was already that one but text had been typed.
    boite->setEditText(boite->itemText(position));
    // Set by hand because currentIndexChanged stays silent when the index was already this one.
    Etat(boite).libre = false;
    if (!qso_selectionne_)
        Retiens_Position(boite);
    return true;
}

// Sees the keys before the widget does: returning true swallows the key, false lets the widget
// handle it. The two boxes receive the keys themselves and pass them to their inner edit, so a
// filter on the box is enough.
bool Chaine_Saisie::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::FocusIn)
        Selectionne_Defaut(qobject_cast<QWidget*>(objet), static_cast<QFocusEvent*>(e)->reason());
    // The copy that Touche sends passes through this filter again; the flag lets it reach the
    // widget instead of being copied without end.
    if (e->type() != QEvent::KeyPress || reemission_)
        return QObject::eventFilter(objet, e);
    auto* touche = static_cast<QKeyEvent*>(e);
    const QString t = touche->text();
    const bool caractere =
        !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isPrint(); });
    // Keys with Ctrl or Alt, and keys that type no character (Escape,
    // arrows, Tab), are never typed in the chain. The widget keeps its
    // shortcuts (Ctrl+A, Ctrl+C, Ctrl+V), and what they change in a band or
    // mode box counts through textEdited; Alt+letter, which the field would
    // take as the bare letter, types nothing.
    if (touche->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return caractere;
    if (touche->modifiers() & Qt::ControlModifier)
        return QObject::eventFilter(objet, e);
    // Enter has to be recognised by its key: its text is a control character, not a printable one,
    // so `caractere` is false for it.
    const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
    if (!entree && !caractere)
        return QObject::eventFilter(objet, e);
    return Touche(qobject_cast<QWidget*>(objet), touche);
}

// Enter is always consumed here, accepted or refused, so it never reaches a widget's own handling.
// The answer only says who deals with the key, not whether the field was accepted.
bool Chaine_Saisie::Touche(QWidget* champ, QKeyEvent* e) {
    const bool entree = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (champ == ui_.Ind_A && ctx_.Indicatif_Station == Indicatif_Par_Defaut) {
        ctx_.messages.Affiche(Texte_Premiere_Installation);
        return entree; // the key reaches the field as typed; Enter inserts nothing
    }
    auto* boite = qobject_cast<QComboBox*>(champ);
    if (entree) {
        const bool accepte = Entree_Champ(champ);
        if (accepte && boite && !qso_selectionne_)
            Retiens_Position(boite);
        return true;
    }
    // The check box keeps its own keys, such as Space to tick it.
    if (champ == ui_.QSL_A)
        return false;
    QString texte = e->text();
    // Only a to z are raised: "é" goes in as typed, and Valide raises the first name once more
    // through Majuscules_1252.
    if (texte.size() == 1 && texte.at(0) >= QLatin1Char('a') && texte.at(0) <= QLatin1Char('z'))
        texte = texte.toUpper();
    // The text goes through the widget as a real key rather than by setText, so the cursor, the
    // selection, the validator and textEdited work as in normal typing.
    QKeyEvent copie(QEvent::KeyPress, e->key(), e->modifiers(), texte, e->isAutoRepeat(),
                    ushort(e->count()));
    // sendEvent returns only when the key has been handled, so the flag covers exactly that one
    // copy.
    reemission_ = true;
    QApplication::sendEvent(champ, &copie);
    reemission_ = false;
    return true;
}

void Chaine_Saisie::Selectionne_Defaut(QWidget* champ, Qt::FocusReason raison) {
    // The fields that hold a default: what is typed replaces it.
    QLineEdit* e = champ == ui_.RST_A || champ == ui_.RSTE_A ? qobject_cast<QLineEdit*>(champ)
                   : champ == ui_.Mode_A || champ == ui_.Bande_A
                       ? qobject_cast<QComboBox*>(champ)->lineEdit()
                       : nullptr;
    if (!e)
        return;
    // A click places the cursor after the focus has come: select after it.
    if (raison == Qt::MouseFocusReason)
        QTimer::singleShot(0, e, [e] {
            // By the time this runs the focus may have moved on, and then nothing is selected. For
            // a box it is the parent that holds the focus, hence the second test. The edit is also
            // the timer's context: if it is destroyed first, the call is dropped.
            if (e->hasFocus() || e->parentWidget()->hasFocus())
                e->selectAll();
        });
    else
        e->selectAll();
}

// Runs for each change typed in a box, and for Ecrit. The flags are raised even for a selected
// contact; only the remembering is left out for it.
void Chaine_Saisie::Change_A_La_Main(QComboBox* boite) {
    Etat(boite).libre = true;
    Etat(boite).tape = true;
    if (qso_selectionne_)
        return;
    // Remembered only when it names a label of the list: a text being typed,
    // or one refused, never leaves the next contact an empty box.
    const QString t = boite->currentText();
    // The label named by the text is searched, not the text itself, so another spelling the list
    // recognises is remembered as its item.
    const int position = boite->findText(boite == ui_.Mode_A ? Mode_De_Liste(t) : Bande_De_Liste(t),
                                         Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (position >= 0)
        Ecrit_Position(boite, position);
}

// Relies on `libre` being up to date, as it is after an accepted Enter or a choice. A stored -1
// makes Reprend_Position show an empty box.
void Chaine_Saisie::Retiens_Position(QComboBox* boite) {
    // The position of the item chosen in the list; -1 for text typed by hand.
    Ecrit_Position(boite, Etat(boite).libre ? -1 : boite->currentIndex());
}

void Chaine_Saisie::Ecrit_Position(QComboBox* boite, int position) {
    // Each station callsign has its own section, so changing station brings back that station's
    // band and mode.
    const QString section = Section_Station(ctx_.Indicatif_Station);
    const QString& cle = boite == ui_.Mode_A ? Cle_Mode : Cle_Bande;
    // Each key typed by hand lands here: the store is written only when the
    // position changes, not once a key.
    if (ctx_.reglages.Lit(section, cle, QString()) != QString::number(position))
        ctx_.reglages.Ecrit(section, cle, QString::number(position));
}

// The field must be open before it is given the focus, since a disabled widget cannot take it. The
// field left behind stays open, so the user can go back to it. The focus also triggers
// Selectionne_Defaut, which selects the default of a report or a box.
void Chaine_Saisie::Avance(QWidget* de, QWidget* vers) {
    vers->setEnabled(true);
    Colore_Champ(de, Jaune_Repos);
    Colore_Champ(vers, Vert_Saisie);
    vers->setFocus();
}

// One step of the chain. Each branch checks its field, then opens the next one and returns true; a
// refusal shows its message and leaves colours and focus where they are. A new contact goes from
// the reference straight to the mode, while an inserted or selected one passes through the date
// and time.
bool Chaine_Saisie::Entree_Champ(QWidget* champ) {
    const QString t = Texte_Widget(champ);
    const auto refus = [this](const QString& m) {
        ctx_.messages.Affiche(m);
        return false;
    };
    if (champ == ui_.Ind_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez un indicatif"));
        if (t.size() > 12)
            return refus(QStringLiteral("12 caracteres maxi pour l'indicatif"));
        const Prenom_Trouve p = Cherche_Prenom(ctx_.fichiers, ctx_.Dossier_Programme, Octets(t));
        if (p.trouve) {
            ui_.Prenom_A->setEnabled(true);
            ui_.Prenom_A->setText(De_1252(p.prenom));
        }
        Avance(ui_.Ind_A, ui_.Prenom_A);
        // Sent last, when the first name is in place and its field open. Annuaire_Main starts its
        // search on this signal, and its later call to Ecrit would be refused by a closed
        // Prenom_A; the flag tells it that the name is already known.
        emit Indicatif_Accepte(t, p.trouve);
        return true;
    }
    if (champ == ui_.Prenom_A) {
        if (t.size() > 15)
            return refus(QStringLiteral("15 caracteres maxi pour le Prenom"));
        Avance(ui_.Prenom_A, ui_.Ref_A);
        return true;
    }
    if (champ == ui_.Ref_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez une Reference"));
        if (t.size() != 4)
            return refus(QStringLiteral("4 caracteres pour la reference ex: 4783"));
        // A selected contact is already in the log and would be found as its own duplicate. An
        // inserted one is checked like a new one.
        if (!qso_selectionne_) {
            const auto lignes = ctx_.journal ? ctx_.journal->A_Jour() : nullptr;
            // Without a log to read, both flags are false: the user is warned that the check was
            // not made, but the entry goes on.
            const Doublon d =
                lignes ? Cherche_Doublon(*lignes, Octets(t)) : Doublon{false, false, {}};
            if (!d.lisible)
                ctx_.messages.Affiche(
                    QStringLiteral("Le log est illisible : les Mairies deja contactees n'ont pas "
                                   "pu etre verifiees."));
            if (d.trouve)
                return refus(t + QString::fromUtf8(" Mairie deja contactée le ") + De_1252(d.date));
        }
        // A town hall that is not found does not stop the entry. The user gets a warning, and the
        // reference is accepted as typed.
        const Recherche_Mairie r = Cherche_Mairie(ctx_.fichiers, ctx_.Dossier_Programme, Octets(t));
        // Called with an empty record it blanks the three fields, so the name, province and region
        // of a reference tried before cannot stay beside the new one.
        const auto remplit = [this](const Fiche_Mairie& f) {
            for (auto [e, v] : {std::pair{ui_.Rem_A, f.nom}, std::pair{ui_.Distr_A, f.province},
                                std::pair{ui_.Loc_A, f.region}}) {
                e->setEnabled(true);
                e->setText(De_1252(v));
            }
        };
        if (r.fiche) {
            remplit(*r.fiche);
        } else if (!r.lisible) {
            remplit({});
            ctx_.messages.Affiche(Message_Liste_Illisible(ctx_.Dossier_Programme));
        } else {
            // With an empty list the three fields keep what they hold, since there was nothing to
            // compare the reference with.
            if (!r.liste_vide)
                remplit({});
            ctx_.messages.Affiche(QString::fromUtf8("ATTENTION ce Chateau n'est pas referencé"));
        }
        // These contacts did not happen just now, so their date and time are asked for. Without a
        // record the user also goes through the province and region first.
        if (qso_selectionne_ || mode_insertion_) {
            // The list gave the province and region: on to the date.
            Avance(ui_.Ref_A, r.fiche ? ui_.Date_A : ui_.Distr_A);
        } else {
            Colore_Champ(ui_.Ref_A, Jaune_Repos);
            if (ui_.Label33->text().isEmpty())
                fenetre_.Tic_Horloge(); // the first second after start: read the clock now
            ui_.Date_A->setText(ui_.Label33->text());
            // Keeps the hour and minutes: a label reading "12:48:30" gives "12:48", the five
            // characters that the check of Heure_A asks for.
            ui_.Heure_A->setText(ui_.Label37->text().left(5));
            ui_.Mode_A->setEnabled(true);
            Colore_Champ(ui_.Mode_A, Vert_Saisie);
            ui_.Mode_A->setFocus();
        }
        return true;
    }
    if (champ == ui_.Distr_A) {
        // Only the length counts: an empty field, or the two spaces put there by Efface, is
        // accepted.
        if (t.size() > 3)
            return refus(QStringLiteral("3 caracteres maxi pour le District"));
        Avance(ui_.Distr_A, ui_.Loc_A);
        return true;
    }
    if (champ == ui_.Loc_A) {
        if (t.size() > 4)
            return refus(QStringLiteral("4 caracteres maxi pour le Locator"));
        Avance(ui_.Loc_A, ui_.Date_A);
        return true;
    }
    if (champ == ui_.Date_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez une date"));
        // The length is tested before the format, so the user learns which of the two is wrong:
        // "1/5/07" is told about its 6 characters, not about its layout.
        if (t.size() != 8)
            return refus(QStringLiteral("8 caracteres pour la date ex: 12/05/07"));
        if (!Verifie_Date(t))
            return refus(QStringLiteral("Le format de la date doit etre JJ/MM/AA"));
        Avance(ui_.Date_A, ui_.Heure_A);
        return true;
    }
    if (champ == ui_.Heure_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez une Heure"));
        if (t.size() != 5)
            return refus(QStringLiteral("5 caractereslour l'heure ex 12:48"));
        if (!Verifie_Heure(t))
            return refus(QStringLiteral("Le format de l'heure doit etre HH:MM"));
        Avance(ui_.Heure_A, ui_.Mode_A);
        return true;
    }
    // Once accepted, the box holds the label of the list. The report's check depends on it, as it
    // compares this text with "FT8" and "FT4".
    if (champ == ui_.Mode_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez un Mode"));
        // Only a mode of the list counts for the award.
        if (!Prend_Libelle(ui_.Mode_A, Mode_De_Liste(t)))
            return refus(Refus_Mode());
        Avance(ui_.Mode_A, ui_.Bande_A);
        return true;
    }
    if (champ == ui_.Bande_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez une QRG"));
        if (!Prend_Libelle(ui_.Bande_A, Bande_De_Liste(t)))
            return refus(Refus_Bande());
        Avance(ui_.Bande_A, ui_.RST_A);
        return true;
    }
    // Both reports follow the same rule, and three characters are enough for "599" as for "-08".
    if (champ == ui_.RST_A || champ == ui_.RSTE_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez un Report"));
        if (t.size() > 3)
            return refus(QStringLiteral("3 caracteres maxi pour le Report"));
        if (!Rapport_Valide(t, ui_.Mode_A->currentText().trimmed()))
            return refus(QStringLiteral("R (de RST)doit etre compris entre 0 et 5"));
        Avance(champ, champ == ui_.RST_A ? static_cast<QWidget*>(ui_.RSTE_A) : ui_.Rem_A);
        return true;
    }
    if (champ == ui_.Rem_A) {
        if (t.size() > 60)
            return refus(QStringLiteral("60 caracteres maxi pour le nom du Chateau"));
        // The log line has room for 56 characters of the name.
        if (t.size() > 56)
            return refus(QStringLiteral(
                "56 caracteres maxi pour le nom de la Mairie : raccourcissez le nom."));
        Avance(ui_.Rem_A, ui_.QSL_A);
        return true;
    }
    // End of the chain. Opening Valide_A is what allows the commit: Valide does nothing while the
    // button is closed.
    if (champ == ui_.QSL_A) {
        Colore_Champ(ui_.QSL_A, Jaune_Repos);
        ui_.Valide_A->setEnabled(true);
        Colore_Champ(ui_.Valide_A, Vert_Saisie);
        ui_.Valide_A->setFocus();
        return true;
    }
    return false;
}

// Drops the entry in progress and returns to a new contact, without touching the log. Clearing
// Ind_A also clears the callbook's line, which Annuaire_Main ties to that field's text.
void Chaine_Saisie::Efface() {
    ui_.Ind_A->clear();
    Colore_Champ(ui_.Ind_A, Vert_Saisie);
    ui_.Ind_A->setEnabled(true);
    for (QLineEdit* e : {ui_.Prenom_A, ui_.Ref_A, ui_.Date_A, ui_.Heure_A, ui_.Rem_A}) {
        e->clear();
        e->setEnabled(false);
        Colore_Champ(e, Jaune_Repos);
    }
    for (QLineEdit* e : {ui_.Distr_A, ui_.Loc_A}) {
        e->setText(QStringLiteral("  "));
        e->setEnabled(false);
        Colore_Champ(e, Jaune_Repos);
    }
    // The boxes are closed but not emptied: the next contact is likely to be on the same band and
    // mode, so a label of the list stays.
    for (QComboBox* c : {ui_.Mode_A, ui_.Bande_A}) {
        c->setEnabled(false);
        Colore_Champ(c, Jaune_Repos);
        Etat(c).tape = false;
        // A text that is no label of the list (refused, or typed without
        // Enter) never waits for the next contact: back to the label the
        // box remembers.
        if (c->findText(c->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            Reprend_Position(c);
    }
    for (QLineEdit* e : {ui_.RST_A, ui_.RSTE_A}) {
        e->setText(QStringLiteral("59"));
        e->setEnabled(false);
        Colore_Champ(e, Jaune_Repos);
    }
    ui_.QSL_A->setChecked(false);
    edition_en_cours_ = false;
    ui_.Ind_A->setFocus();
    ui_.Valide_A->setEnabled(false);
    Colore_Champ(ui_.Valide_A, fenetre_.palette().color(QPalette::Button));
    ui_.Annule_Saisie->setEnabled(false);
    qso_selectionne_ = false;
    mode_insertion_ = false;
    ui_.Mode_Aff->setText(QStringLiteral("Saisie QSO"));
}

// Needed after a logged contact has been shown, since its band and mode have taken the place of
// the station's in the boxes.
void Chaine_Saisie::Applique_Bande_Mode() {
    for (QComboBox* boite : {ui_.Bande_A, ui_.Mode_A})
        Reprend_Position(boite);
}

void Chaine_Saisie::Reprend_Position(QComboBox* boite) {
    const Position_Lue p = Lit_Position(ctx_.reglages, ctx_.Indicatif_Station,
                                        boite == ui_.Mode_A ? Cle_Mode : Cle_Bande);
    // A stored position may no longer fit the list. With 5 items, -1 to 4 are taken; a stored 7
    // leaves the box as it is.
    if (p.position >= -1 && p.position < boite->count()) {
        boite->setCurrentIndex(p.position);
        // Also when the index was already that one but text had been typed.
        boite->setEditText(p.position >= 0 ? boite->itemText(p.position) : QString());
        Etat(boite).libre = false;
    }
}

// Fills the fields from a line of the list. These writes emit no textEdited, so the station's
// remembered band and mode are not replaced by the contact's.
void Chaine_Saisie::Remplit_Champs(const QString& s, bool reference_sur_cinq) {
    ui_.Ind_A->setText(Texte_Champ(s, A::Indicatif));
    ui_.Prenom_A->setText(Texte_Champ(s, A::Prenom));
    // Montre_Ligne passes false and reads one column more than Ouvre_Modification, which passes
    // true.
    ui_.Ref_A->setText(
        Texte_Champ(s, A::Ref.debut, reference_sur_cinq ? A::Ref.fin : A::Ref.fin + 1));
    ui_.Distr_A->setText(Texte_Champ(s, A::Province.debut, A::Province.fin - 1));
    ui_.Loc_A->setText(Texte_Champ(s, A::Region));
    ui_.Date_A->setText(Colonnes_Affichage(s, A::Date));
    ui_.Heure_A->setText(Colonnes_Affichage(s, A::Heure));
    // A logged mode or band missing from the list is still shown as it was logged; Valide accepts
    // it back if it has not been changed.
    Montre_Texte(ui_.Mode_A, Texte_Champ(s, A::Mode));
    Montre_Texte(ui_.Bande_A, Texte_Champ(s, A::Bande));
    ui_.RST_A->setText(Texte_Champ(s, A::RST_Recu));
    ui_.RSTE_A->setText(Texte_Champ(s, A::RST_Envoye.debut, A::RST_Envoye.fin + 1));
    ui_.Rem_A->setText(Texte_Champ(s, A::Nom_Mairie));
    ui_.QSL_A->setChecked(Colonnes_Affichage(s, A::QSL) == QStringLiteral("*"));
}

// Keeps what a later commit needs: the rank and the bytes go together to Modifie_QSO_Log, and the
// displayed line refills the fields and gives Valide the logged band and mode to compare.
void Chaine_Saisie::Montre_Ligne(const QByteArray& affichage, int rang, const QByteArray& octets) {
    ligne_selectionnee_ = affichage;
    rang_selectionne_ = rang;
    octets_selectionnes_ = octets;
    qso_selectionne_ = true;
    ui_.Mode_Aff->setText(QStringLiteral("Affichage QSO"));
    if (edition_en_cours_)
        return;
    ui_.Ind_A->setEnabled(false);
    Remplit_Champs(De_1252(ligne_selectionnee_), false);
    ui_.Annule_Saisie->setEnabled(true);
    Colore_Champ(ui_.Ind_A, Jaune_Repos);
}

void Chaine_Saisie::Ouvre_Modification() {
    if (edition_en_cours_)
        return;
    edition_en_cours_ = true;
    if (ligne_selectionnee_.isEmpty()) {
        ctx_.messages.Affiche(QStringLiteral("Cliquez sur une ligne pour l'editer"));
        return;
    }
    Colore_Champ(ui_.Ind_A, Vert_Saisie);
    // Where the chain opens one field at a time, a modification opens them all, with the commit
    // button, so a single field can be corrected without going through the others.
    for (int c = int(Champ::Ind_A); c <= int(Champ::QSL_A); ++c)
        Widget(Champ(c))->setEnabled(true);
    ui_.Valide_A->setEnabled(true);
    Remplit_Champs(De_1252(ligne_selectionnee_), true);
    ui_.Mode_Aff->setText(QStringLiteral("Modification QSO"));
    ui_.Ind_A->setFocus();
}

void Chaine_Saisie::Passe_En_Insertion() {
    // From a shown or edited contact, start a clean entry first: the commit
    // must insert a new contact, never replace the one on screen.
    if (qso_selectionne_ || edition_en_cours_)
        Efface();
    // Set after Efface, which lowers this flag and writes its own text in Mode_Aff. From here
    // Entree_Champ asks for the date and time, and Valide inserts the contact instead of adding
    // it.
    mode_insertion_ = true;
    ui_.Mode_Aff->setText(QStringLiteral("Insertion QSO"));
    ui_.Ind_A->setFocus();
}

// Returns true only when the contact is written in the log. False leaves two different states:
// after a refused field or a failed write everything typed is kept, but after a "no" to the
// question the fields are cleared as after a commit.
bool Chaine_Saisie::Valide(Question question) {
    if (!ui_.Valide_A->isEnabled())
        return false;
    // A modified contact skips the chain: its band and mode are checked
    // here. A logged text left as it was is kept, even one the list lacks.
    const QString logge = De_1252(ligne_selectionnee_);
    for (QComboBox* boite : {ui_.Mode_A, ui_.Bande_A}) {
        const bool mode = boite == ui_.Mode_A;
        const QString t = boite->currentText();
        // Prend_Libelle does not touch the box when it fails, so the text compared just below is
        // still the one on screen.
        if (Prend_Libelle(boite, mode ? Mode_De_Liste(t) : Bande_De_Liste(t)))
            continue;
        if (qso_selectionne_ &&
            t == (mode ? Texte_Champ(logge, A::Mode) : Texte_Champ(logge, A::Bande)))
            continue;
        ctx_.messages.Affiche(mode ? Refus_Mode() : Refus_Bande());
        // A box still closed could not take the focus, so it is opened first.
        boite->setEnabled(true);
        boite->setFocus();
        return false;
    }
    // The record is filled before the question, so what gets written is what was just checked.
    Fiche_QSO f;
    f.Indicatif_QSO = Octets(ui_.Ind_A->text());
    f.Province = Octets(ui_.Distr_A->text());
    f.Prenom = Octets(Majuscules_1252(ui_.Prenom_A->text()));
    f.Ref_Mairie = Octets(ui_.Ref_A->text());
    f.Date_QSO = Octets(ui_.Date_A->text());
    f.Heure_QSO = Octets(ui_.Heure_A->text());
    f.Mode_QSO = Octets(ui_.Mode_A->currentText());
    f.Bande_QSO = Octets(ui_.Bande_A->currentText());
    f.RST_Recu = Octets(ui_.RST_A->text());
    f.RST_Envoye = Octets(ui_.RSTE_A->text());
    f.Nom_Mairie = Octets(ui_.Rem_A->text());
    f.QSL_Recue = ui_.QSL_A->isChecked();
    f.Region = Octets(ui_.Loc_A->text());
    // A modified contact may be committed without the chain's checks: never
    // cut a typed value silently.
    const auto trop_longs = Champs_Trop_Longs(f);
    // Names all the fields at fault in one message, each with its width, so the user can shorten
    // them in one go.
    if (!trop_longs.isEmpty()) {
        QStringList noms;
        for (const auto& c : trop_longs)
            noms.append(QStringLiteral("\"%1\" (%2 caracteres maxi)").arg(c.nom).arg(c.largeur));
        ctx_.messages.Affiche(QStringLiteral("Le QSO n'est pas enregistre, trop de caracteres "
                                             "pour : ") +
                              noms.join(QStringLiteral(", ")));
        return false;
    }

    bool enregistre = false;
    // With Question::Sautee the dialog is not even opened.
    if (question == Question::Sautee ||
        ctx_.messages.Demande(QString::fromUtf8("Voulez vous enregistrer ces données ?"))) {
        ui_.Prenom_A->setText(Majuscules_1252(ui_.Prenom_A->text()));
        const QByteArray ligne = Formate_Ligne_Log(f);
        // The log first, then the first name, then the day's backups: on a
        // disk with little room the contact gets it, and one message tells
        // the whole commit.
        ctx_.fichiers.Debut_Groupe();
        // A selected contact comes first, even in insertion mode: its line is replaced and no
        // other is added.
        if (qso_selectionne_)
            enregistre = fenetre_.Modifie_QSO_Log(rang_selectionne_, octets_selectionnes_, ligne);
        else if (mode_insertion_)
            enregistre = fenetre_.Insere_QSO_Log(ligne);
        else
            enregistre = fenetre_.Ajoute_QSO_Log(ligne);
        if (!enregistre) {
            // Told by the log's write; nothing else was written.
            ctx_.fichiers.Fin_Groupe(false);
            return false; // the user keeps what he typed and may try again
        }
        // A failure here does not undo the contact, which is already in the log: it only changes
        // the message, and the method still returns true.
        const Resultat r = Memorise_Prenom(ctx_.fichiers, ctx_.Dossier_Programme,
                                           Ligne_Prenom(f.Indicatif_QSO, f.Prenom));
        const QString sauvegardes = ctx_.fichiers.Fin_Groupe(true);
        // Nothing is said when all went well. Otherwise the message first confirms that the
        // contact is in the log, so the user does not enter it a second time.
        if (!r || !sauvegardes.isEmpty()) {
            const QString log = QFileInfo(ctx_.Chemin_Log()).fileName();
            QString texte =
                r ? QStringLiteral("Le QSO est enregistré dans le log %1.").arg(log)
                  : QStringLiteral(
                        "Le QSO est enregistré dans le log %1, mais pas son prénom :\r\n")
                            .arg(log) +
                        r.erreur;
            if (!sauvegardes.isEmpty())
                texte += QStringLiteral("\r\n\r\n") + sauvegardes;
            ctx_.messages.Affiche(texte);
        }
    }

    // Done before the flags are lowered, so a selection made by this call cannot leave the next
    // contact marked as a modification.
    fenetre_.Selectionne_Ligne(fenetre_.Nombre_Lignes() - 1);
    qso_selectionne_ = false;
    mode_insertion_ = false;
    ui_.Mode_Aff->setText(QStringLiteral("Saisie QSO"));
    edition_en_cours_ = false;
    ui_.Valide_A->setEnabled(false);
    Colore_Champ(ui_.Valide_A, fenetre_.palette().color(QPalette::Button));
    // Much like Efface, but Annule_Saisie is not touched here: Nouveau_Contact_Tape closes it when
    // the next callsign is typed, which the flags lowered above allow.
    for (QLineEdit* e : {ui_.Ind_A, ui_.Distr_A, ui_.Loc_A, ui_.Prenom_A, ui_.Ref_A, ui_.Date_A,
                         ui_.Heure_A, ui_.Rem_A})
        e->clear();
    ui_.RST_A->setText(QStringLiteral("59"));
    ui_.RSTE_A->setText(QStringLiteral("59"));
    ui_.QSL_A->setChecked(false);
    for (int c = int(Champ::Ind_A); c <= int(Champ::QSL_A); ++c) {
        QWidget* w = Widget(Champ(c));
        w->setEnabled(false);
        Colore_Champ(w, Jaune_Repos);
    }
    etat_mode_.tape = etat_bande_.tape = false;
    ui_.Ind_A->setEnabled(true);
    Colore_Champ(ui_.Ind_A, Vert_Saisie);
    ui_.Ind_A->setFocus();
    // Comes last, to replace the band and mode of a modified contact by those the station
    // remembers.
    Applique_Bande_Mode();
    return enregistre;
}
