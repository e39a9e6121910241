// Key-by-key entry of a QSO and its commit.
#include "fenetre_main.h"

#include "ui_fenetre_main.h"
#include "verification.h"

#include "log/fiche_qso.h"
#include "log/parametres.h"
#include "platform/messages.h"
#include "platform/reglages.h"
#include "platform/texte_1252.h"
#include "reference/mairies.h"
#include "reference/prenoms.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

QString Texte(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return {};
}

QByteArray Octets(const QString& s) {
    return Vers_1252(s).octets;
}

bool Rapport_Valide(const QString& t) {
    return t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('5');
}
} // namespace

bool Fenetre_Main::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() != QEvent::KeyPress || reemission_)
        return QMainWindow::eventFilter(objet, e);
    auto* champ = qobject_cast<QWidget*>(objet);
    auto* touche = static_cast<QKeyEvent*>(e);
    const bool entree = touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter;
    const QString t = touche->text();
    // Navigation and modifier keys are no typed character.
    if (!entree && (t.isEmpty() || t == QLatin1String("\t")))
        return QMainWindow::eventFilter(objet, e);
    return Touche(champ, touche);
}

bool Fenetre_Main::Touche(QWidget* champ, QKeyEvent* e) {
    const bool entree = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (champ == ui_->Ind_A && ctx_.Indicatif_Station == Indicatif_Par_Defaut) {
        ctx_.messages.Affiche(Texte_Premiere_Installation);
        return entree; // the key reaches the field as typed; Enter inserts nothing
    }
    auto* boite = qobject_cast<QComboBox*>(champ);
    if (entree) {
        const bool accepte = Entree(champ);
        if (accepte && boite && !qso_selectionne_)
            Retiens_Position(boite, boite == ui_->Mode_A ? Cle_Mode : Cle_Bande);
        return true;
    }
    if (champ == ui_->QSL_A)
        return false;
    QString texte = e->text();
    if (texte.size() == 1 && texte.at(0) >= QLatin1Char('a') && texte.at(0) <= QLatin1Char('z'))
        texte = texte.toUpper();
    const int touche = texte != e->text() ? e->key() : e->key();
    QKeyEvent copie(QEvent::KeyPress, touche, e->modifiers(), texte, e->isAutoRepeat(),
                    ushort(e->count()));
    reemission_ = true;
    QApplication::sendEvent(champ, &copie);
    reemission_ = false;
    if (boite)
        boite->setProperty(Propriete_Texte_Libre, true);
    if (boite && !qso_selectionne_)
        Retiens_Position(boite, boite == ui_->Mode_A ? Cle_Mode : Cle_Bande);
    return true;
}

void Fenetre_Main::Retiens_Position(QComboBox* boite, const QString& cle) {
    // The position of the item chosen in the list; -1 for text typed by hand.
    const int position =
        boite->property(Propriete_Texte_Libre).toBool() ? -1 : boite->currentIndex();
    ctx_.reglages.Ecrit(Section_Station(ctx_.Indicatif_Station), cle, QString::number(position));
}

void Fenetre_Main::Refuse(const QString& message) {
    ctx_.messages.Affiche(message);
}

void Fenetre_Main::Avance(QWidget* de, QWidget* vers) {
    vers->setEnabled(true);
    Colore(de, Jaune_Repos);
    Colore(vers, Vert_Saisie);
    vers->setFocus();
}

