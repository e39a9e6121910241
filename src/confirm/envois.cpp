/*
 * Works out which log lines still have to go to LoTW or eQSL, and turns what LoTW, eQSL and TQSL
 * answer into a success flag and a French message. The record of uploads becomes a set of contact
 * identities, the rows missing from it are picked, and the chosen lines are turned into ADIF text.
 * The readers of answers take the raw bytes or the exit code, and do no network or file access
 * themselves. Where a login was refused they say so apart from the message, so that the caller can
 * drop the password.
 */
#include "envois.h"

#include "adif/ecriture_adif.h"
#include "log/fiche_qso.h"
#include "platform/fichiers_texte.h"
#include "platform/lignes_log.h"

#include <QRegularExpression>

QString Nom_Fichier_Envois(const QString& indicatif_station) {
    return indicatif_station + QStringLiteral("_VKR_Envois.txt");
}

QString Nom_Fichier_Non_Appariees(const QString& indicatif_station) {
    return indicatif_station + QStringLiteral("_VKR_Non_Appariees.adi");
}

// Ecrit_ADIF works on a whole log, so the lines are first joined into a small one of their own. It
// hands its text over in pieces, which are gathered here in memory.
QByteArray ADIF_Des_Lignes(const QString& indicatif_affiche, const QList<QByteArray>& lignes) {
    const Lignes_Log log(Joint_Lignes(lignes));
    QByteArray r;
    Ecrit_ADIF(indicatif_affiche, log, [&r](const QByteArray& piece) {
        r += piece;
        return true;
    });
    return r;
}

QSet<QByteArray> Contacts_Envoyes(const QByteArray& contenu, Source_Confirmation service) {
    // The same form as the confirmations' record, read the same tolerant way.
    QSet<QByteArray> r;
    const QString nom = Nom_Source(service);
    // The record holds the uploads to both services: a contact sent to eQSL alone must still be
    // offered to LoTW, hence the filter on the name.
    for (const Confirmation_Enregistree& e : Lit_Confirmations_Enregistrees(contenu))
        if (e.source == nom)
            r.insert(e.cle);
    return r;
}

std::vector<int> Rangs_A_Envoyer(const Lignes_Log& log, const QSet<QByteArray>& envoyes) {
    std::vector<int> r;
    for (int rang = 0; rang < log.Nombre(); ++rang) {
        const QByteArrayView l = log.Ligne(rang);
        // A row of another length is passed over before its identity is taken, because the columns
        // are only where they are expected in a full line.
        if (l.size() == Longueur_Ligne_Log && !envoyes.contains(Identite_Contact(l)))
            r.push_back(rang);
    }
    return r;
}

namespace {
// The page's text without its tags, one line per line or paragraph.
QStringList Lignes_Texte(const QByteArray& page) {
    // Tags that end a line become line breaks before the other tags are removed. The other way
    // round, "Result: ...<BR>Warning: ..." would run together and the tests on the start of a line
    // would miss the warning.
    QString t = QString::fromUtf8(page);
    t.replace(QRegularExpression(QStringLiteral("<\\s*(br|/p|p|/li|li|/tr)[^>]*>"),
                                 QRegularExpression::CaseInsensitiveOption),
              QStringLiteral("\n"));
    t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    QStringList r;
    for (const QString& l : t.split(QLatin1Char('\n')))
        if (!l.simplified().isEmpty())
            r.append(l.simplified());
    return r;
}

// What a service wrote after "Error:", cut short for a message box.
QString Apres(const QString& ligne, const QString& mot) {
    // The word must be in the line, which the callers have checked: indexOf would otherwise give
    // -1 and the cut would fall at a wrong place.
    return ligne.mid(ligne.indexOf(mot, 0, Qt::CaseInsensitive) + mot.size()).trimmed().left(200);
}
} // namespace

// The end-of-header tag is what tells an ADIF report from an error page. It is looked for first,
// so that a report whose records happen to contain the words of a refused login is still read as a
// report.
Reponse_Service Lit_Reponse_LoTW(const QByteArray& reponse) {
    // A report of several megabytes: searched in place, never copied.
    if (QLatin1StringView(reponse).contains(QLatin1StringView("<eoh>"), Qt::CaseInsensitive))
        return {true, {}, false};
    // The words searched for below are in small letters because of this copy.
    const QByteArray bas = reponse.toLower();
    if (bas.contains("password incorrect") || bas.contains("username/password"))
        return {false,
                QString::fromUtf8("LoTW a refusé l'identifiant ou le mot de passe.\r\n"
                                  "Vérifiez l'identifiant dans les réglages ; le mot de passe "
                                  "sera demandé à nouveau."),
                true};
    return {false,
            QString::fromUtf8("La réponse de LoTW n'est pas un fichier ADIF : aucune "
                              "confirmation n'a été lue."),
            false};
}

