#include "messages.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
QString Pour_Affichage(QString texte) {
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return texte;
}
} // namespace

void Messages_Qt::Affiche(const QString& texte) {
    QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("QEL_VKR"), Pour_Affichage(texte),
                      QMessageBox::NoButton, parent_);
    boite.setObjectName(QStringLiteral("Message"));
    boite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    boite.exec();
}

bool Messages_Qt::Demande(const QString& question) {
    QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("QEL_VKR"), Pour_Affichage(question),
                      QMessageBox::NoButton, parent_);
    boite.setObjectName(QStringLiteral("Question"));
    QPushButton* oui = boite.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    boite.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    boite.setDefaultButton(oui);
    boite.exec();
    return boite.clickedButton() == oui;
}
