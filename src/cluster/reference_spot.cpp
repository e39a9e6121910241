#include "reference_spot.h"

#include "platform/fichiers_texte.h"
#include "platform/texte_1252.h"

#include <array>
#include <cmath>
#include <string_view>

namespace {

bool Chiffre(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool Alphanumerique(QChar c) {
    return c.isLetterOrNumber();
}

bool Separateur(QChar c) {
    return c == u' ' || c == u'\t' || c == u'-' || c == u'_' || c == u':' || c == u'#' ||
           c == u'.' || c == u'=';
}

inline char16_t Majuscule(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

// Equal but for case; ASCII on the fast road, as the words compared are.
inline bool Egaux(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y || (x < 0x80 && y < 0x80 && Majuscule(x) == Majuscule(y)))
            continue;
        if (x < 0x80 && y < 0x80)
            return false;
        if (a[i].toCaseFolded() != b[i].toCaseFolded())
            return false;
    }
    return true;
}

// `texte` ends with `mot` as a word of its own.
bool Finit_Par_Mot(QStringView texte, QStringView mot) {
    if (mot.isEmpty() || texte.size() < mot.size() || !Egaux(texte.last(mot.size()), mot))
        return false;
    const qsizetype d = texte.size() - mot.size();
    return d == 0 || !Alphanumerique(texte[d - 1]);
}

bool Blanc(QChar c) {
    return c == u' ' || c == u'\t';
}

// Words after which four digits name a town hall, whoever the station is.
constexpr std::array<QStringView, 3> Mots_Mairie{u"MAIRIE", u"COMUNE", u"MUNICIPIO"};

// Words after which a number is a frequency.
constexpr std::array<std::string_view, 9> Mots_Frequence{"QSX", "QSY", "QRG",  "QRV", "UP",
                                                         "DN",  "DWN", "DOWN", "ON"};

// Other programmes, whose references look like ours.
constexpr std::array<std::string_view, 22> Mots_Programmes{
    "POTA", "WWFF", "SOTA", "IOTA", "IFF",   "DFCF", "DME", "DMVE", "WAB",   "WCA",  "COTA",
    "BOTA", "DCI",  "WAIP", "WAP",  "ARLHS", "ILLW", "LH",  "GMA",  "WLOTA", "WAIL", "DIFM"};

// Words after which a number is a quantity or a time: "1520 Hz", "100 W", "1300 UTC".
constexpr std::array<std::string_view, 12> Unites{"HZ", "KHZ", "MHZ", "W",   "WATT", "WATTS",
                                                  "DB", "WPM", "KM",  "UTC", "GMT",  "Z"};

// A short ASCII word in upper case, in `tampon`; empty for any other.
struct Mot_Court {
    char tampon[8];
    std::string_view mot;
    explicit Mot_Court(QStringView m) {
        if (m.isEmpty() || m.size() > qsizetype(sizeof tampon))
            return;
        for (qsizetype i = 0; i < m.size(); ++i) {
            char16_t c = m[i].unicode();
            if (c >= u'a' && c <= u'z')
                c -= 32;
            else if (c >= 0x80)
                return;
            tampon[i] = char(c);
        }
        mot = std::string_view(tampon, size_t(m.size()));
    }
};

template <size_t N> bool Parmi(const Mot_Court& m, const std::array<std::string_view, N>& mots) {
    if (m.mot.empty())
        return false;
    // Most words differ at once in length or first letter.
    for (const std::string_view x : mots)
        if (x.size() == m.mot.size() && x[0] == m.mot[0] && x == m.mot)
            return true;
    return false;
}

template <size_t N> bool Parmi(QStringView mot, const std::array<std::string_view, N>& mots) {
    return Parmi(Mot_Court(mot), mots);
}

// A signal report: "59", "599", "5NN", "57+".
bool Rapport(QStringView m) {
    if (m.endsWith(u'+'))
        m.chop(1);
    if (m.size() < 2 || m.size() > 3 || m[0] < u'1' || m[0] > u'5')
        return false;
    for (const QChar c : m.sliced(1))
        if (!(c >= u'1' && c <= u'9') && c != u'N' && c != u'n')
            return false;
    return true;
}

// The word that ends `texte`, blanks after it skipped, and where it starts.
QStringView Mot_Avant(QStringView texte, qsizetype& debut) {
    qsizetype f = texte.size();
    while (f > 0 && Blanc(texte[f - 1]))
        --f;
    qsizetype d = f;
    while (d > 0 && !Blanc(texte[d - 1]))
        --d;
    debut = d;
    return texte.sliced(d, f - d);
}

enum class Sorte { Aucune, Nue, Explicite };

// What the four digits at [d, f) of `c` are: none (part of a decimal
// number, a time, a callsign), a bare number, or one named by a word.
Sorte Sorte_Nombre(QStringView c, qsizetype d, qsizetype f, QStringView mot_diplome) {
    if (f < c.size() &&
        (Alphanumerique(c[f]) || (c[f] == u'.' && f + 1 < c.size() && Chiffre(c[f + 1]))))
        return Sorte::Aucune;
    if (d >= 2 && c[d - 1] == u'.' && Chiffre(c[d - 2]))
        return Sorte::Aucune;
    qsizetype a = d;
    while (a > 0 && Separateur(c[a - 1]))
        --a;
    const QStringView avant = c.first(a);
    if (Finit_Par_Mot(avant, mot_diplome))
        return Sorte::Explicite;
    for (QStringView m : Mots_Mairie)
        if (Finit_Par_Mot(avant, m))
            return Sorte::Explicite;
    if (a == d && d > 0 && Alphanumerique(c[d - 1]))
        return Sorte::Aucune;
    return Sorte::Nue;
}

// "Comune di San Vito 1234": a town-hall word, then at most a name of six
// words without digits, then the number.
bool Apres_Nom_De_Mairie(QStringView c, qsizetype d) {
    QStringView avant_nombre; // the name's last word
    qsizetype fin = d;
    for (int i = 0; i <= 6; ++i) {
        qsizetype debut = 0;
        const QStringView mot = Mot_Avant(c.first(fin), debut);
        if (mot.isEmpty())
            return false;
        for (QStringView m : Mots_Mairie)
            if (Egaux(mot, m)) {
                if (i == 0)
                    return false;
                // "Comune di Vinci QSX 7185": the number is another's.
                while (!avant_nombre.isEmpty() && Separateur(avant_nombre.back()))
                    avant_nombre.chop(1);
                const Mot_Court m(avant_nombre);
                return !Parmi(m, Mots_Frequence) && !Parmi(m, Mots_Programmes);
            }
        for (const QChar x : mot)
            if (Chiffre(x))
                return false;
        if (i == 0)
            avant_nombre = mot;
        fin = debut;
    }
    return false;
}

// A bare number at [d, f) that is something else than a town hall.
bool Autre_Chose(QStringView c, qsizetype d, qsizetype f, int numero, double khz) {
    // The spot's own frequency written again.
    if (khz > 0 && std::abs(double(numero) - khz) < 5)
        return true;
    qsizetype apres = f;
    while (apres < c.size() && Blanc(c[apres]))
        ++apres;
    qsizetype fin_mot = apres;
    while (fin_mot < c.size() && Alphanumerique(c[fin_mot]))
        ++fin_mot;
    if (Parmi(c.sliced(apres, fin_mot - apres), Unites))
        return true;
    qsizetype a = d;
    while (a > 0 && Separateur(c[a - 1]) && !Blanc(c[a - 1]))
        --a;
    // Joined to letters by a hyphen or a colon: "K-1234", "IFF-0001", another scheme's.
    if (a < d && a > 0 && Alphanumerique(c[a - 1]))
        return true;
    qsizetype debut = 0;
    const QStringView mot = Mot_Avant(c.first(d), debut);
    QStringView nu = mot;
    while (!nu.isEmpty() && Separateur(nu.back()))
        nu.chop(1);
    if (Parmi(nu, Mots_Frequence) || Rapport(nu) || Parmi(nu, Mots_Programmes))
        return true;
    // "POTA IT 1234": the programme two words back.
    qsizetype debut2 = 0;
    QStringView mot2 = Mot_Avant(c.first(debut), debut2);
    while (!mot2.isEmpty() && Separateur(mot2.back()))
        mot2.chop(1);
    return nu.size() <= 3 && Parmi(mot2, Mots_Programmes);
}

bool Prefixe_Italien(QStringView p) {
    return !p.isEmpty() && (p[0] == u'I' || p[0] == u'i');
}

} // namespace

