/*
 * Turns the stored text size into Qt's QT_SCALE_FACTOR environment variable. The constructor
 * remembers the variable's previous state and sets the new factor; `Retablit` undoes it, and does
 * nothing if nothing was changed.
 */
#include "taille_texte.h"

int Lit_Taille_Texte(const Reglages& r) {
    bool ok = false;
    const int t =
        r.Lit(Section_Setup, Cle_Taille_Texte, QStringLiteral("100")).trimmed().toInt(&ok);
    return ok && Tailles_Texte.contains(t) ? t : 100;
}

void Ecrit_Taille_Texte(Reglages& r, int taille) {
    r.Ecrit(Section_Setup, Cle_Taille_Texte, QString::number(taille));
}

QByteArray Facteur_Echelle(int taille, const QByteArray& facteur_utilisateur) {
    bool ok = false;
    double f = facteur_utilisateur.trimmed().toDouble(&ok);
    if (!ok || f <= 0)
        f = 1.0;
    // At 100 a valid user factor goes back as it was typed, and an invalid one gives an empty
    // result.
    if (taille == 100)
        return ok ? facteur_utilisateur : QByteArray();
    // A user factor of "1.5" at size 125 gives "1.875".
    return QByteArray::number(f * taille / 100.0, 'g', 6);
}

Echelle_Demarrage::Echelle_Demarrage(const Reglages& r)
    : avait_(qEnvironmentVariableIsSet("QT_SCALE_FACTOR")), avant_(qgetenv("QT_SCALE_FACTOR")) {
    const QByteArray f = Facteur_Echelle(Lit_Taille_Texte(r), avant_);
    if (!f.isEmpty() && f != avant_) {
        qputenv("QT_SCALE_FACTOR", f);
        change_ = true;
    }
}

void Echelle_Demarrage::Retablit() {
    if (!change_)
        return;
    // Set but empty and not set at all are different states, hence `avait_`.
    if (avait_)
        qputenv("QT_SCALE_FACTOR", avant_);
    else
        qunsetenv("QT_SCALE_FACTOR");
    change_ = false;
}
