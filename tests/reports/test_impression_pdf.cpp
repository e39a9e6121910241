/*
 * Prints through the real Qt printer into PDF files and then examines those files. Each test gives
 * the printer an output path first, prints lines or painted pages, and reads the result back as
 * raw bytes or as the words pdftotext finds. Where a dialog would open, a wrapper gives the
 * answer, except in the last test, which opens the real one and closes it from a timer. The
 * printer's font and page layout outlive a print, so several tests check what is left of them
 * afterwards.
 */
#include "commun/monde.h"
#include "commun/registre.h"
#include "ecrivains_simples.h"
#include "journal_test.h"
#include "reports/listing_log.h"
#include "reports/mairies_contactees.h"
#include "reports/sorties.h"

#include <QApplication>
#include <QDialog>
#include <QPagedPaintDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// The real printer with the dialog answered by the test, so nothing blocks.
class Imprimante_Reponse final : public Imprimante {
public:
    // Holds a reference, so the wrapped printer must outlive this one. The font and the output are
    // those of the wrapped printer, which is why the tests can set them and check them there
    // directly.
    Imprimante_Reponse(Imprimante_Qt& i, bool reponse) : i_(i), reponse_(reponse) {}
    Police_Impression Police() const override { return i_.Police(); }
    void Change_Police(const Police_Impression& p) override { i_.Change_Police(p); }
    bool Dialogue(QWidget*) override { return reponse_; }
    void Imprime_Ligne(const QString& l) override { i_.Imprime_Ligne(l); }
    Resultat Fin_Document() override { return i_.Fin_Document(); }
    Resultat Imprime_Pages(const QPageLayout& p, const Peintre_Pages& peint) override {
        return i_.Imprime_Pages(p, peint);
    }

private:
    Imprimante_Qt& i_;
    bool reponse_;
};

// A file that can't be opened reads as empty, so the checks on its content or page count fail
// instead of stopping the run.
QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each word with its box on the page, as pdftotext places it.
QStringList Mots_Places(const QString& chemin) {
    QProcess p;
    // The final dash sends the result to standard output. With -bbox each word has a line of its
    // own, carrying its text and coordinates.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), chemin, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("<pdftotext : échec>")};
    // Page and document lines are dropped, so two files can be compared by their words and
    // positions alone.
    QStringList mots;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (l.trimmed().startsWith(QStringLiteral("<word")))
            mots.append(l.trimmed());
    return mots;
}

int Pages(const QByteArray& pdf) {
    // The character after Page is part of each pattern, so the "/Type /Pages" node, the root of
    // the page tree, is not counted. The search works on raw bytes and needs page dictionaries
    // that are not compressed.
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page "));
}
} // namespace

