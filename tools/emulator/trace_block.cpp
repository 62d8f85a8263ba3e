/*
 * Builds the unit's trace block and formats and parses the number texts it exchanges.
 * BuildTraceBlock lays out the level bytes, 43 text characters made of head, centre frequency and
 * tail, three sum bytes and a carriage return. The formatters and ParseNumber use to_chars and
 * from_chars, so the C locale never changes a decimal point.
 */
#include "emulator/trace_block.h"

#include <charconv>
#include <cmath>

namespace emulator {

uint32_t LevelSum(const std::vector<uint8_t>& levels) {
  // With 2001 bytes the sum is at most 510255, far inside 32 bits.
  uint32_t sum = 0;
  for (uint8_t b : levels) sum += b;
  return sum;
}

namespace {
std::string Fit(const std::string& text, size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}
}  // namespace

std::string BuildTraceBlock(const std::vector<uint8_t>& levels, double centerMHz,
                            const std::string& textHead, const std::string& textTail,
                            uint32_t sumOffset) {
  std::string block(levels.begin(), levels.end());
  // 17 head, 8 frequency and 18 tail characters make the 43 text characters.
  block += Fit(textHead, 17);
  block += Fit(FormatFrequency(centerMHz), 8);
  block += Fit(textTail, kBlockTextLength - 25);
  // The offset is added before masking, so a sum pushed past 2^24 wraps around.
  const uint32_t sum = (LevelSum(levels) + sumOffset) & 0xFFFFFFu;
  block += static_cast<char>((sum >> 16) & 0xFF);
  block += static_cast<char>((sum >> 8) & 0xFF);
  block += static_cast<char>(sum & 0xFF);
  block += '\r';
  return block;
}

std::string FormatFixed(double value, int decimals) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

namespace {
// At least `intDigits` digits before the point, `decimals` after it, sign only when negative.
std::string Padded(double value, int intDigits, int decimals) {
  // The sign is dropped here; FormatSignedLevel adds its own.
  std::string text = FormatFixed(std::fabs(value), decimals);
  const size_t point = text.find('.');
  const size_t have = point == std::string::npos ? text.size() : point;
  // Only pads, never cuts: 5.5 with 2 and 1 gives "05.5", 12345 with 4 and 3 gives "12345.000".
  if (have < static_cast<size_t>(intDigits)) text.insert(0, intDigits - have, '0');
  return text;
}
}  // namespace

std::string FormatFrequency(double mhz) { return Padded(mhz, 4, 3); }

std::string FormatSignedLevel(double db) {
  // Rounding first decides the sign: -0.04 rounds to -0.0, which is not below zero, giving
  // "+00.0".
  const double r = std::round(db * 10.0) / 10.0;
  return (r < 0 ? "-" : "+") + Padded(r, 2, 1);
}

std::string FormatPlain(double value) {
  char buf[64];
  // Formatting as float gives the shortest text for that float, so 10.5 gives "10.5" rather than a
  // long double expansion.
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
  return std::string(buf, r.ptr);
}

bool ParseNumber(const std::string& text, double& value) {
  size_t start = 0;
  bool negative = false;
  if (start < text.size() && (text[start] == '+' || text[start] == '-')) {
    negative = text[start] == '-';
    ++start;
  }
  // A second sign or a bare sign is refused: "+-5", "--5" and "+" all fail.
  if (start >= text.size() || text[start] == '+' || text[start] == '-') return false;
  double v = 0;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  // Fixed format only, and the whole text must be used: "1e3" stops at the "e" and is refused.
  const auto r = std::from_chars(first, last, v, std::chars_format::fixed);
  if (r.ec != std::errc() || r.ptr != last) return false;
  // On failure value is left as it was.
  value = negative ? -v : v;
  return true;
}

}  // namespace emulator
