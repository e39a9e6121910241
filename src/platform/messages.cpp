#include "messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
QString Pour_Affichage(QString texte) {
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return texte;
}

// The box belongs to the window the user is in (or the one just opened that
// speaks), so that it comes up over that window and leaves it on top, its
// field focused, when it closes. With no window active (at start-up) it
// belongs to the main window.
class Proprietaire {
public:
    Proprietaire(QWidget* fenetre, QWidget* defaut) {
        QWidget* active = fenetre ? fenetre->window() : QApplication::activeModalWidget();
        if (!active)
            active = QApplication::activeWindow();
        fenetre_ = active ? active : defaut;
        if (fenetre_)
            champ_ = fenetre_->focusWidget();
    }
    ~Proprietaire() {
        if (!fenetre_ || !fenetre_->isVisible())
            return;
        fenetre_->raise();
        fenetre_->activateWindow();
        if (champ_ && champ_->window() == fenetre_.data())
            champ_->setFocus(Qt::ActiveWindowFocusReason);
    }
    QWidget* Fenetre() const { return fenetre_; }

private:
    QPointer<QWidget> fenetre_;
    QPointer<QWidget> champ_;
};
} // namespace

void Messages_Qt::Affiche(const QString& texte) {
    Montre(nullptr, texte);
}

void Messages_Qt::Affiche_Dans(QWidget* fenetre, const QString& texte) {
    Montre(fenetre, texte);
}

void Messages_Qt::Montre(QWidget* fenetre, const QString& texte) {
    if (sans_ecran_) {
        qWarning("QEL_VKR : %s", qPrintable(Pour_Affichage(texte)));
        return;
    }
    const Proprietaire p(fenetre, parent_);
    QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("QEL_VKR"), Pour_Affichage(texte),
                      QMessageBox::NoButton, p.Fenetre());
    boite.setObjectName(QStringLiteral("Message"));
    boite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    boite.exec();
}

bool Messages_Qt::Demande(const QString& question) {
    if (sans_ecran_) {
        qWarning("QEL_VKR : %s (Non)", qPrintable(Pour_Affichage(question)));
        return false;
    }
    const Proprietaire p(nullptr, parent_);
    QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("QEL_VKR"), Pour_Affichage(question),
                      QMessageBox::NoButton, p.Fenetre());
    boite.setObjectName(QStringLiteral("Question"));
    QPushButton* oui = boite.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    boite.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    boite.setDefaultButton(oui);
    boite.exec();
    return boite.clickedButton() == oui;
}
