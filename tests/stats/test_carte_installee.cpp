// In the package the map picture lies apart from the user's files.
#include "banc_stats.h"
#include "commun/registre.h"

#include <QTemporaryDir>

class Test_Carte_Installee : public QObject {
    Q_OBJECT
private slots:
    void image_du_dossier_installe() {
        Banc_Stats b({}, true, false);
        QTemporaryDir installe;
        b.m.ctx.Dossier_Fichiers_Programme = installe.path();
        QImage i(Largeur_Carte, Hauteur_Carte, QImage::Format_RGB32);
        i.fill(Couleur_Image_Test);
        QVERIFY(i.save(installe.filePath(QString::fromLatin1(Nom_Carte_Italie)), "PNG"));
        // A file of that name among the user's files is not the program's picture.
        b.m.Ecrit_Fichier(QString::fromLatin1(Nom_Carte_Italie), "pas une image");
        QLabel carte;
        QCOMPARE(Pose_Carte(&carte, b.m.ctx), QString());
        QCOMPARE(carte.pixmap().toImage().pixelColor(10, 10), Couleur_Image_Test);
    }
};
QEL_TEST(Test_Carte_Installee)
#include "test_carte_installee.moc"
