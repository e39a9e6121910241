/*
 * Loads the callbook settings into the window, saves them back, and tries a login against its
 * service. Settings go through Lit_Reglages_Annuaire and Ecrit_Reglages_Annuaire, passwords
 * through the Coffre alone, whose reads answer later by callback. compte_qrz_ and compte_hamqth_
 * hold the logins as last loaded or saved, so that a save can tell which login was replaced. The
 * window is destroyed on closing, so callbacks that may come after that hold a QPointer to it or
 * to one of its widgets and test it first.
 */
#include "fenetre_services.h"

#include "annuaire.h"
#include "coffre.h"
#include "platform/messages.h"
#include "reglages_annuaire.h"
#include "ui_fenetre_services.h"

#include "platform/fenetres.h"

#include <QPointer>

Fenetre_Services::Fenetre_Services(Contexte& ctx, Coffre& coffre, Annuaire& annuaire,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx), coffre_(coffre), annuaire_(annuaire),
      ui_(std::make_unique<Ui::Fenetre_Services>()) {
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Services en ligne"));
    resize(560, 0);
    for (QLineEdit* e : {ui_->Mot_Passe_QRZ_A, ui_->Mot_Passe_HamQTH_A}) {
        // Neither shown nor copied out, nor offered by an input method.
        e->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        e->setContextMenuPolicy(Qt::NoContextMenu);
    }
    // Must run before the test on the logins below: it fills compte_qrz_ and compte_hamqth_, and
    // starts a silent read for each login that is not empty, which refreshes the note when it
    // ends.
    Montre_Reglages();
    Montre_Note();
    // Whether a keyring answers is known only once it has been asked: with
    // no login to read a password for, one read of an entry that need not
    // exist; the note is told again after it.
    if (compte_qrz_.isEmpty() && compte_hamqth_.isEmpty()) {
        QPointer<Fenetre_Services> moi(this);
        coffre_.Lit_Sans_Demander(QStringLiteral("QRZ"), Service_Trousseau,
                                  [moi](std::optional<QString>) {
                                      if (moi)
                                          moi->Montre_Note();
                                  });
    }
    connect(ui_->Teste_QRZ_A, &QPushButton::clicked, this,
            [this] { Teste(Service_Annuaire::QRZ); });
    connect(ui_->Teste_HamQTH_A, &QPushButton::clicked, this,
            [this] { Teste(Service_Annuaire::HamQTH); });
    connect(ui_->Enregistre_A, &QPushButton::clicked, this, [this] { Enregistre(); });
    connect(ui_->Ferme_A, &QPushButton::clicked, this, &QWidget::close);
    // A write or erase can also reveal whether a keyring answers, so the note is worked out again
    // after each. With the window as context, the connection goes when the window does.
    connect(&coffre_, &Coffre::Ecrit_Fait, this, [this] { Montre_Note(); });
    ui_->Ordre_A->setFocus();
    // On the screen and in its middle, as the other secondary windows.
    resize(560, sizeHint().height());
    Ajuste_A_L_Ecran(this);
    Centre_Sur_Ecran(this);
}

Fenetre_Services::~Fenetre_Services() = default;

// Gathers one service's widgets so that the other methods can treat both services alike; a value
// other than QRZ gets the HamQTH ones. The pointers are borrowed and last only as long as the
// window.
Fenetre_Services::Champs Fenetre_Services::Du_Service(Service_Annuaire s) const {
    if (s == Service_Annuaire::QRZ)
        return {s, ui_->Compte_QRZ_A, ui_->Mot_Passe_QRZ_A, ui_->Adresse_QRZ_A, ui_->Etat_QRZ_A};
    return {s, ui_->Compte_HamQTH_A, ui_->Mot_Passe_HamQTH_A, ui_->Adresse_HamQTH_A,
            ui_->Etat_HamQTH_A};
}

