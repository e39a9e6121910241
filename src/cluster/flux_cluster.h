#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Cuts a node's byte stream into text lines. Telnet negotiation is dropped
// (and never answered); a line longer than the cap, or holding bytes that
// no text holds, is thrown away whole, so memory stays bounded whatever the
// node sends. Lines end with CR, LF or both, in any order.
class Flux_Cluster {
public:
    static constexpr qsizetype Longueur_Max = 2048;
    explicit Flux_Cluster(qsizetype longueur_max = Longueur_Max) : max_(longueur_max) {}

    struct Lot {
        QStringList lignes;
        int trop_longues = 0;
        int binaires = 0;
    };
    Lot Ajoute(QByteArrayView octets);

    // The line begun and not yet ended, as text: a node's prompt waits there.
    QString Ligne_En_Cours() const;
    bool Ligne_Entamee() const { return !tampon_.isEmpty() || en_trop_; }
    // A prompt answered: what follows it starts a line of its own.
    void Oublie_Ligne_En_Cours();
    void Reinitialise();

private:
    void Termine_Ligne(Lot& lot);

    qsizetype max_;
    QByteArray tampon_;
    bool en_trop_ = false; // the line outgrew the cap: skip to its end
    int telnet_ = 0;       // where we stand in a telnet command
};

// UTF-8 when the bytes are valid UTF-8, Windows-1252 (Latin-1 and the
// printable 0x80-0x9F) otherwise.
QString Decode_Ligne(QByteArrayView octets);

// Without the terminal's colour sequences and bells; `texte` false when
// other control bytes remain: binary, not text.
struct Ligne_Nettoyee {
    QByteArray octets;
    bool texte = true;
};
Ligne_Nettoyee Nettoie_Ligne(QByteArrayView octets);
