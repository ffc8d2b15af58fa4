// The frame that opens every test, and the rules of asterisks that the menu
// and the frame are drawn with.
//
// Example:
//   WriteBanner({"*** Test 5: test the BackDays( ) method "});
#ifndef DATEDRIVER_DRIVER_BANNER_H_
#define DATEDRIVER_DRIVER_BANNER_H_

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace datedriver::driver {

// Writes a rule of `width` asterisks (at most 66) and a line end.
void WriteRule(std::size_t width);

// Writes a test's banner: two line ends (the first ends the line of the menu
// prompt), a rule of 66 asterisks, each title line on a line of its own, and
// the rule again.
void WriteBanner(std::initializer_list<std::string_view> titleLines);

}  // namespace datedriver::driver

#endif  // DATEDRIVER_DRIVER_BANNER_H_
