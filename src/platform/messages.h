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
    // The display is gone (the X server ended): texts go to the error
    // output, and every question is answered "Non".
    void Sans_Ecran() { sans_ecran_ = true; }

private:
    void Montre(QWidget* fenetre, const QString& texte);
    QPointer<QWidget> parent_;
    bool sans_ecran_ = false;
};
