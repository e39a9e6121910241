#include "backup/session_dossier.h"
#include "entry/fenetre_main.h"
#include "log/taille_texte.h"
#include "platform/arret_signaux.h"
#include "platform/dossiers.h"
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"
#include "platform/imprimante.h"
#include "platform/messages.h"
#include "platform/navigateur.h"
#include "platform/reglages.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

#include <cstdlib>
#include <malloc.h>

namespace {
// When the X server goes away (a logout) Qt ends the program with exit(),
// past every destructor of main: the run is closed there, as "Quitter"
// closes it, the closing backups made and the folder's lock released.
std::unique_ptr<Session_Dossier>* session_ouverte = nullptr;
Messages_Qt* messages_ouverts = nullptr;

void Ferme_A_La_Sortie() {
    if (!session_ouverte)
        return;
    if (messages_ouverts)
        messages_ouverts->Sans_Ecran();
    std::exchange(session_ouverte, nullptr)->reset();
}

// A normal end closes the run through the destructors.
struct Fin_Normale {
    ~Fin_Normale() { session_ouverte = nullptr; }
};
} // namespace

int main(int argc, char** argv) {
    // The windows read the whole log for a moment: with a fixed threshold its
    // buffers are mapped apart and go back to the system when freed, rather
    // than staying in the heap once glibc has raised its own threshold.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // The text size chosen in the menu scales every window, fixed layouts and
    // pixel fonts alike.
    Echelle_Demarrage echelle{Reglages_Qt()};
    QApplication app(argc, argv);
    echelle.Retablit();
    const Arret_Signaux arret;
    QApplication::setOrganizationName(QStringLiteral("VKR"));
    QApplication::setApplicationName(QStringLiteral("VKR"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.qel_vkr.qel_vkr"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("qel-vkr")));
    // Qt's own dialogs (printing) speak French too.
    QTranslator traduction_qt;
    if (traduction_qt.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduction_qt);

    Reglages_Qt reglages;
    Horloge_Systeme horloge;
    Messages_Qt messages;
    reglages.Signale_Echecs([&messages](const QString& texte) { messages.Affiche(texte); });
    Fichiers_Texte fichiers;
    Imprimante_Qt imprimante;
    const Dossiers dossiers = Choisit_Dossiers(
        qEnvironmentVariable("QEL_VKR_DOSSIER"), QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        QStringLiteral(QEL_PARTAGE_RELATIF));
    if (const Resultat r = Prepare_Dossier_Donnees(dossiers); !r) {
        messages.Affiche(r.erreur);
        return 1;
    }
    Navigateur_Systeme navigateur;
    Contexte ctx{dossiers.donnees,
                 QStringLiteral("FXXXX"),
                 reglages,
                 horloge,
                 messages,
                 fichiers,
                 imprimante,
                 navigateur,
                 {},
                 nullptr,
                 nullptr,
                 dossiers.programme};

    // One copy per folder; the close's backups run when it goes.
    auto session = Ouvre_Dossier_Programme(ctx);
    if (!session)
        return 1;
    session_ouverte = &session;
    messages_ouverts = &messages;
    std::atexit(Ferme_A_La_Sortie);
    const Fin_Normale fin_normale;

    Fenetre_Main fenetre(ctx);
    messages.Parent(&fenetre);
    QObject::connect(&fenetre, &Fenetre_Main::Fermee, &app, &QCoreApplication::quit);
    // SIGTERM and SIGHUP are "Quitter QEL_VKR".
    QObject::connect(&arret, &Arret_Signaux::Arret_Demande, &fenetre,
                     [&fenetre] { fenetre.close(); });
    fenetre.Demarre();
    // One came while the start-up's first message was up.
    if (arret.Recu())
        return 0;
    // Again: exit() undoes the statics that the start-up made after the first
    // call before it runs the closing, and the closing uses them (dates).
    std::atexit(Ferme_A_La_Sortie);
    return app.exec();
}
