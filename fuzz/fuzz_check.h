#pragma once
// What the fuzz harnesses share: a check that stops the run with a report, so the fuzzer and the
// replay runner both see a failed property as a crash.

#include <cstdio>
#include <cstdlib>

#define PERIODIX_FUZZ_CHECK(condition)                                                             \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
