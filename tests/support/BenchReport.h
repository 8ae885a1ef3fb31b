#pragma once
// The benchmark programs' results, one line per measure in the form the bench
// script gathers into one table:  "| measure | figure | goal | met |".
// A measure that could not be taken says why in place of its figure and counts
// as not met: a figure is printed only when it was measured.
#include <cstdarg>
#include <cstdio>

// The checking of Info's format follows the C library's printf (MinGW's own or the C runtime's).
#if defined(__MINGW32__)
#define BENCHREPORT_PRINTF __MINGW_PRINTF_FORMAT
#else
#define BENCHREPORT_PRINTF printf
#endif

namespace benchreport {

// A time or size where less is better; answers whether the goal was met.
inline bool Figure(const char* measure, double value, const char* unit, double goal)
{
    const bool met = value < goal;
    std::printf("| %s | %.2f %s | < %g %s | %s |\n", measure, value, unit, goal, unit, met ? "met" : "NOT MET");
    std::fflush(stdout);
    return met;
}

// A count or condition that must hold exactly (goal given as text).
inline bool Check(const char* measure, const char* figure, const char* goal, bool met)
{
    std::printf("| %s | %s | %s | %s |\n", measure, figure, goal, met ? "met" : "NOT MET");
    std::fflush(stdout);
    return met;
}

// A figure kept beside the goals (a count, a floor the platform sets), judged by none.
__attribute__((format(BENCHREPORT_PRINTF, 2, 3))) inline void Info(const char* measure, const char* format, ...)
{
    std::printf("| %s | ", measure);
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf(" | - | - |\n");
    std::fflush(stdout);
}

inline void NotMeasured(const char* measure, const char* reason, double goal, const char* unit)
{
    std::printf("| %s | not measured: %s | < %g %s | NOT MET |\n", measure, reason, goal, unit);
    std::fflush(stdout);
}

} // namespace benchreport
