// The town hall found by its name: F2 in Ref_A or the button beside it, the
// list as the name is typed, and the reference chosen going on exactly as
// Enter in Ref_A.
#include "banc_main.h"
#include "commun/registre.h"
#include "entry/choix_mairie.h"

#include <QTableView>
#include <QToolButton>

namespace {
// Builds one list line: the name starts at offset 15 and is padded to 33, the province stands at
// 49 and again at 52, the region at 61. leftJustified() does not cut, so a name over 33 characters
// would push the later columns out of place.
QByteArray Ligne(const QByteArray& ref, const QByteArray& nom, const QByteArray& prov,
                 const QByteArray& reg) {
    return "    " + ref + " 000000" + nom.leftJustified(33, ' ') + " " + prov + " " + prov +
           QByteArray(7, ' ') + reg + " \r\n";
}

// The names are Latin-1 bytes, \xEC being "ì". A hex escape swallows the hex digits after it, so a
// letter from a to f right behind it would need a split literal. The lines are not in name order,
// which lets the tests see the sorting.
QByteArray Liste_Fixture() {
    return Ligne("1475", "Forl\xEC", "FC", "EM") + Ligne("1476", "Forlimpopoli", "FC", "EM") +
           Ligne("4383", "Forl\xEC del Sannio", "IS", "ML") + Ligne("0100", "Castro", "BG", "LO") +
           Ligne("0500", "Castro", "LE", "PU") + Ligne("4783", "Milano", "MI", "LO") +
           "      1       21/12/2026\r\n";
}

// The log's one contact holds reference 4783 on 12/05/07. That makes Milano the town hall already
// contacted and gives new contacts their date in the tests below.
struct Banc_Choix : Banc_Main {
    explicit Banc_Choix(bool avec_liste = true)
        : Banc_Main("F4ABC", {Ligne_Test("IK2OLD", "4783", "12/05/07")}) {
        // With avec_liste false the file is not written, which is how liste_absente() gets its
        // case. It must happen before Demarre().
        if (avec_liste)
            m.Ecrit_Fichier("Liste_Mairie.txt", Liste_Fixture());
        Demarre();
    }
    // The chain up to Ref_A, for a new contact or an inserted one.
    void Jusqu_A_Ref(bool insertion = false) {
        if (insertion)
            Clic("Ajout_QSO");
        Saisit("Ind_A", "IK2ABC");
        Saisit("Prenom_A", "");
        // A failed QCOMPARE here leaves this helper only. The failure is recorded, but the calling
        // test runs on.
        QCOMPARE(Focus(), C("Ref_A"));
    }
    // Looked up afresh at each call, so no pointer outlives the window. The result is null when it
    // is not open, since qobject_cast passes null through.
    Fenetre_Choix_Mairie* Choix() const {
        return qobject_cast<Fenetre_Choix_Mairie*>(m.ctx.fenetres.Ouverte("Choix_Mairie"));
    }
    // Nom() and Trouvees() use Choix() unchecked, so the window must be open when they are called.
    QLineEdit* Nom() const { return Choix()->findChild<QLineEdit*>("Nom_Cherche"); }
    QStringList Trouvees() const {
        QStringList r;
        for (int i = 0; i < Choix()->Nombre_Trouvees(); ++i)
            r.append(Choix()->Trouvee(i).reference + QLatin1Char(' ') + Choix()->Trouvee(i).nom);
        return r;
    }
    // Accepts both ends a closed window can come to: gone from the open windows, or still there
    // but hidden.
    bool Ferme() const { return !Choix() || !Choix()->isVisible(); }
};
} // namespace

