// The format options of DateType's formatters, std::formatter (where
// the standard library has <format>) and fmt::formatter (datedriver/fmt.h):
// one grammar and one writer for both libraries and both character types.
// Not for callers. DateType.h includes it after DateType's definition; the
// writer takes the date as a template parameter (a DateType), so that this
// header needs no DateType.h and the two never include each other.
//
//   [[fill]align][width][i | %pattern]
//
// fill is any one code point but '{' and '}' (one whole UTF-8 sequence for
// char), align is '<', '>' or '^', width is a number from 1 to kWidestDate
// or a replacement field ("{}", "{1}") giving it (an integer of any type,
// 128 bits included, within the limit), 'i' asks for the ISO 8601 text of
// ToIsoString, and a pattern is what DateType::Format takes, glibc's flags
// and widths included, up to the closing '}'. With neither, the text
// is what operator<< writes. Text aligns left unless align says otherwise;
// centred text puts the odd fill character on the right, as the standard's
// formatters do. Anything else is a format error (at compile time for a
// literal format string).
//
// Example:
//   std::format("{:>20%A %e %B}", DateType(2, 12, 2001));  // "  Monday 12 February"
#ifndef DATEDRIVER_DETAIL_DATEFORMATOPTIONS_H_
#define DATEDRIVER_DETAIL_DATEFORMATOPTIONS_H_

#include "datedriver/detail/Config.h"

#if DATEDRIVER_CPLUSPLUS >= 202002L  // otherwise Config.h has stopped with its #error

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "datedriver/detail/DatePattern.h"
#include "datedriver/detail/DateText.h"

namespace datedriver::detail {

// The widest width a date's format takes, static or dynamic.
inline constexpr std::size_t kWidestDate = 4096;

// The columns a piece of text takes: one per character (for char, per UTF-8
// code point: every byte but a continuation byte starts one).
template <typename CharT>
constexpr std::size_t Columns(std::basic_string_view<CharT> text) noexcept {
  if constexpr (std::is_same_v<CharT, char>) {
    std::size_t columns = 0;
    for (const char c : text) {
      columns += (static_cast<unsigned char>(c) & 0xC0U) == 0x80U ? 0 : 1;
    }
    return columns;
  } else {
    return text.size();
  }
}
constexpr std::size_t Columns(std::string_view text) noexcept {
  return Columns<char>(text);
}

// Whether T is an integer type a width may have: any but bool and the
// character types, the 128-bit ones included where the compiler has them
// (std::is_integral_v says so only under the GNU dialects).
template <typename T, typename CharT>
constexpr bool IsWidthInteger() noexcept {
#if defined(__SIZEOF_INT128__)
  __extension__ using Int128 = __int128;
  __extension__ using Uint128 = unsigned __int128;
  if constexpr (std::is_same_v<T, Int128> || std::is_same_v<T, Uint128>) {
    return true;
  }
#endif
  return std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
         !std::is_same_v<T, CharT>;
}

// The width of a replacement field's argument, or an Error for an argument
// that is not an integer from 0 to kWidestDate, whatever its type. A
// visitor of the format argument (std::visit_format_arg,
// fmt::visit_format_arg).
template <typename Error, typename CharT>
struct DynamicWidth {
  template <typename T>
  constexpr std::size_t operator()(T value) const {
    if constexpr (IsWidthInteger<T, CharT>()) {
      if constexpr (T(-1) < T(0)) {
        if (value < T(0)) {
          throw Error("datedriver::DateType: negative width");
        }
      }
      // A type wider than 64 bits is compared in itself, so that no bit of
      // its value is cut off.
      bool tooWide = false;
      if constexpr (sizeof(T) > sizeof(unsigned long long)) {
        tooWide = value > T(kWidestDate);
      } else {
        tooWide = static_cast<unsigned long long>(value) > kWidestDate;
      }
      if (tooWide) {
        throw Error("datedriver::DateType: width above 4096");
      }
      return static_cast<std::size_t>(value);
    } else {
      throw Error("datedriver::DateType: the width argument is not an integer");
    }
  }
};

// Writes a text a character at a time, for an output iterator of any
// library, and returns where it stopped.
//   CopyText<char>{}(out, "2/12/2001");
template <typename CharT>
struct CopyText {
  template <typename Out>
  Out operator()(Out out, std::basic_string_view<CharT> text) const {
    for (const CharT c : text) {
      *out++ = c;
    }
    return out;
  }
};

// The length of the UTF-8 sequence of one code point that starts `text`
// (of `size` > 0 bytes), or 0 when none does: a lead byte of two to four
// bytes, each continuation byte 10xxxxxx, no overlong form, no surrogate,
// nothing past U+10FFFF.
//   Utf8Length("\xC3\xA9>", 3);  // 2
//   Utf8Length("\xC3>", 2);      // 0
struct Utf8Lead {
  std::size_t length;   // 0 for no lead byte
  std::uint32_t bits;   // the code point's bits in it
  std::uint32_t least;  // the smallest code point of that length
};
constexpr Utf8Lead LeadOf(unsigned char lead) noexcept {
  if (lead < 0x80U) {
    return {1, lead, 0};
  }
  if (lead >= 0xC2U && lead <= 0xDFU) {
    return {2, lead & 0x1FU, 0x80};
  }
  if (lead >= 0xE0U && lead <= 0xEFU) {
    return {3, lead & 0x0FU, 0x800};
  }
  if (lead >= 0xF0U && lead <= 0xF4U) {
    return {4, lead & 0x07U, 0x10000};
  }
  return {0, 0, 0};
}
constexpr std::size_t Utf8Length(const char* text, std::size_t size) noexcept {
  const Utf8Lead lead = LeadOf(static_cast<unsigned char>(text[0]));
  if (lead.length == 0 || size < lead.length) {
    return 0;
  }
  std::uint32_t code = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0U) != 0x80U) {
      return 0;
    }
    code = (code << 6) | (next & 0x3FU);
  }
  const bool surrogate = code >= 0xD800U && code <= 0xDFFFU;
  return code < lead.least || code > 0x10FFFFU || surrogate ? 0 : lead.length;
}

