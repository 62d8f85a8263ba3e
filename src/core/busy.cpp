/*
 * Sets LinkState.Busy and the hourglass pointer together, skipping the cursor call when the flag
 * already matches.
 */
#include "core/busy.h"

#include "core/records/link_state.h"
#include "platform/ui/busy_cursor.h"

void BusyOn() {
  if (LinkState.Busy == 1) return;
  LinkState.Busy = 1;
  platform::SetBusyCursor(true);
}

void BusyOff() {
  if (LinkState.Busy == 0) return;
  LinkState.Busy = 0;
  platform::SetBusyCursor(false);
}
