/*
 * Formats and parses numbers with a decimal character the caller passes or the one DisplayState
 * holds. Every formatter starts from the shortest decimal digits that read back to the value's own
 * type, then rounds those digits half away from zero and lays them out: FormatNumber follows a
 * small '#'/'0' pattern with a literal suffix, while NumberText and CommandNumber write plain
 * fixed point. Because rounding works on the digits, 2.675 to two decimals gives 2.68 from its
 * digits "2675". Val reads a leading number leniently and falls back to 0; ParseLocaleNumber
 * accepts only a text that is one number throughout and otherwise gives nothing.
 */
#include "core/numbers.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "core/records/display_state.h"

namespace {

// A finite number as decimal digits: value = 0.d1 d2 ... x 10^pointPos, sign aside.
// `digits` holds no leading zero except for the value 0 ("0").
struct Decimal {
  bool negative = false;
  // No sign and no point: 0.5 has digits "5" with pointPos 0, and 1200 has "12" with pointPos 4.
  std::string digits;
  int pointPos = 1;  // digits before the decimal point
};

// The shortest decimal form that reads back to the same value of its own type.
template <typename T>
Decimal ShortestDecimal(T value) {
  char buffer[64];
  // Scientific form without a precision gives the shortest digits that round-trip in T, with one
  // digit before the point.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view text(buffer, result.ptr - buffer);  // "-d.ddde+XX"
  Decimal d;
  // -0.0 < 0 is false, so negative zero carries no sign.
  d.negative = value < 0;
  const size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i)
    if (text[i] >= '0' && text[i] <= '9') d.digits += text[i];
  int exponent = 0;
  // to_chars writes '+' before a positive exponent, which from_chars does not accept, so it is
  // stepped over; a '-' is parsed with the digits.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  d.pointPos = exponent + 1;
  if (d.digits.find_first_not_of('0') == std::string::npos) {
    d.digits = "0";
    d.pointPos = 1;
  }
  return d;
}

