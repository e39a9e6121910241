#include "sauvegardes.h"

#include "log/fiche_qso.h"
#include "log/fichier_log.h"
#include "reference/prenoms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {
QString Dans(const QString& dossier, const QString& nom) {
    return dossier + QLatin1Char('/') + nom;
}

// "2026-12-21_1405" or "2026-12-21_1405-2".
const QRegularExpression Motif_Moment(
    QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})_(\\d{2})(\\d{2})(?:-([2-9]|[1-9]\\d{1,3}))?$"));

std::optional<Sauvegarde> Lit_Nom(const QString& nom, const Famille_Sauvegarde& famille) {
    if (!nom.startsWith(famille.prefixe) || !nom.endsWith(famille.suffixe))
        return std::nullopt;
    const QString milieu = nom.mid(famille.prefixe.size(),
                                   nom.size() - famille.prefixe.size() - famille.suffixe.size());
    const auto m = Motif_Moment.match(milieu);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate jour(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime heure(m.captured(4).toInt(), m.captured(5).toInt());
    if (!jour.isValid() || !heure.isValid())
        return std::nullopt;
    Sauvegarde s;
    s.moment = QDateTime(jour, heure, Qt::UTC);
    s.rang = m.captured(6).isEmpty() ? 1 : m.captured(6).toInt();
    return s;
}
} // namespace

Famille_Sauvegarde Famille_Log(const QString& indicatif) {
    return {indicatif + QStringLiteral("_VKR_"), QStringLiteral(".log"),
            Nom_Fichier_Log(indicatif)};
}

Famille_Sauvegarde Famille_Prenoms() {
    return {QStringLiteral("Liste_Prenom_"), QStringLiteral(".txt"), Nom_Liste_Prenoms};
}

QString Chemin_Sauvegardes(const QString& dossier) {
    return Dans(dossier, Dossier_Sauvegardes);
}

QString Nom_Sauvegarde(const Famille_Sauvegarde& famille, const QDateTime& utc, int rang) {
    const QDateTime t = utc.toUTC();
    QString nom = famille.prefixe + t.toString(QStringLiteral("yyyy-MM-dd_HHmm"));
    if (rang > 1)
        nom += QLatin1Char('-') + QString::number(rang);
    return nom + famille.suffixe;
}

QList<Sauvegarde> Liste_Sauvegardes(const QString& dossier, const Famille_Sauvegarde& famille) {
    QList<Sauvegarde> r;
    const QDir d(Chemin_Sauvegardes(dossier));
    // No symbolic links: a link is nothing the program made.
    for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        auto s = Lit_Nom(fi.fileName(), famille);
        if (!s)
            continue;
        s->chemin = fi.absoluteFilePath();
        r.append(*s);
    }
    std::sort(r.begin(), r.end(), [](const Sauvegarde& a, const Sauvegarde& b) {
        return a.moment != b.moment ? a.moment > b.moment : a.rang > b.rang;
    });
    return r;
}

Issue_Sauvegarde Sauvegarde_Fichier(Fichiers_Texte& f, const QString& dossier,
                                    const Famille_Sauvegarde& famille, const QDateTime& utc) {
    const QString source = Dans(dossier, famille.source);
    if (!f.Existe(source))
        return {};
    const auto echec = [&](const QString& raison) {
        return Issue_Sauvegarde{
            Resultat::Echec(QStringLiteral("La sauvegarde de %1 dans le dossier %2 n'a pas pu "
                                           "être faite :\r\n%3")
                                .arg(famille.source, Dossier_Sauvegardes, raison)),
            {}};
    };
    const auto contenu = f.Lit_Octets(source);
    if (!contenu)
        return echec(QStringLiteral("le fichier est illisible."));
    const QString rangement = Chemin_Sauvegardes(dossier);
    if (!QDir().mkpath(rangement))
        return echec(QStringLiteral("le dossier ne peut pas être créé."));
    const QList<Sauvegarde> existantes = Liste_Sauvegardes(dossier, famille);
    if (!existantes.isEmpty() && f.Lit_Octets(existantes.first().chemin) == contenu)
        return {};
    // The same minute may already have one (a restore, a close): take the next rank.
    int rang = 1;
    while (QFileInfo::exists(Dans(rangement, Nom_Sauvegarde(famille, utc, rang))) ||
           QFileInfo(Dans(rangement, Nom_Sauvegarde(famille, utc, rang))).isSymLink())
        ++rang;
    const QString cible = Dans(rangement, Nom_Sauvegarde(famille, utc, rang));
    const Resultat r = f.Reecrit_Octets(cible, Dans(rangement, Temporaire_Sauvegarde), *contenu);
    if (!r)
        return echec(r.erreur);
    // A log kept private stays private in its copies.
    QFile::setPermissions(cible, QFileInfo(source).permissions() &
                                     (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                      QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    const QList<Sauvegarde> toutes = Liste_Sauvegardes(dossier, famille);
    for (qsizetype i = Sauvegardes_Gardees; i < toutes.size(); ++i)
        f.Supprime(toutes.at(i).chemin);
    return {Resultat::Succes(), cible};
}

Apercu_Sauvegarde Apercu(const Fichiers_Texte& f, const QString& chemin) {
    Apercu_Sauvegarde a;
    const auto contenu = f.Lit_Octets(chemin);
    if (!contenu)
        return a;
    a.lisible = true;
    QByteArrayView derniere;
    Parcourt_Lignes(*contenu, [&](QByteArrayView l) {
        ++a.contacts;
        derniere = l;
        return true;
    });
    const QByteArray l = derniere.toByteArray();
    a.dernier_indicatif = Colonnes(l, Col::Indicatif.debut, Col::Indicatif.fin).trimmed();
    a.derniere_date = Colonnes(l, Col::Date.debut, Col::Date.fin);
    return a;
}

Resultat Restaure_Sauvegarde(Fichiers_Texte& f, const QString& dossier, const QString& indicatif,
                             const QString& chemin_sauvegarde, const QDateTime& utc) {
    const Famille_Sauvegarde famille = Famille_Log(indicatif);
    const QString chemin = QFileInfo(chemin_sauvegarde).absoluteFilePath();
    const QList<Sauvegarde> connues = Liste_Sauvegardes(dossier, famille);
    if (std::none_of(connues.begin(), connues.end(),
                     [&](const Sauvegarde& s) { return s.chemin == chemin; }))
        return Resultat::Echec(QStringLiteral("%1 n'est pas une sauvegarde du log de %2 : rien "
                                              "n'a été restauré.")
                                   .arg(QFileInfo(chemin).fileName(), indicatif));
    const auto contenu = f.Lit_Octets(chemin);
    if (!contenu)
        return Resultat::Echec(
            QStringLiteral("Impossible de lire la sauvegarde %1 : rien n'a été restauré.")
                .arg(QFileInfo(chemin).fileName()));
    // The log as it stands is kept first: a restore can itself be undone.
    const Issue_Sauvegarde avant = Sauvegarde_Fichier(f, dossier, famille, utc);
    if (!avant.resultat)
        return Resultat::Echec(avant.resultat.erreur +
                               QStringLiteral("\r\nLe log n'a pas été remplacé."));
    return f.Reecrit_Octets(Dans(dossier, famille.source), Dans(dossier, Temporaire_Log), *contenu);
}
