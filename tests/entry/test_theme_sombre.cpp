// Under a dark desktop palette every colour the program fixes still reads:
// each background it sets has a text colour of its own with enough contrast,
// in the real windows, in every state the entry area goes through.
#include "banc_main.h"
#include "cluster/fenetre_cluster.h"
#include "commun/registre.h"
#include "import/fenetre_import.h"
#include "platform/couleurs.h"
#include "rig/liaison_rig.h"
#include "rig/transceiver.h"

#include <QAbstractItemView>
#include <QMenuBar>
#include <QTcpServer>

namespace {
// Active and Inactive get the same colours; Disabled gets grey text and a Base equal to the
// window. That grey, 127 on 53, has a contrast of only about 3.1, but Illisibles skips pairs
// identical to the theme's, so the palette's own weak pairs are not reported.
QPalette Palette_Sombre() {
    QPalette p;
    const QColor fenetre(53, 53, 53), base(35, 35, 35), clair(238, 238, 236), eteint(127, 127, 127);
    for (const auto g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Window, fenetre);
        p.setColor(g, QPalette::WindowText, clair);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, fenetre);
        p.setColor(g, QPalette::Text, clair);
        p.setColor(g, QPalette::Button, fenetre);
        p.setColor(g, QPalette::ButtonText, clair);
        p.setColor(g, QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(g, QPalette::HighlightedText, Qt::white);
        p.setColor(g, QPalette::ToolTipBase, base);
        p.setColor(g, QPalette::ToolTipText, clair);
    }
    p.setColor(QPalette::Disabled, QPalette::Window, fenetre);
    p.setColor(QPalette::Disabled, QPalette::Base, fenetre);
    p.setColor(QPalette::Disabled, QPalette::Button, fenetre);
    for (const auto r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, eteint);
    return p;
}

// A background role with the text role drawn on it, since contrast only makes sense for the two
// together; nom labels the pair in the failure lines.
struct Paire {
    QPalette::ColorRole fond, texte;
    const char* nom;
};
const Paire Paires[] = {{QPalette::Base, QPalette::Text, "Base/Text"},
                        {QPalette::Window, QPalette::WindowText, "Window/WindowText"},
                        {QPalette::Button, QPalette::ButtonText, "Button/ButtonText"}};

// Indexed by the value of QPalette::ColorGroup, where Disabled is 1 and Inactive is 2. The order
// therefore differs from the loop in Illisibles, and rearranging it would put the wrong state in
// the messages.
const char* const Groupes[] = {"actif", "desactive", "fenetre inactive"};

// A top-level widget is its own window(), so its name appears on both sides of the slash. The
// class name still helps to find a widget that has no object name.
QString Nom(const QWidget* w) {
    return w->window()->objectName() + QLatin1Char('/') + w->objectName() + QLatin1Char('(') +
           QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(')');
}

