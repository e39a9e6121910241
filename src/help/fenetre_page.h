#pragma once
#include "platform/contexte.h"

#include <QUrl>
#include <QWidget>

class QLabel;
class QTextBrowser;

// A window whose client area shows one page in a text browser. A page of
// the web goes to the user's browser instead, a line above the page says so,
// and the window shows `repli`, a page shipped with the program.
class Fenetre_Page final : public QWidget {
    Q_OBJECT
public:
    Fenetre_Page(Contexte& ctx, const QString& nom, const QString& titre, const QUrl& adresse,
                 const QUrl& repli, QWidget* parent = nullptr);
    QTextBrowser* Vue() const { return vue_; }
    // The line above the page; hidden when the page is shown as asked.
    QLabel* Note() const { return note_; }

private:
    void Montre(const QUrl& adresse, const QUrl& repli);
    void Suit_Lien(const QUrl& lien);
    void Ouvre_Dans_Navigateur(const QUrl& adresse, const QString& suite);
    void Annonce(const QString& texte_riche);

    Contexte& ctx_;
    QLabel* note_;
    QTextBrowser* vue_;
};
