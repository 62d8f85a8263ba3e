#include "mainwindow/pending_services.h"

namespace pending {

void AutoStoreTimerStep() {}
void StopAutostore() {}
void SteppedRunTick() {}

}  // namespace pending
