#pragma once
// What a received contact becomes: a contact naming its town hall goes to
// the entry area; any other waits in "Contacts reçus" for its town hall.
#include "ecoute_liaison.h"
#include "import/correspondance_adif.h"
#include "log/fiche_qso.h"
#include "platform/contexte.h"

#include <functional>
#include <QList>
#include <QObject>
#include <QPointer>

// The main window's entry area as the link sees it.
class Saisie_Liaison : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Something the user typed would be lost by clearing the entry area.
    virtual bool Saisie_En_Cours() const = 0;
    // Clears the entry area and types the contact in it as an insertion,
    // field after field, the chain's checks and messages included. True
    // when it waits on "Valider le QSO"; false, the entry area cleared
    // again, when the chain refused a field (the user has been told why).
    // `au_premier_plan`: the main window comes forward for the user's Enter;
    // a contact committed at once leaves the user's keys where they were.
    virtual bool Saisit_Fiche(const Fiche_QSO& fiche, bool au_premier_plan) = 0;
    // "Valider le QSO" without its question, every check included.
    virtual bool Valide_Sans_Question() = 0;
    // The entry area's search of a town hall by its name, over `fenetre`:
    // `choisie` gets the reference chosen, or an empty text.
    // The search by name, started with `texte` (a town name the record gave).
    virtual void Cherche_Mairie(QWidget& fenetre, const QString& texte,
                                std::function<void(const QString&)> choisie) = 0;
};

// A contact of "Contacts reçus": its record and what the import made of it.
struct Contact_En_Attente {
    QByteArray adif; // one line
    Correspondance correspondance;
    // As the record gives them, for the list.
    QString indicatif, date, heure, bande, mode, rapports;
};
Contact_En_Attente Contact_De_Record(const QByteArray& adif, const Index_Mairies& mairies);

class Reception_Liaison final : public QObject {
    Q_OBJECT
public:
    // `saisie` may be null (no main window): every contact then waits.
    Reception_Liaison(Contexte& ctx, Saisie_Liaison* saisie, QObject* parent = nullptr);

    Ecoute_Liaison& Ecoute() { return ecoute_; }
    // Reads the station's settings and listens as they say.
    void Applique_Reglages();
    const Reglages_Liaison& Reglages() const { return reglages_; }

    void Recoit(const QByteArray& adif);

    // "Contacts reçus", kept in the data folder across restarts.
    const QList<Contact_En_Attente>& En_Attente() const { return attente_; }
    // Null without a main window.
    Saisie_Liaison* Saisie() const { return saisie_; }
    // Puts contact `rang` in the entry area with that reference (four digits
    // of the list); it leaves the list once there. False, and the user told
    // why, when the entry area is busy or the reference unknown.
    bool Saisit(int rang, const QByteArray& reference);
    void Ecarte(int rang);
    // Reads the list again (another station).
    void Charge();

    static QString Nom_Fichier() { return QStringLiteral("Contacts_Recus.adi"); }

signals:
    void Attente_Modifiee();

private:
    std::optional<Index_Mairies> Mairies() const;
    void Met_En_Attente(const QByteArray& adif, const Index_Mairies& mairies);
    void Enregistre();

    Contexte& ctx_;
    QPointer<Saisie_Liaison> saisie_;
    Ecoute_Liaison ecoute_;
    Reglages_Liaison reglages_;
    QList<Contact_En_Attente> attente_;
};
