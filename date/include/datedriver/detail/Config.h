// The macros of the library's headers: how its functions are exported from a
// shared library, and how the moves are inlined into every caller.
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

// Inlines a function into every caller. The moves are defined in DateType.h
// and marked so: called out of line, every move would store the date, call
// and reload it, which costs more than the arithmetic itself, and left to
// itself g++ declines to inline a body of their size in some callers.
#if defined(__GNUC__) || defined(__clang__)
#define DATEDRIVER_ALWAYS_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define DATEDRIVER_ALWAYS_INLINE __forceinline
#else
#define DATEDRIVER_ALWAYS_INLINE inline
#endif

#endif  // DATEDRIVER_DETAIL_CONFIG_H_
