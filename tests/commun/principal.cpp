#include "registre.h"

#include <QApplication>
#include <QTest>

namespace qel_tests {
std::vector<Fabrique>& Registre() {
    static std::vector<Fabrique> r;
    return r;
}
} // namespace qel_tests

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    int echecs = 0;
    for (auto& fabrique : qel_tests::Registre()) {
        auto test = fabrique();
        echecs += QTest::qExec(test.get(), argc, argv);
    }
    return echecs == 0 ? 0 : 1;
}