bool Fenetre_Main::Entree(QWidget* champ) {
    const QString t = Texte(champ);
    const auto refus = [this](const QString& m) {
        Refuse(m);
        return false;
    };
    if (champ == ui_->Ind_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez un indicatif"));
        if (t.size() > 12)
            return refus(QStringLiteral("12 caracteres maxi pour l'indicatif"));
        const Prenom_Trouve p = Cherche_Prenom(ctx_.fichiers, ctx_.Dossier_Programme, Octets(t));
        nouveau_prenom_ = !p.trouve;
        if (p.trouve) {
            ui_->Prenom_A->setEnabled(true);
            ui_->Prenom_A->setText(De_1252(p.prenom));
        }
        Avance(ui_->Ind_A, ui_->Prenom_A);
        return true;
    }
    if (champ == ui_->Prenom_A) {
        if (t.size() > 15)
            return refus(QStringLiteral("15 caracteres maxi pour le Prenom"));
        Avance(ui_->Prenom_A, ui_->Ref_A);
        return true;
    }
    if (champ == ui_->Ref_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez une Reference"));
        if (t.size() != 4)
            return refus(QStringLiteral("4 caracteres pour la reference ex: 4783"));
        if (!qso_selectionne_) {
            const Doublon d = Cherche_Doublon(ctx_.fichiers, ctx_.Chemin_Log(), Octets(t));
            if (!d.lisible)
                ctx_.messages.Affiche(
                    QStringLiteral("Le log est illisible : les Mairies deja contactees n'ont pas "
                                   "pu etre verifiees."));
            if (d.trouve)
                return refus(t + QString::fromUtf8(" Mairie deja contactée le ") + De_1252(d.date));
        }
        const Recherche_Mairie r = Cherche_Mairie(ctx_.fichiers, ctx_.Dossier_Programme, Octets(t));
        const auto remplit = [this](const Fiche_Mairie& f) {
            for (auto [e, v] : {std::pair{ui_->Rem_A, f.nom}, std::pair{ui_->Distr_A, f.province},
                                std::pair{ui_->Loc_A, f.region}}) {
                e->setEnabled(true);
                e->setText(De_1252(v));
            }
        };
        if (r.fiche) {
            remplit(*r.fiche);
        } else if (!r.lisible) {
            remplit({});
            ctx_.messages.Affiche(Message_Liste_Illisible());
        } else {
            if (!r.liste_vide)
                remplit({});
            ctx_.messages.Affiche(QString::fromUtf8("ATTENTION ce Chateau n'est pas referencé"));
        }
        if (qso_selectionne_ || mode_insertion_) {
            Avance(ui_->Ref_A, ui_->Distr_A);
        } else {
            Colore(ui_->Ref_A, Jaune_Repos);
            if (ui_->Label33->text().isEmpty())
                Tic_Horloge(); // the first second after start: read the clock now
            ui_->Date_A->setText(ui_->Label33->text());
            ui_->Heure_A->setText(ui_->Label37->text().left(5));
            ui_->Mode_A->setEnabled(true);
            Colore(ui_->Mode_A, Vert_Saisie);
            ui_->Mode_A->setFocus();
        }
        return true;
    }
    if (champ == ui_->Distr_A) {
        if (t.size() > 3)
            return refus(QStringLiteral("3 caracteres maxi pour le District"));
        Avance(ui_->Distr_A, ui_->Loc_A);
        return true;
    }
    if (champ == ui_->Loc_A) {
        if (t.size() > 4)
            return refus(QStringLiteral("4 caracteres maxi pour le Locator"));
        Avance(ui_->Loc_A, ui_->Date_A);
        return true;
    }
    if (champ == ui_->Date_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez une date"));
        if (t.size() != 8)
            return refus(QStringLiteral("8 caracteres pour la date ex: 12/05/07"));
        if (!Verifie_Date(t))
            return refus(QStringLiteral("Le format de la date doit etre JJ/MM/AA"));
        Avance(ui_->Date_A, ui_->Heure_A);
        return true;
    }
    if (champ == ui_->Heure_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez une Heure"));
        if (t.size() != 5)
            return refus(QStringLiteral("5 caractereslour l'heure ex 12:48"));
        if (!Verifie_Heure(t))
            return refus(QStringLiteral("Le format de l'heure doit etre HH:MM"));
        Avance(ui_->Heure_A, ui_->Mode_A);
        return true;
    }
    if (champ == ui_->Mode_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez un Mode"));
        if (t.size() > 3)
            return refus(QStringLiteral("3 caracteres maxi pour le Mode"));
        Avance(ui_->Mode_A, ui_->Bande_A);
        return true;
    }
    if (champ == ui_->Bande_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez une QRG"));
        if (t.size() > 7)
            return refus(QStringLiteral("7 caracteres maxi pour la QRG"));
        Avance(ui_->Bande_A, ui_->RST_A);
        return true;
    }
    if (champ == ui_->RST_A || champ == ui_->RSTE_A) {
        if (t.isEmpty())
            return refus(QStringLiteral("Entrez un Report"));
        if (t.size() > 3)
            return refus(QStringLiteral("3 caracteres maxi pour le Report"));
        if (!Rapport_Valide(t))
            return refus(QStringLiteral("R (de RST)doit etre compris entre 0 et 5"));
        Avance(champ, champ == ui_->RST_A ? static_cast<QWidget*>(ui_->RSTE_A) : ui_->Rem_A);
        return true;
    }
    if (champ == ui_->Rem_A) {
        if (t.size() > 60)
            return refus(QStringLiteral("60 caracteres maxi pour le nom du Chateau"));
        // The log line has room for 56 characters of the name.
        if (t.size() > 56)
            return refus(QStringLiteral(
                "56 caracteres maxi pour le nom de la Mairie : raccourcissez le nom."));
        Avance(ui_->Rem_A, ui_->QSL_A);
        return true;
    }
    if (champ == ui_->QSL_A) {
        Colore(ui_->QSL_A, Jaune_Repos);
        ui_->Valide_A->setEnabled(true);
        Colore(ui_->Valide_A, Vert_Saisie);
        ui_->Valide_A->setFocus();
        return true;
    }
    return false;
}