// Every colour pair the program changed from the theme's, in every group,
// and every coloured row of the lists: the lines that read poorly.
QStringList Illisibles(const QString& etape) {
    QStringList r;
    // Adds a line only when the ratio is strictly below Contraste_Lisible; a pair exactly at the
    // limit passes. An empty result from Illisibles thus means that nothing it looked at reads
    // poorly.
    const auto verifie = [&](const QString& ou, const QColor& texte, const QColor& fond) {
        const double c = Contraste(texte, fond);
        if (c < Contraste_Lisible)
            r.append(QStringLiteral("%1: %2 %3 sur %4 = %5")
                         .arg(etape, ou, texte.name(), fond.name())
                         .arg(c, 0, 'f', 2));
    };
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        // Only the top-level window's visibility is tested: a hidden window is skipped whole,
        // while hidden children of a visible one are still measured. A caller must have the state
        // it wants to check on screen before calling.
        if (!fenetre->isVisible())
            continue;
        QList<QWidget*> widgets = fenetre->findChildren<QWidget*>();
        // findChildren goes down through all levels but leaves out the window itself, whose own
        // palette may also have been changed.
        widgets.prepend(fenetre);
        for (QWidget* w : widgets) {
            // The palette the application gives to this widget's class is the reference; whatever
            // differs from it in w->palette() counts as set by the program.
            const QPalette theme = QApplication::palette(w);
            const QPalette p = w->palette();
            for (const Paire& paire : Paires)
                for (const auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                    const QColor fond = p.color(g, paire.fond), texte = p.color(g, paire.texte);
                    // One changed side is enough. A fixed background with the theme's text left on
                    // it is the very case to catch: the pale green (192, 255, 192) under the light
                    // text (238, 238, 236) has a contrast of about 1.01.
                    if (fond != theme.color(g, paire.fond) || texte != theme.color(g, paire.texte))
                        verifie(Nom(w) + QLatin1Char(' ') + QLatin1String(paire.nom) +
                                    QLatin1Char(' ') + QLatin1String(Groupes[g]),
                                texte, fond);
                }
            auto* vue = qobject_cast<QAbstractItemView*>(w);
            if (!vue || !vue->model())
                continue;
            const QAbstractItemModel* m = vue->model();
            // Without a parent index, only top-level rows are counted; children in a tree model
            // are not visited.
            for (int l = 0; l < m->rowCount(); ++l)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QModelIndex i = m->index(l, c);
                    const QVariant fond = i.data(Qt::BackgroundRole);
                    // A cell with no background of its own is drawn with the view's palette,
                    // already compared above.
                    if (!fond.isValid())
                        continue;
                    // When a row sets a background but no text colour, the view's Text colour is
                    // what lands on it, so that is the colour measured.
                    const QVariant texte = i.data(Qt::ForegroundRole);
                    verifie(Nom(w) + QStringLiteral(" ligne %1 colonne %2").arg(l).arg(c),
                            texte.isValid() ? texte.value<QBrush>().color()
                                            : p.color(QPalette::Text),
                            fond.value<QBrush>().color());
                }
        }
    }
    return r;
}

// Holds references 4783 and 0001, which the tests below log, type in and import. Reference 0002,
// used by one of the cluster spots, is not in it.
QByteArray Liste_Mairies() {
    return "    4783 015146Milano                            MI MI       LB \r\n"
           "    0001 066001Acciano                           AQ AQ       AZ \r\n"
           "      1       21/12/2026\r\n";
}
} // namespace

