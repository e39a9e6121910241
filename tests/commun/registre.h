#pragma once
// Several Qt Test classes share one binary per folder: each registers itself here.
#include <functional>
#include <memory>
#include <QObject>
#include <vector>

namespace qel_tests {

using Fabrique = std::function<std::unique_ptr<QObject>()>;

std::vector<Fabrique>& Registre();

struct Inscription {
    explicit Inscription(Fabrique f) { Registre().push_back(std::move(f)); }
};

} // namespace qel_tests

#define QEL_TEST(Classe)                                                                           \
    static const qel_tests::Inscription inscription_##Classe{                                      \
        [] { return std::unique_ptr<QObject>(new Classe); }};
