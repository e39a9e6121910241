/*
 * Shows one page in a text browser and hands web pages and PDFs to ctx_.navigateur. The
 * constructor and clicks in the page both go through Montre, which classifies the address with
 * Ouverture_De and then displays it, opens it outside or explains in the note why it did neither.
 * Opening outside, by way of Ouvre_Dehors, also reports its result in that note. The note is rich
 * text, so addresses and paths must be HTML-escaped before they reach Annonce.
 */
#include "fenetre_page.h"

#include "platform/fenetres.h"
#include "platform/fichiers_texte.h"
#include "platform/navigateur.h"

#include <QFileInfo>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
QString Lien(const QUrl& adresse) {
    const QString texte = adresse.toDisplayString().toHtmlEscaped();
    // Both values go in one arg call, which substitutes in a single pass. With chained calls, the
    // "%20" of an encoded address could be taken for the placeholder %2.
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(QString::fromUtf8(adresse.toEncoded()).toHtmlEscaped(), texte);
}

bool Existe(const QUrl& page) {
    return page.isLocalFile() && page.host().isEmpty() && QFileInfo(page.toLocalFile()).isFile();
}

const QString Suite_Repli = QStringLiteral(" Ci-dessous, le résumé livré avec le programme.");
} // namespace

Fenetre_Page::Fenetre_Page(Contexte& ctx, const QString& nom, const QString& titre,
                           const Adresse_Page& adresse, const QUrl& repli, QWidget* parent)
    : QWidget(parent), ctx_(ctx), note_(new QLabel(this)), vue_(new QTextBrowser(this)) {
    setObjectName(nom);
    setWindowTitle(titre);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);

    note_->setObjectName(QStringLiteral("Note_Navigateur"));
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::RichText);
    note_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    note_->setContentsMargins(8, 6, 8, 6);
    note_->setVisible(false);
    // The label emits the link instead of opening it, so the address is classified again here and
    // goes out if it is a web page or a PDF.
    connect(note_, &QLabel::linkActivated, this, [this](const QString& lien) {
        const QUrl adresse(lien);
        const Ouverture_Page o = Ouverture_De(adresse);
        if (o == Ouverture_Page::Navigateur || o == Ouverture_Page::Bureau)
            ctx_.navigateur.Ouvre(adresse);
    });
    disposition->addWidget(note_);

    vue_->setObjectName(QStringLiteral("WebBrowser1"));
    vue_->document()->setDocumentMargin(16);
    vue_->setAccessibleName(titre);
    // Every link goes through Suit_Lien: shipped pages here, the web outside.
    vue_->setOpenLinks(false);
    connect(vue_, &QTextBrowser::anchorClicked, this, &Fenetre_Page::Suit_Lien);
    disposition->addWidget(vue_);

    resize(900, 640);
    Prepare_Fenetre_Secondaire(this);
    // Comes after the note and the view are set up, since Montre writes to both.
    Montre(adresse, repli);
    // Focus given to the window goes to the page, so the keyboard scrolls it at once.
    setFocusProxy(vue_);
}

void Fenetre_Page::Montre(const Adresse_Page& adresse, const QUrl& repli) {
    const QUrl& url = adresse.url;
    // A fallback equal to the requested page is no fallback: the user manual passes the same URL
    // twice, so if it is missing the note says so without promising a summary.
    const bool resume = !repli.isEmpty() && repli != url && Existe(repli);
    const QString suite = resume ? Suite_Repli : QString();
    const Ouverture_Page ouverture = Ouverture_De(url);
    if (ouverture == Ouverture_Page::Fenetre && Existe(url)) {
        vue_->setSource(url);
        return;
    }
    if (ouverture == Ouverture_Page::Refusee) {
        Annonce(QString::fromUtf8("L'adresse « %1 » est refusée : QEL_VKR n'ouvre qu'une adresse "
                                  "web (http:// ou https://), une page HTML ou un document PDF "
                                  "de cet ordinateur.")
                    .arg(adresse.texte.toHtmlEscaped()) +
                suite);
    } else if (ouverture == Ouverture_Page::Navigateur) {
        Ouvre_Dehors(url, ouverture, suite);
    } else if (!Existe(url)) {
        // A reason from Refus_Lecture takes precedence over the plain "introuvable" message.
        // Whichever is chosen is escaped as a whole, because a path may contain & or <.
        const QString chemin = url.toLocalFile();
        const QString refus = Refus_Lecture(chemin);
        Annonce(
            (refus.isEmpty() ? QStringLiteral("La page %1 est introuvable.").arg(chemin) : refus)
                .toHtmlEscaped() +
            suite);
    } else {
        Ouvre_Dehors(url, ouverture, suite);
    }
    // Reached when the requested page was not shown here; without a usable fallback the view keeps
    // what it had.
    if (resume)
        vue_->setSource(repli);
}

void Fenetre_Page::Suit_Lien(const QUrl& lien) {
    // Relative links are resolved against the page on display. The empty fallback leaves that page
    // in place when the target opens elsewhere or is refused.
    const QUrl cible = vue_->source().resolved(lien);
    Montre({cible.toDisplayString(), cible}, QUrl());
}

void Fenetre_Page::Ouvre_Dehors(const QUrl& adresse, Ouverture_Page ouverture,
                                const QString& suite) {
    const bool document = ouverture == Ouverture_Page::Bureau;
    // The note carries the link whether or not the launch worked, so the user can click it to try
    // again.
    if (ctx_.navigateur.Ouvre(adresse))
        Annonce((document ? QStringLiteral("Ce document s'ouvre dans votre lecteur de PDF : ")
                          : QStringLiteral("Cette page s'ouvre dans votre navigateur web : ")) +
                Lien(adresse) + QLatin1Char('.') + suite);
    else
        Annonce((document
                     ? QStringLiteral("Aucun programme n'a pu être lancé pour ouvrir le document ")
                     : QStringLiteral("Aucun navigateur web n'a pu être lancé pour ouvrir ")) +
                Lien(adresse) + QLatin1Char('.') + suite);
}

void Fenetre_Page::Annonce(const QString& texte_riche) {
    note_->setText(texte_riche);
    note_->setVisible(true);
}
