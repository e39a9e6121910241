#pragma once
#include "platform/fichiers_texte.h"
#include "qsl_envoyees.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLabel>
#include <QList>
#include <QString>

struct Contexte;

// The card sent for the contact selected in the main list, for the main
// window's status bar: "QSL envoyée le JJ/MM/AAAA (voie)" or "QSL non
// envoyée". The sent-cards file is read for the first contact shown, then
// again only once the program has written it or for another station: moving
// through the list reads nothing.
class Etat_QSL_Envoyee final : public QLabel, private Suivi_Fichiers {
    Q_OBJECT
public:
    explicit Etat_QSL_Envoyee(Contexte& ctx, QWidget* parent = nullptr);
    ~Etat_QSL_Envoyee() override;

    // The contact of this log line; no line, or a line without a callsign,
    // shows nothing.
    void Montre(QByteArrayView ligne_log);

private:
    void Avant_Changement(const QString&) override {}
    void Apres_Changement(const QString& chemin, bool fait) override;
    void Affiche_Ligne();
    void Affiche(const QString& texte);
    // The file of the current station, read when it is not held yet.
    void Lit_Si_Besoin();

    Contexte& ctx_;
    QByteArray ligne_; // the contact shown
    QString chemin_;   // the file `envois_` was read from; empty when none is held
    Envois_Par_Contact envois_;
    bool lisible_ = true;
};
