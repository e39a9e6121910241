/*
 * Builds the text of QSL labels and paints it on A4 sheets. Lit_Planche gives the grid,
 * Texte_Etiquette the lines of one label, and Peint_Etiquettes places them page after page on the
 * paged device it is handed. PDF_Etiquettes runs the same painting into memory. The grid is
 * measured from the paper's corner, so the device needs the layout of Page_Etiquettes.
 */
#include "etiquettes.h"

#include "log/fiche_qso.h"
#include "log/parametres.h"
#include "platform/reglages.h"
#include "platform/texte_1252.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {
constexpr double Largeur_A4 = 210, Hauteur_A4 = 297;

QString Champ(QByteArrayView l, Col::Plage c) {
    return De_1252(Rogne_Espaces(Vue_Colonnes(l, c.debut, c.fin)).toByteArray());
}
} // namespace

Planche Lit_Planche(const Reglages& r, const QString& indicatif) {
    const QString section = Section_Station(indicatif);
    Planche p;
    const auto nombre = [&](const char* cle, double defaut) {
        bool ok = false;
        const double v = r.Lit(section, QString::fromLatin1(cle), QString()).toDouble(&ok);
        return ok ? v : defaut;
    };
    // Filled apart from p, which keeps the defaults: one measure that does not fit rejects the
    // whole sheet, not that measure alone.
    Planche lue;
    // A fraction is cut off: "8.7" gives 8 rows.
    lue.lignes = int(nombre("Etiquettes Lignes", p.lignes));
    lue.colonnes = int(nombre("Etiquettes Colonnes", p.colonnes));
    lue.largeur = nombre("Etiquettes Largeur", p.largeur);
    lue.hauteur = nombre("Etiquettes Hauteur", p.hauteur);
    lue.marge_haut = nombre("Etiquettes Marge Haut", p.marge_haut);
    lue.marge_gauche = nombre("Etiquettes Marge Gauche", p.marge_gauche);
    // The default sheet just fits: 3 x 70 = 210 mm across, 0.5 + 8 x 37 = 296.5 mm down. The 0.01
    // keeps a rounding error from refusing an exact fit.
    const bool tient = lue.lignes >= 1 && lue.colonnes >= 1 && lue.largeur > 0 && lue.hauteur > 0 &&
                       lue.marge_haut >= 0 && lue.marge_gauche >= 0 &&
                       lue.marge_gauche + lue.colonnes * lue.largeur <= Largeur_A4 + 0.01 &&
                       lue.marge_haut + lue.lignes * lue.hauteur <= Hauteur_A4 + 0.01;
    return tient ? lue : p;
}

QStringList Texte_Etiquette(QByteArrayView l, const QString& station, const QString& voie) {
    // Columns count from 1, hence the - 1. A line too short to reach this column counts as no card
    // received.
    const bool recue = l.size() >= Col::QSL.debut && l[Col::QSL.debut - 1] == '*';
    QString a = QStringLiteral("To : ") + Champ(l, Col::Indicatif);
    if (voie == QStringLiteral("manager"))
        a += QStringLiteral(" via manager");
    return {
        a,
        QStringLiteral("de ") + station,
        Champ(l, Col::Date) + QStringLiteral("  ") + Champ(l, Col::Heure) + QStringLiteral(" UTC"),
        Champ(l, Col::Bande) + QStringLiteral("  ") + Champ(l, Col::Mode) +
            QStringLiteral("  RST ") + Champ(l, Col::RST_Envoye),
        Champ(l, Col::Nom_Mairie) + QStringLiteral(" (") + Champ(l, Col::Ref) + QLatin1Char(')'),
        recue ? QStringLiteral("TNX QSL") : QStringLiteral("PSE QSL")};
}

QString Nom_Fichier_Etiquettes(const QString& indicatif_station) {
    return indicatif_station + QStringLiteral("_VKR_Etiquettes.pdf");
}

QPageLayout Page_Etiquettes() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void Peint_Etiquettes(QPainter& p, QPagedPaintDevice& appareil, const Planche& planche,
                      const QList<QStringList>& etiquettes) {
    // Device dots per millimetre, used on both axes: about 11.8 at the PDF's 300 dpi.
    const double mm = appareil.logicalDpiX() / 25.4;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(9);
    f.setStyleStrategy(QFont::PreferNoShaping);
    QFont gras = f;
    gras.setBold(true);
    // Divides the label's index below, so the sheet needs at least one row and one column.
    const int par_planche = planche.lignes * planche.colonnes;
    for (qsizetype i = 0; i < etiquettes.size(); ++i) {
        const int place = int(i % par_planche);
        // The first page is already open when painting starts. With 24 labels a sheet, label 24
        // falls on place 0 and opens the second page; label 28 falls on place 4, which is row 1,
        // column 1, both from 0.
        if (i > 0 && place == 0)
            appareil.newPage();
        const int ligne = place / planche.colonnes, colonne = place % planche.colonnes;
        // Three millimetres inside the label, where the printer reaches.
        const QRectF r((planche.marge_gauche + colonne * planche.largeur + 3) * mm,
                       (planche.marge_haut + ligne * planche.hauteur + 3) * mm,
                       (planche.largeur - 6) * mm, (planche.hauteur - 6) * mm);
        double y = r.top();
        const QStringList& textes = etiquettes[i];
        for (qsizetype k = 0; k < textes.size(); ++k) {
            p.setFont(k == 0 || k + 1 == textes.size() ? gras : f);
            // Measured for the device, as the heights are compared with a rectangle in its dots.
            const QFontMetricsF m(p.font(), &appareil);
            // A label too low for its text loses its last lines rather than running into the one
            // below.
            if (y + m.height() > r.bottom() + 0.5)
                break;
            p.drawText(QRectF(r.left(), y, r.width(), m.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       m.elidedText(textes[k], Qt::ElideRight, r.width()));
            y += m.lineSpacing();
        }
    }
}

QByteArray PDF_Etiquettes(const Planche& planche, const QList<QStringList>& etiquettes) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    {
        // The block ends the painter, then the writer, before octets is returned: the PDF is
        // complete only once painting has ended.
        QPdfWriter w(&tampon);
        w.setResolution(300);
        w.setCreator(QStringLiteral("QEL_VKR"));
        w.setTitle(QStringLiteral("Etiquettes QSL"));
        w.setPageLayout(Page_Etiquettes());
        QPainter p(&w);
        if (!p.isActive())
            return {};
        Peint_Etiquettes(p, w, planche, etiquettes);
    }
    return octets;
}
