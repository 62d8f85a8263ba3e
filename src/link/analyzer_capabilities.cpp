/*
 * Turns the unit's firmware version text into whole hundredths and compares that with fixed
 * thresholds. The tracking-generator check instead looks for "7320" in the model name.
 */
#include "link/analyzer_capabilities.h"

#include "core/conversions.h"
#include "core/numbers.h"
#include "core/records/link_state.h"

int FirmwareHundredths() {
  QString text = LinkState.FirmwareVersion;
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  // Only the first comma is replaced.
  if (comma >= 0) text[comma] = QLatin1Char('.');
  // Example: "1,63" becomes "1.63", Val gives 1.63, and 163.0 rounds half-even to 163. A version
  // that Val reads as 0, or that overflows int, gives 0, so every firmware check is false.
  return RoundHalfEvenChecked<int>(Val(text) * 100.0).value_or(0);
}

bool HasStatusQuery() { return FirmwareHundredths() >= 134; }

bool HasUncalQuery() { return FirmwareHundredths() > 138; }

bool SendsZeroSpanBlockUnasked() { return FirmwareHundredths() > 104; }

bool StepsByItselfInZeroSpan() { return FirmwareHundredths() > 109; }

bool SendsReadyAfterUnaskedBlock() { return FirmwareHundredths() > 146; }

bool HasTrigger() { return FirmwareHundredths() > 163; }

// An empty model name does not contain "7320", so it counts as having a generator.
bool HasTrackingGenerator() { return !LinkState.UnitModel.contains(QStringLiteral("7320")); }
