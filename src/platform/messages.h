#pragma once
#include <functional>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// Modal message boxes: caption "QEL_VKR", no icon, "OK" or "Oui"/"Non".
class Messages {
public:
    virtual ~Messages() = default;
    virtual void Affiche(const QString& texte) = 0;
    virtual bool Demande(const QString& question) = 0; // true for "Oui"
    // The box of a window that speaks as it opens, before it is active.
    virtual void Affiche_Dans(QWidget* fenetre, const QString& texte) {
        (void)fenetre;
        Affiche(texte);
    }
};

// Each box belongs to the active window, which has the focus back in the
// same field after it; `parent` takes the box when no window is active.
class Messages_Qt final : public Messages {
public:
    explicit Messages_Qt(QWidget* parent = nullptr) : parent_(parent) {}
    void Parent(QWidget* parent) { parent_ = parent; }
    void Affiche(const QString& texte) override;
    bool Demande(const QString& question) override;
    void Affiche_Dans(QWidget* fenetre, const QString& texte) override;

private:
    void Montre(QWidget* fenetre, const QString& texte);
    QPointer<QWidget> parent_;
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
