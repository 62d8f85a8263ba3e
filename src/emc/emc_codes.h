#pragma once
#include <QString>
#include <cstdint>

// Codes shared by the EMC run procedures.

// Title of the run window's own messages (a test that cannot be loaded or run).
inline const QString kRunTitle = QStringLiteral("EMC");
// Titles of the run's messages, by the run's mode.
inline const QString kSteppedTitle = QStringLiteral("EMC - Stepped");
inline const QString kSweepTitle = QStringLiteral("EMC - Sweep + Step");

// PassKind of EmcRunState.
inline constexpr uint8_t kSignalPass = 0;
inline constexpr uint8_t kAmbientHorizontalPass = 1;
inline constexpr uint8_t kAmbientVerticalPass = 2;

// 16-bit truth values of the polarisation switches.
inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;

// Resolution bandwidth of a test's `rbw` code (0, 1, 2), or 0 for any other code.
inline constexpr int16_t RbwKHzOfCode(int code) {
  return code == 0 ? 400 : code == 1 ? 120 : code == 2 ? 9 : 0;
}
