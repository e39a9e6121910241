/*
 * Makes, lists, describes and restores dated copies of a log or of the first-name list. The file
 * name serves as the index: Nom_Sauvegarde builds it, Lit_Nom reads it back, and Liste_Sauvegardes
 * keeps the names that can be read. Sauvegarde_Fichier hands the source's bytes to
 * Sauvegarde_Contenu, which writes the copy, sets its permissions, then prunes older ones.
 * Restaure_Sauvegarde goes the other way: it checks the chosen copy, backs up the current log by
 * the same path, and rewrites the log last, so that an earlier failure leaves it untouched.
 */
#include "sauvegardes.h"

#include "log/fiche_qso.h"
#include "log/fichier_log.h"
#include "platform/raisons_systeme.h"
#include "reference/prenoms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
QString Dans(const QString& dossier, const QString& nom) {
    return dossier + QLatin1Char('/') + nom;
}

// "2026-12-21_1405" or "2026-12-21_1405-2".
const QRegularExpression Motif_Moment(
    QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})_(\\d{2})(\\d{2})(?:-([2-9]|[1-9]\\d{1,3}))?$"));

// Reverses Nom_Sauvegarde, or returns nothing for a foreign name. In the family of F4ABC,
// "F4ABC_VKR_2026-12-21_1405-2.log" loses "F4ABC_VKR_" and ".log"; what is left gives 21 December
// 2026, 14:05 UTC, rank 2.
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
    // The pattern only checks for digits: month 13 or hour 25 gets this far and is refused here.
    if (!jour.isValid() || !heure.isValid())
        return std::nullopt;
    Sauvegarde s;
    s.moment = QDateTime(jour, heure, Qt::UTC);
    // No suffix means rank 1. The pattern refuses "-1" and "-02", so a moment and a rank have just
    // one name.
    s.rang = m.captured(6).isEmpty() ? 1 : m.captured(6).toInt();
    return s;
}
} // namespace

// The prefix begins with the callsign, so one station's backups do not match the family of
// another.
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
    // Converted even if the caller passes a local time, because Lit_Nom reads the name as UTC.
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
        // The path is kept absolute: Sauvegarde_Contenu and Restaure_Sauvegarde recognize a backup
        // by comparing this string.
        s->chemin = fi.absoluteFilePath();
        s->modifiee = fi.lastModified().toUTC();
        r.append(*s);
    }
    // Within one minute the higher rank comes first, as it was given after the lower ones were
    // taken.
    std::sort(r.begin(), r.end(), [](const Sauvegarde& a, const Sauvegarde& b) {
        return a.moment != b.moment ? a.moment > b.moment : a.rang > b.rang;
    });
    return r;
}

namespace {
// Newest first by the time each was written; the order of the names breaks ties.
QList<Sauvegarde> Par_Ecriture(QList<Sauvegarde> l) {
    // The sort has to be stable: files with the same time of writing then keep the order by name
    // that Liste_Sauvegardes gave them.
    std::stable_sort(l.begin(), l.end(), [](const Sauvegarde& a, const Sauvegarde& b) {
        return a.modifiee > b.modifiee;
    });
    return l;
}
} // namespace

Resultat Echec_Sauvegarde(const Famille_Sauvegarde& famille, const QString& raison) {
    return Resultat::Echec(QStringLiteral("La sauvegarde de %1 dans le dossier %2 n'a pas pu "
                                          "être faite :\r\n%3")
                               .arg(famille.source, Dossier_Sauvegardes, raison));
}

unsigned Droits_De(const QString& chemin) {
    struct stat st {};
    if (::stat(QFile::encodeName(chemin).constData(), &st) != 0)
        return 0600; // unknown: the copy stays private
    // Only the read and write bits are kept: a file in mode 0755 gives 0644.
    return unsigned(st.st_mode) & 0666;
}

Issue_Sauvegarde Sauvegarde_Fichier(Fichiers_Texte& f, const QString& dossier,
                                    const Famille_Sauvegarde& famille, const QDateTime& utc) {
    const QString source = Dans(dossier, famille.source);
    if (!f.Existe(source))
        return {};
    const auto contenu = f.Lit_Octets(source);
    if (!contenu)
        return {Echec_Sauvegarde(famille, QStringLiteral("le fichier est illisible.")), {}, {}};
    return Sauvegarde_Contenu(f, dossier, famille, *contenu, Droits_De(source), utc);
}

