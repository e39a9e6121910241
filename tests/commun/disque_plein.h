#pragma once
// While it lives, writes past `octets` in any file fail as on a full disk
// (EFBIG): the kernel itself refuses, with no double in between.
#include <csignal>
#include <sys/resource.h>

struct Disque_Plein {
    rlimit avant{};
    explicit Disque_Plein(rlim_t octets) {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &avant);
        rlimit r = avant;
        r.rlim_cur = octets;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~Disque_Plein() { ::setrlimit(RLIMIT_FSIZE, &avant); }
    Disque_Plein(const Disque_Plein&) = delete;
    Disque_Plein& operator=(const Disque_Plein&) = delete;
};
