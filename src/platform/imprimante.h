#pragma once
#include "fichiers_texte.h"

#include <functional>
#include <memory>
#include <QList>
#include <QPointer>
#include <QString>

class QPageLayout;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

struct Police_Impression {
    QString nom = QStringLiteral("Courier New");
    double taille = 9.0;
    bool gras = false;
    bool operator==(const Police_Impression&) const = default;
};

// A printer that takes one line a call and breaks pages by itself.
class Imprimante {
public:
    virtual ~Imprimante() = default;
    virtual Police_Impression Police() const = 0;
    virtual void Change_Police(const Police_Impression& police) = 0;
    // The print dialog: false when the user cancels.
    virtual bool Dialogue(QWidget* parent) = 0;
    virtual void Imprime_Ligne(const QString& ligne) = 0;
    // Sends the pages; the next line starts a new job. Fails when the printer
    // could not be opened.
    virtual Resultat Fin_Document() = 0;

    // A document painted page by page rather than lines (sheets of labels),
    // by the same function that paints its PDF file: it draws from the
    // paper's corner and calls newPage() between pages. Printed on paper of
    // this layout, after the dialog; the next lines start a job of their own.
    using Peintre_Pages = std::function<void(QPainter&, QPagedPaintDevice&)>;
    virtual Resultat Imprime_Pages(const QPageLayout& page, const Peintre_Pages& peint) = 0;
};

class Imprimante_Qt final : public Imprimante {
public:
    Imprimante_Qt();
    ~Imprimante_Qt() override;
    // Prints to this PDF file instead of the printer (tests, previews).
    void Sortie_PDF(const QString& chemin);

    Police_Impression Police() const override { return police_; }
    void Change_Police(const Police_Impression& police) override;
    bool Dialogue(QWidget* parent) override;
    void Imprime_Ligne(const QString& ligne) override;
    Resultat Fin_Document() override;
    Resultat Imprime_Pages(const QPageLayout& page, const Peintre_Pages& peint) override;

private:
    void Applique_Police();
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    Police_Impression police_;
    double y_ = 0;
    bool echec_ = false;
};