// The folder is shared by all the tests of the class, so each one needs file names of its own; a
// leftover PDF could otherwise pass for a new one.
class Test_Impression_PDF : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    void listing_imprime_en_pdf() {
        Imprimante_Qt qt;
        const QString pdf = dossier.filePath("Mairies_Contactees_F4ABC.pdf");
        qt.Sortie_PDF(pdf);
        // Bold is set on purpose, to show below that printing gives back the name and the size but
        // leaves bold off.
        qt.Change_Police({QStringLiteral("Sans Serif"), 12.0, true});
        Imprimante_Reponse imprimante(qt, true);
        // With the eight copies added below, 9 x 12 = 108 lines go to the printer, besides the
        // titles.
        QList<QByteArray> log = Journal_Douze();
        // Enough lines for the printer to break pages.
        for (int i = 0; i < 8; ++i)
            log += Journal_Douze();
        QVERIFY(
            Imprime_Lignes(imprimante, nullptr, Impression_Listing("F4ABC", "15/03/2011", log)));
        QCOMPARE(qt.Police(), (Police_Impression{QStringLiteral("Sans Serif"), 12.0, false}));
        Garde_Sortie(pdf);
        const QByteArray octets = Lit(pdf);
        QVERIFY(octets.startsWith("%PDF"));
        QVERIFY2(Pages(octets) >= 2, qPrintable(QString::number(Pages(octets))));
        // "Courier New" or the nearest fixed-pitch font, in bold.
        const QRegularExpression police(QStringLiteral("/BaseFont\\s*/(?:[A-Z]{6}\\+)?([^/\\s]+)"));
        // A font embedded in part has six capitals and a plus sign before its name; the pattern
        // skips them, so ABCDEF+CourierNew-Bold is captured as CourierNew-Bold.
        QStringList noms;
        for (const auto& m : police.globalMatch(QString::fromLatin1(octets)))
            noms.append(m.captured(1));
        // Without this, a PDF in which no font name was found would pass the loop below.
        QVERIFY(!noms.isEmpty());
        for (const QString& n : noms)
            QVERIFY2((n.contains("Mono") || n.contains("Courier")) && n.contains("Bold"),
                     qPrintable(noms.join(',')));
    }

    void liste_des_mairies_en_pdf() {
        Imprimante_Qt qt;
        const QString pdf = dossier.filePath("F4ABC_Mairies_Italiennes_confirmes.pdf");
        qt.Sortie_PDF(pdf);
        Imprimante_Reponse imprimante(qt, true);
        const auto lignes =
            Lignes_Contacte(Joint_Lignes(Journal_Douze()), Choix_Contacte::Confirmes);
        QVERIFY(Imprime_Lignes(
            imprimante, nullptr,
            Impression_Contacte("F4ABC", Choix_Contacte::Confirmes, "15/03/2011", lignes)));
        Garde_Sortie(pdf);
        QCOMPARE(Pages(Lit(pdf)), 1);
    }

    void annulation_n_imprime_rien() {
        Imprimante_Qt qt;
        const QString pdf = dossier.filePath("annule.pdf");
        qt.Sortie_PDF(pdf);
        Imprimante_Reponse imprimante(qt, false);
        // Taken before the call, since even a cancelled print turns bold off; the name and the
        // size must be as they were.
        const Police_Impression avant = qt.Police();
        QVERIFY(!Imprime_Lignes(imprimante, nullptr, {"une ligne"}));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(qt.Police(), (Police_Impression{avant.nom, avant.taille, false}));
    }

    // Labels are painted from the paper's corner on A4; the listing printed
    // next keeps the paper and margins it had.
    void lignes_apres_des_pages() {
        // A missing tool fails the test and does not skip it, as positions can't be checked
        // without it.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QFAIL("pdftotext manque : scripts/setup tests l'installe (poppler-utils)");
        const QStringList lignes{"Premiere ligne du listing", "Seconde ligne"};
        // Both printers run exactly the same steps, so a difference between their PDFs can come
        // only from what was printed before.
        const auto imprime = [&](Imprimante_Qt& qt) {
            for (const QString& l : lignes)
                qt.Imprime_Ligne(l);
            return qt.Fin_Document();
        };
        Imprimante_Qt seule;
        seule.Sortie_PDF(dossier.filePath("seule.pdf"));
        QVERIFY(imprime(seule));

        Imprimante_Qt qt;
        qt.Sortie_PDF(dossier.filePath("pages.pdf"));
        const QPageLayout a4_sans_marge(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        // The callback starts on the first page and asks for the next one itself; one painter
        // serves both. One word on each page gives the two words and two pages checked below.
        QVERIFY(qt.Imprime_Pages(a4_sans_marge, [](QPainter& p, QPagedPaintDevice& d) {
            p.drawText(QPointF(0, 100), QStringLiteral("coin"));
            d.newPage();
            p.drawText(QPointF(0, 100), QStringLiteral("suite"));
        }));
        const QStringList coin = Mots_Places(dossier.filePath("pages.pdf"));
        QCOMPARE(coin.size(), 2);
        // From the paper's very edge, not inside a margin.
        QVERIFY2(coin[0].contains(QRegularExpression("xMin=\"0\\.0+\"")), qPrintable(coin[0]));
        QCOMPARE(Pages(Lit(dossier.filePath("pages.pdf"))), 2);

        // A new path for the second document, so pages.pdf is kept and the listing can be read
        // separately.
        qt.Sortie_PDF(dossier.filePath("apres.pdf"));
        QVERIFY(imprime(qt));
        // The coordinates are compared with the words, so a margin or paper size left over from
        // the A4 pages would show.
        QCOMPARE(Mots_Places(dossier.filePath("apres.pdf")),
                 Mots_Places(dossier.filePath("seule.pdf")));
    }

    void pages_sans_imprimante() {
        Imprimante_Qt qt;
        // The folder "absent" is never created, so the PDF can't be opened for writing.
        qt.Sortie_PDF(dossier.filePath("absent/pages.pdf"));
        bool peint = false;
        const Resultat r = qt.Imprime_Pages(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
            [&](QPainter&, QPagedPaintDevice&) { peint = true; });
        QVERIFY(!r);
        // The callback must not run when there is nothing to paint on.
        QVERIFY(!peint);
        QCOMPARE(r.erreur, QStringLiteral("L'impression n'a pas pu se faire : l'imprimante n'a pas "
                                          "pu etre ouverte."));
    }

    // The platform's own dialog: "Annuler" gives false.
    void dialogue_annule() {
        Imprimante_Qt qt;
        qt.Sortie_PDF(dossier.filePath("dialogue.pdf"));
        bool vu = false;
        // Dialogue does not return until the dialog is closed, so the timer is set before the call
        // and fires while the dialog is open.
        QTimer::singleShot(200, [&vu] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                vu = true;
                d->reject();
            }
        });
        QVERIFY(!qt.Dialogue(nullptr));
        // Proves that the false above came from a dialog that was really open and then rejected.
        QVERIFY(vu);
    }
};

QEL_TEST(Test_Impression_PDF)
#include "test_impression_pdf.moc"