// The length of the code point that starts `text` (of `size` > 0 wide
// characters), or 0 when none does: one unit, or a UTF-16 surrogate pair
// where the type has 16 bits; no lone surrogate, nothing past U+10FFFF.
template <typename CharT>
constexpr std::size_t WideLength(const CharT* text, std::size_t size) noexcept {
  using Traits = std::char_traits<CharT>;
  const auto unit = static_cast<std::uint32_t>(Traits::to_int_type(text[0]));
  if constexpr (sizeof(CharT) == 2) {
    if (unit >= 0xD800U && unit <= 0xDBFFU) {
      const auto low = size > 1 ? static_cast<std::uint32_t>(Traits::to_int_type(text[1])) : 0U;
      return low >= 0xDC00U && low <= 0xDFFFU ? 2 : 0;
    }
    return unit >= 0xDC00U && unit <= 0xDFFFU ? 0 : 1;
  } else {
    return (unit >= 0xD800U && unit <= 0xDFFFU) || unit > 0x10FFFFU ? 0 : 1;
  }
}

// The padding of a formatter's options, apart from what a date writes:
// [[fill]align][width], the fill one code point but '{' and '}', the width a
// number from 1 to kWidestDate or a replacement field that gives it; and a
// text written padded to a width by them.
//   "{:*^12}": fill '*', centred, width 12
template <typename CharT>
class FormatPadding {
 public:
  // Reads [[fill]align][width] from `next` (its first character no '%'
  // that a pattern starts with) and returns where it stopped; throws Error
  // for a fill that is no code point or a width out of range.
  template <typename Error, typename Iterator, typename ParseContext>
  constexpr Iterator Parse(Iterator next, Iterator end, ParseContext& context) {
    next = ParseFillAndAlign<Error>(next, end);
    return ParseWidth<Error>(next, end, context);
  }

  // Whether the width comes from an argument, and which; the width.
  [[nodiscard]] constexpr bool DynamicWidthArgument(std::size_t& id) const noexcept {
    id = widthArgument_;
    return dynamicWidth_;
  }
  [[nodiscard]] constexpr std::size_t Width() const noexcept { return width_; }

  // Writes the fill before, the text (by `write`), and the fill after.
  // Inlined: out of line (clang's choice), `write` goes by memory, and its
  // reading back just after it is stored stalls the call.
  template <typename Out, typename WriteText>
  DATEDRIVER_ALWAYS_INLINE Out Aligned(Out out, std::size_t columns, std::size_t width,
                                       WriteText write) const {
    const std::size_t padding = width > columns ? width - columns : 0;
    if (padding == 0) {
      return write(out);
    }
    const std::size_t before = align_ == '>' ? padding : (align_ == '^' ? padding / 2 : 0);
    for (std::size_t i = 0; i < before; ++i) {
      out = WriteFill(out);
    }
    out = write(out);
    for (std::size_t i = before; i < padding; ++i) {
      out = WriteFill(out);
    }
    return out;
  }

