#include "insertion_groupee.h"

#include "fichier_log.h"

#include <iterator>
#include <list>
#include <map>

namespace {
bool Deux_Chiffres(const char* p) {
    return p[0] >= '0' && p[0] <= '9' && p[1] >= '0' && p[1] <= '9';
}

// Instant_Ligne without its five small copies when every field is two
// digits, as the entry writes them; any other line goes to Instant_Ligne.
Instant_QSO Instant(const QByteArray& l) {
    const char* d = l.constData();
    if (l.size() >= 54 && Deux_Chiffres(d + 40) && Deux_Chiffres(d + 43) && Deux_Chiffres(d + 46) &&
        Deux_Chiffres(d + 49) && Deux_Chiffres(d + 52)) {
        const auto n = [d](int i) { return (d[i] - '0') * 10 + (d[i + 1] - '0'); };
        const int aa = n(46);
        return {aa >= 50 ? 1900 + aa : 2000 + aa, n(43), n(40), n(49), n(52)};
    }
    return Instant_Ligne(l);
}
} // namespace

// One insertion goes before the first line whose instant is not earlier.
// That line is always one of the "peaks": lines later than every line before
// them. Keeping the peaks in a map by instant finds each place in log time,
// where repeated insertions would rescan the whole log each time.
QList<QByteArray> Place_Lignes(const QList<QByteArray>& log, const QList<QByteArray>& nouvelles) {
    std::list<const QByteArray*> suite;
    std::map<Instant_QSO, std::list<const QByteArray*>::iterator> pics;
    for (const QByteArray& l : log) {
        const auto it = suite.insert(suite.end(), &l);
        const Instant_QSO t = Instant(l);
        if (pics.empty() || t > pics.rbegin()->first)
            pics.emplace(t, it);
    }
    for (const QByteArray& l : nouvelles) {
        const Instant_QSO t = Instant(l);
        const auto pic = pics.lower_bound(t);
        const auto place = pic == pics.end() ? suite.end() : pic->second;
        const auto it = suite.insert(place, &l);
        // The new line is later than all before it: a peak. A peak of the
        // same instant now has an equal line before it and stops being one.
        if (pic != pics.end() && pic->first == t)
            pic->second = it;
        else
            pics.emplace_hint(pic, t, it);
    }
    QList<QByteArray> r;
    r.reserve(qsizetype(suite.size()));
    for (const QByteArray* l : suite)
        r.append(*l);
    return r;
}
