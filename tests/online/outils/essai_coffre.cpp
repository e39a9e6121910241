// The password store in a process of its own, so that a test gives it the
// D-Bus session (or none) it needs. One command a run:
//   essai_coffre ecrit SERVICE COMPTE MOT_DE_PASSE
//   essai_coffre lit SERVICE COMPTE        (never asks)
//   essai_coffre efface SERVICE COMPTE
//   essai_coffre demande SERVICE COMPTE    (asks through a stand-in box)
// Prints what it found, and "memoire" when no keyring answered.
#include "online/coffre.h"

#include <cstdio>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace {
void Dit(const QString& s) {
    std::printf("%s\n", s.toUtf8().constData());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString commande = QString::fromLocal8Bit(argv[1]);
    const QString service = QString::fromLocal8Bit(argv[2]);
    const QString compte = QString::fromLocal8Bit(argv[3]);
    Coffre coffre;
    int demandes = 0;
    coffre.Fixe_Demande([&demandes](const QString&, const QString&) -> std::optional<QString> {
        ++demandes;
        return QStringLiteral("tape-dans-la-boite");
    });
    QEventLoop boucle;
    QTimer::singleShot(20000, &boucle, [&boucle] { boucle.exit(3); });
    const auto lu = [&](const std::optional<QString>& mdp) {
        Dit(mdp ? QStringLiteral("lu ") + *mdp : QStringLiteral("absent"));
    };
    QObject::connect(
        &coffre, &Coffre::Ecrit_Fait, &boucle, [&](const QString&, const QString&, bool trousseau) {
            Dit(trousseau ? QStringLiteral("fait trousseau") : QStringLiteral("fait memoire"));
            boucle.exit(0);
        });
    if (commande == QStringLiteral("ecrit") && argc >= 5) {
        coffre.Ecrit(service, compte, QString::fromLocal8Bit(argv[4]));
    } else if (commande == QStringLiteral("efface")) {
        coffre.Efface(service, compte);
    } else if (commande == QStringLiteral("lit")) {
        coffre.Lit_Sans_Demander(service, compte, [&](const std::optional<QString>& mdp) {
            lu(mdp);
            boucle.exit(0);
        });
    } else if (commande == QStringLiteral("demande")) {
        // Twice through the box's path, then once without it.
        coffre.Lit(service, compte, [&](const std::optional<QString>& mdp) {
            lu(mdp);
            coffre.Lit(service, compte, [&](const std::optional<QString>& mdp2) {
                lu(mdp2);
                coffre.Lit_Sans_Demander(service, compte, [&](const std::optional<QString>& mdp3) {
                    lu(mdp3);
                    boucle.exit(0);
                });
            });
        });
    } else {
        return 2;
    }
    const int r = boucle.exec();
    Dit(QStringLiteral("demandes %1").arg(demandes));
    if (coffre.Memoire_Seule())
        Dit(QStringLiteral("memoire"));
    return r;
}