  // Whether the options from `next` on are what may follow [fill]align: a
  // width (digits or a replacement field), then their end, 'i' or a pattern.
  template <typename Iterator>
  static constexpr bool FillFollows(Iterator next, Iterator end) noexcept {
    if (next != end && *next == CharT('{')) {
      while (next != end && *next != CharT('}')) {
        ++next;
      }
      if (next != end) {
        ++next;
      }
    } else {
      while (next != end && IsDigit(*next)) {
        ++next;
      }
    }
    return next == end || *next == CharT('}') || *next == CharT('i') || *next == CharT('%');
  }

  static constexpr bool IsAlign(CharT c) noexcept {
    return c == CharT('<') || c == CharT('>') || c == CharT('^');
  }

 private:
  template <typename Out>
  Out WriteFill(Out out) const {
    for (std::size_t i = 0; i < fillLength_; ++i) {
      *out++ = fill_[i];
    }
    return out;
  }

  static constexpr bool IsDigit(CharT c) noexcept { return c >= CharT('0') && c <= CharT('9'); }

  // [[fill]align], the fill one code point (of UTF-8 for char, of UTF-16
  // or UTF-32 for wchar_t) but '{' or '}'. A character that starts no code
  // point, or one that is not followed by an align mark where it could only
  // be a fill, is an Error.
  template <typename Error, typename Iterator>
  constexpr Iterator ParseFillAndAlign(Iterator next, Iterator end) {
    const std::size_t left = static_cast<std::size_t>(end - next);
    const std::size_t fillLength = CodePointLength(&*next, left);
    if (fillLength == 0) {
      throw Error("datedriver::DateType: the fill is not one code point");
    }
    if (left > fillLength && IsAlign(next[fillLength])) {
      if (*next == CharT('{') || *next == CharT('}')) {
        throw Error("datedriver::DateType: '{' and '}' are no fill");
      }
      fillLength_ = fillLength;
      for (std::size_t i = 0; i < fillLength; ++i) {
        fill_[i] = next[i];
      }
      align_ = static_cast<char>(next[fillLength]);
      return next + static_cast<std::ptrdiff_t>(fillLength + 1);
    }
    if (fillLength > 1 || static_cast<unsigned long>(*next) > 0x7FU) {
      throw Error("datedriver::DateType: a fill must be followed by an align mark");
    }
    if (IsAlign(*next)) {
      align_ = static_cast<char>(*next++);
    }
    return next;
  }

  // The length of the code point that starts `text` (of `size` > 0
  // characters), or 0 when it starts none: for char UTF-8 of two to four
  // bytes as its lead byte says, each continuation byte 10xxxxxx, no overlong
  // form, no surrogate, nothing past U+10FFFF; for wchar_t one unit, or a
  // UTF-16 surrogate pair where wchar_t has 16 bits.
  static constexpr std::size_t CodePointLength(const CharT* text, std::size_t size) noexcept {
    if constexpr (std::is_same_v<CharT, char>) {
      return Utf8Length(text, size);
    } else {
      return WideLength(text, size);
    }
  }

  // A width of 1 to kWidestDate, or "{}" or "{n}" for the argument that
  // gives it.
  template <typename Error, typename Iterator, typename ParseContext>
  constexpr Iterator ParseWidth(Iterator next, Iterator end, ParseContext& context) {
    if (next != end && *next == CharT('{')) {
      ++next;
      if (next != end && *next == CharT('}')) {
        widthArgument_ = static_cast<std::size_t>(context.next_arg_id());
      } else {
        std::size_t id = 0;
        const Iterator digits = next;
        while (next != end && IsDigit(*next) && id <= kWidestDate) {
          id = id * 10 + static_cast<std::size_t>(*next++ - CharT('0'));
        }
        if (next == digits || next == end || *next != CharT('}')) {
          throw Error("datedriver::DateType: a width argument is {} or {n}");
        }
        // Its own type of id (int in fmt, std::size_t in std); id <= 40970.
        context.check_arg_id(static_cast<decltype(context.next_arg_id())>(id));
        widthArgument_ = id;
      }
      dynamicWidth_ = true;
      return next + 1;
    }
    if (next != end && *next != CharT('0')) {
      while (next != end && IsDigit(*next)) {
        width_ = width_ * 10 + static_cast<std::size_t>(*next++ - CharT('0'));
        if (width_ > kWidestDate) {
          throw Error("datedriver::DateType: width above 4096");
        }
      }
    }
    return next;
  }

  std::size_t width_ = 0;
  std::size_t widthArgument_ = 0;
  std::size_t fillLength_ = 1;
  CharT fill_[4] = {CharT(' '), CharT(' '), CharT(' '), CharT(' ')};  // fillLength_ of them
  char align_ = '<';
  bool dynamicWidth_ = false;
};

