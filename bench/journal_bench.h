#pragma once
// A log of n lines for the benchmarks: 9,000 town halls in turn, dates spread
// over days, months and years, one QSO in three confirmed.
#include "commun/monde.h"

#include <QByteArray>
#include <QList>

inline QList<QByteArray> Log_De(int n) {
    QList<QByteArray> l;
    l.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QByteArray ref = QByteArray::number(i % 9000 + 1000);
        const QByteArray date = QByteArray::number(10 + i % 18) + "/0" +
                                QByteArray::number(1 + i % 9) + "/" +
                                QByteArray::number(10 + i % 14);
        l.append(Ligne_Test("IK" + QByteArray::number(i), ref, date, "12:48", i % 3 == 0));
    }
    return l;
}
