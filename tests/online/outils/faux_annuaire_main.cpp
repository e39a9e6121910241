// The callbook stand-in as a process of its own, so that a test can freeze
// it (SIGSTOP). Prints its port on the first line, then serves until killed.
#include "../faux_annuaire.h"

#include <cstdio>
#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    Faux_Annuaire f(QString::fromLocal8Bit(argv[1]));
    if (f.Port() == 0)
        return 1;
    std::printf("%d\n", int(f.Port()));
    std::fflush(stdout);
    return app.exec();
}
