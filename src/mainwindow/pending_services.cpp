#include "mainwindow/pending_services.h"

namespace pending {

void AutoStoreTimerStep() {}
void StopAutostore() {}

}  // namespace pending