template <typename CharT>
class DateFormatOptions {
 public:
  // Reads [[fill]align][width][i | %pattern] from `context` up to its '}'
  // (or its end) and returns where it stopped; throws Error for anything
  // else.
  template <typename Error, typename ParseContext>
  constexpr auto Parse(ParseContext& context) {
    auto next = context.begin();
    const auto end = context.end();
    // The commonest options, one conversion ("{:%F}"), at once: what the
    // walk below makes of them, in a third of its steps.
    if (end - next > 2 && *next == CharT('%') && next[2] == CharT('}') &&
        TraitsOfChar(next[1]).kind != ConversionKind::kNone) {
      pattern_ = std::basic_string_view<CharT>(&*next, 2);
      lone_ = LoneLetter(static_cast<char>(next[1]));
      return next + 2;
    }
    // The context may run past this field's '}' to the end of the format
    // string ("{}<br>"): the options end at its first '}'.
    if (next == end || *next == CharT('}')) {
      return next;
    }
    // A pattern alone at once; a '%' before an align mark is a fill when
    // what follows it can follow a fill ("{:%^12}", "{:%>12%F}"), and the
    // flag '^' of a pattern otherwise ("{:%^a}").
    if (*next != CharT('%') || (end - next > 1 && IsAlign(next[1]) && FillFollows(next + 2, end))) {
      next = padding_.template Parse<Error>(next, end, context);
    }
    next = ParsePresentation<Error>(next, end);
    if (next != end && *next != CharT('}')) {
      throw Error("datedriver::DateType: the format is [[fill]align][width][i | %pattern]");
    }
    return next;
  }

  // The width to write in: the static one, or that of the argument the
  // replacement field names, which `visitArgument(DynamicWidth{}, id)`
  // visits (by std::visit_format_arg or fmt::visit_format_arg); an Error for
  // one that is no integer from 0 to kWidestDate.
  //   options.WidthIn<std::format_error>([&](auto width, std::size_t id) {
  //     return std::visit_format_arg(width, context.arg(id));
  //   });
  template <typename Error, typename VisitArgument>
  constexpr std::size_t WidthIn(VisitArgument visitArgument) const {
    std::size_t id = 0;
    if (!padding_.DynamicWidthArgument(id)) {
      return padding_.Width();
    }
    return visitArgument(DynamicWidth<Error, CharT>{}, id);
  }

  // Writes `date` to `out` in `width` columns at least; throws Error for a
  // pattern and a date that is no day of the calendar (one ReadDate left
  // half-read). The date's text is written by `copy(out, text)`, which
  // returns where it stopped: a library's own way to append a run of
  // characters at once, or CopyText's. Allocates nothing: the text gathers on
  // the stack.
  template <typename Error, typename Date, typename Out, typename Copy = CopyText<CharT>>
  Out Write(const Date& date, Out out, std::size_t width, Copy copy = {}) const {
    if (!pattern_.empty()) {
      if (!HasCalendarDay(date.YearIs(), date.MonthIs(), date.DayIs())) {
        throw Error("datedriver::DateType: a pattern of a date that is no day of the calendar");
      }
      if (lone_.letter != '\0') {
        return WriteLoneConversion(date, out, width, copy);
      }
      // The text gathers in a small buffer, is measured there and goes out
      // in one copy; only a text that outgrows it is written twice, once to
      // measure it and once a buffer at a time.
      CharT gathered[kGatherRoom];
      std::size_t at = 0;
      const std::size_t length = GatherText<Error>(date, at, gathered);
      if (at == pattern_.size()) {
        const std::basic_string_view<CharT> text(gathered, length);
        return padding_.Aligned(out, width > 0 ? Columns(text) : 0, width,
                                [text, &copy](Out to) { return copy(to, text); });
      }
      std::size_t columns = 0;
      if (width > 0) {
        columns = Columns(std::basic_string_view<CharT>(gathered, length));
        while (at < pattern_.size()) {
          columns += Columns(
              std::basic_string_view<CharT>(gathered, GatherText<Error>(date, at, gathered)));
        }
      }
      return padding_.Aligned(out, columns, width, [&](Out to) {
        std::size_t again = 0;
        while (again < pattern_.size()) {
          to = copy(to, std::basic_string_view<CharT>(gathered,
                                                      GatherText<Error>(date, again, gathered)));
        }
        return to;
      });
    }
    DateTextBuffer buffer;
    const std::string_view text =
        iso_ ? FormatIsoDate(date.YearIs(), date.MonthIs(), date.DayIs(), buffer)
             : FormatMonthDayYear(date.IsValid(), date.MonthIs(), date.DayIs(), date.YearIs(),
                                  buffer);
    if constexpr (std::is_same_v<CharT, char>) {
      return padding_.Aligned(out, text.size(), width,
                              [text, &copy](Out to) { return copy(to, text); });
    } else {
      CharT wide[DateTextBuffer::size()];
      for (std::size_t i = 0; i < text.size(); ++i) {
        wide[i] = static_cast<CharT>(text[i]);
      }
      const std::basic_string_view<CharT> wideText(wide, text.size());
      return padding_.Aligned(out, text.size(), width,
                              [wideText, &copy](Out to) { return copy(to, wideText); });
    }
  }

