#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace emulator {

// One trace block as it goes over the line: 2001 level bytes, 43 text characters (characters 18 to
// 25 hold the centre frequency as "0000.000"), the 24-bit sum of the level bytes, most significant
// byte first, and one closing byte (a carriage return).
constexpr int kBlockTextLength = 43;
constexpr int kBlockLength = 2048;

uint32_t LevelSum(const std::vector<uint8_t>& levels);

// `textHead` fills text characters 1 to 17 and `textTail` characters 26 to 43 (cut or padded with
// blanks). `sumOffset` is added to the sum sent (modulo 2^24) to model a corrupted block.
std::string BuildTraceBlock(const std::vector<uint8_t>& levels, double centerMHz,
                            const std::string& textHead, const std::string& textTail,
                            uint32_t sumOffset = 0);

// Number formats of the unit's texts; independent of the C locale.
std::string FormatFixed(double value, int decimals);
std::string FormatFrequency(double mhz);      // "0000.000"
std::string FormatSignedLevel(double db);     // "+05.0", "-30.0"
std::string FormatPlain(double value);        // shortest form: 10, 10.5
// The number a whole argument text denotes ("+05.0", "-30.0", "0500.000", "19200"); false when the
// text is not exactly one number.
bool ParseNumber(const std::string& text, double& value);

}  // namespace emulator
