// Many first names in one rewrite leave what one Memorise_Prenom each would.
#include "commun/monde.h"
#include "commun/registre.h"
#include "reference/prenoms.h"
#include "reference/prenoms_groupes.h"

#include <QTest>

namespace {
// Turns pairs into list lines in the given order. Repeated callsigns are kept, since the order of
// their names decides which one remains.
QList<QByteArray> Prenoms(const QList<std::pair<QByteArray, QByteArray>>& l) {
    QList<QByteArray> r;
    for (const auto& [indicatif, prenom] : l)
        r.append(Ligne_Prenom(indicatif, prenom));
    return r;
}
using Liste = QList<std::pair<QByteArray, QByteArray>>;
} // namespace

// The expected content is not spelled out in the comparison test: it is whatever repeated calls to
// Memorise_Prenom produce, so changing the rule in only one of the two functions makes it fail.
class Test_Prenoms_Groupes : public QObject {
    Q_OBJECT

private slots:
    void comme_un_par_un_data() {
        QTest::addColumn<QList<QByteArray>>("liste");
        QTest::addColumn<QList<QByteArray>>("nouveaux");
        // MARIO is appended, then LUCA, then MARCO replaces MARIO in place: the result is IK2ABC
        // MARCO followed by I1XYZ LUCA.
        QTest::newRow("liste vide, indicatif repete")
            << QList<QByteArray>{}
            << Prenoms(Liste{{"IK2ABC", "MARIO"}, {"I1XYZ", "LUCA"}, {"IK2ABC", "MARCO"}});
        QTest::newRow("remplace, meme en double dans la liste")
            << Prenoms(Liste{{"IK2ABC", "OLD"}, {"F5XYZ", "ANNE"}, {"IK2ABC", "OLD2"}})
            << Prenoms(Liste{{"IK2ABC", "MARIO"}, {"I1NEW", "ZOE"}});
        // All three new callsigns begin with IK2ABC, but only the last, with its blank name, may
        // replace the existing line.
        QTest::newRow("indicatif de 12 et suffixe")
            << Prenoms(Liste{{"IK2ABC", "MARIO"}})
            << Prenoms(Liste{{"IK2ABC/P", "PIPPO"}, {"IK2ABCDEFGHI", "DOUZE"}, {"IK2ABC", ""}});
        QTest::newRow("lignes courtes ou vides")
            << QList<QByteArray>{"", "IK2", "I1XYZ           LUCA"}
            << Prenoms(Liste{{"I1XYZ", "GIANNI"}, {"IK2", "X"}});
    }
    void comme_un_par_un() {
        QFETCH(QList<QByteArray>, liste);
        QFETCH(QList<QByteArray>, nouveaux);
        // Two separate worlds start from the same list, one for the single calls and one for the
        // grouped call.
        Monde un, groupe;
        un.Ecrit_Fichier(Nom_Liste_Prenoms, Joint_Lignes(liste));
        groupe.Ecrit_Fichier(Nom_Liste_Prenoms, Joint_Lignes(liste));
        for (const QByteArray& l : nouveaux)
            QVERIFY(Memorise_Prenom(un.fichiers, un.ctx.Dossier_Programme, l).ok);
        QVERIFY(Memorise_Prenoms(groupe.fichiers, groupe.ctx.Dossier_Programme, nouveaux).ok);
        QCOMPARE(groupe.Lit_Fichier(Nom_Liste_Prenoms), un.Lit_Fichier(Nom_Liste_Prenoms));
        // The list must be the only file left, so no temporary file may survive the grouped
        // rewrite.
        QCOMPARE(groupe.Fichiers_Presents(), QStringList{Nom_Liste_Prenoms});
    }

    void liste_absente_puis_illisible() {
        Monde m;
        QVERIFY(Memorise_Prenoms(m.fichiers, m.ctx.Dossier_Programme,
                                 Prenoms(Liste{{"IK2ABC", "MARIO"}}))
                    .ok);
        QCOMPARE(m.Lit_Fichier(Nom_Liste_Prenoms), QByteArray("IK2ABC          MARIO\r\n"));
        // An unreadable list must not be treated like a missing one: creating it anew with LUCA
        // alone would lose MARIO.
        m.fichiers.panne_lecture = true;
        const Resultat r = Memorise_Prenoms(m.fichiers, m.ctx.Dossier_Programme,
                                            Prenoms(Liste{{"I1XYZ", "LUCA"}}));
        QVERIFY(!r.ok);
        m.fichiers.panne_lecture = false;
        QCOMPARE(m.Lit_Fichier(Nom_Liste_Prenoms), QByteArray("IK2ABC          MARIO\r\n"));
    }
};

QEL_TEST(Test_Prenoms_Groupes)
#include "test_prenoms_groupes.moc"
