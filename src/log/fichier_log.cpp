/*
 * Names a station's log file, creates it without lines, and reads from a log line the instant by
 * which contacts are put in order.
 */
#include "fichier_log.h"

#include "fiche_qso.h"

namespace {
int Nombre(const QByteArray& ligne, int debut, int fin) {
    bool ok = false;
    const int v = Colonnes(ligne, debut, fin).toInt(&ok);
    return ok ? v : 0;
}

QString Dans(const QString& dossier, const QString& nom) {
    return dossier + QLatin1Char('/') + nom;
}
} // namespace

QString Nom_Fichier_Log(const QString& indicatif) {
    return indicatif + QStringLiteral("_VKR.log");
}

Resultat Creer_Fichier_Log(Fichiers_Texte& f, const QString& dossier, const QString& indicatif) {
    return f.Ecrit_Lignes(Dans(dossier, Nom_Fichier_Log(indicatif)), {});
}

Instant_QSO Instant_Ligne(const QByteArray& ligne) {
    const int aa = Nombre(ligne, 47, 48);
    // A year of 50 gives 1950 and 49 gives 2049; one that is no number counts as 0, hence 2000.
    const int annee = aa >= 50 ? 1900 + aa : 2000 + aa;
    return {annee, Nombre(ligne, 44, 45), Nombre(ligne, 41, 42), Nombre(ligne, 50, 51),
            Nombre(ligne, 53, 54)};
}
