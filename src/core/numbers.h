#pragma once
#include <QChar>
#include <QString>
#include <QStringView>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

// Number texts as the program shows, sends and reads them.
//
// Fixed formats ("###0.00", "0000.000", "###0.0", "0.00", "0", "####", "###0.0K", ...):
// '0' before the point is a digit always written, '#' one written only when needed; '0' after
// the point a decimal always written, '#' one written when not a trailing zero; text after the
// digits ("K", "M", "G", "s") is copied. No thousands separator. A negative value begins with
// '-', also when it rounds to zero ("-0.0"). Halves round away from zero on the value's own
// shortest decimal form: a float is rounded as the float prints (30.005f is "30.005" and gives
// "30.01"), a double as the double prints (0.125 gives "0.13", 1.005 gives "1.01"). So pass a
// float field as float: widened to double first, 30.005f would read 30.00499916... and give "30.00".
// An empty integer part is allowed: "####" gives "" for 0 and "#.0" gives ".0".

// 44 (',') when the user's locale writes numbers with a decimal comma, else 46 ('.').
uint8_t DetectDecimalChar();
// DisplayState.DecimalChar as a character.
QChar LocaleDecimalChar();

QString FormatNumber(double value, std::string_view pattern, QChar decimalChar);
QString FormatNumber(float value, std::string_view pattern, QChar decimalChar);
template <std::integral T>
QString FormatNumber(T value, std::string_view pattern, QChar decimalChar) {
  return FormatNumber(static_cast<double>(value), pattern, decimalChar);
}
// With the locale's decimal character (DisplayState.DecimalChar).
template <typename T>
QString FormatNumber(T value, std::string_view pattern) {
  return FormatNumber(value, pattern, LocaleDecimalChar());
}
// With '.', for command texts sent to the analyzer ("#cf" + "0000.000").
template <typename T>
QString FormatCommandNumber(T value, std::string_view pattern) {
  return FormatNumber(value, pattern, QChar(u'.'));
}

// Frequency label of `mhz`: below 1 MHz mhz x 1000 with "###0.0K", below 1000 MHz mhz with
// "###0.00M", from 1000 MHz mhz / 1000 with `gigaDecimals` decimals and "G" ("###0.000G").
// Computed in single precision.
QString FrequencyLabel(float mhz, QChar decimalChar, int gigaDecimals = 3);
QString FrequencyLabel(float mhz, int gigaDecimals = 3);

// The number's ordinary text: the shortest fixed-point text that reads back to exactly the
// same value (30, 0.15, -2.5), with the given decimal character.
QString NumberText(double value, QChar decimalChar);
QString NumberText(float value, QChar decimalChar);
template <std::integral T>
QString NumberText(T value, QChar decimalChar) {
  return NumberText(static_cast<double>(value), decimalChar);
}
template <typename T>
QString NumberText(T value) {
  return NumberText(value, LocaleDecimalChar());
}

// A plain number for a command text: up to seven significant digits, '.' as decimal point,
// no zero before the point of a value between -1 and 1 (10 gives "10", 0.5 gives ".5").
QString CommandNumber(float value);

// Reads the number at the start of `text`: blanks (space, tab, line feed) are skipped
// anywhere, then an optional sign, digits, '.' as the only decimal point and an optional
// exponent (E, e, D or d); reading stops at the first character that cannot continue the
// number. 0 when there is no number, and when the number is beyond the range of a double.
double Val(QStringView text);

// Reads the whole `text` as a number written in the user's locale: blanks around it, an
// optional sign, digits, `decimalChar` as the decimal separator, an optional exponent.
// Nothing when the text is empty or not such a number, or beyond the range of a double.
std::optional<double> ParseLocaleNumber(QStringView text, QChar decimalChar);
// With the locale's decimal character (DisplayState.DecimalChar).
std::optional<double> ParseLocaleNumber(QStringView text);