void Fenetre_Services::Montre_Reglages() {
    const Reglages_Annuaire a = Lit_Reglages_Annuaire(ctx_.reglages, ctx_.Indicatif_Station);
    // The index in the list is the enum's value, so the list's entries must stand in the enum's
    // order: index 3 has to be QRZ_Puis_HamQTH.
    ui_->Ordre_A->setCurrentIndex(int(a.ordre));
    ui_->Compte_QRZ_A->setText(a.compte_qrz);
    ui_->Adresse_QRZ_A->setText(a.adresse_qrz);
    ui_->Compte_HamQTH_A->setText(a.compte_hamqth);
    ui_->Adresse_HamQTH_A->setText(a.adresse_hamqth);
    compte_qrz_ = a.compte_qrz;
    compte_hamqth_ = a.compte_hamqth;
    // Comes after the login fields are filled, since Montre_Mot_De_Passe_Garde takes the login
    // from its field and stops when that is empty.
    for (Service_Annuaire s : {Service_Annuaire::QRZ, Service_Annuaire::HamQTH})
        Montre_Mot_De_Passe_Garde(Du_Service(s));
}

// Empties the password field and marks it "(enregistré)" by its placeholder alone, once the Coffre
// has found a password. The field's text stays empty, which Enregistre and Teste both take to mean
// that no password was typed.
void Fenetre_Services::Montre_Mot_De_Passe_Garde(const Champs& c) {
    c.mot_de_passe->clear();
    c.mot_de_passe->setPlaceholderText({});
    const QString compte = c.compte->text().trimmed();
    if (compte.isEmpty())
        return;
    // Whether one is kept, never what it is.
    QPointer<QLineEdit> champ = c.mot_de_passe;
    QPointer<Fenetre_Services> moi(this);
    // Read without asking, so that opening the window never brings up a password box.
    coffre_.Lit_Sans_Demander(Cle_Coffre(c.service), compte,
                              [champ, moi](const std::optional<QString>& mdp) {
                                  if (champ && mdp)
                                      champ->setPlaceholderText(QString::fromUtf8("(enregistré)"));
                                  // The read tells whether a keyring answers.
                                  if (moi)
                                      moi->Montre_Note();
                              });
}

// Shows what the Coffre knows at this moment. Memoire_Seule starts false, so before the first
// answer the note speaks of the keyring; that is why the callbacks call this again.
void Fenetre_Services::Montre_Note() {
    ui_->Note_A->setText(
        coffre_.Memoire_Seule()
            ? QString::fromUtf8("Aucun trousseau de mots de passe ne répond : les mots de passe "
                                "sont gardés en mémoire jusqu'à la fermeture de QEL_VKR.")
            : QString::fromUtf8("Les mots de passe sont gardés dans le trousseau du bureau, "
                                "jamais dans les réglages."));
}