bool Opere_En_Italie(QStringView indicatif) {
    std::array<QStringView, 3> parties;
    size_t n = 0;
    for (const QStringView p : indicatif.tokenize(u'/', Qt::SkipEmptyParts)) {
        // At sea or in the air: in no town hall.
        if (Egaux(p, u"MM") || Egaux(p, u"AM"))
            return false;
        // "/P", "/QRP", "/2": how or where in the same country.
        static constexpr std::array<std::string_view, 7> suffixes{"P", "M", "QRP", "QRPP",
                                                                  "A", "B", "LH"};
        bool chiffres = true;
        for (const QChar c : p)
            chiffres = chiffres && Chiffre(c);
        if (chiffres || Parmi(p, suffixes))
            continue;
        if (n < parties.size())
            parties[n++] = p;
    }
    if (n == 0)
        return false;
    if (n == 1)
        return Prefixe_Italien(parties[0]);
    // "I/DL1ABC", "DL1ABC/IT9", "HB9/IK2ABC": the shorter part says where.
    return Prefixe_Italien(parties[1].size() < parties[0].size() ? parties[1] : parties[0]);
}

Reference_Reconnue Reconnait_Reference(QStringView c, QStringView indicatif,
                                       QStringView mot_diplome, const Index_Mairies& mairies,
                                       double khz) {
    Reference_Reconnue inconnue, nue;
    int nombres_de_la_liste = 0;
    qsizetype debut_nue = 0, fin_nue = 0;
    const char16_t* const t = c.utf16();
    const qsizetype n = c.size();
    qsizetype p = 0;
    while (p < n) {
        if (t[p] < u'0' || t[p] > u'9') {
            ++p;
            continue;
        }
        const qsizetype d = p;
        while (p < n && t[p] >= u'0' && t[p] <= u'9')
            ++p;
        if (p - d != 4)
            continue;
        const int numero = (t[d] - u'0') * 1000 + (t[d + 1] - u'0') * 100 + (t[d + 2] - u'0') * 10 +
                           (t[d + 3] - u'0');
        const Sorte s = Sorte_Nombre(c, d, p, mot_diplome);
        if (s == Sorte::Aucune)
            continue;
        const bool dans_la_liste = mairies.Fiche(numero) != nullptr;
        if (s == Sorte::Explicite || Apres_Nom_De_Mairie(c, d)) {
            if (dans_la_liste)
                return {numero, Certitude::Sure};
            if (inconnue.certitude == Certitude::Aucune)
                inconnue = {numero, Certitude::Inconnue};
            continue;
        }
        if (dans_la_liste && ++nombres_de_la_liste == 1) {
            nue = {numero, Certitude::Probable};
            debut_nue = d;
            fin_nue = p;
        }
    }
    if (inconnue.certitude != Certitude::Aucune)
        return inconnue;
    // The costlier checks, for the one candidate left.
    if (nombres_de_la_liste == 1 && Opere_En_Italie(indicatif) &&
        !Autre_Chose(c, debut_nue, fin_nue, nue.numero, khz))
        return nue;
    return {};
}
