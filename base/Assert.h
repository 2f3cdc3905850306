#pragma once
// SKY_ASSERT marks a state that can only come from a bug in our own code (never bad input, never a
// late callback that arrives as designed). Checked builds (the native sanitizer build and the
// Windows test build, SKY_CHECKED) print where it failed and abort, so a test sees it at once; in
// the shipped plug-in it compiles to nothing and the code goes on as it would have.
#if defined(SKY_CHECKED)
#include <cstdio>
#include <cstdlib>
#define SKY_ASSERT(condition)                                                                   \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "%s:%d: assertion failed: %s\n", __FILE__, __LINE__, #condition); \
            std::fflush(stderr);                                                                \
            std::abort();                                                                       \
        }                                                                                       \
    } while (false)
#else
#define SKY_ASSERT(condition) \
    do {                      \
        (void)sizeof(condition); \
    } while (false)
#endif
