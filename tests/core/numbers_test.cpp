/*
 * Checks number text in both directions. FormatNumber and the fixed helpers turn values into text
 * by pattern, using a decimal character that is either passed in or taken from
 * DisplayState.DecimalChar; Val and ParseLocaleNumber read text back. Tests that change
 * DisplayState reset the records before and after, so the setting does not reach other tests.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include "core/records/records.h"

namespace {

const QChar kPoint(u'.');
const QChar kComma(u',');

struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;  // with '.'; the comma case swaps it
};

TEST(FormatNumber, FixedFormatsOfDoubles) {
  // In a pattern, 0 is a required digit and # an optional one, so a zero whole part under # prints
  // nothing. Halves round away from zero here (2.5 gives 3, -2.5 gives -3), unlike the checked
  // conversions, which round to even.
  const FormatCase cases[] = {
      // "###0.00": frequencies in fields
      {30, "###0.00", "30.00"},
      {0.125, "###0.00", "0.13"},
      {-0.125, "###0.00", "-0.13"},
      {-1.25, "###0.00", "-1.25"},
      {1.005, "###0.00", "1.01"},  // rounded on the decimal value, not on 1.00499999...
      {2.675, "###0.00", "2.68"},
      {0.994, "###0.00", "0.99"},
      {0.995, "###0.00", "1.00"},
      {99.995, "###0.00", "100.00"},
      {1050, "###0.00", "1050.00"},
      {123456.789, "###0.00", "123456.79"},
      {-0.001, "###0.00", "-0.00"},  // the sign stays when a negative value rounds to zero
      {0, "###0.00", "0.00"},
      // "0000.000": frequencies sent to the unit
      {500, "0000.000", "0500.000"},
      {1050, "0000.000", "1050.000"},
      {0.0005, "0000.000", "0000.001"},
      {12345.6, "0000.000", "12345.600"},
      // "00.0": levels sent to the unit
      {-30, "00.0", "-30.0"},
      {-5, "00.0", "-05.0"},
      {5, "00.0", "05.0"},
      {-5.25, "00.0", "-05.3"},
      // "###0.0": levels
      {-100.4, "###0.0", "-100.4"},
      {-251 / 2.5, "###0.0", "-100.4"},
      {0.05, "###0.0", "0.1"},
      {-0.05, "###0.0", "-0.1"},
      {0.04, "###0.0", "0.0"},
      // "0.00" versions and times, "0.0", "0"
      {1.1, "0.00", "1.10"},
      {1.63, "0.00", "1.63"},
      {0.5, "0", "1"},
      {1.5, "0", "2"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {2.5, "###0", "3"},
      {120, "0", "120"},
      // '#' digits
      {0, "####", ""},
      {0.4, "####", ""},
      {7, "####", "7"},
      {0, "##########", ""},
      {12, "##########", "12"},
      {0, "#.0", ".0"},
      {1.5, "0.0#", "1.5"},
      {1.25, "0.0#", "1.25"},
      {1.255, "0.0#", "1.26"},
      // literal suffix
      {59.6, "0s", "60s"},
      {150, "###0.0K", "150.0K"},
  };
  // Each case runs twice. The comma expectation is the point text with its point replaced, which
  // works because no expected text contains a comma of its own.
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.pattern, kPoint), QString::fromLatin1(c.expected))
        << c.value << " " << c.pattern;
    const QString comma = QString::fromLatin1(c.expected).replace(u'.', u',');
    EXPECT_EQ(FormatNumber(c.value, c.pattern, kComma), comma) << c.value << " " << c.pattern;
  }
}

TEST(FormatNumber, FloatsRoundOnTheirOwnDecimalValue) {
  // 30.005f is 30.00499916...; as the float prints it is 30.005, which rounds up.
  EXPECT_EQ(FormatNumber(30.005f, "###0.00", kPoint), "30.01");
  // Widened to double first, the value is 30.00499916... and rounds down, so only the float
  // overload gives 30.01.
  EXPECT_EQ(FormatNumber(static_cast<double>(30.005f), "###0.00", kPoint), "30.00");
  EXPECT_EQ(FormatNumber(0.125f, "0.00", kComma), "0,13");
  EXPECT_EQ(FormatNumber(-30.2f, "00.0", kPoint), "-30.2");
  EXPECT_EQ(FormatNumber(1.1f, "0.00", kComma), "1,10");
  EXPECT_EQ(FormatNumber(0.1f + 0.2f, "0.000", kPoint), "0.300");
  // Whole-number fields format like doubles.
  EXPECT_EQ(FormatNumber(int16_t{-5}, "00.0", kPoint), "-05.0");
  // 400 is an int and is formatted the same way a double would be.
  EXPECT_EQ(FormatNumber(400, "0.00", kComma), "400,00");
}

TEST(FormatNumber, LocaleAndCommandVariants) {
  ResetRecords();
  // 44 makes the comma the decimal character, as the results show. FormatCommandNumber still
  // writes a point.
  DisplayState.DecimalChar = 44;
  EXPECT_EQ(FormatNumber(500.0f, "0000.000"), "0500,000");
  EXPECT_EQ(FormatCommandNumber(500.0f, "0000.000"), "0500.000");
  EXPECT_EQ(FormatCommandNumber(-5.0f, "00.0"), "-05.0");
  DisplayState.DecimalChar = 46;
  EXPECT_EQ(FormatNumber(500.0f, "0000.000"), "0500.000");
  ResetRecords();
}

TEST(FrequencyLabel, UnitChangesAtOneAndAThousandMegahertz) {
  struct Case {
    float mhz;
    const char* expected;
  };
  // Below 1 MHz the label is in kHz with one decimal, from 1 MHz in MHz with two, and from 1000
  // MHz in GHz with three. The unit is chosen before rounding, so 0.99999 shows 1000.0K and
  // 999.999 shows 1000.00M.
  const Case cases[] = {
      {0.0f, "0.0K"},         {0.009f, "9.0K"},       {0.15f, "150.0K"},     {0.99999f, "1000.0K"},
      {1.0f, "1.00M"},        {30.0f, "30.00M"},      {30.005f, "30.01M"},   {999.99f, "999.99M"},
      {999.999f, "1000.00M"}, {1000.0f, "1.000G"},    {1050.0f, "1.050G"},   {1234.5f, "1.235G"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrequencyLabel(c.mhz, kPoint), QString::fromLatin1(c.expected)) << c.mhz;
    EXPECT_EQ(FrequencyLabel(c.mhz, kComma), QString::fromLatin1(c.expected).replace(u'.', u','))
        << c.mhz;
  }
  // The third argument lowers the gigahertz decimals to two, so 1.2345 shows as 1.23.
  EXPECT_EQ(FrequencyLabel(1234.5f, kPoint, 2), "1.23G");
}

TEST(NumberText, ShortestTextThatReadsBack) {
  EXPECT_EQ(NumberText(30.0f, kPoint), "30");
  EXPECT_EQ(NumberText(0.15f, kPoint), "0.15");
  EXPECT_EQ(NumberText(0.15f, kComma), "0,15");
  EXPECT_EQ(NumberText(-2.5, kComma), "-2,5");
  EXPECT_EQ(NumberText(2.50, kComma), "2,5");
  EXPECT_EQ(NumberText(0.0f, kPoint), "0");
  EXPECT_EQ(NumberText(1e-10, kPoint), "0.0000000001");
  EXPECT_EQ(NumberText(1050, kPoint), "1050");
  // Each float must read back as the same float through ParseLocaleNumber with a comma.
  for (float f : {30.005f, 0.1f, 123.456f, 1049.999f, 16777217.0f, 3.0e-7f}) {
    const QString text = NumberText(f, kComma);
    const std::optional<double> back = ParseLocaleNumber(text, kComma);
    ASSERT_TRUE(back.has_value()) << text.toStdString();
    EXPECT_EQ(static_cast<float>(*back), f) << text.toStdString();
  }
}

TEST(CommandNumber, SevenSignificantDigitsWithPoint) {
  EXPECT_EQ(CommandNumber(10.0f), "10");
  EXPECT_EQ(CommandNumber(0.0f), "0");
  // A value below 1 loses its leading zero. Seven significant digits round 1234.5678 to 1234.568.
  EXPECT_EQ(CommandNumber(0.5f), ".5");
  EXPECT_EQ(CommandNumber(-0.5f), "-.5");
  EXPECT_EQ(CommandNumber(2.5f), "2.5");
  EXPECT_EQ(CommandNumber(0.1f), ".1");
  EXPECT_EQ(CommandNumber(1234.5678f), "1234.568");
  EXPECT_EQ(CommandNumber(1234567.9f), "1234568");
  EXPECT_EQ(CommandNumber(0.12345678f), ".1234568");
}

TEST(Val, ReadsTheLeadingNumberWithPoint) {
  struct Case {
    const char* text;
    double value;
  };
  // Val reads only a leading number, with a point as the decimal character. It stops at a comma or
  // other text and skips blanks inside the number. It takes D like E as the exponent and ignores
  // an exponent that has no digits. It gives 0 when there is no number or when the number
  // overflows, as 1e999 does.
  const Case cases[] = {
      {"", 0},
      {"abc", 0},
      {"123", 123},
      {"  -30.5", -30.5},
      {"+7", 7},
      {"500.000", 500},
      {"1.5,7", 1.5},  // a comma ends the number
      {"1,5", 1},
      {"12abc", 12},
      {"1 2 3", 123},  // blanks are skipped inside the number
      {"- 4", -4},
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5},
      {"1.2.3", 1.2},
      {"1e3", 1000},
      {"1E-2", 0.01},
      {"2D2", 200},
      {"1e", 1},
      {"1e+", 1},
      {"1ex", 1},
      {"-", 0},
      {".", 0},
      {"e5", 0},
      {"--5", 0},
      {"1e999", 0},
      {"-030.0\r", -30},
      {"\t\n42", 42},
  };
  for (const Case& c : cases) EXPECT_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ParseLocaleNumber, WholeTextInTheLocalesFormat) {
  struct Case {
    const char* text;
    QChar decimal;
    std::optional<double> value;
  };
  // Unlike Val, the whole text must be the number, apart from surrounding blanks. A point under a
  // comma locale, stray characters, a lone sign or an overflowing exponent each give nullopt.
  const Case cases[] = {
      {"2,50", kComma, 2.5},
      {"2.50", kPoint, 2.5},
      {"2.50", kComma, std::nullopt},  // the point is no decimal separator here
      {"2,50", kPoint, std::nullopt},
      {"  -30,5  ", kComma, -30.5},
      {"+5", kComma, 5},
      {",5", kComma, 0.5},
      {"5,", kComma, 5},
      {"1e3", kPoint, 1000},
      {"1,5E-1", kComma, 0.15},
      {"", kComma, std::nullopt},
      {"   ", kComma, std::nullopt},
      {"-", kComma, std::nullopt},
      {",", kComma, std::nullopt},
      {"1-2", kComma, std::nullopt},
      {"--1", kComma, std::nullopt},
      {"1,2,3", kComma, std::nullopt},
      {"12abc", kPoint, std::nullopt},
      {"1 2", kPoint, std::nullopt},
      {"1e", kPoint, std::nullopt},
      {"1e999", kPoint, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLocaleNumber(QString::fromLatin1(c.text), c.decimal), c.value) << c.text;

  ResetRecords();
  DisplayState.DecimalChar = 44;
  // Without the decimal argument, DisplayState.DecimalChar decides, here the comma.
  EXPECT_EQ(ParseLocaleNumber(u"1,63"), 1.63);
  EXPECT_EQ(ParseLocaleNumber(u"1.63"), std::nullopt);
  ResetRecords();
}

TEST(DetectDecimalChar, IsPointOrComma) {
  // The result depends on the system running the test, so only its two possible values are
  // checked.
  const uint8_t c = DetectDecimalChar();
  EXPECT_TRUE(c == 44 || c == 46);
}

}  // namespace
