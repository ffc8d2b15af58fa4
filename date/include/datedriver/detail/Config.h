// The macros of the library's headers: how its functions are exported from a
// shared library, and how the moves are inlined into every fast caller.
#ifndef DATEDRIVER_DETAIL_CONFIG_H_
#define DATEDRIVER_DETAIL_CONFIG_H_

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
// its arithmetic, and left to itself clang keeps them out of line in an
// ordinary loop (the benchmark's moves with clang: docs/calendar-arithmetic.md
// gives the figures with and without). A build for size (-Os) or without
// optimisation decides for itself.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__OPTIMIZE__) && \
    !defined(__OPTIMIZE_SIZE__)
#define DATEDRIVER_ALWAYS_INLINE __attribute__((always_inline)) inline
#elif defined(_MSC_VER)
#define DATEDRIVER_ALWAYS_INLINE __forceinline
#else
#define DATEDRIVER_ALWAYS_INLINE inline
#endif

// DATEDRIVER_ALWAYS_INLINE where only clang needs it: the day moves and the
// operations made of one (AdvanceDays, BackDays, date + days, date - days,
// the weekday moves) and ToIsoWeekDate, which clang 16 keeps out of line in
// an ordinary loop while g++ inlines them, and which forced on g++ make it
// keep the caller's own small function around them out of line instead.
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
