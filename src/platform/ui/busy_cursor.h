#pragma once

namespace platform {

// Shows or hides the hourglass (wait) cursor over the whole application.
// Calling it twice with the same value changes nothing.
void SetBusyCursor(bool busy);
bool BusyCursorShown();

}  // namespace platform
