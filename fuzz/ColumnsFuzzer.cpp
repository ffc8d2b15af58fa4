// Fuzzes the columns' ISO text reader, FromIsoText, on every instruction set
// Highway compiled it for and this processor has. The input is texts
// separated by '|', their offsets found from the separators; an input that
// starts with '#' has its next bytes taken as offsets of its own (four bytes
// each, up to the first '|' after them), so that offsets may decrease, be
// negative or pass the text's end. Besides the sanitizers it checks that
// every text reads as FromIsoString reads it, the others reported in order
// with the default date, and that the dates read are written back by
// ToIsoText as the texts they were read from.
#include <hwy/targets.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "datedriver/Columns.h"
#include "datedriver/DateType.h"

using datedriver::DateType;

namespace {

constexpr fuzzcheck::Checker Check{"columns"};

struct Texts {
  std::string chars;
  std::vector<std::int32_t> offsets;
};

Texts Split(std::string_view input) {
  Texts texts;
  if (!input.empty() && input.front() == '#') {
    input.remove_prefix(1);
    while (input.size() >= sizeof(std::int32_t) && input.front() != '|') {
      std::int32_t offset = 0;
      std::memcpy(&offset, input.data(), sizeof offset);
      texts.offsets.push_back(offset);
      input.remove_prefix(sizeof offset);
    }
    texts.chars = input;
    return texts;
  }
  texts.offsets.push_back(0);
  for (const char c : input) {
    if (c == '|') {
      texts.offsets.push_back(static_cast<std::int32_t>(texts.chars.size()));
    } else {
      texts.chars += c;
    }
  }
  texts.offsets.push_back(static_cast<std::int32_t>(texts.chars.size()));
  return texts;
}

void CheckReader(const Texts& texts) {
  const std::size_t count = texts.offsets.empty() ? 0 : texts.offsets.size() - 1;
  std::vector<DateType> dates(count, DateType(2, 12, 2001));
  const std::vector<std::size_t> reports =
      datedriver::columns::FromIsoText(texts.chars, texts.offsets, dates);
  std::vector<std::size_t> expected;
  std::vector<std::string_view> read;
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t begin = texts.offsets[i];
    const std::int64_t end = texts.offsets[i + 1];
    std::optional<DateType> date;
    std::string_view text;
    if (begin >= 0 && begin <= end && end <= static_cast<std::int64_t>(texts.chars.size())) {
      text = std::string_view(texts.chars)
                 .substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
      date = DateType::FromIsoString(text);
    }
    if (date) {
      read.push_back(text);
    } else {
      expected.push_back(i);
    }
    Check(dates[i] == date.value_or(DateType{}), "each text reads as FromIsoString reads it");
  }
  Check(reports == expected, "the texts that are no date, and only they, are reported");
  // The dates read, written again, are the texts they came from.
  std::vector<DateType> good;
  for (std::size_t i = 0, next = 0; i < count; ++i) {
    if (next < expected.size() && expected[next] == i) {
      ++next;
    } else {
      good.push_back(dates[i]);
    }
  }
  const std::optional<datedriver::columns::IsoTextColumn> written =
      datedriver::columns::ToIsoText(good);
  Check(written.has_value() && written->offsets.size() == good.size() + 1,
        "ToIsoText writes every date read");
  for (std::size_t i = 0; i < good.size(); ++i) {
    const std::string_view text(
        written->chars.data() + written->offsets[i],
        static_cast<std::size_t>(written->offsets[i + 1] - written->offsets[i]));
    Check(text == read[i], "a date read is written back as its text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Texts texts = Split(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    hwy::SetSupportedTargetsForTest(target);
    CheckReader(texts);
  }
  hwy::SetSupportedTargetsForTest(0);
  return 0;
}
