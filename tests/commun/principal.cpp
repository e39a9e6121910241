#include "registre.h"

#include <QApplication>
#include <QMetaMethod>
#include <QTest>

namespace qel_tests {
std::vector<Fabrique>& Registre() {
    static std::vector<Fabrique> r;
    return r;
}
} // namespace qel_tests

namespace {
// Test functions named on the command line (arguments that are not options).
QStringList Fonctions_Demandees(int argc, char** argv) {
    QStringList r;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith('-'))
            return {}; // options with values: let Qt Test read everything
        r.append(a.section(':', 0, 0));
    }
    return r;
}

bool A_Une_Des(const QObject& test, const QStringList& fonctions) {
    const QMetaObject* m = test.metaObject();
    for (int i = m->methodOffset(); i < m->methodCount(); ++i)
        if (fonctions.contains(QString::fromLatin1(m->method(i).name())))
            return true;
    return false;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList demandees = Fonctions_Demandees(argc, argv);
    int echecs = 0;
    for (auto& fabrique : qel_tests::Registre()) {
        auto test = fabrique();
        // With functions named, run only the classes that have one of them.
        if (!demandees.isEmpty() && !A_Une_Des(*test, demandees))
            continue;
        echecs += QTest::qExec(test.get(), argc, argv);
    }
    return echecs == 0 ? 0 : 1;
}
