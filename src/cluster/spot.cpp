#include "spot.h"

#include "client_cluster.h"
#include "log/bandes_modes.h"

#include <array>

namespace {

bool Espace(QChar c) {
    return c == u' ' || c == u'\t' || c == QChar(0x07);
}

bool Chiffre(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool Lettre(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

QStringView Sans_Espaces(QStringView s) {
    qsizetype d = 0, f = s.size();
    while (d < f && Espace(s[d]))
        ++d;
    while (f > d && Espace(s[f - 1]))
        --f;
    return s.sliced(d, f - d);
}

// The next run of non-blank characters from `p`, which moves past it.
QStringView Mot(QStringView s, qsizetype& p) {
    while (p < s.size() && Espace(s[p]))
        ++p;
    const qsizetype d = p;
    while (p < s.size() && !Espace(s[p]))
        ++p;
    return s.sliced(d, p - d);
}

// The last blank-separated word of `s`; `avant` gets what stands before it.
QStringView Dernier_Mot(QStringView s, QStringView& avant) {
    s = Sans_Espaces(s);
    qsizetype p = s.size();
    while (p > 0 && !Espace(s[p - 1]))
        --p;
    avant = Sans_Espaces(s.first(p));
    return s.sliced(p);
}

std::optional<double> Frequence(QStringView m) {
    if (m.isEmpty() || m.size() > 12 || !Chiffre(m.front()) || !Chiffre(m.back()))
        return std::nullopt;
    // Digits as one whole number over a power of ten: both exact, so the
    // quotient is the double nearest the text, as a library would give.
    qint64 n = 0, puissance = 1;
    bool point = false;
    for (const QChar c : m) {
        if (c == u'.') {
            if (point)
                return std::nullopt;
            point = true;
        } else if (Chiffre(c)) {
            n = n * 10 + (c.unicode() - u'0');
            if (point)
                puissance *= 10;
        } else {
            return std::nullopt;
        }
    }
    const double khz = double(n) / double(puissance);
    // From the longwave bands to the microwaves; anything else is no frequency.
    if (khz < 100.0 || khz > 300'000'000.0)
        return std::nullopt;
    return khz;
}

// A callsign: letters, digits and "/", at least one letter and one digit.
bool Indicatif(QStringView m) {
    if (m.size() < 3 || m.size() > 15 || m.front() == u'/' || m.back() == u'/')
        return false;
    bool lettre = false, chiffre = false;
    for (const QChar c : m) {
        if (Lettre(c))
            lettre = true;
        else if (Chiffre(c))
            chiffre = true;
        else if (c != u'/')
            return false;
    }
    return lettre && chiffre;
}

// A spotter may carry an SSID and a skimmer's mark: "DK8NE-#", "F5XYZ-2",
// "KM3T-2-#", "IK2XYZ-@".
bool Spotteur(QStringView m) {
    if (m.isEmpty() || m.size() > 20)
        return false;
    const qsizetype tiret = m.indexOf(u'-');
    if (tiret < 0)
        return Indicatif(m);
    const QStringView suite = m.sliced(tiret + 1);
    if (suite.isEmpty() || suite.back() == u'-')
        return false;
    for (const QChar s : suite)
        if (!Lettre(s) && !Chiffre(s) && s != u'#' && s != u'@' && s != u'-')
            return false;
    return Indicatif(m.first(tiret));
}

// "1412Z": hour and minute UTC.
bool Heure(QStringView m, int& h, int& mn) {
    if (m.size() != 5 || (m[4] != u'Z' && m[4] != u'z'))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!Chiffre(m[i]))
            return false;
    h = (m[0].unicode() - '0') * 10 + (m[1].unicode() - '0');
    mn = (m[2].unicode() - '0') * 10 + (m[3].unicode() - '0');
    return h <= 23 && mn <= 59;
}

// A grid locator that some nodes put after the time: "JN45" or "JN45ab".
bool Locator(QStringView m) {
    if (m.size() != 4 && m.size() != 6)
        return false;
    const auto champ = [](QChar c) { return (c >= u'A' && c <= u'R') || (c >= u'a' && c <= u'r'); };
    if (!champ(m[0]) || !champ(m[1]) || !Chiffre(m[2]) || !Chiffre(m[3]))
        return false;
    return m.size() == 4 || (Lettre(m[4]) && Lettre(m[5]));
}

// What nodes write after the time: a locator, a CQ or ITU zone ("14"),
// a US state or Canadian province ("MA").
bool Champ_Apres_Heure(QStringView m) {
    if (Locator(m))
        return true;
    if (m.size() >= 1 && m.size() <= 2 && Chiffre(m[0]) && Chiffre(m.back()))
        return m.toInt() <= 90;
    return m.size() == 2 && m[0] >= u'A' && m[0] <= u'Z' && m[1] >= u'A' && m[1] <= u'Z';
}

// "12-May-2007".
QDate Date_Listing(QStringView m) {
    static const std::array<const char16_t*, 12> mois{u"jan", u"feb", u"mar", u"apr",
                                                      u"may", u"jun", u"jul", u"aug",
                                                      u"sep", u"oct", u"nov", u"dec"};
    const qsizetype t1 = m.indexOf(u'-');
    const qsizetype t2 = t1 < 0 ? -1 : m.indexOf(u'-', t1 + 1);
    if (t1 < 1 || t1 > 2 || t2 != t1 + 4 || m.size() != t2 + 5)
        return {};
    bool ok_j = false, ok_a = false;
    const int jour = m.first(t1).toInt(&ok_j);
    const int annee = m.sliced(t2 + 1).toInt(&ok_a);
    const QStringView nom = m.sliced(t1 + 1, 3);
    for (int i = 0; i < 12; ++i)
        if (ok_j && ok_a && nom.compare(QStringView(mois[size_t(i)]), Qt::CaseInsensitive) == 0)
            return QDate(annee, i + 1, jour);
    return {};
}

// "DX de F5XYZ:     14250.0  IQ2AB        VKR 4783                    1412Z JN45"
std::optional<Spot> Lit_En_Direct(QStringView s) {
    qsizetype p = 5;
    const qsizetype deux_points = s.indexOf(u':', p);
    if (deux_points < 0)
        return std::nullopt;
    Spot r;
    const QStringView spotteur = Sans_Espaces(s.sliced(p, deux_points - p));
    if (!Spotteur(spotteur))
        return std::nullopt;
    p = deux_points + 1;
    const auto khz = Frequence(Mot(s, p));
    const QStringView indicatif = Mot(s, p);
    if (!khz || !Indicatif(indicatif))
        return std::nullopt;
    QStringView reste = Sans_Espaces(s.sliced(p));
    QStringView avant;
    QStringView dernier = Dernier_Mot(reste, avant);
    // At most two such fields: "2259Z 14", "1230Z FN42 MA".
    for (int i = 0; i < 2 && !Heure(dernier, r.heure, r.minute) && Champ_Apres_Heure(dernier) &&
                    !avant.isEmpty();
         ++i) {
        reste = avant;
        dernier = Dernier_Mot(reste, avant);
    }
    if (!Heure(dernier, r.heure, r.minute))
        return std::nullopt;
    r.frequence_khz = *khz;
    r.indicatif = indicatif.toString().toUpper();
    r.spotteur = spotteur.toString().toUpper();
    r.commentaire = avant.toString();
    return r;
}

// "  14250.0  IQ2AB       12-May-2007 1412Z VKR 4783                  <F5XYZ>", the
// sh/dx listing of DXSpider, AR-Cluster and CC Cluster alike.
std::optional<Spot> Lit_Listing(QStringView s) {
    // A field after the spotter, as after the time of a live spot: "<F5XYZ> JN05".
    if (!s.endsWith(u'>')) {
        QStringView avant;
        if (!Champ_Apres_Heure(Dernier_Mot(s, avant)) || !avant.endsWith(u'>'))
            return std::nullopt;
        s = avant;
    }
    const qsizetype ouvre = s.lastIndexOf(u'<');
    if (ouvre < 0)
        return std::nullopt;
    const QStringView spotteur = s.sliced(ouvre + 1, s.size() - ouvre - 2);
    if (!Spotteur(spotteur))
        return std::nullopt;
    const QStringView tete = s.first(ouvre);
    qsizetype p = 0;
    const auto khz = Frequence(Mot(tete, p));
    const QStringView indicatif = Mot(tete, p);
    const QDate date = Date_Listing(Mot(tete, p));
    Spot r;
    if (!khz || !Indicatif(indicatif) || !date.isValid() || !Heure(Mot(tete, p), r.heure, r.minute))
        return std::nullopt;
    r.frequence_khz = *khz;
    r.indicatif = indicatif.toString().toUpper();
    r.spotteur = spotteur.toString().toUpper();
    r.commentaire = Sans_Espaces(tete.sliced(p)).toString();
    r.date = date;
    return r;
}

struct Plage {
    double de, a; // kHz, [de, a)
    const char* libelle;
};

// The label the mode box gives to data modes (the rig link reads PKTUSB as it).
constexpr const char* Numerique = "PSK";

// Within the bands of the band box, the segments that tell a mode (IARU
// Region 1 band plan, rounded to its main boundaries), the first that holds
// the frequency: the FT8 and FT4 windows come before the phone segments
// that hold them.
constexpr Plage Segments[] = {
    {1810, 1838, "CW"},          {1838, 1843, Numerique},     {1843, 2000, "SSB"},
    {3500, 3570, "CW"},          {3570, 3600, Numerique},     {3600, 4000, "SSB"},
    {7000, 7040, "CW"},          {7040, 7050, Numerique},     {7074, 7077, Numerique},
    {7060, 7300, "SSB"},         {10100, 10130, "CW"},        {10130, 10150, Numerique},
    {14000, 14070, "CW"},        {14070, 14099, Numerique},   {14125, 14350, "SSB"},
    {18068, 18095, "CW"},        {18095, 18109, Numerique},   {18111, 18168, "SSB"},
    {21000, 21070, "CW"},        {21070, 21149, Numerique},   {21151, 21450, "SSB"},
    {24890, 24915, "CW"},        {24915, 24929, Numerique},   {24931, 24990, "SSB"},
    {28000, 28070, "CW"},        {28070, 28190, Numerique},   {28300, 29300, "SSB"},
    {29510, 29700, "FM"},        {50000, 50100, "CW"},        {50310, 50320, Numerique},
    {50100, 50500, "SSB"},       {51000, 52000, "FM"},        {144000, 144150, "CW"},
    {144170, 144180, Numerique}, {144150, 144400, "SSB"},     {145200, 145800, "FM"},
    {432000, 432100, "CW"},      {432170, 432180, Numerique}, {432100, 432400, "SSB"},
    {433000, 434600, "FM"},
};

} // namespace

std::optional<Spot> Lit_Spot(QStringView ligne) {
    QStringView s = Sans_Espaces(ligne);
    if (s.size() < 10 || s.size() > 400)
        return std::nullopt;
    if (s.startsWith(u"DX de ", Qt::CaseInsensitive))
        return Lit_En_Direct(s);
    // A prompt left without its line end, the spot glued after it:
    // "login: DX de ...", "F4ABC de GB7QEL 12-May-2007 1248Z dxspider >DX de ...".
    if (const qsizetype dx = s.indexOf(u"DX de ", 0, Qt::CaseInsensitive); dx > 0) {
        const QStringView invite = Sans_Espaces(s.first(dx));
        if (invite.size() <= 120 && (invite.endsWith(u'>') || Est_Invite_Connexion(invite) ||
                                     Est_Invite_Mot_De_Passe(invite)))
            return Lit_En_Direct(s.sliced(dx));
        return std::nullopt;
    }
    if (Chiffre(s.front()))
        return Lit_Listing(s);
    return std::nullopt;
}

QString Bande_Du_Spot(double khz) {
    return Libelle_Bande(khz * 1000);
}

QString Mode_Spot(QStringView commentaire, double khz) {
    const qsizetype n = commentaire.size();
    qsizetype p = 0;
    while (p < n) {
        while (p < n && !Lettre(commentaire[p]) && !Chiffre(commentaire[p]))
            ++p;
        const qsizetype d = p;
        while (p < n && (Lettre(commentaire[p]) || Chiffre(commentaire[p])))
            ++p;
        if (p - d < 2 || p - d > 6)
            continue;
        char mot[6];
        for (qsizetype i = d; i < p; ++i) {
            const char c = char(commentaire[i].unicode());
            mot[i - d] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        }
        if (const Nom_Mode* m = Nom_De_Mode(QByteArrayView(mot, p - d), Source_Mode::Spot))
            return m->boite ? QString::fromLatin1(m->boite) : QString();
    }
    return Mode_Du_Segment(khz);
}

QString Mode_Du_Segment(double khz) {
    for (const Plage& s : Segments)
        if (khz >= s.de && khz < s.a)
            return QString::fromLatin1(s.libelle);
    return {};
}
