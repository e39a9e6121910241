/*
 * Gathers what the statistics windows share: fonts and colours, filter boxes, reading the
 * station's log, the map background and delayed warnings. A display typically turns the typed
 * filters into log bytes with Filtre_De, gets the lines from Lit_Log_Station, and puts the tally's
 * result in a list box through Remplit_Liste. Failures to read the log or the picture come back as
 * sentences, and the caller decides when to tell them.
 */
#include "fenetres_stats.h"

#include "log/fichier_log.h"
#include "log/parametres.h"
#include "platform/boite_libre.h"
#include "platform/couleurs.h"
#include "platform/fichiers_texte.h"
#include "platform/liste_principale.h"
#include "platform/messages.h"
#include "platform/polices.h"
#include "platform/texte_1252.h"
#include "reference/provinces.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

QFont Police_Liste_Stats() {
    return Police_Liste(12);
}

// The style hint makes Qt fall back on another sans-serif face where the named family is not
// installed.
QFont Police_Etiquette_Carte(bool gras) {
    QFont f = Police_Pixels(8.25, gras, QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    return f;
}

void Colore_Saisie(QWidget* w, const QColor& fond) {
    Fixe_Fond(w, QPalette::Base, fond);
}

void Colore_Fond(QWidget* w, const QColor& fond) {
    // The ordinary background too gets a text colour that reads on it.
    Fixe_Fond(w, QPalette::Window, fond);
    // Without this a child widget such as a label would not paint its Window colour, and the
    // parent would show through.
    w->setAutoFillBackground(true);
}

void Prepare_Boite_Filtre(QComboBox* boite, QPushButton* afficher) {
    // The filter is the text as typed: "1" stays "1", "toutes" is no "Toutes".
    Prepare_Boite_Libre(boite);
    // Enter in a filter shows what it chose.
    QObject::connect(boite->lineEdit(), &QLineEdit::returnPressed, afficher, &QPushButton::click);
    boite->setMaxVisibleItems(13);
    Colore_Saisie(boite, Jaune_Stats);
}

// Clearing first makes a second call replace the entries instead of doubling them.
void Remplit_Filtres(QComboBox* bande, QComboBox* mode) {
    bande->clear();
    bande->addItems(Entrees_Filtre_Bandes());
    mode->clear();
    mode->addItems(Entrees_Filtre_Modes());
}

void Selectionne_Reglages(const Contexte& ctx, QComboBox* bande, QComboBox* mode) {
    // -1 is no entry: an empty box. A position beyond the list leaves the box as it is;
    // it is checked before the shift past "Toutes", so no stored number can overflow.
    const auto choisit = [&ctx](QComboBox* boite, const QString& cle, int decalage) {
        // With 12 band entries and a shift of 1, positions -1 to 10 are accepted: 0 selects index
        // 1, 10 selects the last index, 11, and 11 is refused. The mode has no shift, so there -1
        // is passed on as it is and empties the selection.
        const int position = Lit_Position(ctx.reglages, ctx.Indicatif_Station, cle).position;
        if (position >= -1 && position < boite->count() - decalage)
            boite->setCurrentIndex(position + decalage);
    };
    choisit(mode, Cle_Mode, 0);
    choisit(bande, Cle_Bande, 1);
}

// An empty text that converts is still a filter, holding no bytes; only a failed conversion gives
// nullopt. The two must stay distinct for the tallies.
Filtre Filtre_De(const QString& texte) {
    const Texte_1252 t = Vers_1252(texte);
    return t.ok ? Filtre(t.octets) : std::nullopt;
}

// Tries the main list's lines first, then the file itself, and only then looks for the reason of
// the failure. Every path returns a non-null `lignes`, empty on failure, so callers dereference it
// without a test and their tally simply finds nothing.
Log_Lu Lit_Log_Station(const Contexte& ctx) {
    const QString chemin = ctx.Chemin_Log();
    if (ctx.liste)
        if (auto lignes = ctx.liste->Lignes_Du_Fichier(chemin))
            return {std::move(lignes), {}};
    if (auto octets = ctx.fichiers.Lit_Octets(chemin))
        return {std::make_shared<const Lignes_Log>(std::move(*octets)), {}};
    const QString suite = QStringLiteral("\r\nAucun QSO n'est compté.");
    // Existence is asked only after the read failed: a file that is there but unreadable gets
    // another sentence than a missing one. The default station is tested before the missing file
    // is named, as the user then has to choose a call sign.
    if (ctx.fichiers.Existe(chemin))
        return {std::make_shared<const Lignes_Log>(),
                Message_Lecture_Impossible(Nom_Fichier_Log(ctx.Indicatif_Station)) + suite};
    if (ctx.Indicatif_Station == Indicatif_Par_Defaut)
        return {std::make_shared<const Lignes_Log>(),
                QStringLiteral(
                    "Aucun indicatif de station n'est choisi (menu Station, Nouvel indicatif).") +
                    suite};
    return {std::make_shared<const Lignes_Log>(),
            QStringLiteral("Le fichier %1 est introuvable.")
                    .arg(Nom_Fichier_Log(ctx.Indicatif_Station)) +
                suite};
}

// Fixed size, top-left alignment and no margin or indent make picture pixel (0, 0) fall on the
// label's own corner, so positions measured on the picture hold on the label too.
QString Pose_Carte(QLabel* carte, const Contexte& ctx) {
    const QSize taille(Largeur_Carte, Hauteur_Carte);
    carte->setFixedSize(taille);
    carte->setScaledContents(false);
    carte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    carte->setMargin(0);
    carte->setIndent(0);
    QPixmap image;
    if (!image.load(ctx.Chemin_Fichier_Programme(QString::fromLatin1(Nom_Carte_Italie))) ||
        image.isNull()) {
        carte->clear();
        Colore_Fond(carte, Qt::white);
        return QStringLiteral("L'image de la carte (%1) est introuvable ou illisible dans le "
                              "dossier du programme.\r\nLa carte est affichée sans fond.")
            .arg(QString::fromLatin1(Nom_Carte_Italie));
    }
    // One picture pixel per device-independent pixel, whatever the screen's scale.
    image.setDevicePixelRatio(1.0);
    // A picture of another size is stretched to fill the label exactly, proportions ignored;
    // keeping them would leave a bare strip and shift the places on the map.
    if (image.size() != taille)
        image = image.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    carte->setPixmap(image);
    return {};
}

// `lignes` is taken by value, so the sort leaves the caller's list in its own order.
void Remplit_Liste(QListWidget* liste, QStringList lignes) {
    Trie_Comme_Liste(lignes);
    liste->clear();
    liste->addItems(lignes);
}

void Avertissements::Dit(const QString& texte) {
    if (texte.isEmpty())
        return;
    if (differe_)
        attente_.append(texte);
    else
        messages_.Affiche(texte);
}

// Waiting is switched off and the queue emptied before the first box opens: a sentence told while
// a box is up is then shown directly, and the loop runs over a list nobody else changes.
void Avertissements::Libere(QWidget* fenetre) {
    differe_ = false;
    const QStringList attente = std::exchange(attente_, {});
    for (const QString& t : attente)
        messages_.Affiche_Dans(fenetre, t);
}