 private:
  // Writes the pattern's one conversion of `date`, a day of the calendar, to
  // `out` in `width` columns at least: ASCII, a column per character.
  // Inlined, where clang would leave it out of line (docs/benchmark.md has
  // the figures).
  //   "{:>12%F}" of 2/12/2001 writes "  2001-02-12"
  template <typename Date, typename Out, typename Copy>
  DATEDRIVER_ALWAYS_INLINE Out WriteLoneConversion(const Date& date, Out out, std::size_t width,
                                                   Copy& copy) const {
    CharT text[kConversionRoom];
    std::size_t length = 0;
    if constexpr (std::is_same_v<CharT, char>) {
      length = WriteConversion(date, lone_, text);
    } else {
      char narrow[kConversionRoom];
      length = WriteConversion(date, lone_, narrow);
      for (std::size_t i = 0; i < length; ++i) {
        text[i] = static_cast<CharT>(narrow[i]);
      }
    }
    const std::basic_string_view<CharT> written(text, length);
    return padding_.Aligned(out, length, width,
                            [written, &copy](Out to) { return copy(to, written); });
  }

  // GatherPattern of the pattern from `at`, which Parse has checked (an
  // Error all the same should it not be a pattern).
  template <typename Error, typename Date>
  std::size_t GatherText(const Date& date, std::size_t& at, CharT* gathered) const {
    const std::size_t length = GatherPattern(date, pattern_, at, gathered);
    if (length == kNoPattern) {
      throw Error("datedriver::DateType: unknown conversion in the pattern");
    }
    return length;
  }

  static constexpr bool IsAlign(CharT c) noexcept { return FormatPadding<CharT>::IsAlign(c); }
  template <typename Iterator>
  static constexpr bool FillFollows(Iterator next, Iterator end) noexcept {
    return FormatPadding<CharT>::FillFollows(next, end);
  }

  // 'i', or a pattern up to the closing '}'.
  template <typename Error, typename Iterator>
  constexpr Iterator ParsePresentation(Iterator next, Iterator end) {
    if (next != end && *next == CharT('i')) {
      iso_ = true;
      return next + 1;
    }
    if (next == end || *next != CharT('%')) {
      return next;
    }
    // The options end at the pattern's end or its '}', which PatternEnd
    // finds as it checks the pattern.
    const std::basic_string_view<CharT> rest(&*next, static_cast<std::size_t>(end - next));
    const std::size_t length = PatternEnd(rest);
    if (length == kNoPattern) {
      throw Error("datedriver::DateType: unknown conversion or '{' in the pattern");
    }
    pattern_ = rest.substr(0, length);
    // A pattern of one conversion ("%F", "%-d", "%_10A") is written without
    // a walk.
    PatternPiece piece;
    if (length > 1 && NextPiece(pattern_, 0, piece) == PatternError::kNone &&
        piece.next == length) {
      lone_ = piece.conversion;
    }
    next += static_cast<std::ptrdiff_t>(length);
    return next;
  }

  FormatPadding<CharT> padding_;
  std::basic_string_view<CharT> pattern_;
  bool iso_ = false;
  // The conversion of `letter` alone, made as one 32-bit word, so that it
  // is stored in one store that Write's read of it takes whole (stored a
  // field at a time, the read waits for the stores to reach the cache).
  static constexpr Conversion LoneLetter(char letter) noexcept {
    static_assert(sizeof(Conversion) == sizeof(std::uint32_t));
    const std::uint32_t word = static_cast<unsigned char>(letter);
    return std::bit_cast<Conversion>(std::endian::native == std::endian::little ? word
                                                                                : word << 24);
  }

  Conversion lone_;  // the one conversion of a pattern of one
};

}  // namespace datedriver::detail

#endif  // DATEDRIVER_CPLUSPLUS >= 202002L

#endif  // DATEDRIVER_DETAIL_DATEFORMATOPTIONS_H_
