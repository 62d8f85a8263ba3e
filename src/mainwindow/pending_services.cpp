#include "mainwindow/pending_services.h"

namespace pending {

void SteppedRunTick() {}

}  // namespace pending
