// A child process rewrites a 10,000-line log again and again, through the
// real log operation, and is killed with SIGKILL at random moments. After
// each kill the log must be exactly the old or the new content, and the next
// start (lock taken over, leftovers cleared, main list loaded) must come up
// with it. Not timed; too long for every test run:
//   build/tests/essai_coupure [--coupures N] [--graine N]
#include "backup/session_dossier.h"
#include "commun/doubles.h"
#include "entry/fenetre_main.h"
#include "log/fiche_qso.h"
#include "log/fichier_log.h"
#include "log/journal.h"
#include "log/parametres.h"
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"
#include "platform/imprimante.h"
#include "platform/messages.h"
#include "platform/navigateur.h"
#include "platform/reglages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

namespace {
constexpr int Lignes = 10000;
constexpr int Ligne_Changee = 5000; // toggled between its two forms

QByteArray Ligne(int i, const QByteArray& rst = "59") {
    Fiche_QSO f;
    f.Indicatif_QSO = "IK" + QByteArray::number(i);
    f.Province = "MI";
    f.Prenom = "MARIO";
    f.Ref_Mairie = QByteArray::number(1000 + i % 9000);
    f.Date_QSO = QByteArray::number(10 + i % 18) + "/0" + QByteArray::number(1 + i % 9) + "/" +
                 QByteArray::number(10 + i % 14);
    f.Heure_QSO = "12:48";
    f.Mode_QSO = "SSB";
    f.Bande_QSO = "14 Mhz";
    f.RST_Recu = rst;
    f.RST_Envoye = "59";
    f.Nom_Mairie = "MILANO";
    f.Region = "LO";
    return Formate_Ligne_Log(f);
}

// The two contents the log may hold: line 5000 with report 59 (old) or 33 (new).
QByteArray Contenu(bool nouveau) {
    QList<QByteArray> l;
    l.reserve(Lignes);
    for (int i = 0; i < Lignes; ++i)
        l.append(Ligne(i, i == Ligne_Changee && nouveau ? "33" : "59"));
    return Joint_Lignes(l);
}

struct Monde_Reel {
    Reglages_Memoire reglages;
    Horloge_Systeme horloge;
    Messages_Double messages;
    Fichiers_Texte fichiers;
    Imprimante_Double imprimante;
    Navigateur_Double navigateur;
    Contexte ctx;
    explicit Monde_Reel(const QString& dossier)
        : ctx{dossier,    QStringLiteral("FXXXX"),
              reglages,   horloge,
              messages,   fichiers,
              imprimante, navigateur,
              {},         nullptr,
              nullptr} {
        reglages.Ecrit(Section_Setup, Cle_Indicatif_Station, QStringLiteral("F4ABC"));
        // A user who has started the program before: the note on the shipped list was read.
        reglages.Ecrit(Section_Setup, Cle_Note_Liste, QStringLiteral("1"));
        ctx.Indicatif_Station = QStringLiteral("F4ABC");
    }
};

// One change as the program makes it: read the log, toggle the line,
// rewrite through the log operation.
bool Bascule(Monde_Reel& m) {
    static const QByteArray a = Ligne(Ligne_Changee, "59"), b = Ligne(Ligne_Changee, "33");
    Journal j(m.fichiers);
    if (!j.Charge(m.ctx.Chemin_Log()))
        return false;
    const bool vieux = j.Octets_Ligne(Ligne_Changee) == a;
    return j.Remplace(Ligne_Changee, vieux ? a : b, vieux ? b : a).ok;
}

// The child: takes the folder as the program does, says how long one change
// takes, then changes the log for ever.
int Enfant(const QString& dossier) {
    Monde_Reel m(dossier);
    const auto session = Ouvre_Dossier_Programme(m.ctx);
    if (!session)
        return 2;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 4; ++i)
        if (!Bascule(m))
            return 3;
    std::printf("%lld\n", t.nsecsElapsed() / 4000);
    std::fflush(stdout);
    for (;;)
        if (!Bascule(m))
            return 3;
}

QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>");
}

