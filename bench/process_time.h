#pragma once
// The processor time of every thread of the process: the software GL draws on threads of its
// own, so a frame's wall-clock time depends on how many cores are free, and its processor time
// does not.

#include <sys/resource.h>

namespace bench {

inline double processMilliseconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace bench