// Checks both addresses before writing anything: a bad one returns false with the focus on its
// field, the settings and the Coffre untouched. After that the settings are written, then the
// passwords, and the sessions are dropped last.
bool Fenetre_Services::Enregistre() {
    Reglages_Annuaire a;
    // A list with nothing selected gives -1, which becomes 0 (Aucun); the bounds keep the cast
    // within the enum.
    a.ordre = Ordre_Annuaires(std::clamp(ui_->Ordre_A->currentIndex(), 0, 3));
    a.compte_qrz = ui_->Compte_QRZ_A->text().trimmed();
    a.adresse_qrz = ui_->Adresse_QRZ_A->text().trimmed();
    a.compte_hamqth = ui_->Compte_HamQTH_A->text().trimmed();
    a.adresse_hamqth = ui_->Adresse_HamQTH_A->text().trimmed();
    for (const auto& [adresse, nom, champ] :
         {std::tuple{a.adresse_qrz, QStringLiteral("QRZ.com"), ui_->Adresse_QRZ_A},
          std::tuple{a.adresse_hamqth, QStringLiteral("HamQTH"), ui_->Adresse_HamQTH_A}}) {
        if (!Adresse_Web_Valide(adresse)) {
            // The three values go in through a single arg() call, which substitutes them in one
            // pass: a "%3" inside the typed address stays as typed instead of being taken for a
            // place marker.
            ctx_.messages.Affiche_Dans(
                this, QString::fromUtf8("L'adresse de %1 \"%2\" n'est pas une adresse web "
                                        "(ex : %3).")
                          .arg(nom, adresse,
                               nom == QStringLiteral("QRZ.com") ? Adresse_QRZ_Defaut
                                                                : Adresse_HamQTH_Defaut));
            champ->setFocus();
            return false;
        }
    }
    Ecrit_Reglages_Annuaire(ctx_.reglages, ctx_.Indicatif_Station, a);
    // Relies on compte_qrz_ and compte_hamqth_ still holding the former logins, hence their update
    // only after this loop. With "jour" saved and "nuit" now typed with a password, the entry of
    // "jour" is erased and the password is filed under "nuit".
    for (const auto& [s, ancien, nouveau] :
         {std::tuple{Service_Annuaire::QRZ, compte_qrz_, a.compte_qrz},
          std::tuple{Service_Annuaire::HamQTH, compte_hamqth_, a.compte_hamqth}}) {
        const Champs c = Du_Service(s);
        // A login left: its password goes with it.
        if (!ancien.isEmpty() && ancien != nouveau)
            coffre_.Efface(Cle_Coffre(s), ancien);
        // An empty field means the password was not retyped, so the one already kept for this
        // login stays. Without a login there is nothing to file a password under.
        if (!nouveau.isEmpty() && !c.mot_de_passe->text().isEmpty())
            coffre_.Ecrit(Cle_Coffre(s), nouveau, c.mot_de_passe->text());
    }
    // Called on each successful save, changed or not, and only once the new settings and passwords
    // have been handed over.
    annuaire_.Oublie_Sessions();
    compte_qrz_ = a.compte_qrz;
    compte_hamqth_ = a.compte_hamqth;
    // A password that was handed to the Coffre is wiped from its field. One typed without a login
    // was not stored, so it is left for the user to complete.
    for (Service_Annuaire s : {Service_Annuaire::QRZ, Service_Annuaire::HamQTH}) {
        const Champs c = Du_Service(s);
        if (!c.mot_de_passe->text().isEmpty() && !c.compte->text().trimmed().isEmpty()) {
            c.mot_de_passe->clear();
            c.mot_de_passe->setPlaceholderText(QString::fromUtf8("(enregistré)"));
        }
    }
    return true;
}

// Tries the fields as they stand, saved or not, and reports in the service's own status label. A
// missing login or a bad address ends the test there, with the focus on the field to correct.
void Fenetre_Services::Teste(Service_Annuaire s) {
    const Champs c = Du_Service(s);
    const QString compte = c.compte->text().trimmed();
    const QString adresse = c.adresse->text().trimmed();
    if (compte.isEmpty()) {
        c.etat->setText(QString::fromUtf8("Entrez l'identifiant %1.").arg(Nom_Service(s)));
        c.compte->setFocus();
        return;
    }
    if (!Adresse_Web_Valide(adresse)) {
        c.etat->setText(QString::fromUtf8("L'adresse n'est pas une adresse web (http:// ou "
                                          "https://)."));
        c.adresse->setFocus();
        return;
    }
    c.etat->setText(QString::fromUtf8("Connexion à %1…").arg(Nom_Service(s)));
    QPointer<QLabel> etat = c.etat;
    // Runs at once with a typed password, or later from the Coffre, when the window may be gone.
    // The label dies with the window, so testing `etat` first also guards the use of `this` below.
    // Address and login are copies taken at the click, so edits made meanwhile do not alter the
    // test.
    const auto essaie = [this, s, adresse, compte, etat](const std::optional<QString>& mdp) {
        if (!etat)
            return;
        if (!mdp) {
            etat->setText(QString::fromUtf8("Entrez le mot de passe %1.").arg(Nom_Service(s)));
            return;
        }
        annuaire_.Teste(s, adresse, compte, *mdp, [etat](bool, const QString& texte) {
            if (etat)
                etat->setText(texte);
        });
    };
    // A typed password wins over the kept one, so it can be tried before it is saved. Otherwise
    // Lit is used, which may open the password box: here the user has just clicked and can answer
    // it.
    if (!c.mot_de_passe->text().isEmpty())
        essaie(c.mot_de_passe->text());
    else
        coffre_.Lit(Cle_Coffre(s), compte, essaie);
}
