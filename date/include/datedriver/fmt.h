// fmt support for DateType: fmt::formatter<DateType> for char and wchar_t,
// with the grammar and output of its std::formatter ("{}", "{:i}",
// "{:>{}}", "{:%A, %B %e, %Y}"; detail/DateFormatOptions.h has it). Include it
// where fmt formats dates; nothing else of the library needs fmt.
//
// Example:
//   fmt::format("{:%d.%m.%Y}", datedriver::DateType(2, 12, 2001));  // "12.02.2001"
#ifndef DATEDRIVER_FMT_H_
#define DATEDRIVER_FMT_H_

#include <fmt/compile.h>
#include <fmt/format.h>

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "datedriver/DateType.h"
#include "datedriver/detail/Config.h"
#include "datedriver/detail/DateFormatOptions.h"

template <typename CharT>
struct fmt::formatter<datedriver::DateType, CharT> {
  constexpr auto parse(fmt::basic_format_parse_context<CharT>& context) {
    return options_.template Parse<fmt::format_error>(context);
  }

  // Inlined into fmt's call of it, where g++ would leave it out of line
  // (docs/benchmark.md has the figures).
  template <typename Context>
  DATEDRIVER_ALWAYS_INLINE auto format(const datedriver::DateType& date, Context& context) const {
    const std::size_t width =
        options_.template WidthIn<fmt::format_error>([&context](auto visitor, std::size_t id) {
          return fmt::visit_format_arg(visitor, context.arg(static_cast<int>(id)));
        });
    // The date's text goes to fmt's output through fmt's public interface
    // alone: a format compiled when this compiles ("{}" of the text), which
    // copies it with no options to weigh.
    return options_.template Write<fmt::format_error>(
        date, context.out(), width, [](auto out, std::basic_string_view<CharT> text) {
          const fmt::basic_string_view<CharT> copied(text.data(), text.size());
          if constexpr (std::is_same_v<CharT, char>) {
            return fmt::format_to(out, FMT_COMPILE("{}"), copied);
          } else {
            return fmt::format_to(out, FMT_COMPILE(L"{}"), copied);
          }
        });
  }

 private:
  datedriver::detail::DateFormatOptions<CharT> options_;
};

// A Period's ISO 8601 duration text (datedriver/Period.h), under the options
// of a string: fmt::format("{:>10}", Period{1, 4, 0}) is "     P1Y4M".
#include "datedriver/Period.h"

template <typename CharT>
struct fmt::formatter<datedriver::Period, CharT> {
  constexpr auto parse(fmt::basic_format_parse_context<CharT>& context) {
    return text_.parse(context);
  }

  template <typename Context>
  auto format(const datedriver::Period& period, Context& context) const {
    datedriver::detail::PeriodTextBuffer buffer{};
    const std::string_view text = datedriver::detail::PeriodText(period, buffer);
    CharT wide[datedriver::detail::kLongestPeriodText];  // ASCII: each character widens as it is
    for (std::size_t i = 0; i < text.size(); ++i) {
      wide[i] = static_cast<CharT>(text[i]);
    }
    return text_.format(fmt::basic_string_view<CharT>(wide, text.size()), context);
  }

 private:
  fmt::formatter<fmt::basic_string_view<CharT>, CharT> text_;
};

#endif  // DATEDRIVER_FMT_H_
