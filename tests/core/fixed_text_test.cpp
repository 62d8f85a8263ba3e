#include "core/fixed_text.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedText, NeverSetIsBlanksAndTrimsToEmpty) {
  FixedText<8> text;
  EXPECT_EQ(text.Padded(), "        ");
  EXPECT_EQ(text.TrimmedRight(), "");
  EXPECT_TRUE(text.IsBlank());
}

TEST(FixedText, PadsAndCutsOnAssignment) {
  struct Case {
    const char* value;
    const char* padded;
    const char* trimmed;
  };
  const Case cases[] = {
      {"", "    ", ""},
      {"ab", "ab  ", "ab"},
      {"abcd", "abcd", "abcd"},
      {"abcdef", "abcd", "abcd"},
      {" a ", " a  ", " a"},     // leading blanks stay; only the filling goes
      {"ab      x", "ab  ", "ab"},  // a cut can leave blanks at the end
  };
  for (const Case& c : cases) {
    FixedText<4> text;
    text = c.value;
    EXPECT_EQ(text.Padded(), c.padded) << c.value;
    EXPECT_EQ(text.TrimmedRight(), c.trimmed) << c.value;
  }
}

TEST(FixedText, CountsCharactersNotBytes) {
  FixedText<3> text;
  text = QString::fromUtf8("Größe");
  EXPECT_EQ(text.Padded(), QString::fromUtf8("Grö"));
  // A character outside the basic plane is never split at the cut.
  text = QString::fromUtf8("ab\U0001F600");
  EXPECT_EQ(text.Padded(), "ab ");
}

TEST(FixedText, EqualityComparesWithoutFillingBlanks) {
  FixedText<20> unit{"dBmW"};
  FixedText<8> other{"dBmW"};
  EXPECT_TRUE(unit == "dBmW");
  EXPECT_TRUE(unit == QString("dBmW   "));
  EXPECT_TRUE(unit == FixedText<20>("dBmW  "));
  EXPECT_FALSE(unit == "dbmw");  // letter case counts here; lookups decide otherwise
  EXPECT_FALSE(unit == " dBmW");
  EXPECT_EQ(unit.TrimmedRight(), other.TrimmedRight());
}

}  // namespace
