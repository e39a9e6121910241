// What a screen reader is told, read through Qt's accessibility interfaces
// in the test's own process (the tree an AT-SPI bridge hands on).
#include "banc_main.h"
#include "commun/registre.h"
#include "entry/chaine_saisie.h"
#include "platform/messages.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {
// Each focusable control without a name, below `i`, as "class objet (role)".
void Sans_Nom(QAccessibleInterface* i, QStringList& fautes, int profondeur = 0) {
    if (!i || profondeur > 40)
        return;
    const QAccessible::State etat = i->state();
    if (etat.invisible)
        return;
    auto* w = qobject_cast<QWidget*>(i->object());
    if (w && etat.focusable && i->text(QAccessible::Name).trimmed().isEmpty())
        fautes.append(QStringLiteral("%1 %2 (role %3)")
                          .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                          .arg(int(i->role())));
    // The rows of a list are read by their text; their cells are not controls.
    if (i->role() == QAccessible::List || i->role() == QAccessible::Table ||
        i->role() == QAccessible::Tree)
        return;
    for (int k = 0; k < i->childCount(); ++k)
        Sans_Nom(i->child(k), fautes, profondeur + 1);
}

QStringList Sans_Nom(QWidget* fenetre) {
    QStringList fautes;
    Sans_Nom(QAccessible::queryAccessibleInterface(fenetre), fautes);
    return fautes;
}

QString Nom(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}
} // namespace

