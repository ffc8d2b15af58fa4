// What every public header starts from: the check for C++20, the mark of what
// a shared library exports, the marks that inline the moves into every fast
// caller or keep rare cases out of line, and the rule of what the headers may
// cost their includers.
#ifndef DATEDRIVER_DETAIL_CONFIG_H_
#define DATEDRIVER_DETAIL_CONFIG_H_

// What the headers cost: including DateType.h preprocesses to at most a tenth
// more than <chrono> alone (a test holds it there), so the headers add no
// standard header and no template instance that every includer would compile
// for the library's internals. Their tables are plain arrays or one text
// rather than std::array (<array>) or arrays of string_views, and a value
// that may be missing is a sentinel rather than a std::optional instance of
// its own; the sites say "the headers' cost" and point here.

// The library is C++20 (MSVC tells its standard in _MSVC_LANG).
#if defined(_MSVC_LANG)
#define DATEDRIVER_CPLUSPLUS _MSVC_LANG
#else
#define DATEDRIVER_CPLUSPLUS __cplusplus
#endif
#if DATEDRIVER_CPLUSPLUS < 202002L
#error "datedriver needs C++20 or later: compile with -std=c++20 (/std:c++20 with MSVC)"
#endif

// Marks what the shared library exports: the public operations that are
// compiled into it. Everything else stays hidden. The build defines
// DATEDRIVER_SHARED for the shared library and its users, and
// DATEDRIVER_BUILDING_LIBRARY while it compiles the library itself; a static
// library needs no mark.
#if defined(DATEDRIVER_SHARED)
#if defined(_WIN32)
#if defined(DATEDRIVER_BUILDING_LIBRARY)
#define DATEDRIVER_EXPORT __declspec(dllexport)
#else
#define DATEDRIVER_EXPORT __declspec(dllimport)
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define DATEDRIVER_EXPORT __attribute__((visibility("default")))
#else
#define DATEDRIVER_EXPORT
#endif
#else
#define DATEDRIVER_EXPORT
#endif

// Inlines a function into every caller that is optimised for speed. The moves
// (MoveDays, AddDays) are defined in DateType.h and marked so: called out of
// line, a move stores the date, calls and reloads it, which costs more than
// its arithmetic, and a compiler left to itself may keep them out of line in
// an ordinary loop. A build for size (-Os) or without optimisation decides for
// itself. docs/calendar-arithmetic.md ("Rare cases out of line, common ones
// inlined") has the measurements behind this mark and the two below.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__OPTIMIZE__) && \
    !defined(__OPTIMIZE_SIZE__)
#define DATEDRIVER_ALWAYS_INLINE __attribute__((always_inline)) inline
#elif defined(_MSC_VER)
#define DATEDRIVER_ALWAYS_INLINE __forceinline
#else
#define DATEDRIVER_ALWAYS_INLINE inline
#endif

// DATEDRIVER_ALWAYS_INLINE with clang, plain inline with g++: for the day
// moves and the operations made of one (AdvanceDays, BackDays, date + days,
// date - days, the weekday moves) and ToIsoWeekDate, which g++ inlines by
// itself and clang does not, and whose forced inlining makes g++ keep the
// caller around them out of line instead.
#if defined(__clang__)
#define DATEDRIVER_CLANG_ALWAYS_INLINE DATEDRIVER_ALWAYS_INLINE
#else
#define DATEDRIVER_CLANG_ALWAYS_INLINE inline
#endif

// Keeps a rare case's function out of line, so that the common path it
// branches from stays small enough for every compiler to inline into an
// ordinary caller.
#if defined(__GNUC__) || defined(__clang__)
#define DATEDRIVER_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define DATEDRIVER_NOINLINE __declspec(noinline)
#else
#define DATEDRIVER_NOINLINE
#endif

#endif  // DATEDRIVER_DETAIL_CONFIG_H_
