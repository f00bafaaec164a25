// The classes of characters that the readers share, and the one grammar of a decimal.
#include "core/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "core/decimal.h"
#include "core/read_number.h"

namespace sensor_grid {
namespace {

struct CharacterCase {
  const char* name;
  char c;
  bool space_or_tab;
  bool ascii_space;
  bool json_space;
  bool letter;
  bool digit;
};

TEST(Text, ClassifiesCharacters) {
  const CharacterCase cases[] = {
      // The blanks of a CSV field are white space everywhere.
      {"space", ' ', true, true, true, false, false},
      {"tab", '\t', true, true, true, false, false},
      // Line ends are JSON's white space and C's, not a field's blanks.
      {"line feed", '\n', false, true, true, false, false},
      {"carriage return", '\r', false, true, true, false, false},
      // Vertical tab and form feed are C's white space only.
      {"vertical tab", '\v', false, true, false, false, false},
      {"form feed", '\f', false, true, false, false, false},
      // The ends of the ASCII letters and digits.
      {"a", 'a', false, false, false, true, false},
      {"Z", 'Z', false, false, false, true, false},
      {"0", '0', false, false, false, false, true},
      {"9", '9', false, false, false, false, true},
      // Neighbours of the letters, and a byte of UTF-8, are none of them.
      {"@", '@', false, false, false, false, false},
      {"[", '[', false, false, false, false, false},
      {"`", '`', false, false, false, false, false},
      {"{", '{', false, false, false, false, false},
      {"UTF-8 byte", '\xC3', false, false, false, false, false},
      {"zero byte", '\0', false, false, false, false, false},
  };
  for (const CharacterCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_space_or_tab(c.c), c.space_or_tab);
    EXPECT_EQ(is_ascii_space(c.c), c.ascii_space);
    EXPECT_EQ(is_json_space(c.c), c.json_space);
    EXPECT_EQ(is_ascii_letter(c.c), c.letter);
    EXPECT_EQ(is_ascii_digit(c.c), c.digit);
  }
  // The end of a stream is no white space.
  EXPECT_FALSE(is_json_space(std::char_traits<char>::eof()));
}

TEST(Text, ChangesCaseAndTrims) {
  // ASCII letters alone change case; other bytes stay as they are.
  EXPECT_EQ(ascii_lower("Length_2 \xC3\x89"), "length_2 \xC3\x89");
  EXPECT_EQ(ascii_upper("polygon Empty\xC3\xA9"), "POLYGON EMPTY\xC3\xA9");
  // Spaces and tabs go from either end, line ends stay.
  EXPECT_EQ(trim_spaces_and_tabs(" \t 1, 2\t "), "1, 2");
  EXPECT_EQ(trim_spaces_and_tabs("\n1 \r"), "\n1 \r");
  EXPECT_EQ(trim_spaces_and_tabs(" \t "), "");
  EXPECT_EQ(with_thousands(0), "0");
  EXPECT_EQ(with_thousands(999), "999");
  EXPECT_EQ(with_thousands(1000), "1,000");
  EXPECT_EQ(with_thousands(10'000'000), "10,000,000");
}

struct DecimalCase {
  const char* name;
  std::string_view text;
  std::size_t length;  // of the decimal at the start of the text
};

TEST(Text, ReadsTheDecimalGrammar) {
  const DecimalCase cases[] = {
      // Digits, with a sign and a point anywhere among them.
      {"digits", "12", 2},
      {"signs", "-1", 2},
      {"plus", "+1", 2},
      {"point inside", "1.5", 3},
      {"point first", ".5", 2},
      {"point last", "5.", 2},
      // Exponents of either case, with or without a sign.
      {"exponent", "-12.5e-3", 8},
      {"capital exponent", "1E+38", 5},
      {"exponent after a point", "5.e2", 4},
      // No digit, no decimal.
      {"empty", "", 0},
      {"sign alone", "-", 0},
      {"point alone", ".", 0},
      {"sign and point", "+.", 0},
      {"exponent alone", "e5", 0},
      {"word", "inf", 0},
      // Two signs, or a sign after the digits, end the decimal.
      {"two signs", "+-1", 0},
      {"sign after", "1-", 1},
      // A second point, or a point in the exponent, ends it.
      {"second point", "1.2.3", 3},
      {"point in the exponent", "1e2.5", 3},
      // An e without the digits of an exponent is left out.
      {"bare e", "1e", 1},
      {"e and sign", "2.5e+", 3},
      {"e and letter", "1ex", 1},
      // A second exponent is not part of it.
      {"second exponent", "1e5e3", 3},
      // Anything else after the decimal ends it.
      {"space after", "1 2", 1},
      {"comma after", "3,4", 1},
      {"hex", "0x1p3", 1},
  };
  for (const DecimalCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decimal_length(c.text), c.length);
    const bool whole = !c.text.empty() && c.length == c.text.size();
    EXPECT_EQ(is_decimal(c.text), whole);
    // parse_decimal takes exactly the texts that are one decimal.
    Decimal decimal;
    EXPECT_EQ(parse_decimal(c.text, decimal), whole);
  }
}

TEST(Text, NamesNumbersThatAreNotFinite) {
  for (const char* word : {"inf", "INF", "-Infinity", "+nan", "NaN", "-inf"}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(is_non_finite_word(word));
  }
  for (const char* word : {"", "-", "in", "infinit", "infinityy", "nan1", "1", "+-inf", " inf"}) {
    SCOPED_TRACE(word);
    EXPECT_FALSE(is_non_finite_word(word));
  }
}

struct NearestCase {
  const char* name;
  std::string_view decimal;
  NumberEntry entry;
  float value;
};

TEST(Text, ReadsDecimalsAsTheNearestFloat) {
  const NearestCase cases[] = {
      {"plain", "1.5", NumberEntry::value, 1.5f},
      // A plus sign, which std::from_chars alone would not take.
      {"plus", "+2", NumberEntry::value, 2.0f},
      {"negative zero", "-0", NumberEntry::value, -0.0f},
      // The nearest float, halfway cases to even.
      {"nearest", "16777217", NumberEntry::value, 16777216.0f},
      {"largest", "3.4028234e38", NumberEntry::value, 3.4028234e38f},
      // Beyond single precision, and below its least subnormal.
      {"too large", "3.5e38", NumberEntry::too_large, 0.0f},
      {"too large, negative", "-1e39", NumberEntry::too_large, 0.0f},
      {"subnormal", "1e-40", NumberEntry::value, 1e-40f},
      {"underflow", "1e-50", NumberEntry::value, 0.0f},
  };
  for (const NearestCase& c : cases) {
    SCOPED_TRACE(c.name);
    float value = 7.0f;
    EXPECT_EQ(read_decimal(c.decimal, value), c.entry);
    if (c.entry == NumberEntry::value) {
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    }
  }
  EXPECT_EQ(nearest_double("+0.1", 5.0), 0.1);
  EXPECT_EQ(nearest_double("1e400", 5.0), 5.0);
}

}  // namespace
}  // namespace sensor_grid
