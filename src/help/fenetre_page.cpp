#include "fenetre_page.h"

#include "platform/fenetres.h"
#include "platform/navigateur.h"

#include <QFileInfo>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
QString Lien(const QUrl& adresse) {
    const QString texte = adresse.toDisplayString().toHtmlEscaped();
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(QString::fromUtf8(adresse.toEncoded()).toHtmlEscaped(), texte);
}

bool Existe(const QUrl& page) {
    return page.isLocalFile() && QFileInfo(page.toLocalFile()).isFile();
}

const QString Suite_Repli = QStringLiteral(" Ci-dessous, le résumé livré avec le programme.");
} // namespace

Fenetre_Page::Fenetre_Page(Contexte& ctx, const QString& nom, const QString& titre,
                           const QUrl& adresse, const QUrl& repli, QWidget* parent)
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
    connect(note_, &QLabel::linkActivated, this,
            [this](const QString& lien) { ctx_.navigateur.Ouvre(QUrl(lien)); });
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
    Montre(adresse, repli);
    setFocusProxy(vue_);
}

void Fenetre_Page::Montre(const QUrl& adresse, const QUrl& repli) {
    if (!adresse.isLocalFile()) {
        const bool resume = Existe(repli);
        Ouvre_Dans_Navigateur(adresse, resume ? Suite_Repli : QString());
        if (resume)
            vue_->setSource(repli);
        return;
    }
    if (Existe(adresse)) {
        vue_->setSource(adresse);
        return;
    }
    const QString introuvable =
        QStringLiteral("La page %1 est introuvable.").arg(adresse.toLocalFile().toHtmlEscaped());
    if (repli != adresse && Existe(repli)) {
        Annonce(introuvable + Suite_Repli);
        vue_->setSource(repli);
    } else {
        Annonce(introuvable);
    }
}

void Fenetre_Page::Suit_Lien(const QUrl& lien) {
    const QUrl cible = vue_->source().resolved(lien);
    if (!cible.isLocalFile()) {
        Ouvre_Dans_Navigateur(cible, QString());
    } else if (Existe(cible)) {
        vue_->setSource(cible);
    } else {
        Annonce(
            QStringLiteral("La page %1 est introuvable.").arg(cible.toLocalFile().toHtmlEscaped()));
    }
}

void Fenetre_Page::Ouvre_Dans_Navigateur(const QUrl& adresse, const QString& suite) {
    if (ctx_.navigateur.Ouvre(adresse))
        Annonce(QStringLiteral("Cette page s'ouvre dans votre navigateur web : ") + Lien(adresse) +
                QLatin1Char('.') + suite);
    else
        Annonce(QStringLiteral("Aucun navigateur web n'a pu être lancé pour ouvrir ") +
                Lien(adresse) + QLatin1Char('.') + suite);
}

void Fenetre_Page::Annonce(const QString& texte_riche) {
    note_->setText(texte_riche);
    note_->setVisible(true);
}
