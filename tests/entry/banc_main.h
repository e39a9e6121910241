/*
 * Builds a main window on a private test world, drives it with simulated keys and clicks, and
 * reads back what it shows. Controls are found by their object names, so renaming one in the
 * window breaks the tests that use it. The constructor prepares the station, the log and the
 * window; other files must be written before Demarre, if the window is to find them at its start,
 * and typing comes after it.
 */
#pragma once
// A main window in its own world, with helpers to type from the keyboard.
#include "commun/monde.h"
#include "entry/fenetre_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

struct Banc_Main {
    // Declared before f, so it is destroyed after the window, which is built on m.ctx.
    Monde m;
    std::unique_ptr<Fenetre_Main> f;

    explicit Banc_Main(const QString& station = QStringLiteral("F4ABC"),
                       const QList<QByteArray>& log = {}, bool ecrire_log = true) {
        // An empty station sets up neither station nor log. With ecrire_log false the station is
        // set but log is ignored.
        if (!station.isEmpty()) {
            m.Station(station);
            if (ecrire_log)
                m.Ecrit_Log(log);
        }
        m.ctx.Indicatif_Station = QStringLiteral("FXXXX");
        f = std::make_unique<Fenetre_Main>(m.ctx);
    }
    void Demarre() {
        f->Demarre();
        f->activateWindow();
        // Qt gives no focus widget until a window is active, and Focus() relies on one.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->Tic_Horloge();
    }

    template <class W = QWidget> W* C(const char* nom) const {
        W* w = f->findChild<W*>(QString::fromLatin1(nom));
        // Ends the test program on a missing name or a wrong type, so callers use the pointer
        // unchecked.
        if (!w)
            qFatal("controle absent: %s", nom);
        return w;
    }
    QLineEdit* E(const char* nom) const { return C<QLineEdit>(nom); }
    QComboBox* B(const char* nom) const { return C<QComboBox>(nom); }
    QListView* Liste() const { return C<QListView>("Liste_QSO"); }
    int Nombre() const { return f->Nombre_Lignes(); }
    QString Texte(int ligne) const { return f->Ligne(ligne); }
    int Courante() const { return f->Ligne_Courante(); }
    // In viewport coordinates, which is why the clicks go to the viewport and not to the list.
    QRect Rect(int ligne) const { return Liste()->visualRect(Liste()->model()->index(ligne, 0)); }
    QString Mode_Aff() const { return C<QLabel>("Mode_Aff")->text(); }
    QWidget* Focus() const { return QApplication::focusWidget(); }

    // Types text then Enter in a field.
    void Saisit(const char* nom, const QString& texte, bool vider = false) {
        QWidget* w = C(nom);
        if (vider) {
            if (auto* e = qobject_cast<QLineEdit*>(w))
                e->clear();
            if (auto* b = qobject_cast<QComboBox*>(w))
                b->setEditText(QString());
        }
        // Empty text sends Enter alone and leaves the field's content as it is, unless vider
        // cleared it first.
        if (!texte.isEmpty())
            QTest::keyClicks(w, texte);
        QTest::keyClick(w, Qt::Key_Return);
    }
    void Clic(const char* nom) { QTest::mouseClick(C<QPushButton>(nom), Qt::LeftButton); }
    void Double_Clic_Ligne(int r) {
        const QPoint centre = Rect(r).center();
        QTest::mouseClick(Liste()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(Liste()->viewport(), Qt::LeftButton, {}, centre);
    }
    void Clic_Ligne(int r) {
        QTest::mouseClick(Liste()->viewport(), Qt::LeftButton, {}, Rect(r).center());
    }
    QColor Couleur(const char* nom) const { return C(nom)->palette().color(QPalette::Base); }
};

// The secondary windows opened from the main window: the menu item or button
// that opens each, and the name it is kept under.
inline const char* const Fenetres_Secondaires[][2] = {
    {"Mnu_Mode_Emploi", "Mode_Emploi"},
    {"Mnu_Aff_Contacte", "Aff_Contacte"},
    {"Recherche", "Recherche_Indicatif"},
    {"QSL", "Multi_QSL"},
    {"Mnu_Regions_contacte", "Regions_Contacte"},
    {"Mnu_Provinces_contacte", "Province_Contacte"},
    {"Mnu_Carte_Regions", "Carte_Region"},
    {"Mnu_Carte_Province", "Carte_Province"},
    {"Mnu_Scores", "Scores"},
    {"Mnu_New_Indicatif", "Station"},
    {"Mnu_Reglement", "Reglement"},
    {"Mnu_Cluster", "Cluster"},
    {"Mnu_Transceiver", "Transceiver"},
    {"Mnu_Liaison", "Liaison"},
    {"Mnu_Services", "Services"},
};
