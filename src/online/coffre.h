#pragma once
#include <functional>
#include <optional>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

// The online services' passwords. They live in the desktop's keyring; where
// no keyring service answers, each is asked once a session in a password
// box and kept in memory only. A password never reaches the settings, a
// log, the error output or the screen.
// `service`: "QRZ", "HamQTH", "LoTW", "eQSL"; `compte`: the user's login there.
class Coffre final : public QObject {
    Q_OBJECT
public:
    // What asks the user for a password: nullopt when he declines.
    using Demande =
        std::function<std::optional<QString>(const QString& service, const QString& compte)>;

    explicit Coffre(QObject* parent = nullptr);
    ~Coffre() override;

    // The password, handed to `reponse` later (never before Lit returns);
    // asked in the box when neither the keyring nor the session has it.
    void Lit(const QString& service, const QString& compte,
             std::function<void(std::optional<QString>)> reponse);
    // The same, never asking: for what runs while the user types.
    void Lit_Sans_Demander(const QString& service, const QString& compte,
                           std::function<void(std::optional<QString>)> reponse);
    void Ecrit(const QString& service, const QString& compte, const QString& mot_de_passe);
    void Efface(const QString& service, const QString& compte);

    // No keyring answered: the passwords stay in memory for this session.
    bool Memoire_Seule() const { return memoire_seule_; }
    // The password box; by default a box with its echo off.
    void Fixe_Demande(Demande d) { demande_ = std::move(d); }

signals:
    // A write or erase has reached the keyring, or memory (`trousseau` false).
    void Ecrit_Fait(const QString& service, const QString& compte, bool trousseau);

private:
    void Lecture(const QString& service, const QString& compte, bool demander,
                 std::function<void(std::optional<QString>)> reponse);
    void Repond(const QString& service, const QString& compte, bool demander,
                const std::function<void(std::optional<QString>)>& reponse);
    static QString Nom(const QString& service, const QString& compte);

    bool memoire_seule_ = false;
    QHash<QString, QString> memoire_;
    QSet<QString> refuses_; // declined in the box this session: not asked again
    QSet<QString> absents_; // the keyring had none (or was not unlocked) this session
    Demande demande_;
};

// The keyring's name for the program's entries.
inline const QString Service_Trousseau = QStringLiteral("QEL_VKR");
