// Whether this build runs under AddressSanitizer, which makes the oracle
// sweeps several times slower: they then cover one era instead of every day
// of years 1000 to 9999, so that they end well within their limit.
#ifndef DATEDRIVER_TESTS_SANITIZED_H_
#define DATEDRIVER_TESTS_SANITIZED_H_

namespace testbuild {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace testbuild

#endif  // DATEDRIVER_TESTS_SANITIZED_H_
