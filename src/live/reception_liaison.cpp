/*
 * Sorts the contacts the listener reports: one with an explicit town hall goes to the entry area
 * when the user is not typing, and the others join a waiting list. attente_ holds that list, and
 * after a change Enregistre writes it to its file before Attente_Modifiee tells the window. The
 * file keeps only the records; Charge works out their matches again with the current index. The
 * listener is not started here before Applique_Reglages is called.
 */
#include "reception_liaison.h"

#include "adif/lecture_adif.h"
#include "platform/fichiers_texte.h"
#include "platform/messages.h"
#include "platform/texte_1252.h"
#include "reference/mairies.h"

namespace {
// A record on one line of the list's file.
QByteArray Sur_Une_Ligne(QByteArray adif) {
    // One space for each byte replaced keeps the byte counts of the ADIF fields true: a CR LF
    // inside a field of length 10 still takes two of its ten bytes.
    adif.replace('\r', ' ').replace('\n', ' ');
    return adif.trimmed();
}

// Anything but exactly one record, be it none or two, comes back with a reason instead of a match.
Correspondance Correspond_Record(const QByteArray& adif, const Index_Mairies& mairies) {
    const Lecture_ADIF l = Lit_ADI(adif);
    if (l.records.size() != 1) {
        Correspondance c;
        c.raison = QString::fromUtf8("enregistrement ADIF illisible");
        return c;
    }
    return Correspond(l.records.first(), false, mairies);
}
} // namespace

// An unreadable record is still returned, with its text and the reason, so that it can be listed
// and dismissed.
Contact_En_Attente Contact_De_Record(const QByteArray& adif, const Index_Mairies& mairies) {
    Contact_En_Attente a;
    a.adif = Sur_Une_Ligne(adif);
    a.correspondance = Correspond_Record(a.adif, mairies);
    const Lecture_ADIF l = Lit_ADI(a.adif);
    if (l.records.size() != 1)
        return a;
    const Record_ADIF& r = l.records.first();
    const auto texte = [&r](const char* nom) {
        return De_1252(r.Valeur(nom).toByteArray()).trimmed();
    };
    a.indicatif = texte("CALL").toUpper();
    const QString d = texte("QSO_DATE");
    // YYYYMMDD becomes DD/MM/YYYY; a value of another length is shown as it came. The time below
    // needs at least four characters: 143000 gives 14:30.
    a.date = d.size() == 8 ? d.mid(6, 2) + '/' + d.mid(4, 2) + '/' + d.left(4) : d;
    const QString h = texte("TIME_ON");
    a.heure = h.size() >= 4 ? h.left(2) + ':' + h.mid(2, 2) : h;
    a.bande = texte("BAND").toLower();
    // ADIF writes FT4 as mode MFSK with submode FT4, so the submode, when there is one, is the
    // name to show.
    a.mode = texte("SUBMODE").isEmpty() ? texte("MODE") : texte("SUBMODE");
    a.rapports = texte("RST_RCVD") + ' ' + texte("RST_SENT");
    return a;
}

Reception_Liaison::Reception_Liaison(Contexte& ctx, Saisie_Liaison* saisie, QObject* parent)
    : QObject(parent), ctx_(ctx), saisie_(saisie) {
    connect(&ecoute_, &Ecoute_Liaison::Contact, this, &Reception_Liaison::Recoit);
    Charge();
}

void Reception_Liaison::Applique_Reglages() {
    reglages_ = Lit_Reglages_Liaison(ctx_.reglages, ctx_.Indicatif_Station);
    if (reglages_.Active())
        ecoute_.Demarre(reglages_);
    else
        ecoute_.Arrete();
}

// Empty when the index cannot be read. The move is explicit because returning a member of a local
// would copy it.
std::optional<Index_Mairies> Reception_Liaison::Mairies() const {
    Lecture_Index lu = Lit_Index_Mairies(ctx_.fichiers, ctx_.Dossier_Programme);
    if (!lu.lisible)
        return std::nullopt;
    return std::move(lu.index);
}

void Reception_Liaison::Recoit(const QByteArray& adif) {
    const std::optional<Index_Mairies> mairies = Mairies();
    // With no readable index an empty one stands in, so the contact is still examined and kept.
    const Correspondance c = Correspond_Record(adif, mairies ? *mairies : Index_Mairies{});
    // The award's word and a number are as good as SIG here: a logger's
    // comment is the only place most of them leave for it.
    const bool explicite = c.trouvee.Explicite() || c.trouvee.origine == Origine_Reference::Mot;
    // What the user is typing is never cleared for it.
    if (c.fiche && explicite && saisie_ && !saisie_->Saisie_En_Cours()) {
        if (saisie_->Saisit_Fiche(*c.fiche, !reglages_.validation_auto)) {
            // A commit that fails leaves the whole contact in the entry area.
            if (reglages_.validation_auto)
                saisie_->Valide_Sans_Question();
            return;
        }
        // Refused as it would be when typed: kept whole for the user to
        // mend or dismiss.
        Met_En_Attente(adif, mairies ? *mairies : Index_Mairies{});
        ctx_.messages.Affiche(
            QString::fromUtf8("Le contact avec %1 n'est pas enregistré : il attend dans « Contacts "
                              "reçus » (menu Station, Liaison avec un autre logiciel…).")
                .arg(De_1252(c.fiche->Indicatif_QSO)));
        return;
    }
    Met_En_Attente(adif, mairies ? *mairies : Index_Mairies{});
}

