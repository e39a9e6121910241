/*
 * Prints text line by line, or whole painted pages, through one QPrinter. The first line printed
 * opens a painter and thus a job; later lines move y_ down the page until Fin_Document closes the
 * job and reports how it went. A failed opening is remembered in echec_, so the remaining lines
 * are dropped quietly and the error comes out once, at the end.
 */
#include "imprimante.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {
Resultat Echec_Ouverture() {
    return Resultat::Echec(
        QStringLiteral("L'impression n'a pas pu se faire : l'imprimante n'a pas pu etre ouverte."));
}
} // namespace

Imprimante_Qt::Imprimante_Qt() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

Imprimante_Qt::~Imprimante_Qt() {
    if (painter_)
        Fin_Document();
}

void Imprimante_Qt::Sortie_PDF(const QString& chemin) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(chemin);
}

// With a job open the new font serves from the next line on; otherwise it waits in police_ until
// the first line opens one.
void Imprimante_Qt::Change_Police(const Police_Impression& police) {
    police_ = police;
    if (painter_)
        Applique_Police();
}

bool Imprimante_Qt::Dialogue(QWidget* parent) {
    QPrintDialog dialogue(printer_.get(), parent);
    dialogue.setWindowTitle(QStringLiteral("Imprimer"));
    return dialogue.exec() == QDialog::Accepted;
}

void Imprimante_Qt::Applique_Police() {
    QFont f(police_.nom);
    f.setPointSizeF(police_.taille);
    f.setBold(police_.gras);
    // "Courier New" and its kin are not always installed: keep fixed pitch.
    f.setStyleHint(QFont::TypeWriter);
    // QFontInfo describes the font really found, not the one asked for; only a Courier name that
    // resolves to a proportional font is replaced.
    if (!QFontInfo(f).fixedPitch() && police_.nom.contains(QStringLiteral("Courier")))
        f.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    painter_->setFont(f);
}

void Imprimante_Qt::Imprime_Ligne(const QString& ligne) {
    if (echec_)
        return;
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(printer_.get())) {
            painter_.reset();
            echec_ = true;
            return;
        }
        Applique_Police();
        y_ = 0;
    }
    // Measured against the printer, so heights are in its pixels, like y_ and the page height.
    const QFontMetricsF m(painter_->font(), printer_.get());
    const double hauteur_page =
        printer_->pageLayout().paintRectPixels(printer_->resolution()).height();
    if (y_ > 0 && y_ + m.height() > hauteur_page) {
        printer_->newPage();
        y_ = 0;
    }
    painter_->drawText(QPointF(0, y_ + m.ascent()), ligne);
    y_ += m.lineSpacing();
}

Resultat Imprimante_Qt::Fin_Document() {
    bool ok = !echec_;
    if (painter_) {
        // end() stands before && so that it runs whatever ok holds.
        ok = painter_->end() && ok;
        painter_.reset();
    }
    // Cleared so that the next line tries the printer again. With no line printed at all, the
    // result is a success.
    echec_ = false;
    y_ = 0;
    if (!ok)
        return Echec_Ouverture();
    return Resultat::Succes();
}

Resultat Imprimante_Qt::Imprime_Pages(const QPageLayout& page, const Peintre_Pages& peint) {
    if (painter_)
        Fin_Document();
    // The paper and margins the lines are printed on come back after.
    const QPageLayout avant = printer_->pageLayout();
    const bool pleine_avant = printer_->fullPage();
    printer_->setFullPage(true);
    printer_->setPageLayout(page);
    bool ok = false;
    {
        QPainter p;
        if (p.begin(printer_.get())) {
            peint(p, *printer_);
            ok = p.end();
        }
    }
    printer_->setPageLayout(avant);
    printer_->setFullPage(pleine_avant);
    return ok ? Resultat::Succes() : Echec_Ouverture();
}