Issue_Sauvegarde Sauvegarde_Contenu(Fichiers_Texte& f, const QString& dossier,
                                    const Famille_Sauvegarde& famille, const QByteArray& contenu,
                                    unsigned droits, const QDateTime& utc) {
    const auto echec = [&](const QString& raison) {
        return Issue_Sauvegarde{Echec_Sauvegarde(famille, raison), {}, {}};
    };
    const QString rangement = Chemin_Sauvegardes(dossier);
    if (!QDir().mkpath(rangement))
        return echec(QStringLiteral("le dossier ne peut pas être créé."));
    // Ordered by time of writing, not by name: once the clock has gone back, the name with the
    // latest date may belong to an older copy, and comparing with that one could skip a backup
    // that is needed.
    const QList<Sauvegarde> existantes = Par_Ecriture(Liste_Sauvegardes(dossier, famille));
    if (!existantes.isEmpty() && f.Lit_Octets(existantes.first().chemin) == contenu)
        return {};
    // The same minute may already have one (a restore, a close): take the next rank.
    int rang = 1;
    // exists() follows links and says no for a link whose target is gone; the second test keeps
    // such a name from being taken as free.
    while (QFileInfo::exists(Dans(rangement, Nom_Sauvegarde(famille, utc, rang))) ||
           QFileInfo(Dans(rangement, Nom_Sauvegarde(famille, utc, rang))).isSymLink())
        ++rang;
    const QString cible = Dans(rangement, Nom_Sauvegarde(famille, utc, rang));
    const Resultat r = f.Reecrit_Octets(cible, Dans(rangement, Temporaire_Sauvegarde), contenu);
    if (!r)
        return echec(r.erreur);
    // A log kept private stays private in its copies. A disk that keeps no
    // permissions (FAT) fails here too; that matters only when the copy
    // would be readable by more people than its file.
    const unsigned voulus = droits & 0666;
    if (!f.Change_Droits(cible, voulus)) {
        // Saved at once, because the call to stat below may change errno before the message is
        // made.
        const int e = errno;
        struct stat st {};
        // Looks for bits the copy has and its file lacks. For a file in 0600, a copy left in 0644
        // has 0044 too many and is removed; for a file in 0644, a copy in 0600 is kept. If the
        // mode cannot be read, the copy is removed as well.
        if (::stat(QFile::encodeName(cible).constData(), &st) != 0 ||
            (unsigned(st.st_mode) & 0666 & ~voulus) != 0) {
            f.Supprime(cible);
            return echec(QStringLiteral("la copie n'a pas pu être rendue aussi privée que le "
                                        "fichier :\r\n%1")
                             .arg(Raison_Systeme(e)));
        }
    }
    Issue_Sauvegarde issue{Resultat::Succes(), cible, {}};
    QList<Sauvegarde> autres = Par_Ecriture(Liste_Sauvegardes(dossier, famille));
    // The new copy leaves the list before the pruning, so it stays even if its time of writing
    // makes it look like the oldest.
    autres.removeIf(
        [&](const Sauvegarde& s) { return s.chemin == QFileInfo(cible).absoluteFilePath(); });
    QString refus;
    // The new copy counts as one of the 30, so 29 others stay, at indexes 0 to 28. With 30 others,
    // only index 29 is removed.
    for (qsizetype i = Sauvegardes_Gardees - 1; i < autres.size(); ++i) {
        const Resultat retrait = f.Supprime(autres.at(i).chemin);
        // The first refusal is kept for the message, and the loop goes on to remove what it can.
        // The backup itself still counts as made.
        if (!retrait && refus.isEmpty())
            refus = retrait.erreur;
    }
    if (!refus.isEmpty())
        issue.elagage =
            QStringLiteral("La sauvegarde de %1 est faite, mais le dossier %2 n'a pas pu être "
                           "allégé de ses plus anciennes copies :\r\n%3\r\nIl en garde donc "
                           "plus de %4 : effacez vous-même les plus anciennes.")
                .arg(famille.source, Dossier_Sauvegardes, refus)
                .arg(Sauvegardes_Gardees);
    return issue;
}