Page_eQSL Lit_Page_eQSL(const QByteArray& page, const QUrl& adresse) {
    Page_eQSL r;
    // Compiled once and kept between calls. It takes the first link in double quotes whose target
    // ends in .adi.
    static const QRegularExpression lien(QStringLiteral("href\\s*=\\s*\"([^\"]+\\.adi)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = lien.match(QString::fromUtf8(page));
    if (m.hasMatch()) {
        QString chemin = m.captured(1);
        // The link may be written with backslashes: "dir\a.adi" becomes "dir/a.adi", which can
        // then be resolved against the page's address.
        chemin.replace(QLatin1Char('\\'), QLatin1Char('/'));
        r.fichier = adresse.resolved(QUrl(chemin));
        r.etat.ok = true;
        return r;
    }
    // Without a link, the first line that fits one of the tests decides. The password test comes
    // before the one on "Error", so that "Error: bad password" counts as a refused login and not
    // as a general error.
    for (const QString& l : Lignes_Texte(page)) {
        if (l.contains(QStringLiteral("no log entries"), Qt::CaseInsensitive) ||
            l.contains(QStringLiteral("no records"), Qt::CaseInsensitive)) {
            // A success without a file: fichier stays empty, so vide has to be looked at before
            // fetching anything.
            r.vide = true;
            r.etat.ok = true;
            return r;
        }
        if (l.contains(QStringLiteral("Username/Password"), Qt::CaseInsensitive) ||
            l.contains(QStringLiteral("password"), Qt::CaseInsensitive)) {
            r.etat = {false,
                      QString::fromUtf8("eQSL a refusé l'identifiant ou le mot de passe.\r\n"
                                        "Vérifiez l'identifiant dans les réglages ; le mot de "
                                        "passe sera demandé à nouveau."),
                      true};
            return r;
        }
        if (l.startsWith(QStringLiteral("Error"), Qt::CaseInsensitive)) {
            // The word is searched without its colon, which is then removed as the first
            // character: "Error: busy" gives ": busy", then "busy".
            r.etat.erreur = QString::fromUtf8("eQSL a répondu par une erreur : %1")
                                .arg(Apres(l, QStringLiteral("Error")).remove(0, 1).trimmed());
            return r;
        }
    }
    r.etat.erreur = QString::fromUtf8("La réponse d'eQSL ne nomme aucun fichier ADIF : aucune "
                                      "confirmation n'a été lue.");
    return r;
}

// The whole page is read before anything is decided, so an "Error:" line outweighs a "Result:"
// line wherever either stands. The first error is kept, but the last result.
Reponse_Envoi_eQSL Lit_Reponse_Envoi_eQSL(const QByteArray& page) {
    Reponse_Envoi_eQSL r;
    static const QRegularExpression resultat(
        QStringLiteral("Result:\\s*(\\d+)\\s+out\\s+of\\s+(\\d+)\\s+records?\\s+added"),
        QRegularExpression::CaseInsensitiveOption);
    bool vu = false;
    QString erreur;
    for (const QString& l : Lignes_Texte(page)) {
        if (const auto m = resultat.match(l); m.hasMatch()) {
            vu = true;
            r.ajoutes = m.captured(1).toInt();
            r.total = m.captured(2).toInt();
        } else if (l.startsWith(QStringLiteral("Warning:"), Qt::CaseInsensitive)) {
            r.avertissements.append(Apres(l, QStringLiteral("Warning:")));
        } else if (l.startsWith(QStringLiteral("Error:"), Qt::CaseInsensitive) &&
                   erreur.isEmpty()) {
            erreur = Apres(l, QStringLiteral("Error:"));
        }
    }
    if (!erreur.isEmpty()) {
        // An error that names the user or password field is taken as a refused login; the caller
        // then has the password forgotten.
        const bool refus = erreur.contains(QStringLiteral("eQSL_User"), Qt::CaseInsensitive) ||
                           erreur.contains(QStringLiteral("password"), Qt::CaseInsensitive) ||
                           erreur.contains(QStringLiteral("Pswd"), Qt::CaseInsensitive);
        r.etat.identifiants_refuses = refus;
        r.message = refus ? QString::fromUtf8("eQSL a refusé l'identifiant ou le mot de passe : "
                                              "aucun QSO n'a été envoyé.")
                          : QString::fromUtf8("eQSL a refusé l'envoi : %1\r\nAucun QSO n'a été "
                                              "enregistré comme envoyé.")
                                .arg(erreur);
        r.etat.erreur = r.message;
        return r;
    }
    if (!vu) {
        r.message = QString::fromUtf8("La réponse d'eQSL est illisible : aucun QSO n'a été "
                                      "enregistré comme envoyé.");
        r.etat.erreur = r.message;
        return r;
    }
    r.etat.ok = true;
    r.message = QString::fromUtf8("eQSL a ajouté %1 QSO sur %2.").arg(r.ajoutes).arg(r.total);
    // The number shown counts all the warnings, but only the first ten are listed, to keep the
    // message box readable.
    if (!r.avertissements.isEmpty())
        r.message += QString::fromUtf8("\r\nRemarques d'eQSL (%1) :\r\n%2")
                         .arg(r.avertissements.size())
                         .arg(r.avertissements.mid(0, 10).join(QStringLiteral("\r\n")));
    return r;
}

// The order matters: the location has to follow "-l" directly. As each argument is an item of its
// own, spaces in the location or the path need no quotes.
QStringList Arguments_TQSL(const QString& lieu, const QString& fichier) {
    return {QStringLiteral("-x"),
            QStringLiteral("-d"),
            QStringLiteral("-u"),
            QStringLiteral("-a"),
            QStringLiteral("compliant"),
            QStringLiteral("-l"),
            lieu,
            fichier};
}

bool TQSL_A_Envoye(int code) {
    // 9: some were left out as already sent or out of the certificate's dates.
    return code == 0 || code == 9;
}

QString Message_TQSL(int code, const QString& sortie) {
    QString m;
    switch (code) {
    case 0:
        m = QString::fromUtf8("Les QSO ont été signés et envoyés à LoTW.");
        break;
    case 1:
        m = QString::fromUtf8("L'envoi a été annulé dans TQSL.");
        break;
    case 2:
        m = QString::fromUtf8("LoTW a refusé le fichier signé.");
        break;
    case 3:
        m = QString::fromUtf8("Le serveur de LoTW a fait une réponse inattendue.");
        break;
    case 4:
        m = QString::fromUtf8("TQSL a rencontré une erreur.");
        break;
    case 5:
        m = QString::fromUtf8("La bibliothèque de TQSL a rencontré une erreur (certificat ?).");
        break;
    case 6:
        m = QString::fromUtf8("TQSL n'a pas pu ouvrir le fichier des QSO.");
        break;
    case 7:
        m = QString::fromUtf8("TQSL n'a pas pu écrire son fichier de sortie.");
        break;
    case 8:
        m = QString::fromUtf8("Aucun QSO n'a été envoyé : tous sont déjà connus de LoTW ou hors "
                              "des dates du certificat.");
        break;
    case 9:
        m = QString::fromUtf8("Les QSO ont été envoyés à LoTW ; certains, déjà connus de LoTW ou "
                              "hors des dates du certificat, ont été laissés de côté.");
        break;
    case 10:
        // What TQSL also answers when it knows no station location of that name.
        m = QString::fromUtf8("TQSL n'a pas compris sa ligne de commande (le lieu de station "
                              "indiqué existe-t-il dans TQSL ?).");
        break;
    case 11:
        m = QString::fromUtf8("TQSL n'a pas pu joindre LoTW (pas de réseau ou LoTW injoignable).");
        break;
    default:
        m = QString::fromUtf8("TQSL s'est terminé avec le code %1.").arg(code);
        break;
    }
    // The same test decides whether the caller records the contacts, so this sentence and the
    // record agree.
    if (!TQSL_A_Envoye(code))
        m += QString::fromUtf8("\r\nAucun QSO n'a été enregistré comme envoyé.");
    // Only the last six lines that are not blank are shown. With 10 lines the start is 4; with 4
    // lines, 4 - 6 gives -2, which is raised to 0.
    QStringList lignes;
    for (const QString& l : sortie.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lignes.append(l.trimmed());
    if (!lignes.isEmpty())
        m += QString::fromUtf8("\r\n\r\nMessage de TQSL :\r\n") +
             lignes.mid(std::max<qsizetype>(0, lignes.size() - 6)).join(QStringLiteral("\r\n"));
    return m;
}
