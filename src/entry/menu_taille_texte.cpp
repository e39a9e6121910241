/*
 * Builds the submenu of text sizes and words the answer to a choice. A choice is only stored; the
 * windows keep the size read when the menu was built. The main window's frame is scaled to the
 * chosen size and compared with the screen for a possible warning.
 */
#include "menu_taille_texte.h"

#include "log/taille_texte.h"
#include "platform/messages.h"

#include <QActionGroup>
#include <QMenu>
#include <QScreen>
#include <QWidget>

namespace {
// One underlined digit each, none taken twice.
QString Libelle(int taille) {
    // The underlined digits are 1, 2, 5 and 0. Any other size falls under the 200 label, so a new
    // entry in Tailles_Texte needs its own case.
    switch (taille) {
    case 100:
        return QStringLiteral("&100 %");
    case 125:
        return QStringLiteral("1&25 %");
    case 150:
        return QStringLiteral("1&50 %");
    default:
        return QStringLiteral("2&00 %");
    }
}
} // namespace

QString Texte_Taille_Choisie(int taille, const QSize& fenetre, const QSize& ecran) {
    QString t = QString::fromUtf8("Le texte de toutes les fenêtres sera à %1 % au prochain "
                                  "démarrage de QEL_VKR.")
                    .arg(taille);
    if (fenetre.width() > ecran.width() || fenetre.height() > ecran.height())
        t += QString::fromUtf8("\r\nAttention : à cette taille la fenêtre principale (%1 x %2) "
                               "dépasse l'écran (%3 x %4).")
                 .arg(fenetre.width())
                 .arg(fenetre.height())
                 .arg(ecran.width())
                 .arg(ecran.height());
    return t;
}

QMenu* Ajoute_Menu_Taille_Texte(QMenu* afficher, Contexte& ctx) {
    afficher->addSeparator();
    QMenu* menu = afficher->addMenu(QStringLiteral("&Taille du texte"));
    menu->setObjectName(QStringLiteral("Menu_Taille_Texte"));
    auto* groupe = new QActionGroup(menu);
    groupe->setExclusive(true);
    // The size this run started with: the windows' size now.
    const int en_cours = Lit_Taille_Texte(ctx.reglages);
    for (const int taille : Tailles_Texte) {
        QAction* a = menu->addAction(Libelle(taille));
        a->setObjectName(QStringLiteral("Mnu_Taille_%1").arg(taille));
        a->setCheckable(true);
        a->setChecked(taille == en_cours);
        groupe->addAction(a);
        QObject::connect(a, &QAction::triggered, menu, [&ctx, taille, en_cours, afficher] {
            // Read again because an earlier choice may have changed it since `en_cours` was taken.
            if (Lit_Taille_Texte(ctx.reglages) == taille)
                return;
            Ecrit_Taille_Texte(ctx.reglages, taille);
            QWidget* fenetre = ctx.fenetre_principale ? ctx.fenetre_principale : afficher;
            const QScreen* ecran = fenetre->screen();
            const qreal pixels = fenetre->devicePixelRatioF();
            // Scaled from the size in effect, not the stored one: with `en_cours` at 125, a frame
            // 1250 pixels wide gives 1500 for 150.
            const QSize a_cette_taille =
                (QSizeF(fenetre->frameGeometry().size()) * pixels * taille / double(en_cours))
                    .toSize();
            // Without a screen, 1 << 20 (1048576) pixels each way keeps the warning from appearing
            // for any ordinary window.
            const QSize taille_ecran =
                ecran ? (ecran->availableGeometry().size() * ecran->devicePixelRatio())
                      : QSize(1 << 20, 1 << 20);
            ctx.messages.Affiche(Texte_Taille_Choisie(taille, a_cette_taille, taille_ecran));
        });
    }
    return menu;
}
