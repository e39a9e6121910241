/*
 * Draws the application from top to bottom and returns the bytes of the PDF. Page_PDF holds the
 * shared cursor y: Ligne_Texte and Rangee draw there and move it down, and Place starts a new page
 * when the next block does not fit. Heights come from the font currently set, so the font must be
 * chosen before measuring or placing anything. Colonnes measures the texts beforehand, which gives
 * the rows common column edges on each page.
 */
#include "pdf_demande.h"

#include <algorithm>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {
class Page_PDF {
public:
    // The writer's resolution and page layout must be set before this, since painting begins here
    // and the page size is read once.
    explicit Page_PDF(QPdfWriter& w) : w_(w), p_(&w) {
        // This is the area inside the margins, in pixels; the painter's origin is its top left
        // corner, so drawing starts at 0, 0.
        const QRect r = w.pageLayout().paintRectPixels(w.resolution());
        largeur_ = r.width();
        hauteur_ = r.height();
    }
    QPainter& Peintre() { return p_; }
    bool Ouvert() const { return p_.isActive(); }
    double largeur_, hauteur_;
    double y = 0;

    void Police(double points, bool gras) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(points);
        f.setBold(gras);
        // No ligatures: "fi" then reads back as two letters when the text
        // is copied or searched.
        f.setStyleStrategy(QFont::PreferNoShaping);
        p_.setFont(f);
    }
    double Interligne() const { return QFontMetricsF(p_.font(), &w_).lineSpacing(); }
    // A new page when `hauteur` more does not fit; true when it broke.
    bool Place(double hauteur) {
        // A line and a half stays free at the bottom for the page number. With a height of 2000
        // and a line spacing of 40 the limit is 1940: at y = 1900, a block of 50 goes to the next
        // page.
        if (y + hauteur <= hauteur_ - Interligne() * 1.5)
            return false;
        Nouvelle_Page();
        return true;
    }
    // The footer comes first, because after newPage the painter draws on the new page and page_
    // would no longer match.
    void Nouvelle_Page() {
        Pied();
        w_.newPage();
        ++page_;
        y = 0;
    }
    // The caller's font is put back, as its next heights are measured with it.
    void Pied() {
        const QFont avant = p_.font();
        Police(7, false);
        p_.drawText(QRectF(0, hauteur_ - Interligne(), largeur_, Interligne()),
                    Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1").arg(page_));
        p_.setFont(avant);
    }
    void Ligne_Texte(const QString& t) {
        const double h = Interligne();
        Place(h);
        p_.drawText(QRectF(0, y, largeur_, h), Qt::AlignLeft | Qt::AlignVCenter, t);
        y += h;
    }

private:
    QPdfWriter& w_;
    QPainter p_;
    int page_ = 1;
};

// Where each column starts, and the right edge last: each as wide as its
// widest text, the town hall's column taking what is left or giving way.
QList<double> Colonnes(Page_PDF& p, const QStringList& titres, const QList<QStringList>& rangees) {
    // The position of the town hall's column among the titles; it must follow any change in their
    // order.
    constexpr int Mairie = 2;
    QList<double> largeurs;
    p.Police(8, true);
    const double marge = p.Interligne() * 0.6;
    for (const QString& t : titres)
        largeurs.append(p.Peintre().fontMetrics().horizontalAdvance(t) + marge);
    // Titles were measured in bold and cells are measured in regular, the way each is drawn. Cells
    // beyond the last title are ignored.
    p.Police(8, false);
    const QFontMetrics m = p.Peintre().fontMetrics();
    for (const QStringList& r : rangees)
        for (qsizetype i = 0; i < r.size() && i < largeurs.size(); ++i)
            largeurs[i] = std::max(largeurs[i], m.horizontalAdvance(r[i]) + marge);
    double autres = 0;
    for (qsizetype i = 0; i < largeurs.size(); ++i)
        if (i != Mairie)
            autres += largeurs[i];
    // On a page 3000 wide, other columns taking 2400 leave 600 here; if they took 2900, the floor
    // of 12 % would give 360 instead of 100.
    if (largeurs.size() > Mairie)
        largeurs[Mairie] = std::max(p.largeur_ - autres, p.largeur_ * 0.12);
    // One edge more than there are columns: widths of 100 and 250 give 0, 100, 350.
    QList<double> x{0};
    for (const double l : largeurs)
        x.append(x.last() + l);
    return x;
}