void Fenetre_Main::Valide() {
    Fiche_QSO f;
    f.Indicatif_QSO = Octets(ui_->Ind_A->text());
    f.Province = Octets(ui_->Distr_A->text());
    f.Prenom = Octets(Majuscules_1252(ui_->Prenom_A->text()));
    f.Ref_Mairie = Octets(ui_->Ref_A->text());
    f.Date_QSO = Octets(ui_->Date_A->text());
    f.Heure_QSO = Octets(ui_->Heure_A->text());
    f.Mode_QSO = Octets(ui_->Mode_A->currentText());
    f.Bande_QSO = Octets(ui_->Bande_A->currentText());
    f.RST_Recu = Octets(ui_->RST_A->text());
    f.RST_Envoye = Octets(ui_->RSTE_A->text());
    f.Nom_Mairie = Octets(ui_->Rem_A->text());
    f.QSL_Recue = ui_->QSL_A->isChecked();
    f.Region = Octets(ui_->Loc_A->text());
    // A modified contact may be committed without the chain's checks: never
    // cut a typed value silently.
    const auto trop_longs = Champs_Trop_Longs(f);
    if (!trop_longs.isEmpty()) {
        QStringList noms;
        for (const auto& c : trop_longs)
            noms.append(QStringLiteral("\"%1\" (%2 caracteres maxi)").arg(c.nom).arg(c.largeur));
        ctx_.messages.Affiche(QStringLiteral("Le QSO n'est pas enregistre, trop de caracteres "
                                             "pour : ") +
                              noms.join(QStringLiteral(", ")));
        return;
    }

    bool enregistre = true;
    if (ctx_.messages.Demande(QString::fromUtf8("Voulez vous enregistrer ces données ?"))) {
        ui_->Prenom_A->setText(Majuscules_1252(ui_->Prenom_A->text()));
        const Resultat r = Memorise_Prenom(ctx_.fichiers, ctx_.Dossier_Programme,
                                           Ligne_Prenom(f.Indicatif_QSO, f.Prenom));
        if (!r)
            ctx_.messages.Affiche(r.erreur);
        const QByteArray ligne = Formate_Ligne_Log(f);
        if (qso_selectionne_)
            enregistre = Modifie_QSO_Log(ligne, Reconstitue_Ligne_Log(ligne_selectionnee_));
        else if (mode_insertion_)
            enregistre = Insere_QSO_Log(ligne);
        else
            enregistre = Ajoute_QSO_Log(ligne);
    }
    if (!enregistre)
        return; // the user keeps what he typed and may try again

    Selectionne_Ligne(Nombre_Lignes() - 1);
    qso_selectionne_ = false;
    mode_insertion_ = false;
    ui_->Mode_Aff->setText(QStringLiteral("Saisie QSO"));
    edition_en_cours_ = false;
    ui_->Valide_A->setEnabled(false);
    Colore(ui_->Valide_A, palette().color(QPalette::Button));
    for (QLineEdit* e : {ui_->Ind_A, ui_->Distr_A, ui_->Loc_A, ui_->Prenom_A, ui_->Ref_A,
                         ui_->Date_A, ui_->Heure_A, ui_->Rem_A})
        e->clear();
    ui_->RST_A->setText(QStringLiteral("59"));
    ui_->RSTE_A->setText(QStringLiteral("59"));
    ui_->QSL_A->setChecked(false);
    for (QWidget* w : {static_cast<QWidget*>(ui_->Ind_A), static_cast<QWidget*>(ui_->Distr_A),
                       static_cast<QWidget*>(ui_->Loc_A), static_cast<QWidget*>(ui_->Prenom_A),
                       static_cast<QWidget*>(ui_->Ref_A), static_cast<QWidget*>(ui_->Date_A),
                       static_cast<QWidget*>(ui_->Heure_A), static_cast<QWidget*>(ui_->Rem_A),
                       static_cast<QWidget*>(ui_->RST_A), static_cast<QWidget*>(ui_->RSTE_A),
                       static_cast<QWidget*>(ui_->QSL_A), static_cast<QWidget*>(ui_->Mode_A),
                       static_cast<QWidget*>(ui_->Bande_A)}) {
        w->setEnabled(false);
        Colore(w, Jaune_Repos);
    }
    ui_->Ind_A->setEnabled(true);
    Colore(ui_->Ind_A, Vert_Saisie);
    ui_->Ind_A->setFocus();
    Applique_Bande_Mode();
}
