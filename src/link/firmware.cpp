/*
 * Reads the firmware version as hundredths: the first comma becomes a point, and a failed rounding
 * gives 0.
 */
#include "link/firmware.h"

#include "core/conversions.h"
#include "core/numbers.h"
#include "core/records/link_state.h"

int FirmwareHundredths() {
  QString text = LinkState.FirmwareVersion;
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  if (comma >= 0) text[comma] = QLatin1Char('.');
  return RoundHalfEvenChecked<int>(Val(text) * 100.0).value_or(0);
}
