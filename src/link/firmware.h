#pragma once

// LinkState.FirmwareVersion ("1.63", or "1,63" in a locale with a decimal comma) as whole
// hundredths (163), so that the thresholds compare exactly; 0 when there is no version.
int FirmwareHundredths();
