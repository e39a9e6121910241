/*
 * Gives and keeps passwords, in the system keyring through QtKeychain and in memory for the
 * session. Reads go through `Lecture`, which consults the keyring only if memory cannot settle the
 * matter, then `Repond`, which answers from memory or, if allowed, asks the user. `Ecrit` and
 * `Efface` change memory first, then the keyring, and tell the result by `Ecrit_Fait`. Once the
 * keyring proves unusable, `memoire_seule_` makes all of them do without it.
 */
#include "coffre.h"

#include <qt6keychain/keychain.h>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {
// Blocks until the box is closed. Cancelling and confirming an empty password both give nullopt,
// which `Repond` takes as a refusal.
std::optional<QString> Boite_Mot_De_Passe(const QString& service, const QString& compte) {
    bool ok = false;
    const QString mdp = QInputDialog::getText(
        QApplication::activeWindow(), QStringLiteral("QEL_VKR"),
        QString::fromUtf8("Mot de passe %1 du compte %2 (gardé jusqu'à la fin de la session) :")
            .arg(service, compte),
        QLineEdit::Password, QString(), &ok);
    if (!ok || mdp.isEmpty())
        return std::nullopt;
    return mdp;
}

// An error that says the keyring itself is missing or broken, not the entry.
bool Trousseau_Absent(QKeychain::Error e) {
    return e != QKeychain::NoError && e != QKeychain::EntryNotFound &&
           e != QKeychain::AccessDeniedByUser;
}
} // namespace

// The jobs have no parent: the keyring's library calls back into a job it
// started, so one must outlive the store that asked, and deletes itself once
// finished; the store hears of it only while it lives.

Coffre::Coffre(QObject* parent) : QObject(parent), demande_(Boite_Mot_De_Passe) {}

Coffre::~Coffre() = default;

// One form for the keyring entry and for the tables in memory, so that they all speak of the same
// account.
QString Coffre::Nom(const QString& service, const QString& compte) {
    return service + QLatin1Char('/') + compte;
}

void Coffre::Lit(const QString& service, const QString& compte,
                 std::function<void(std::optional<QString>)> reponse) {
    Lecture(service, compte, true, std::move(reponse));
}

// Opens no password box: an unknown password is answered with nullopt.
void Coffre::Lit_Sans_Demander(const QString& service, const QString& compte,
                               std::function<void(std::optional<QString>)> reponse) {
    Lecture(service, compte, false, std::move(reponse));
}

void Coffre::Lecture(const QString& service, const QString& compte, bool demander,
                     std::function<void(std::optional<QString>)> reponse) {
    const QString nom = Nom(service, compte);
    // Cases where the keyring has nothing to add: no account, password already known, entry known
    // to be absent, or keyring out of use.
    if (compte.isEmpty() || memoire_.contains(nom) || absents_.contains(nom) || memoire_seule_) {
        // Put off to the event loop so that the caller gets its answer after its call has
        // returned, as with a keyring job. `Repond` looks at the tables again at that moment.
        QTimer::singleShot(0, this, [this, service, compte, demander, reponse] {
            Repond(service, compte, demander, reponse);
        });
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(Service_Trousseau);
    job->setAutoDelete(true);
    // Forbids the library to fall back on unencrypted storage when there is no keyring; the error
    // then leads to memory only.
    job->setInsecureFallback(false);
    job->setKey(nom);
    connect(job, &QKeychain::Job::finished, this,
            [this, job, service, compte, demander, reponse, nom](QKeychain::Job*) {
                if (job->error() == QKeychain::NoError) {
                    memoire_.insert(nom, job->textData());
                } else if (Trousseau_Absent(job->error())) {
                    // Nothing here sets it back, so one such error stops the use of the keyring
                    // for this store.
                    memoire_seule_ = true;
                } else {
                    // Not there, or the user would not unlock: not asked
                    // again at each callsign of the session.
                    absents_.insert(nom);
                }
                Repond(service, compte, demander, reponse);
            });
    job->start();
}

void Coffre::Repond(const QString& service, const QString& compte, bool demander,
                    const std::function<void(std::optional<QString>)>& reponse) {
    const QString nom = Nom(service, compte);
    if (compte.isEmpty()) {
        reponse(std::nullopt);
        return;
    }
    if (const auto i = memoire_.constFind(nom); i != memoire_.constEnd()) {
        reponse(*i);
        return;
    }
    // Returning here without touching `refuses_` matters: a background read that finds nothing
    // does not prevent a later `Lit` from asking the user.
    if (!demander || refuses_.contains(nom) || !demande_) {
        reponse(std::nullopt);
        return;
    }
    const std::optional<QString> mdp = demande_(service, compte);
    if (mdp)
        memoire_.insert(nom, *mdp);
    else
        refuses_.insert(nom);
    reponse(mdp);
}

void Coffre::Ecrit(const QString& service, const QString& compte, const QString& mot_de_passe) {
    if (compte.isEmpty())
        return;
    const QString nom = Nom(service, compte);
    // Memory is updated before the keyring has answered, so a read that follows at once gets the
    // new password. The two removals below lift an earlier refusal or absence.
    memoire_.insert(nom, mot_de_passe);
    refuses_.remove(nom);
    absents_.remove(nom);
    if (memoire_seule_) {
        // False means not stored in the keyring; the password still serves for the session.
        QTimer::singleShot(0, this,
                           [this, service, compte] { emit Ecrit_Fait(service, compte, false); });
        return;
    }
    auto* job = new QKeychain::WritePasswordJob(Service_Trousseau);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(nom);
    job->setTextData(mot_de_passe);
    connect(job, &QKeychain::Job::finished, this, [this, job, service, compte](QKeychain::Job*) {
        // Kept in memory all the same: the session goes on with it.
        const bool fait = job->error() == QKeychain::NoError;
        // Here any error turns the keyring off, even a refusal by the user, whereas a read that is
        // refused only marks the one entry as absent.
        if (!fait)
            memoire_seule_ = true;
        emit Ecrit_Fait(service, compte, fait);
    });
    job->start();
}

void Coffre::Efface(const QString& service, const QString& compte) {
    if (compte.isEmpty())
        return;
    const QString nom = Nom(service, compte);
    memoire_.remove(nom);
    // Marked absent at once, so a read during the deletion does not fetch the old password back
    // from the keyring.
    absents_.insert(nom);
    if (memoire_seule_) {
        QTimer::singleShot(0, this,
                           [this, service, compte] { emit Ecrit_Fait(service, compte, false); });
        return;
    }
    auto* job = new QKeychain::DeletePasswordJob(Service_Trousseau);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(nom);
    connect(job, &QKeychain::Job::finished, this, [this, job, service, compte](QKeychain::Job*) {
        // An entry that was not there counts as erased: the result is the one wanted.
        const bool fait =
            job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
        emit Ecrit_Fait(service, compte, fait);
    });
    job->start();
}