// Each cell stays on one line, cut with an ellipsis if too wide. The 0.3 h taken off the width is
// the left margin of 0.15 h and as much on the right.
void Rangee(Page_PDF& p, const QStringList& cellules, const QList<double>& x, bool cadre) {
    const double h = p.Interligne() * 1.25;
    QPainter& g = p.Peintre();
    for (qsizetype i = 0; i < cellules.size() && i + 1 < x.size(); ++i) {
        const QRectF r(x[i], p.y, x[i + 1] - x[i], h);
        const QString t =
            g.fontMetrics().elidedText(cellules[i], Qt::ElideRight, int(r.width() - h * 0.3));
        g.drawText(r.adjusted(h * 0.15, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, t);
    }
    p.y += h;
    if (cadre)
        g.drawLine(QPointF(0, p.y), QPointF(p.largeur_, p.y));
}
} // namespace

QByteArray PDF_Demande(const Entete_Demande& e, const Demande& d) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    {
        // The enclosing block ends the painter, then the writer, before octets is returned: the
        // PDF is complete only once they have finished.
        QPdfWriter w(&tampon);
        w.setResolution(300);
        w.setTitle(QStringLiteral("Demande de diplome VKR ") + Nom_Niveau(e.niveau) +
                   QStringLiteral(" ") + e.indicatif);
        w.setCreator(QStringLiteral("QEL_VKR"));
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                    QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        Page_PDF p(w);
        // An empty array tells the caller that painting could not start.
        if (!p.Ouvert())
            return {};

        const QStringList entete = Lignes_Entete_Demande(e, d, e.seulement_nouvelles);
        p.Police(14, true);
        p.Ligne_Texte(entete.value(0));
        p.y += p.Interligne() * 0.3;
        p.Police(10, false);
        for (qsizetype i = 1; i < entete.size(); ++i)
            p.Ligne_Texte(entete[i]);
        p.y += p.Interligne() * 0.5;
        p.Police(8, false);
        p.Ligne_Texte(Lignes_Regions_Demande(d).join(QStringLiteral("   ")));
        p.y += p.Interligne() * 0.5;

        const QStringList titres = Entetes_Demande(d);
        const QList<QStringList> rangees = Cellules_Demande(d, e.seulement_nouvelles);
        const QList<double> x = Colonnes(p, titres, rangees);

        // The regular font is set again after the titles, because the rows that follow are
        // measured and drawn with the current one.
        const auto titre_tableau = [&] {
            p.Police(8, true);
            Rangee(p, titres, x, true);
            p.Police(8, false);
        };
        titre_tableau();
        for (const QStringList& c : rangees) {
            // The height asked for must equal the one Rangee uses, 1.25 line spacings.
            if (p.Place(p.Interligne() * 1.25))
                titre_tableau();
            Rangee(p, c, x, false);
        }
        p.Peintre().drawLine(QPointF(0, p.y), QPointF(p.largeur_, p.y));

        // The statement and its signature stay together on one page.
        p.Police(10, false);
        const QStringList fin = Lignes_Fin_Demande(e);
        p.y += p.Interligne();
        // The 4 extra lines cover the signature frame, which starts 0.2 line below the text and is
        // 3 lines high.
        p.Place(p.Interligne() * (fin.size() + 4));
        for (const QString& l : fin)
            p.Ligne_Texte(l);
        p.Peintre().drawRect(
            QRectF(0, p.y + p.Interligne() * 0.2, p.largeur_ * 0.35, p.Interligne() * 3));
        // Nouvelle_Page numbers only the pages it leaves, so the last one gets its footer here.
        p.Pied();
    }
    return octets;
}