// Each test builds its windows after init has installed the dark palette, brings them to the
// wanted state, then expects Illisibles to return nothing. Contraste, on which those results rest,
// is checked by itself against known ratios.
class Test_Theme_Sombre : public QObject {
    Q_OBJECT
    QPalette avant_;
private slots:
    // Runs before every test function and every data row, so each starts from the same dark
    // palette with the previous one saved in avant_.
    void init() {
        avant_ = QApplication::palette();
        QApplication::setPalette(Palette_Sombre());
    }
    // Runs after a failed test too. Windows still open are closed before the palette is put back,
    // so they do not reach the next test.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QApplication::setPalette(avant_);
    }

    void contraste_wcag() {
        // The two ends of the scale: (1 + 0.05) / (0 + 0.05) = 21 for black on white, and 1 for a
        // colour on itself.
        QCOMPARE(Contraste(Qt::black, Qt::white), 21.0);
        QCOMPARE(Contraste(Qt::white, Qt::white), 1.0);
        // Pure red on white: 4.0 in the WCAG's own examples.
        QVERIFY(qAbs(Contraste(Qt::red, Qt::white) - 4.0) < 0.01);
        // This grey has a relative luminance of about 0.181, hence 1.05 / 0.231 = 4.54.
        QVERIFY(qAbs(Contraste(QColor(118, 118, 118), Qt::white) - 4.54) < 0.01);
    }

    void fenetre_principale_dans_chaque_etat() {
        Banc_Main b("F4ABC", {Ligne_Test("IK2ABC", "4783", "12/05/07", "12:48", true)});
        b.m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies());
        b.Demarre();
        // Results pile up in r and are checked once at the end, so one run lists the poor pairs of
        // every state instead of stopping at the first.
        QStringList r = Illisibles(QStringLiteral("saisie"));
        b.Saisit("Ind_A", "IK2XYZ");
        b.Saisit("Prenom_A", "MARIO");
        b.Saisit("Ref_A", "0001");
        r += Illisibles(QStringLiteral("chaine"));
        b.Clic_Ligne(0); // a logged contact shown in the disabled fields
        r += Illisibles(QStringLiteral("affichage"));
        b.Double_Clic_Ligne(0);
        r += Illisibles(QStringLiteral("modification"));
        QVERIFY2(r.isEmpty(), qPrintable(r.join(QLatin1Char('\n'))));
        // The fields and the list really have their fixed colours.
        QCOMPARE(b.Couleur("Ind_A"), QColor(192, 255, 192));
        // Without these colour checks the empty list above could prove nothing: if the program set
        // no colours, every pair would match the theme and be skipped.
        QCOMPARE(b.Liste()->palette().color(QPalette::Base), QColor(255, 255, 192));
    }

    void chaque_fenetre_secondaire() {
        Banc_Main b("F4ABC", {Ligne_Test("IK2ABC", "4783", "12/05/07"),
                              Ligne_Test("IK2DEF", "0001", "13/05/07", "10:00", true, "AQ")});
        b.m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Mairies());
        // The import's preview: one contact to take, one already in the log.
        b.m.Ecrit_Fichier("autre.adi",
                          "<call:6>IK2NEW<qso_date:8>20070514<time_on:4>0900<band:3>20m"
                          "<mode:3>SSB<sig:3>VKR<sig_info:4>0001<eor>\n"
                          "<call:6>IK2ABC<qso_date:8>20070512<time_on:4>1248<band:3>20m"
                          "<mode:3>SSB<sig:3>VKR<sig_info:4>4783<eor>\n");
        // Demande_Par_Defaut is shared by all import windows, so it is kept here and put back once
        // the preview is ready. The replacement returns the path directly, so the import action
        // has its file without anyone choosing one.
        const auto demande = Fenetre_Import::Demande_Par_Defaut;
        const QString adi = b.m.Chemin("autre.adi");
        Fenetre_Import::Demande_Par_Defaut = [adi](QWidget*, const QString&) { return adi; };
        b.Demarre();
        for (const char* action :
             {"Mnu_New_Indicatif", "Mnu_Regions_contacte", "Mnu_Provinces_contacte",
              "Mnu_Carte_Regions", "Mnu_Carte_Province", "Mnu_Scores", "Mnu_Aff_Contacte",
              "Mnu_Reglement", "Mnu_Mode_Emploi", "Mnu_Cluster", "Mnu_Transceiver", "Mnu_Restaurer",
              "Mnu_Import_Adif"})
            b.f->findChild<QAction*>(action)->trigger();
        // Looks the window up again at each call and gives null if it is not open or is of another
        // type, which is why the wait below tests the pointer first.
        const auto import = [&b] {
            return qobject_cast<Fenetre_Import*>(b.m.ctx.fenetres.Ouverte("Import_ADIF"));
        };
        // The analysis finishes while events are processed. Checking colours earlier could miss
        // the preview's coloured rows, so both a plan and the end of the analysis are awaited.
        QTRY_VERIFY(import() && import()->Plan() && !import()->Analyse_En_Cours());
        Fenetre_Import::Demande_Par_Defaut = demande;
        b.Clic("Recherche");
        b.Clic("QSL");
        // A spot of a town hall still needed: its highlighted row.
        auto* cluster = qobject_cast<Fenetre_Cluster*>(b.m.ctx.fenetres.Ouverte("Cluster"));
        QVERIFY(cluster);
        // Reference 4783 is already logged with IK2ABC, whereas no contact here has 0002, so the
        // two spots cover both cases.
        cluster->Recoit({QStringLiteral("DX de F5XYZ:  14250.0  IQ2AB   VKR 4783 59          "
                                        "1230Z"),
                         QStringLiteral("DX de F5XYZ:  14251.0  IQ2CD   VKR 0002 59          "
                                        "1231Z")});
        // Illisibles silently ignores windows that are not visible. Checking the names first keeps
        // a window that failed to open from passing as readable.
        QStringList ouvertes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                ouvertes.append(w->objectName());
        for (const char* nom :
             {"Station", "Regions_Contacte", "Province_Contacte", "Carte_Region", "Carte_Province",
              "Scores", "Aff_Contacte", "Reglement", "Mode_Emploi", "Fenetre_Cluster",
              "Recherche_Indicatif", "Multi_QSL", "Transceiver", "Restauration", "Import_ADIF"})
            QVERIFY2(ouvertes.contains(QLatin1String(nom)), nom);
        const QStringList r = Illisibles(QStringLiteral("fenetres"));
        QVERIFY2(r.isEmpty(), qPrintable(r.join(QLatin1Char('\n'))));
    }

    // The red of the callsign, of the entry mode and of a lost radio stays
    // red, light enough to read on the dark window.
    void rouge_lisible_sur_fond_sombre_data() {
        QTest::addColumn<QString>("nom");
        // Each value is the object name of a label. The test body runs afresh with a new main
        // window for each one.
        QTest::newRow("indicatif") << "I_Station";
        QTest::newRow("mode de saisie") << "Mode_Aff";
        QTest::newRow("transceiver absent") << "Radio_A";
    }
    void rouge_lisible_sur_fond_sombre() {
        QFETCH(QString, nom);
        Banc_Main b;
        b.Demarre();
        // A port nothing listens on: the radio is reported absent at once.
        QTcpServer libre;
        QVERIFY(libre.listen(QHostAddress::LocalHost));
        // The system picked this free port; it must be read before close(), after which
        // serverPort() returns 0.
        const quint16 port = libre.serverPort();
        libre.close();
        Transceiver* t = b.f->findChild<Transceiver*>("Transceiver");
        QVERIFY(t);
        t->Liaison().Periodes(50, 200);
        Config_Rig c;
        c.actif = true;
        c.port = QStringLiteral("127.0.0.1:%1").arg(port);
        t->Applique(c);
        // The palette is read only after this text appears, otherwise the Radio_A row would be
        // measured before the radio is reported lost.
        QTRY_COMPARE(b.C<QLabel>("Radio_A")->text(), QStringLiteral("Transceiver absent"));

        const QPalette p = b.C(qPrintable(nom))->palette();
        for (const auto g : {QPalette::Active, QPalette::Inactive}) {
            const QColor rouge = p.color(g, QPalette::WindowText);
            // The margin of 60 keeps a washed-out pink from passing as red: (255, 128, 128) is
            // accepted, (255, 200, 200) is not, since 255 is below 260.
            QVERIFY2(rouge.red() > rouge.green() + 60 && rouge.red() > rouge.blue() + 60,
                     qPrintable(rouge.name()));
            // Pure red on the dark window (53, 53, 53) reaches only about 3.1, so the red has to
            // be lightened to gain contrast, while the check above limits how far.
            QVERIFY2(Contraste(rouge, p.color(g, QPalette::Window)) >= Contraste_Lisible,
                     qPrintable(rouge.name()));
        }
        t->Applique(Config_Rig{});
        // On a light theme the red is the plain red of the form.
        QCOMPARE(Texte_Colore(Qt::red, QColor(239, 239, 239)), QColor(Qt::red));
    }
};
QEL_TEST(Test_Theme_Sombre)
#include "test_theme_sombre.moc"
