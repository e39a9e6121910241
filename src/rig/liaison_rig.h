#pragma once
#include "config_rig.h"

#include <cstdint>
#include <memory>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

enum class Presence_Rig {
    Eteinte, // link off
    Absente, // on, and the radio does not answer
    Presente,
};

struct Modele_Rig {
    int numero = 0;
    QString fabricant;
    QString nom;
    // "Yaesu FT-991 (1035)"
    QString Libelle() const;
};

struct Resultat_Test {
    bool ok = false;
    std::int64_t hz = 0;
    QString message; // "14.074 MHz", or why it failed, in French
};

Q_DECLARE_METATYPE(Presence_Rig)
Q_DECLARE_METATYPE(Resultat_Test)

struct Partage_Liaison;

// The link to the transceiver through Hamlib. Every Hamlib call of the
// process, for every link, runs on one thread kept for the purpose (Hamlib is
// not safe from several threads at once), so a slow or absent radio never
// holds up a window: the radio is read every poll period, and opened again
// every retry period while it does not answer. Results come back as signals
// on the object's thread.
class Liaison_Rig final : public QObject {
    Q_OBJECT
public:
    explicit Liaison_Rig(QObject* parent = nullptr, int periode_ms = 1000, int reessai_ms = 5000);
    // Waits a moment for the radio to be closed, then returns all the same:
    // a radio that hangs never delays closing the program. The Hamlib thread
    // closes it once the call under way returns.
    ~Liaison_Rig() override;

    void Configure(const Config_Rig& c);
    const Config_Rig& Config() const { return config_; }
    Presence_Rig Presence() const { return presence_; }
    // Why the radio is absent, in French ("hôte inconnu"); empty otherwise.
    const QString& Raison() const { return raison_; }
    void Periodes(int periode_ms, int reessai_ms);

    // Tunes the radio to `hz` on the Hamlib thread, then reads it at once;
    // a radio that does not answer shows as absent, as at any read. Reads
    // made before the tuning are dropped. `mode`, a label of Liste_Modes,
    // sets the radio's mode too when the settings say so. False, and
    // nothing sent, when the link is off.
    bool Accorde(double hz, const QString& mode = QString());

    // Reads the frequency once with these settings; answered by Test_Termine.
    void Teste(const Config_Rig& c);
    // Hamlib's models, fetched once; answered by Modeles_Prets.
    void Demande_Modeles();
    const QList<Modele_Rig>& Modeles() const { return modeles_; }

signals:
    // At every successful read.
    void Frequence(qint64 hz);
    void Mode(quint64 mode_hamlib);
    void Presence_Changee(Presence_Rig p);
    // Before Presence_Changee, and while absent whenever the reason changes.
    void Raison_Changee(const QString& raison);
    void Test_Termine(const Resultat_Test& r);
    void Modeles_Prets();

private:
    friend struct Partage_Liaison;
    void Recoit_Lecture(unsigned generation, unsigned accord, bool presente, std::int64_t hz,
                        std::uint64_t mode, const QString& raison);
    void Change_Presence(Presence_Rig p, const QString& raison = QString());

    std::shared_ptr<Partage_Liaison> partage_;
    Config_Rig config_;
    unsigned generation_ = 0;
    unsigned accord_ = 0; // tunings asked for
    Presence_Rig presence_ = Presence_Rig::Eteinte;
    QString raison_;
    QList<Modele_Rig> modeles_;
    bool modeles_demandes_ = false;
};
