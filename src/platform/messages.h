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
};

class Messages_Qt final : public Messages {
public:
    explicit Messages_Qt(QWidget* parent = nullptr) : parent_(parent) {}
    void Parent(QWidget* parent) { parent_ = parent; }
    void Affiche(const QString& texte) override;
    bool Demande(const QString& question) override;

private:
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
