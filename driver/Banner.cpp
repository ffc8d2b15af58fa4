/*
 * Draws the rules and title frames of asterisks, cutting each rule from one fixed string.
 */
#include "Banner.h"

#include "Prompts.h"

namespace datedriver::driver {

namespace {

constexpr std::string_view kAsterisks =
    "******************************************************************";
constexpr std::size_t kBannerWidth = 66;
// Fails the build if the string and the width stop matching.
static_assert(kAsterisks.size() == kBannerWidth);

}  // namespace

// substr clamps the count, so a width of 80 still gives 66 asterisks.
void WriteRule(std::size_t width) {
  WriteLine(kAsterisks.substr(0, width));
}

void WriteBanner(std::initializer_list<std::string_view> titleLines) {
  EndLine();
  EndLine();
  WriteRule(kBannerWidth);
  for (const std::string_view line : titleLines) {
    WriteLine(line);
  }
  WriteRule(kBannerWidth);
}

}  // namespace datedriver::driver
