/*
 * Builds the surroundings a statistics window needs and reads back what it shows. Constructing
 * Banc_Stats sets the station and writes the log and the picture, so they are in place before a
 * test calls Ouvre(). Helpers that look up a control by object name go through C(), which ends the
 * run if it is missing, so they use the result without a null check.
 */
#pragma once
// A statistics window in its own world: a log, the map picture, and a
// stand-in main window whose children every window becomes.
#include "commun/monde.h"
#include "log/parametres.h"
#include "reference/provinces.h"
#include "stats/fenetres_stats.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

// Station, date and time stay the same; only province, band and mode vary from one line to
// another.
inline QByteArray QSO_Stats(const QByteArray& province, const QByteArray& bande = "14 Mhz",
                            const QByteArray& mode = "SSB") {
    return Ligne_Test("IK2AAA", "4783", "12/05/07", "12:48", false, province, bande, mode);
}

// "Toutes" takes position 0, so 28 Mhz is entry 9 here, not the 8 saved for the main form. The
// modes have no such entry.
inline const QStringList Entrees_Bande{"Toutes", "1.8 Mhz", "3.5 Mhz", "7.0 Mhz", "10 Mhz",
                                       "14 Mhz", "18 Mhz",  "21 Mhz",  "24 Mhz",  "28 Mhz",
                                       "50 Mhz", "144 Mhz", "432 Mhz"};
inline const QStringList Entrees_Mode{"SSB", "CW", "FM", "TTY", "PSK", "FT8", "FT4"};

// A picture of the map's size, one colour, so that a test sees it is shown.
inline const QColor Couleur_Image_Test{90, 140, 200};

struct Banc_Stats {
    Monde m;
    std::unique_ptr<QWidget> principale = std::make_unique<QWidget>();

    // An empty list still goes through Ecrit_Log(), whereas ecrire_log = false skips that step
    // altogether.
    explicit Banc_Stats(const QList<QByteArray>& log = {}, bool ecrire_log = true,
                        bool image = true) {
        m.Station(QStringLiteral("F4ABC"));
        if (ecrire_log)
            m.Ecrit_Log(log);
        if (image) {
            QImage i(Largeur_Carte, Hauteur_Carte, QImage::Format_RGB32);
            i.fill(Couleur_Image_Test);
            if (!i.save(m.Chemin(QString::fromLatin1(Nom_Carte_Italie)), "PNG"))
                qFatal("image de test non ecrite");
        }
        m.ctx.fenetre_principale = principale.get();
    }
    ~Banc_Stats() {
        // The windows go first, while their parent and the context still exist; then the parent,
        // and m last, as a member.
        m.ctx.fenetres.Ferme_Tout();
        principale.reset();
    }
    // A null string leaves that setting untouched, so one can be set alone. An empty string is not
    // null and is written.
    void Reglages(const QString& bande, const QString& mode) {
        if (!bande.isNull())
            m.reglages.Ecrit(Section_Station(m.ctx.Indicatif_Station), Cle_Bande, bande);
        if (!mode.isNull())
            m.reglages.Ecrit(Section_Station(m.ctx.Indicatif_Station), Cle_Mode, mode);
    }
    QWidget* Ouverte(const char* nom) const {
        return m.ctx.fenetres.Ouverte(QString::fromLatin1(nom));
    }
};

// The search covers nested children and needs both type and name to match, so a control of another
// type counts as missing, as does a null window.
template <class W = QWidget> W* C(const QWidget* fenetre, const QString& nom) {
    W* w = fenetre ? fenetre->findChild<W*>(nom) : nullptr;
    if (!w)
        qFatal("controle absent: %s", qPrintable(nom));
    return w;
}
inline QComboBox* Boite(const QWidget* f, const char* nom) {
    return C<QComboBox>(f, QString::fromLatin1(nom));
}
inline QString Texte(const QWidget* f, const char* nom) {
    return C<QLabel>(f, QString::fromLatin1(nom))->text();
}
inline void Clic_Afficher(QWidget* f) {
    QTest::mouseClick(C<QPushButton>(f, QStringLiteral("Afficher")), Qt::LeftButton);
}
inline QStringList Lignes(const QWidget* f, const char* liste) {
    auto* l = C<QListWidget>(f, QString::fromLatin1(liste));
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r.append(l->item(i)->text());
    return r;
}
inline QStringList Entrees(const QComboBox* b) {
    QStringList r;
    for (int i = 0; i < b->count(); ++i)
        r.append(b->itemText(i));
    return r;
}
// Reads the palette and not the pixels, so nothing has to be painted first.
inline QColor Fond(const QWidget* etiquette) {
    return etiquette->palette().color(QPalette::Window);
}
// The labels of a map whose background is the contacted mark, by their text.
inline QStringList Vertes(const QWidget* carte, const char* prefixe, int nombre) {
    QStringList r;
    // Labels are numbered from 1, so a count of 3 reads the prefix followed by _1, _2 and _3.
    for (int k = 1; k <= nombre; ++k) {
        auto* l = C<QLabel>(carte, QStringLiteral("%1_%2").arg(QLatin1String(prefixe)).arg(k));
        // A background that is neither the mark nor the ordinary window colour stops the run, so a
        // wrong colour cannot pass for "not contacted".
        if (Fond(l) == Marque_Contacte)
            r.append(l->text().trimmed());
        else if (Fond(l) != QApplication::palette().color(QPalette::Window))
            qFatal("etiquette ni marquee ni ordinaire: %s", qPrintable(l->objectName()));
    }
    return r;
}

// The four windows, for the tests that treat them alike.
enum class Fenetre_Stats { Liste_Regions, Carte_Regions, Liste_Provinces, Carte_Provinces };
// Lets the values travel in a QVariant, as the data columns of QTest need.
Q_DECLARE_METATYPE(Fenetre_Stats)

QWidget* Ouvre(Banc_Stats& b, Fenetre_Stats f);
const char* Nom_Fenetre(Fenetre_Stats f);
