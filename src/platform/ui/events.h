#pragma once

namespace platform {

// Lets pending window events run (paints, clicks, timer ticks). Called only at the program's
// fixed event-processing points.
void DoEvents();

}  // namespace platform