void Reception_Liaison::Met_En_Attente(const QByteArray& adif, const Index_Mairies& mairies) {
    attente_.append(Contact_De_Record(adif, mairies));
    Enregistre();
    emit Attente_Modifiee();
}

// The town hall is added to a copy of the record, so a refusal leaves the waiting contact as it
// was received.
bool Reception_Liaison::Saisit(int rang, const QByteArray& reference) {
    if (rang < 0 || rang >= attente_.size())
        return false;
    if (!saisie_ || saisie_->Saisie_En_Cours()) {
        ctx_.messages.Affiche(QString::fromUtf8(
            "Un contact est en cours de saisie : validez-le ou effacez-le d'abord."));
        return false;
    }
    const std::optional<Index_Mairies> mairies = Mairies();
    const Fiche_Mairie* mairie = mairies ? mairies->Fiche(reference.trimmed()) : nullptr;
    if (!mairie) {
        ctx_.messages.Affiche(QString::fromUtf8("ATTENTION ce Chateau n'est pas referencé"));
        return false;
    }
    // The record read again with the town hall it was given.
    QByteArray adif = attente_[rang].adif;
    const qsizetype fin =
        adif.lastIndexOf("<EOR>") >= 0 ? adif.lastIndexOf("<EOR>") : adif.lastIndexOf("<eor>");
    if (fin < 0)
        return false;
    const QByteArray ref = mairie->reference;
    // The fields go before the end marker, or they would fall outside the record. The length is
    // counted from the reference: four digits give SIG_INFO:4.
    adif.insert(fin, "<SIG:3>VKR <SIG_INFO:" + QByteArray::number(ref.size()) + '>' + ref + ' ');
    const Correspondance c = Correspond_Record(adif, *mairies);
    if (!c.fiche) {
        ctx_.messages.Affiche(
            QString::fromUtf8("Ce contact ne peut pas être saisi : %1").arg(c.raison));
        return false;
    }
    // It leaves the list only once it waits in the entry area; the boxes
    // shown meanwhile may have let others come in.
    const QByteArray recu = attente_[rang].adif;
    if (!saisie_->Saisit_Fiche(*c.fiche, true))
        return false;
    // Looked for by its text, as rang may be out of date by now. Of two identical records only the
    // first goes; if the contact was dismissed meanwhile, nothing is removed.
    for (qsizetype i = 0; i < attente_.size(); ++i)
        if (attente_[i].adif == recu) {
            attente_.removeAt(i);
            break;
        }
    Enregistre();
    emit Attente_Modifiee();
    return true;
}

void Reception_Liaison::Ecarte(int rang) {
    if (rang < 0 || rang >= attente_.size())
        return;
    attente_.removeAt(rang);
    Enregistre();
    emit Attente_Modifiee();
}

// The list is cleared first, so a station without a file gets an empty one instead of the previous
// station's contacts.
void Reception_Liaison::Charge() {
    attente_.clear();
    const auto lignes = ctx_.fichiers.Lit_Lignes(ctx_.Chemin(Nom_Fichier()));
    if (lignes) {
        const std::optional<Index_Mairies> mairies = Mairies();
        for (const QByteArray& l : *lignes)
            if (!l.trimmed().isEmpty())
                attente_.append(Contact_De_Record(l, mairies ? *mairies : Index_Mairies{}));
    }
    emit Attente_Modifiee();
}

// An empty list is still written over an existing file, or dismissed contacts would come back at
// the next start. With no file there is nothing to erase. A failed write is reported and the list
// in memory stays.
void Reception_Liaison::Enregistre() {
    QList<QByteArray> lignes;
    for (const Contact_En_Attente& a : attente_)
        lignes.append(a.adif);
    const QString chemin = ctx_.Chemin(Nom_Fichier());
    // Replaced in one step: a crash never leaves half a list.
    const Resultat r = lignes.isEmpty() && !ctx_.fichiers.Existe(chemin)
                           ? Resultat::Succes()
                           : ctx_.fichiers.Reecrit(
                                 chemin, ctx_.Chemin(QStringLiteral("Contacts_Recus.tmp")), lignes);
    if (!r)
        ctx_.messages.Affiche(r.erreur);
}
