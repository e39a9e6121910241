/*
 * Loads and saves the cluster window's settings through a Reglages store, and prepares the login
 * and the command list for a connection. Reading starts from a default Reglages_Cluster and
 * replaces a number only by a stored value that is in range. Saving first reads the store the same
 * way, then writes just the entries that differ. Both directions share the keys below, so renaming
 * one would lose the value stored under its old name.
 */
#include "reglages_cluster.h"

#include "log/parametres.h"

namespace {
const QString Cle_Hote = QStringLiteral("Cluster Hote");
const QString Cle_Port = QStringLiteral("Cluster Port");
const QString Cle_Indicatif = QStringLiteral("Cluster Indicatif");
const QString Cle_Commandes = QStringLiteral("Cluster Commandes");
const QString Cle_Mot = QStringLiteral("Cluster Mot Diplome");
const QString Cle_Alerte = QStringLiteral("Cluster Alerte");
const QString Cle_Necessaires = QStringLiteral("Cluster Necessaires Seuls");
const QString Cle_Filtre_Bande = QStringLiteral("Cluster Bande");
const QString Cle_Filtre_Mode = QStringLiteral("Cluster Mode");
const QString Cle_Age = QStringLiteral("Cluster Age Spots");

} // namespace

Reglages_Cluster Lit_Reglages_Cluster(const Reglages& r) {
    Reglages_Cluster c;
    const auto lit = [&r](const QString& cle, const QString& defaut) {
        return r.Lit(Section_Setup, cle, defaut);
    };
    c.hote = lit(Cle_Hote, c.hote).trimmed();
    bool ok = false;
    const int port = lit(Cle_Port, QString::number(c.port)).trimmed().toInt(&ok);
    // Text that is no number, or a port outside 1 to 65535, leaves the default 7300 in place:
    // "abc" and "70000" both do.
    if (ok && port >= 1 && port <= 65535)
        c.port = port;
    c.indicatif = lit(Cle_Indicatif, c.indicatif).trimmed();
    c.commandes = lit(Cle_Commandes, c.commandes);
    c.mot_diplome = lit(Cle_Mot, c.mot_diplome).trimmed();
    // The alert, on by default, goes off at "0" alone, and the filter below, off by default, goes
    // on at "1" alone: other text gives each its default.
    c.alerte = lit(Cle_Alerte, Texte_Oui_Non(c.alerte)) != QStringLiteral("0");
    c.necessaires_seuls =
        lit(Cle_Necessaires, Texte_Oui_Non(c.necessaires_seuls)) == QStringLiteral("1");
    c.bande = lit(Cle_Filtre_Bande, c.bande);
    c.mode = lit(Cle_Filtre_Mode, c.mode);
    const int age = lit(Cle_Age, QString::number(c.age_minutes)).trimmed().toInt(&ok);
    if (ok && age >= 1 && age <= 720)
        c.age_minutes = age;
    return c;
}

void Ecrit_Reglages_Cluster(Reglages& r, const Reglages_Cluster& c) {
    // A setting never stored reads as its default, so saving that default writes nothing.
    const Reglages_Cluster avant = Lit_Reglages_Cluster(r);
    const auto ecrit = [&r](const QString& cle, const QString& ancienne, const QString& valeur) {
        if (ancienne != valeur)
            r.Ecrit(Section_Setup, cle, valeur);
    };
    // Trimmed as the reader trims, else an added blank would count as a change.
    ecrit(Cle_Hote, avant.hote, c.hote.trimmed());
    ecrit(Cle_Port, QString::number(avant.port), QString::number(c.port));
    ecrit(Cle_Indicatif, avant.indicatif, c.indicatif.trimmed());
    ecrit(Cle_Commandes, avant.commandes, c.commandes);
    ecrit(Cle_Mot, avant.mot_diplome, c.mot_diplome.trimmed());
    ecrit(Cle_Alerte, Texte_Oui_Non(avant.alerte), Texte_Oui_Non(c.alerte));
    ecrit(Cle_Necessaires, Texte_Oui_Non(avant.necessaires_seuls),
          Texte_Oui_Non(c.necessaires_seuls));
    ecrit(Cle_Filtre_Bande, avant.bande, c.bande);
    ecrit(Cle_Filtre_Mode, avant.mode, c.mode);
    ecrit(Cle_Age, QString::number(avant.age_minutes), QString::number(c.age_minutes));
}

QString Indicatif_Connexion_Station(const QString& indicatif_station) {
    if (indicatif_station.isEmpty() || indicatif_station == Indicatif_Par_Defaut)
        return {};
    QString s = indicatif_station;
    s.replace(QLatin1Char('_'), QLatin1Char('/'));
    return s;
}

QStringList Decoupe_Commandes(const QString& commandes) {
    QStringList r;
    // "a; ;b" gives "a" and "b": blank pieces are dropped.
    for (const QString& c : commandes.split(QLatin1Char(';')))
        if (!c.trimmed().isEmpty())
            r.append(c.trimmed());
    return r;
}
