#pragma once
#include "pages_aide.h"
#include "platform/contexte.h"

#include <QUrl>
#include <QWidget>

class QLabel;
class QTextBrowser;

// A window whose client area shows one page in a text browser. A page of
// the web goes to the user's browser instead, and a PDF to the desktop; a
// line above the page says so, and the window shows `repli`, a page shipped
// with the program. An address that is neither is refused in that line.
class Fenetre_Page final : public QWidget {
    Q_OBJECT
public:
    Fenetre_Page(Contexte& ctx, const QString& nom, const QString& titre,
                 const Adresse_Page& adresse, const QUrl& repli, QWidget* parent = nullptr);
    QTextBrowser* Vue() const { return vue_; }
    // The line above the page; hidden when the page is shown as asked.
    QLabel* Note() const { return note_; }

private:
    // `repli` is shown when `adresse` is not; an empty one leaves the page.
    void Montre(const Adresse_Page& adresse, const QUrl& repli);
    void Suit_Lien(const QUrl& lien);
    void Ouvre_Dehors(const QUrl& adresse, Ouverture_Page ouverture, const QString& suite);
    void Annonce(const QString& texte_riche);

    Contexte& ctx_;
    QLabel* note_;
    QTextBrowser* vue_;
};