Apercu_Sauvegarde Apercu_Contenu(const QByteArray& contenu) {
    Apercu_Sauvegarde a;
    a.lisible = true;
    a.vide = contenu.isEmpty();
    // A view into contenu, not a copy: each contact replaces the one before, and only the last is
    // copied once the lines have been read.
    QByteArrayView derniere;
    Parcourt_Lignes(contenu, [&](QByteArrayView l) {
        if (l.size() == Longueur_Ligne_Log) {
            ++a.contacts;
            derniere = l;
        } else {
            ++a.autres_lignes;
        }
        return true;
    });
    // The window lists 30 backups: one pass of memchr for a NUL byte, and the
    // control bytes looked at only when no contact says it is a log.
    a.binaire = std::memchr(contenu.constData(), 0, size_t(contenu.size())) != nullptr;
    // Without any contact, a single byte such as 0x01 makes the file binary; with one contact the
    // same byte is let through, and only a NUL counts.
    if (!a.binaire && a.contacts == 0)
        a.binaire = std::any_of(contenu.begin(), contenu.end(), [](char c) {
            const auto o = static_cast<unsigned char>(c);
            // Tab, the line ends, a page break and the old end-of-file mark are text.
            return (o < 0x20 && o != '\t' && o != '\r' && o != '\n' && o != '\f' && o != 0x1A) ||
                   o == 0x7F;
        });
    const QByteArray l = derniere.toByteArray();
    a.dernier_indicatif = Colonnes(l, Col::Indicatif.debut, Col::Indicatif.fin).trimmed();
    a.derniere_date = Colonnes(l, Col::Date.debut, Col::Date.fin);
    return a;
}

Apercu_Sauvegarde Apercu(const Fichiers_Texte& f, const QString& chemin) {
    const auto contenu = f.Lit_Octets(chemin);
    // The default value stands for an unreadable file: lisible is false, but vide is true as well.
    if (!contenu)
        return {};
    return Apercu_Contenu(*contenu);
}

QString Description(const Apercu_Sauvegarde& a) {
    QString t = QStringLiteral("%1 QSO").arg(a.contacts);
    if (a.autres_lignes == 1)
        t += QStringLiteral(" et 1 ligne qui n'est pas un QSO");
    else if (a.autres_lignes > 1)
        t += QStringLiteral(" et %1 lignes qui ne sont pas des QSO").arg(a.autres_lignes);
    return t;
}

QString Refus_Restauration(const Apercu_Sauvegarde& a, const QString& nom_sauvegarde) {
    // Tested first because an unreadable preview also has vide set, and would be called empty. The
    // caller has to report the failed reading itself.
    if (!a.lisible)
        return {};
    if (a.vide)
        return QStringLiteral("La sauvegarde %1 est vide : rien n'a été restauré.")
            .arg(nom_sauvegarde);
    if (a.binaire)
        return QStringLiteral("La sauvegarde %1 n'est pas un log (son contenu est binaire) : rien "
                              "n'a été restauré.")
            .arg(nom_sauvegarde);
    return {};
}

Resultat Restaure_Sauvegarde(Fichiers_Texte& f, const QString& dossier, const QString& indicatif,
                             const QString& chemin_sauvegarde, const QDateTime& utc) {
    const Famille_Sauvegarde famille = Famille_Log(indicatif);
    // Made absolute in the same way as the paths of Liste_Sauvegardes, otherwise the comparison
    // below would miss a backup given by a relative path.
    const QString chemin = QFileInfo(chemin_sauvegarde).absoluteFilePath();
    const QList<Sauvegarde> connues = Liste_Sauvegardes(dossier, famille);
    if (std::none_of(connues.begin(), connues.end(),
                     [&](const Sauvegarde& s) { return s.chemin == chemin; }))
        return Resultat::Echec(QStringLiteral("%1 n'est pas une sauvegarde du log de %2 : rien "
                                              "n'a été restauré.")
                                   .arg(QFileInfo(chemin).fileName(), indicatif));
    // The bytes are read before the current log is backed up, because the pruning that follows
    // that backup may remove the very file chosen here.
    const auto contenu = f.Lit_Octets(chemin);
    if (!contenu)
        return Resultat::Echec(
            QStringLiteral("Impossible de lire la sauvegarde %1 : rien n'a été restauré.")
                .arg(QFileInfo(chemin).fileName()));
    // The check is repeated on the bytes about to be written, whatever an earlier preview of the
    // file showed.
    if (const QString refus =
            Refus_Restauration(Apercu_Contenu(*contenu), QFileInfo(chemin).fileName());
        !refus.isEmpty())
        return Resultat::Echec(refus);
    // The log as it stands is kept first: a restore can itself be undone.
    const Issue_Sauvegarde avant = Sauvegarde_Fichier(f, dossier, famille, utc);
    // Without its backup the current log would be lost by the rewrite, so the restore stops here.
    if (!avant.resultat)
        return Resultat::Echec(avant.resultat.erreur +
                               QStringLiteral("\r\nLe log n'a pas été remplacé."));
    return f.Reecrit_Octets(Dans(dossier, famille.source), Dans(dossier, Temporaire_Log), *contenu);
}