class Test_Choix_Mairie : public QObject {
    Q_OBJECT
private slots:
    // Runs after the test function has returned and its local bench is gone, and closes whatever
    // top-level window is left.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
    }

    void entree_continue_comme_dans_ref_a_data() {
        QTest::addColumn<bool>("insertion");
        QTest::addColumn<QString>("suivant");
        QTest::newRow("nouveau QSO") << false << "Mode_A";
        // The list gave province and region: on to the date typed by hand.
        QTest::newRow("QSO insere") << true << "Date_A";
    }
    void entree_continue_comme_dans_ref_a() {
        QFETCH(bool, insertion);
        QFETCH(QString, suivant);
        Banc_Choix b;
        b.Jusqu_A_Ref(insertion);
        QTest::keyClick(b.E("Ref_A"), Qt::Key_F2);
        QVERIFY(b.Choix() && b.Choix()->isVisible());
        QTest::keyClicks(b.Nom(), "forli");
        // "forli" also finds the accented FORLÌ. The order is by name and not by file: 4383 comes
        // before 1476, because the blank after FORLÌ sorts ahead of the M.
        QCOMPARE(b.Trouvees(),
                 (QStringList{QString::fromUtf8("1475 FORLÌ"),
                              QString::fromUtf8("4383 FORLÌ DEL SANNIO"), "1476 FORLIMPOPOLI"}));
        // The province is shown beside the name.
        auto* vue = b.Choix()->findChild<QTableView*>("Mairies_Trouvees");
        // Row 1 is 4383, whose province is IS. Column 2 holds the province.
        QVERIFY(vue->model()->index(1, 2).data().toString().startsWith(QStringLiteral("IS")));
        // No arrow was pressed: Enter takes the first row, 1475.
        QTest::keyClick(b.Nom(), Qt::Key_Return);
        QTRY_VERIFY(b.Ferme());
        QTRY_COMPARE(b.E("Ref_A")->text(), QStringLiteral("1475"));
        QCOMPARE(b.E("Rem_A")->text(), QString::fromUtf8("FORLÌ"));
        QCOMPARE(b.E("Distr_A")->text(), QStringLiteral("FC"));
        QCOMPARE(b.E("Loc_A")->text(), QStringLiteral("EM"));
        QTRY_COMPARE(b.Focus(), b.C(qPrintable(suivant)));
        // A new contact shows 12/05/07, the date of the fixture's contact, while an inserted one
        // waits for its date with the box empty.
        QCOMPARE(b.E("Date_A")->text(), insertion ? QString() : QStringLiteral("12/05/07"));
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    // Two town halls of one name: the arrows reach the second, whose own
    // province comes in.
    void meme_nom_deux_mairies() {
        Banc_Choix b;
        b.Jusqu_A_Ref();
        QTest::mouseClick(b.C<QToolButton>("Choix_Ref"), Qt::LeftButton);
        QVERIFY(b.Choix());
        QTest::keyClicks(b.Nom(), "castro");
        QCOMPARE(b.Trouvees(), (QStringList{"0100 CASTRO", "0500 CASTRO"}));
        // The arrow is sent to the name box, which keeps the keyboard while the selection moves
        // from 0100 to 0500.
        QTest::keyClick(b.Nom(), Qt::Key_Down);
        QTest::keyClick(b.Nom(), Qt::Key_Return);
        QTRY_COMPARE(b.E("Ref_A")->text(), QStringLiteral("0500"));
        QCOMPARE(b.E("Distr_A")->text(), QStringLiteral("LE"));
    }

    void double_clic_choisit() {
        Banc_Choix b;
        b.Jusqu_A_Ref();
        QTest::keyClick(b.E("Ref_A"), Qt::Key_F2);
        // The letters are from the middle of FORLIMPOPOLI, so the search is not tied to the start
        // of the name. It is the one match, hence row 0 below.
        QTest::keyClicks(b.Nom(), "mpop");
        auto* vue = b.Choix()->findChild<QTableView*>("Mairies_Trouvees");
        const QRect r = vue->visualRect(vue->model()->index(0, 1));
        QVERIFY(r.isValid());
        // An item view reports a double click on the index already pressed, so a plain click has
        // to come first, as with a real mouse.
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(vue->viewport(), Qt::LeftButton, {}, r.center());
        QTRY_COMPARE(b.E("Ref_A")->text(), QStringLiteral("1476"));
        QCOMPARE(b.E("Rem_A")->text(), QStringLiteral("FORLIMPOPOLI"));
    }

    // The duplicate check runs as for a typed reference: refused, kept in
    // Ref_A with the focus.
    void mairie_deja_contactee() {
        Banc_Choix b;
        b.Jusqu_A_Ref();
        QTest::keyClick(b.E("Ref_A"), Qt::Key_F2);
        QTest::keyClicks(b.Nom(), "milano");
        QTest::keyClick(b.Nom(), Qt::Key_Return);
        QTRY_COMPARE(b.m.messages.textes,
                     QStringList{QString::fromUtf8("4783 Mairie deja contactée le 12/05/07")});
        QCOMPARE(b.E("Ref_A")->text(), QStringLiteral("4783"));
        QCOMPARE(b.Focus(), b.C("Ref_A"));
        // Mode_A still disabled shows that the chain stopped at Ref_A.
        QVERIFY(!b.B("Mode_A")->isEnabled());
    }

    void echap_ne_change_rien() {
        Banc_Choix b;
        b.Jusqu_A_Ref();
        // Half a reference is typed first, to show that giving up the search leaves it as it was.
        QTest::keyClicks(b.E("Ref_A"), "14");
        QTest::keyClick(b.E("Ref_A"), Qt::Key_F2);
        QTest::keyClicks(b.Nom(), "forli");
        QTest::keyClick(b.Nom(), Qt::Key_Escape);
        QTRY_VERIFY(b.Ferme());
        QCOMPARE(b.E("Ref_A")->text(), QStringLiteral("14"));
        QCOMPARE(b.Focus(), b.C("Ref_A"));
        QCOMPARE(b.E("Ind_A")->text(), QStringLiteral("IK2ABC"));
        // Rem_A is opened by an accepted reference, so its being disabled proves that none was
        // taken.
        QVERIFY(!b.E("Rem_A")->isEnabled());
        QVERIFY(b.m.messages.textes.isEmpty());
    }

    void aucune_mairie_trouvee() {
        Banc_Choix b;
        b.Jusqu_A_Ref();
        QTest::keyClick(b.E("Ref_A"), Qt::Key_F2);
        QTest::keyClicks(b.Nom(), "roma");
        QCOMPARE(b.Choix()->Nombre_Trouvees(), 0);
        QCOMPARE(b.Choix()->findChild<QLabel*>("Nombre_Trouvees")->text(),
                 QStringLiteral("Aucune Mairie"));
        // With no row to take, Enter neither closes the window nor writes to Ref_A.
        QTest::keyClick(b.Nom(), Qt::Key_Return);
        QVERIFY(b.Choix()->isVisible());
        QCOMPARE(b.E("Ref_A")->text(), QString());
    }

    // The button is there only when Ref_A can be typed in, and says its key.
    void bouton_suit_ref_a() {
        Banc_Choix b;
        auto* bouton = b.C<QToolButton>("Choix_Ref");
        QVERIFY(bouton->toolTip().contains(QStringLiteral("F2")));
        QVERIFY(!bouton->isEnabled());
        // F2 belongs to Ref_A: from the call sign box it opens nothing.
        QTest::keyClick(b.E("Ind_A"), Qt::Key_F2);
        QVERIFY(!b.Choix());
        b.Jusqu_A_Ref();
        QVERIFY(bouton->isEnabled());
        // Beside the box, inside the entry frame, over nothing else.
        const QRect ref = b.C("Ref_A")->geometry();
        QVERIFY(!bouton->geometry().intersects(ref));
        QVERIFY(!bouton->geometry().intersects(b.C("Distr_A")->geometry()));
        QCOMPARE(bouton->geometry().top(), ref.top());
    }

    void liste_absente() {
        Banc_Choix b(false);
        b.Jusqu_A_Ref();
        // Drops what the start may have said about the absent list, so that the single message
        // counted below comes from F2.
        b.m.messages.Oublie();
        QTest::keyClick(b.E("Ref_A"), Qt::Key_F2);
        QVERIFY(!b.Choix());
        QCOMPARE(b.m.messages.textes.size(), 1);
        QVERIFY(b.m.messages.textes[0].startsWith(
            QStringLiteral("Le fichier Liste_Mairie.txt est absent ou illisible")));
        QCOMPARE(b.Focus(), b.C("Ref_A"));
    }
};
QEL_TEST(Test_Choix_Mairie)
#include "test_choix_mairie.moc"