class Test_Accessibilite : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
    }

    void chaque_controle_a_un_nom_data() {
        QTest::addColumn<QString>("ouvre");
        QTest::addColumn<QString>("fenetre");
        QTest::newRow("principale") << ""
                                    << "";
        for (const auto& l : Fenetres_Secondaires)
            QTest::newRow(l[1]) << l[0] << l[1];
        QTest::newRow("Import_ADIF") << "Mnu_Import_Adif"
                                     << "Import_ADIF";
        QTest::newRow("Restauration") << "Mnu_Restaurer"
                                      << "Restauration";
    }
    void chaque_controle_a_un_nom() {
        QFETCH(QString, ouvre);
        QFETCH(QString, fenetre);
        Banc_Main b("F4ABC", Cinq_Contacts());
        b.Demarre();
        QWidget* w = b.f.get();
        if (!ouvre.isEmpty()) {
            if (auto* a = b.f->findChild<QAction*>(ouvre))
                a->trigger();
            else
                b.Clic(ouvre.toLatin1().constData());
            w = b.m.ctx.fenetres.Ouverte(fenetre);
            if (!w && fenetre == "Import_ADIF")
                QSKIP("la fenêtre d'import demande d'abord un fichier");
            QVERIFY(w);
        } else {
            // Every field of a contact open for modification.
            b.Double_Clic_Ligne(0);
        }
        const QStringList fautes = Sans_Nom(w);
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QLatin1Char('\n'))));
    }

    // A label whose text changes is read as it stands, never by a fixed name.
    void libelles_changeants_lus_tels_quels() {
        Banc_Main b("F4ABC", Cinq_Contacts());
        b.Demarre();
        for (const char* n : {"Label33", "Label34", "Label37", "Mode_Aff", "I_Station"}) {
            auto* l = b.C<QLabel>(n);
            QVERIFY2(!l->text().isEmpty(), n);
            QCOMPARE(Nom(l), l->text());
        }
    }

    // The main list's rows are read as their text.
    void lignes_de_la_liste_lues() {
        Banc_Main b("F4ABC", Cinq_Contacts());
        b.Demarre();
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(b.Liste());
        QVERIFY(liste);
        QCOMPARE(liste->text(QAccessible::Name).isEmpty(), false);
        QAccessibleTableInterface* table = liste->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 5);
        for (int r = 0; r < 5; ++r)
            QCOMPARE(table->cellAt(r, 0)->text(QAccessible::Name), b.Texte(r));
    }

    // The three "les Mairies contactées" keep their text; each says what it
    // does where Qt shows more of an item (status bar, tooltip).
    void trois_articles_du_meme_nom() {
        Banc_Main b;
        b.Demarre();
        QStringList dits;
        for (const char* n : {"Mnu_Imp_Contacte", "Mnu_Enr_Contacte", "Mnu_Aff_Contacte"}) {
            auto* a = b.f->findChild<QAction*>(n);
            QCOMPARE(a->text().remove('&'), QString::fromUtf8("les Mairies contactées"));
            QVERIFY2(!a->statusTip().isEmpty(), n);
            QCOMPARE(a->toolTip(), a->statusTip());
            dits.append(a->statusTip());
        }
        dits.removeDuplicates();
        QCOMPARE(dits.size(), 3);
    }

    // A message box is an alert whose value is its text: what a reader says
    // when it comes up.
    void boite_de_message_annoncee() {
        Banc_Main b;
        b.Demarre();
        Messages_Qt messages(b.f.get());
        QString role_lu, texte_lu;
        QTimer::singleShot(0, [&] {
            QWidget* boite = QApplication::activeModalWidget();
            QVERIFY(boite);
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(boite);
            role_lu = QString::number(int(i->role()));
            texte_lu = i->text(QAccessible::Value);
            for (QAbstractButton* bouton : boite->findChildren<QAbstractButton*>())
                bouton->click();
        });
        messages.Affiche(QStringLiteral("Entrez un indicatif"));
        QCOMPARE(role_lu, QString::number(int(QAccessible::AlertMessage)));
        QCOMPARE(texte_lu, QStringLiteral("Entrez un indicatif"));
    }

    // A contact typed from the keyboard: at each field the reader hears its
    // caption; a refusal is an alert with the refusal's text.
    void contact_au_clavier_entendu() {
        Banc_Main b("F4ABC", Cinq_Contacts());
        b.m.Ecrit_Fichier("Liste_Mairie.txt", "    4783       " +
                                                  QByteArray("Forli").leftJustified(33, ' ') +
                                                  " FC" + QByteArray(10, ' ') + "ER\r\n");
        b.Demarre();
        struct Etape {
            const char* champ;
            const char* texte;
            const char* nom; // the caption a reader says
        };
        const Etape etapes[] = {
            {"Ind_A", "ik2xyz", "Indicatif"}, {"Prenom_A", "", "Prenom (optionel)"},
            {"Ref_A", "4783", "Ref Mairie"},  {"Mode_A", "", "Mode"},
            {"Bande_A", "", "QRG"},           {"RST_A", "", "RST R"},
            {"RSTE_A", "", "RST E"},          {"Rem_A", "", "Nom de la Mairie"},
        };
        for (const Etape& e : etapes) {
            QWidget* w = b.C(e.champ);
            QCOMPARE(QApplication::focusWidget(), w);
            // By its name, or (a box, whose name is its text) by the caption
            // that labels it.
            const Lu_Par_Lecteur lu = Lecteur_Ecran(w);
            QStringList dit = lu.legendes;
            dit.append(lu.nom);
            for (QString& d : dit)
                d.remove('&');
            QVERIFY2(dit.contains(QString::fromUtf8(e.nom)), qPrintable(dit.join(" / ")));
            b.Saisit(e.champ, QString::fromUtf8(e.texte));
        }
        QCOMPARE(QApplication::focusWidget(), b.C("QSL_A"));
        QCOMPARE(Nom(b.C("QSL_A")), QStringLiteral("QSL"));
        // A refused band: the alert carries the list of bands.
        b.f->Saisie().Efface();
        b.Saisit("Ind_A", "IK2ABC");
        b.Saisit("Prenom_A", "");
        b.Saisit("Ref_A", "1234");
        b.Saisit("Mode_A", "");
        b.m.messages.Oublie();
        b.Saisit("Bande_A", "15", true);
        QCOMPARE(b.m.messages.textes.size(), 1);
        Messages_Qt reel(b.f.get());
        QString lu;
        QTimer::singleShot(0, [&] {
            QWidget* boite = QApplication::activeModalWidget();
            QVERIFY(boite);
            lu = QAccessible::queryAccessibleInterface(boite)->text(QAccessible::Value);
            for (QAbstractButton* bouton : boite->findChildren<QAbstractButton*>())
                bouton->click();
        });
        reel.Affiche(b.m.messages.Dernier());
        QVERIFY(lu.contains(QStringLiteral("14 Mhz")));
        QCOMPARE(b.f->focusWidget(), b.C("Bande_A"));
    }
};
QEL_TEST(Test_Accessibilite)
#include "test_accessibilite.moc"
