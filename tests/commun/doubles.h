#pragma once
// The platform services' doubles: they record what the program would show,
// print or open, answer from a script, and fail on demand. Tests and
// benchmarks only; the program never links them.
#include "platform/fichiers_texte.h"
#include "platform/horloge.h"
#include "platform/imprimante.h"
#include "platform/messages.h"
#include "platform/navigateur.h"
#include "platform/reglages.h"

#include <functional>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// File operations that fail on demand, for the failure tests.
class Fichiers_Texte_En_Panne final : public Fichiers_Texte {
public:
    bool panne_ecriture = false;    // the disk fills up after a few bytes
    bool panne_synchro = false;     // flushing to disk fails
    bool panne_renommage = false;   // the final rename fails
    bool panne_lecture = false;     // every read fails
    bool panne_troncature = false;  // cutting a file back fails
    bool panne_suppression = false; // removing a file fails (EPERM)
    bool panne_droits = false;      // setting permission bits fails (EPERM)
    // Bytes the disk may still take, all files together; -1 for no limit.
    // Nothing written is given back: a disk that only fills up.
    qint64 place_libre = -1;
    // When not empty, the failures hit only the paths that contain it.
    QString pannes_limitees_a;

    std::optional<QList<QByteArray>> Lit_Lignes(const QString& chemin) const override;
    std::optional<QByteArray> Lit_Octets(const QString& chemin) const override;
    Resultat Ecrit_Lignes(const QString& chemin, const QList<QByteArray>& lignes) override;
    Resultat Ajoute_Ligne(const QString& chemin, const QByteArray& ligne) override;
    Resultat Reecrit_Octets(const QString& cible, const QString& temporaire,
                            const QByteArray& contenu) override;
    Resultat Reecrit_Flux(const QString& cible, const QString& temporaire,
                          const std::function<bool(const Ecrivain&)>& produit) override;
    bool Change_Droits(const QString& chemin, unsigned mode) override;

protected:
    bool Ecrit_Octets(int fd, const QByteArray& octets) override;
    bool Synchronise(int fd) override;
    bool Renomme(const QString& de, const QString& vers) override;
    bool Tronque(int fd, qint64 taille) override;
    bool Retire(const QString& chemin) override;

private:
    bool Concerne(const QString& chemin) const {
        return pannes_limitees_a.isEmpty() || chemin.contains(pannes_limitees_a);
    }
    bool en_panne_ = true; // the file being written is one the failures hit
};

class Reglages_Memoire final : public Reglages {
public:
    QString Lit(const QString& section, const QString& cle, const QString& defaut) const override;
    void Ecrit(const QString& section, const QString& cle, const QString& valeur) override;
    bool Contient(const QString& section, const QString& cle) const;
    int Nombre_Ecritures() const { return ecritures_; }

private:
    QHash<QString, QString> valeurs_;
    int ecritures_ = 0;
};

// A fixed moment, with the local time a given number of seconds ahead of UTC.
class Horloge_Fixe final : public Horloge {
public:
    explicit Horloge_Fixe(QDateTime utc = QDateTime(QDate(2007, 5, 12), QTime(12, 48), Qt::UTC),
                          int decalage_secondes = 0)
        : utc_(utc.toUTC()), decalage_(decalage_secondes) {}
    void Regle(const QDateTime& utc) { utc_ = utc.toUTC(); }
    void Avance(int secondes) { utc_ = utc_.addSecs(secondes); }
    void Decalage(int secondes) { decalage_ = secondes; }
    QDateTime Maintenant_UTC() const override { return utc_; }
    QDateTime Maintenant_Local() const override { return utc_.toOffsetFromUtc(decalage_); }

private:
    QDateTime utc_;
    int decalage_;
};

// Records every text and answers questions from a script, so no test blocks.
class Messages_Double final : public Messages {
public:
    void Affiche(const QString& texte) override {
        textes.append(texte);
        if (a_l_affichage)
            a_l_affichage(texte);
    }
    bool Demande(const QString& question) override {
        questions.append(question);
        textes.append(question);
        return reponses.isEmpty() ? reponse_par_defaut : reponses.takeFirst();
    }
    QString Dernier() const { return textes.isEmpty() ? QString() : textes.last(); }
    void Oublie() {
        textes.clear();
        questions.clear();
    }

    QStringList textes;    // every box, in order
    QStringList questions; // the Yes/No ones only
    QList<bool> reponses;  // answers given in turn
    bool reponse_par_defaut = true;
    std::function<void(const QString&)> a_l_affichage; // runs while the box would be up
};

// Records what would be printed.
class Imprimante_Double final : public Imprimante {
public:
    struct Ligne {
        QString texte;
        Police_Impression police;
    };
    Police_Impression Police() const override { return police_; }
    void Change_Police(const Police_Impression& police) override { police_ = police; }
    bool Dialogue(QWidget*) override {
        ++dialogues;
        return reponse_dialogue;
    }
    void Imprime_Ligne(const QString& ligne) override { lignes.append({ligne, police_}); }
    Resultat Fin_Document() override {
        ++documents;
        return Resultat::Succes();
    }
    // Painted pages go through the real printer to the file `pdf` when it
    // is set, so the test reads what paper would get.
    Resultat Imprime_Pages(const QPageLayout& page, const Peintre_Pages& peint) override {
        ++documents_pages;
        if (pdf.isEmpty())
            return Resultat::Succes();
        Imprimante_Qt qt;
        qt.Sortie_PDF(pdf);
        return qt.Imprime_Pages(page, peint);
    }

    QList<Ligne> lignes;
    int documents = 0;
    int documents_pages = 0;
    int dialogues = 0;
    bool reponse_dialogue = true;
    QString pdf;

private:
    Police_Impression police_{QStringLiteral("Arial"), 10.0, false};
};

// Records the addresses instead of starting a browser.
class Navigateur_Double final : public Navigateur {
public:
    bool Ouvre(const QUrl& adresse) override {
        adresses.append(adresse);
        return reponse;
    }
    QList<QUrl> adresses;
    bool reponse = true;
};
