/*
 * Reads a callsign's contacts out of the log's fixed columns, and builds the line that announces a
 * contact to a cluster node. Both are plain functions on their arguments and keep nothing between
 * calls.
 */
#include "annonce_cluster.h"

#include "log/fiche_qso.h"
#include "platform/fichiers_texte.h"

Contacts_Indicatif Contacts_De(const QByteArray& log, QStringView indicatif) {
    Contacts_Indicatif r;
    const QByteArray cherche = indicatif.toString().trimmed().toUpper().toLatin1();
    if (cherche.isEmpty())
        return r;
    Parcourt_Lignes(log, [&](QByteArrayView l) {
        if (Rogne_Espaces(Vue_Colonnes(l, Col::Indicatif.debut, Col::Indicatif.fin))
                .compare(cherche, Qt::CaseInsensitive) != 0)
            return true;
        // Each match overwrites the reference and town hall, so the last line wins even when its
        // fields are blank, while the count keeps growing.
        ++r.nombre;
        r.reference = Rogne_Espaces(Vue_Colonnes(l, Col::Ref.debut, Col::Ref.fin)).toByteArray();
        r.mairie = Rogne_Espaces(Vue_Colonnes(l, Col::Nom_Mairie.debut, Col::Nom_Mairie.fin))
                       .toByteArray();
        return true;
    });
    return r;
}

namespace {
// Decomposition splits "ì" into "i" and an accent, and the filter drops the accent: "Forlì" gives
// "Forli". A character with no ASCII base, such as "œ", disappears.
QString En_Ascii(const QString& texte) {
    QString r;
    for (const QChar c : texte.normalized(QString::NormalizationForm_D))
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            r.append(c);
    return r.simplified();
}
} // namespace

QString Ligne_Annonce(double khz, const QString& indicatif, const QString& mot_diplome,
                      const QString& reference, const QString& mairie) {
    QString l = QStringLiteral("DX ") + QString::number(khz, 'f', 1) + QLatin1Char(' ') + indicatif;
    // Without a reference the town hall is left out too, and the line ends at the callsign.
    if (!reference.isEmpty()) {
        const QString mot = En_Ascii(mot_diplome);
        l += QLatin1Char(' ') + (mot.isEmpty() ? QStringLiteral("VKR") : mot) + QLatin1Char(' ') +
             reference;
        const QString nom = En_Ascii(mairie);
        if (!nom.isEmpty())
            l += QLatin1Char(' ') + nom;
    }
    return l;
}