// Adds one unit in the last place of a run of decimal digits; true when it carries out.
bool Increment(std::string& digits) {
  // Carries leftwards, turning 9s into 0s: "129" becomes "130", while "99" becomes "00" and
  // reports the carry for the caller to place.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

// The integer and fraction digits of `d`, the fraction rounded half away from zero to at most
// `maxDecimals` digits.
void SplitRounded(const Decimal& d, int maxDecimals, std::string& intPart, std::string& fracPart) {
  const int n = static_cast<int>(d.digits.size());
  // Below 1, all digits are fraction digits, preceded by -pointPos zeros.
  if (d.pointPos <= 0) {
    intPart.clear();
    // Digits far below the last decimal cannot change the rounding: keep one to look at.
    const int zeros = std::min(-d.pointPos, maxDecimals + 1);
    // Digits "1" at pointPos -4 with two decimals: zeros is 3, fracPart is "000", the rounding
    // digit is '0', and the result is 0.00.
    fracPart = std::string(zeros, '0') + (zeros < -d.pointPos ? std::string() : d.digits);
  } else if (d.pointPos >= n) {
    intPart = d.digits + std::string(d.pointPos - n, '0');
    fracPart.clear();
  } else {
    intPart = d.digits.substr(0, d.pointPos);
    fracPart = d.digits.substr(d.pointPos);
  }
  // Only the first dropped digit decides. A carry out of the fraction goes into the integer
  // digits, and a carry out of those adds a leading 1: 9.96 at one decimal gives "10" and "0".
  // With no decimals the empty fraction always carries when rounding up, so 2.5 gives "3".
  if (static_cast<int>(fracPart.size()) > maxDecimals) {
    const bool up = fracPart[maxDecimals] >= '5';
    fracPart.resize(maxDecimals);
    if (up && Increment(fracPart) && Increment(intPart)) intPart.insert(intPart.begin(), '1');
  }
  // Leading zeros go, so a value below 1 leaves intPart empty, unless a carry put a 1 there.
  const size_t firstNonZero = intPart.find_first_not_of('0');
  intPart.erase(0, firstNonZero == std::string::npos ? intPart.size() : firstNonZero);
}

// minIntDigits counts the '0's before the point, maxDecimals every '#' or '0' after it,
// minDecimals the position of the last '0' after it, and suffix whatever follows.
struct Pattern {
  int minIntDigits = 0;
  bool hasPoint = false;
  int minDecimals = 0;
  int maxDecimals = 0;
  std::string_view suffix;
};

// "###0.00M" gives minIntDigits 1, a point, minDecimals and maxDecimals 2, and suffix "M".
Pattern ParsePattern(std::string_view pattern) {
  Pattern p;
  size_t i = 0;
  for (; i < pattern.size() && (pattern[i] == '#' || pattern[i] == '0'); ++i)
    if (pattern[i] == '0') ++p.minIntDigits;
  if (i < pattern.size() && pattern[i] == '.') {
    p.hasPoint = true;
    for (++i; i < pattern.size() && (pattern[i] == '#' || pattern[i] == '0'); ++i) {
      ++p.maxDecimals;
      if (pattern[i] == '0') p.minDecimals = p.maxDecimals;
    }
  }
  p.suffix = pattern.substr(i);
  return p;
}

template <typename T>
QString Format(T value, std::string_view patternText, QChar decimalChar) {
  // NaN and infinities skip the pattern and its suffix and get QString::number's text.
  if (!std::isfinite(value)) return QString::number(static_cast<double>(value));
  const Pattern pattern = ParsePattern(patternText);
  const Decimal d = ShortestDecimal(value);
  std::string intPart, fracPart;
  SplitRounded(d, pattern.maxDecimals, intPart, fracPart);
  // Padding the integer part keeps a 0 before the point: 0.5 under "###0.0K" gives "0.5K".
  if (static_cast<int>(intPart.size()) < pattern.minIntDigits)
    intPart.insert(0, pattern.minIntDigits - intPart.size(), '0');
  if (static_cast<int>(fracPart.size()) < pattern.minDecimals)
    fracPart.append(pattern.minDecimals - fracPart.size(), '0');
  // Zeros beyond minDecimals are dropped, so under "0.0#" 1.5 gives "1.5" and 1 gives "1.0".
  while (static_cast<int>(fracPart.size()) > pattern.minDecimals && fracPart.back() == '0')
    fracPart.pop_back();

  QString text;
  // The sign comes from the unrounded value, so -0.004 under "0.00" gives "-0.00".
  if (d.negative) text += u'-';
  text += QString::fromLatin1(intPart);
  // A pattern without a point has maxDecimals 0, so the value was rounded to a whole number and no
  // decimal character is written.
  if (pattern.hasPoint) {
    text += decimalChar;
    text += QString::fromLatin1(fracPart);
  }
  text += QString::fromLatin1(pattern.suffix.data(), static_cast<qsizetype>(pattern.suffix.size()));
  return text;
}

// Fixed-point text of a decimal without trailing zeros in the fraction.
QString FixedPointText(const Decimal& d, QChar decimalChar, bool leadingZero) {
  std::string intPart, fracPart;
  // allDecimals covers every digit the value has, so SplitRounded only lays the digits out and
  // never rounds.
  const int allDecimals = std::max(0, static_cast<int>(d.digits.size()) - d.pointPos);
  SplitRounded(d, allDecimals, intPart, fracPart);
  while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
  // With leadingZero false, 0.5 gives ".5"; zero still gives "0", since then there is no fraction
  // either.
  if (intPart.empty() && (leadingZero || fracPart.empty())) intPart = "0";
  QString text;
  if (d.negative) text += u'-';
  text += QString::fromLatin1(intPart);
  if (!fracPart.empty()) {
    text += decimalChar;
    text += QString::fromLatin1(fracPart);
  }
  return text;
}

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Only a complete parse counts: a trailing character or a value outside the double range gives
// nothing.
std::optional<double> ToDouble(const std::string& text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// 44 and 46 are the codes of ',' and '.', the byte form that LocaleDecimalChar reads from
// DisplayState.DecimalChar.
uint8_t DetectDecimalChar() {
  return QLocale::system().decimalPoint().contains(u',') ? 44 : 46;
}

QChar LocaleDecimalChar() { return QChar(static_cast<char16_t>(DisplayState.DecimalChar)); }

QString FormatNumber(double value, std::string_view pattern, QChar decimalChar) {
  return Format(value, pattern, decimalChar);
}

QString FormatNumber(float value, std::string_view pattern, QChar decimalChar) {
  return Format(value, pattern, decimalChar);
}

// kHz below 1 MHz, MHz below 1000 MHz, otherwise GHz with gigaDecimals decimals: 0.15 gives
// "150.0K", and 2450 with two decimals gives "2.45G".
QString FrequencyLabel(float mhz, QChar decimalChar, int gigaDecimals) {
  if (mhz < 1.0f) return FormatNumber(mhz * 1000.0f, "###0.0K", decimalChar);
  if (mhz < 1000.0f) return FormatNumber(mhz, "###0.00M", decimalChar);
  const std::string giga = "###0." + std::string(std::max(gigaDecimals, 0), '0') + "G";
  return FormatNumber(mhz / 1000.0f, giga, decimalChar);
}

QString FrequencyLabel(float mhz, int gigaDecimals) {
  return FrequencyLabel(mhz, LocaleDecimalChar(), gigaDecimals);
}

QString NumberText(double value, QChar decimalChar) {
  if (!std::isfinite(value)) return QString::number(value);
  return FixedPointText(ShortestDecimal(value), decimalChar, true);
}

QString NumberText(float value, QChar decimalChar) {
  if (!std::isfinite(value)) return QString::number(static_cast<double>(value));
  return FixedPointText(ShortestDecimal(value), decimalChar, true);
}

// Rounds to seven significant digits, half away from zero, and writes '.' with no leading zero and
// no trailing zeros: 0.25 gives ".25".
QString CommandNumber(float value) {
  if (!std::isfinite(value)) return QString::number(static_cast<double>(value));
  Decimal d = ShortestDecimal(value);
  constexpr size_t kSignificant = 7;
  if (d.digits.size() > kSignificant) {
    const bool up = d.digits[kSignificant] >= '5';
    d.digits.resize(kSignificant);
    // A carry out of all seven digits turns "9999999" into "10000000"; the last zero is dropped
    // and the point moves one place right, keeping the value.
    if (up && Increment(d.digits)) {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.pointPos;
    }
  }
  return FixedPointText(d, QChar(u'.'), false);
}

// Reads the number at the front, skipping blanks, tabs and line feeds even between digits, so "1
// 2.5" reads 12.5. Only '.' is a decimal point. E, e, D or d start an exponent, which is ignored
// without digits ("3e" reads 3). Text with no digits, or a value beyond double range such as
// 1e999, gives 0.
double Val(QStringView text) {
  std::string number;
  bool digits = false;
  bool point = false;
  qsizetype i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  skipBlanks();
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    if (text[i] == u'-') number += '-';
    ++i;
  }
  for (;; ++i) {
    skipBlanks();
    if (i >= text.size()) break;
    const QChar c = text[i];
    if (IsDigit(c)) {
      number += static_cast<char>(c.unicode());
      digits = true;
    } else if (c == u'.' && !point) {
      number += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
    std::string exponent = "e";
    ++i;
    skipBlanks();
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
      exponent += static_cast<char>(text[i].unicode());
      ++i;
    }
    bool exponentDigits = false;
    for (;; ++i) {
      skipBlanks();
      if (i >= text.size() || !IsDigit(text[i])) break;
      exponent += static_cast<char>(text[i].unicode());
      exponentDigits = true;
    }
    if (exponentDigits) number += exponent;
  }
  return ToDouble(number).value_or(0.0);
}

// Spaces and tabs are trimmed at both ends; after that the whole text must be one number. Inner
// blanks, a second decimal character, D as an exponent, an exponent without digits or any trailing
// character give nothing.
std::optional<double> ParseLocaleNumber(QStringView text, QChar decimalChar) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && (text[begin] == u' ' || text[begin] == u'\t')) ++begin;
  while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
  std::string number;
  qsizetype i = begin;
  if (i < end && (text[i] == u'-' || text[i] == u'+')) {
    if (text[i] == u'-') number += '-';
    ++i;
  }
  bool digits = false;
  bool point = false;
  for (; i < end; ++i) {
    if (IsDigit(text[i])) {
      number += static_cast<char>(text[i].unicode());
      digits = true;
    } else if (text[i] == decimalChar && !point) {
      // The caller's decimal character becomes '.' for from_chars, so with ',' "1,5" reads 1.5,
      // and '.' then ends the number, which makes the text fail.
      number += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < end && (text[i] == u'E' || text[i] == u'e')) {
    number += 'e';
    ++i;
    if (i < end && (text[i] == u'-' || text[i] == u'+')) number += static_cast<char>(text[i++].unicode());
    bool exponentDigits = false;
    for (; i < end && IsDigit(text[i]); ++i) {
      number += static_cast<char>(text[i].unicode());
      exponentDigits = true;
    }
    if (!exponentDigits) return std::nullopt;
  }
  if (i != end) return std::nullopt;
  return ToDouble(number);
}

std::optional<double> ParseLocaleNumber(QStringView text) {
  return ParseLocaleNumber(text, LocaleDecimalChar());
}