int Argument(const QStringList& args, const QString& nom, int defaut) {
    const int i = args.indexOf(nom);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : defaut;
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--enfant") {
        QCoreApplication app(argc, argv);
        return Enfant(QString::fromLocal8Bit(argv[2]));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int coupures = Argument(args, "--coupures", 100);
    const quint32 graine =
        quint32(Argument(args, "--graine", int(QDateTime::currentSecsSinceEpoch() % 100000)));
    QRandomGenerator hasard(graine);

    QTemporaryDir dossier;
    const QString log = dossier.filePath("F4ABC_VKR.log");
    const QByteArray vieux = Contenu(false), nouveau = Contenu(true);
    {
        QFile f(log);
        if (!f.open(QIODevice::WriteOnly) || f.write(vieux) != vieux.size())
            return 1;
        // A start without the reference list says so: the list is there.
        QFile liste(dossier.filePath("Liste_Mairie.txt"));
        const QByteArray mairie =
            "    4783 040012Forli                             FC FC       ER \r\n";
        if (!liste.open(QIODevice::WriteOnly) || liste.write(mairie) != mairie.size())
            return 1;
    }
    std::printf("Essai de coupure : %d coupures, graine %u, log de %d lignes (%lld octets)\n",
                coupures, graine, Lignes, qint64(vieux.size()));

    int anciens = 0, nouveaux = 0, restes = 0, autres = 0, echecs_demarrage = 0;
    qint64 changement_us = 0;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < coupures; ++i) {
        QProcess enfant;
        enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        enfant.start(app.applicationFilePath(), {QStringLiteral("--enfant"), dossier.path()});
        if (!enfant.waitForStarted() || !enfant.waitForReadyRead(30000)) {
            std::printf("l'enfant ne démarre pas (%d)\n", i);
            return 1;
        }
        // Anywhere over about three changes: reading, writing, flushing, renaming.
        const qint64 duree_us = qMax<qint64>(1, enfant.readLine().trimmed().toLongLong());
        changement_us += duree_us;
        const qint64 attente_us = qint64(hasard.bounded(quint32(3 * duree_us + 1)));
        QThread::usleep(quint64(attente_us));
        ::kill(pid_t(enfant.processId()), SIGKILL);
        enfant.waitForFinished();

        const QByteArray apres = Lit(log);
        if (apres == vieux)
            ++anciens;
        else if (apres == nouveau)
            ++nouveaux;
        else {
            ++autres;
            std::printf("coupure %d après %lld us : le log a %lld octets, ni l'ancien ni le "
                        "nouveau\n",
                        i, attente_us, qint64(apres.size()));
        }
        if (QFileInfo::exists(dossier.filePath("Temporaire.txt")))
            ++restes;

        // The next start: the lock of the killed child is taken over, the
        // leftover removed, the list comes up with the log as it stands.
        Monde_Reel m(dossier.path());
        auto session = Ouvre_Dossier_Programme(m.ctx);
        bool bon = session && m.messages.textes.isEmpty() &&
                   !QFileInfo::exists(dossier.filePath("Temporaire.txt"));
        if (bon) {
            Fenetre_Main fenetre(m.ctx);
            fenetre.Demarre();
            bon = fenetre.Nombre_Lignes() == Lignes && m.messages.textes.isEmpty() &&
                  fenetre.Ligne(Ligne_Changee) ==
                      QString::fromLatin1(Formate_Ligne_Affichage(
                          Decoupe_Lignes(apres).value(Ligne_Changee), Ligne_Changee + 1));
        }
        if (!bon) {
            ++echecs_demarrage;
            std::printf("coupure %d : le démarrage suivant échoue (%s)\n", i,
                        qPrintable(m.messages.textes.join(QStringLiteral(" / "))));
        }
    }
    std::printf("%d coupures en %.1f s (un changement du log : %.1f ms en moyenne) : %d fois "
                "l'ancien contenu, %d fois le nouveau, %d fois autre chose ; %d fichiers "
                "temporaires laissés (retirés au démarrage suivant) ; %d démarrages suivants en "
                "échec\n",
                coupures, total.elapsed() / 1000.0, changement_us / 1000.0 / qMax(1, coupures),
                anciens, nouveaux, autres, restes, echecs_demarrage);
    return autres == 0 && echecs_demarrage == 0 ? 0 : 1;
}
